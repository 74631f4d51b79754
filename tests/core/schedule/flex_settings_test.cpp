#include <gtest/gtest.h>

#include <cmath>

#include "core/schedule/normal_amort.h"
#include "flex_test_support.h"

namespace qv {
namespace {

const TDayNumber kMarch = DMYToDate(1, 3, 2026);
const TDayNumber kApril = DMYToDate(1, 4, 2026);

TschNormalAmort& Built(TschNormalAmort& s, const TFlexScheduleInputs& in) {
    s.SetInputs(in);
    s.Calculate();
    return s;
}

TEST(FlexSettings, BalloonIsSolvedAndPaidWithItsPayment) {
    // 100,000 at 6 % with the 30-year payment of 599.55, the rest due with payment 60.
    TFlexScheduleInputs in = MonthlyLoan(100000.0, 6.0, 360, kMarch, kApril);
    in.PeriodicPayment = Money::FromReal(599.55);
    in.BalloonPeriod = 60;
    in.LastPeriodAdjust = kLastNoAdjustment;
    TschNormalAmort s;
    Built(s, in);
    EXPECT_EQ(s.Results().Unknown, 10);
    EXPECT_EQ(s.Inputs().Term, 60);
    const auto& rows = s.RecordList();
    ASSERT_EQ(rows.size(), 61u);
    EXPECT_NEAR(rows[60].Payment, s.Inputs().BalloonAmount.ToDouble(), 0.01);
    EXPECT_GT(rows[60].Payment, 90000.0);
    EXPECT_DOUBLE_EQ(rows[60].Balance, 0.0);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

TEST(FlexSettings, HalfMonthlyPaysHalfEveryTwoWeeksAndEndsEarly) {
    TFlexScheduleInputs in = MonthlyLoan(100000.0, 6.0, 360, kMarch, kApril);
    in.AccelMethod = kAccelHalfMonthly;
    TschNormalAmort s;
    Built(s, in);
    EXPECT_EQ(s.Inputs().PaymentPeriod, kPeriodBiWeekly);
    EXPECT_EQ(s.Inputs().Term, 720);
    // Half of 599.55, rounded to the cent.
    EXPECT_EQ(s.Inputs().PeriodicPayment, Money::FromReal(299.78));
    EXPECT_EQ(s.RecordList()[2].Date - s.RecordList()[1].Date, 14);
    EXPECT_LT(s.RecordList().size(), 721u);
    EXPECT_GT(s.RecordList().size(), 500u);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

// Solving the term tries schedules at the monthly rates before the payments turn half-monthly;
// the rows built after must still accrue at the rate of two weeks, here monthly compounding
// over 12/26 of a month.
TEST(FlexSettings, HalfMonthlyWithTheTermSolvedAccruesAtTheTwoWeekRate) {
    TFlexScheduleInputs in = MonthlyLoan(100000.0, 6.0, 0, kMarch, kApril);
    in.PeriodicPayment = Money::FromReal(599.55);
    in.AccelMethod = kAccelHalfMonthly;
    TschNormalAmort s;
    Built(s, in);
    ASSERT_EQ(s.Results().Unknown, kUnknownTerm);
    const long double twoWeekRate = std::pow(1.0L + 0.06L / 12.0L, 12.0L / 26.0L) - 1.0L;
    const auto& rows = s.RecordList();
    ASSERT_GT(rows.size(), 500u);
    for (std::size_t n = 2; n < 40; ++n) {
        const long double cents = static_cast<long double>(rows[n - 1].Balance) * 100 * twoWeekRate;
        EXPECT_EQ(Cents4(rows[n].Interest), RoundedCents(cents) * 100) << "row " << n;
    }
    EXPECT_TRUE(InvariantFaults(s).empty());
}

TEST(FlexSettings, UsRuleChargesNoInterestOnUnpaidInterest) {
    // 10,000 at 12 % with a payment of 50.00 against 100.00 of monthly interest.
    TFlexScheduleInputs in = MonthlyLoan(10000.0, 12.0, 12, kMarch, kApril);
    in.PeriodicPayment = Money::FromReal(50.0);
    TschNormalAmort plain;
    Built(plain, in);
    EXPECT_DOUBLE_EQ(plain.RecordList()[2].Interest, 100.50);
    in.USRule = 1;
    TschNormalAmort usRule;
    Built(usRule, in);
    const auto& rows = usRule.RecordList();
    EXPECT_DOUBLE_EQ(rows[1].RunningAccrued, 50.0);
    EXPECT_DOUBLE_EQ(rows[2].Interest, 100.0);
    EXPECT_DOUBLE_EQ(rows[2].RunningAccrued, 100.0);
    EXPECT_DOUBLE_EQ(rows[2].Balance, 10100.0);
    EXPECT_TRUE(InvariantFaults(usRule).empty());
}

TEST(FlexSettings, ContinuousCompoundingGrowsOverAShortFirstPeriodsOwnLength) {
    // 20 March to 1 April is 0.4 of a month: 10,000 x (e^(0.12 x 0.4 / 12) - 1) = 40.08.
    TFlexScheduleInputs in = MonthlyLoan(10000.0, 12.0, 12, DMYToDate(20, 3, 2026), kApril);
    in.CompoundingPeriod = kCompoundContinuous;
    TschNormalAmort s;
    Built(s, in);
    EXPECT_DOUBLE_EQ(s.RecordList()[1].Interest, 40.08);
    // A whole month after it.
    const double balance = s.RecordList()[1].Balance;
    EXPECT_NEAR(s.RecordList()[2].Interest, balance * (std::exp(0.01) - 1.0), 0.005);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The schedule of `in` with the payment entered as `payment` and nothing solved.
TFlexScheduleResults WithPayment(TFlexScheduleInputs in, Money payment) {
    in.PeriodicPayment = payment;
    in.OptimizePmts = false;
    TschNormalAmort s;
    s.SetInputs(in);
    s.Calculate();
    return s.Results();
}

TEST(FlexOptimize, PaymentIsTheCentThatLeavesNoIncreaseOverTheWholeTerm) {
    const struct {
        double Amount;
        double Rate;
        int Term;
    } cases[] = {{200000.0, 6.0, 360}, {15000.0, 9.9, 60}, {350000.0, 7.125, 180}};
    for (const auto& c : cases) {
        TFlexScheduleInputs in = MonthlyLoan(c.Amount, c.Rate, c.Term, kMarch, kApril);
        in.OptimizePmts = true;
        TschNormalAmort s;
        s.SetInputs(in);
        s.Calculate();
        ASSERT_EQ(s.Results().LastPaymentNumber, c.Term);
        EXPECT_TRUE(InvariantFaults(s).empty());
        const Money optimised = s.Inputs().PeriodicPayment;
        EXPECT_LE(s.Results().LastAdjustment.TenThousandths(), 100) << c.Amount;

        // One cent less leaves a balance that raises the last payment.
        const Money lower = Money::FromTenThousandths(optimised.TenThousandths() - 100);
        EXPECT_GT(WithPayment(in, lower).LastAdjustment.TenThousandths(), 100) << c.Amount;
    }
}

}  // namespace
}  // namespace qv

/*
 * Tests the normal amortization schedule on the 1,000 at 12 % fixture of twelve monthly payments
 * of 88.80. It covers the first periods, the completed-year count, the three last-period
 * adjustments, paid-in-advance, overpayment, compounding frequencies, points, open-ended terms and
 * the US rule check. ExpectChained checks the recurrence every record keeps: balance, principal
 * and running totals follow from the record before, so any change that breaks it shows up beside
 * the specific figures. The last test ties a 360-payment schedule to a payment from TequLoan and
 * to two independent computations of the balance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/finance/finance_errors.h"
#include "core/finance/loan_equation.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/simple_normal_amort.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

// Half a cent, so amounts are compared as rounded to the cent.
constexpr double kCentTolerance = 0.005;

// Every record follows from the one before it; with `lastToo` false the last record may carry
// the last-period adjustment.
void ExpectChained(const TschSimpleBaseAmort& s, bool lastToo) {
    const auto& rows = s.RecordList();
    ASSERT_FALSE(rows.empty());
    // The first record has nothing before it, so its running totals start at its own payment and
    // interest.
    EXPECT_NEAR(rows[0].RunningPayment, rows[0].Payment, 1e-9);
    EXPECT_NEAR(rows[0].RunningInterest, rows[0].Interest, 1e-9);
    // With lastToo false the loop stops one short, so an adjusted last record is not held to the
    // plain recurrence.
    const std::size_t end = lastToo ? rows.size() : rows.size() - 1;
    for (std::size_t k = 1; k < end; ++k) {
        SCOPED_TRACE(k);
        // Period numbers rise by one; a balance grows by its period's interest and falls by its
        // payment.
        EXPECT_EQ(rows[k].PeriodNumber, rows[k - 1].PeriodNumber + 1);
        EXPECT_NEAR(rows[k].Balance, rows[k - 1].Balance + rows[k].Interest - rows[k].Payment,
                    1e-6);
        EXPECT_NEAR(rows[k].Principal, rows[k].Payment - rows[k].Interest, 1e-6);
        EXPECT_NEAR(rows[k].RunningPayment, rows[k - 1].RunningPayment + rows[k].Payment, 1e-6);
        EXPECT_NEAR(rows[k].RunningPrincipal, rows[k - 1].RunningPrincipal + rows[k].Principal,
                    1e-6);
        EXPECT_NEAR(rows[k].RunningInterest, rows[k - 1].RunningInterest + rows[k].Interest, 1e-6);
    }
}

TEST(SimpleNormalAmort, FirstPeriodsOfTheThousandDollarLoan) {
    TschSimpleNormalAmort s;
    Built(s, ThousandAtTwelve());
    ASSERT_EQ(s.LastIndex(), 11);
    // 1,000 x 1 % = 10.00 of interest, 88.80 - 10.00 = 78.80 of principal, 921.20 left; next month
    // 921.20 x 1 % rounds to 9.21.
    EXPECT_NEAR(s.InterestAt(0), 10.00, kCentTolerance);
    EXPECT_NEAR(s.PrincipalAt(0), 78.80, kCentTolerance);
    EXPECT_NEAR(s.BalanceAt(0), 921.20, kCentTolerance);
    // The loan itself is recorded as an advance on the first record only.
    EXPECT_DOUBLE_EQ(s.RecordList()[0].Advance, 1000.0);
    EXPECT_DOUBLE_EQ(s.RecordList()[1].Advance, 0.0);
    EXPECT_NEAR(s.InterestAt(1), 9.21, kCentTolerance);
    EXPECT_NEAR(s.BalanceAt(1), 841.61, kCentTolerance);
    EXPECT_NEAR(s.InterestAt(11), 0.89, kCentTolerance);
    // Twelve payments of 88.80 fall 0.63 short of retiring the loan; this is the balance before
    // any last-period adjustment.
    EXPECT_NEAR(s.UnadjustedFinalBalance(), 0.63, kCentTolerance);
    ExpectChained(s, true);
}

TEST(SimpleNormalAmort, YearCountsCompletedYears) {
    TschSimpleNormalAmort s;
    Built(s, ThousandAtTwelve());
    // Records 10 and 11 are periods 11 and 12, so the year count turns to 1 only once twelve
    // monthly periods are complete.
    EXPECT_EQ(s.RecordList()[10].Year, 0);
    EXPECT_EQ(s.RecordList()[11].Year, 1);
    EXPECT_EQ(s.LastYear(), 1);
}

// Expected figures for the twelfth record under one LastPeriodAdjust setting.
struct LastPeriodCase {
    int adjust;
    double payment;
    double interest;
    double principal;
    double balance;
};

class SimpleNormalLastPeriod : public ::testing::TestWithParam<LastPeriodCase> {};

TEST_P(SimpleNormalLastPeriod, AdjustsTheTwelfthPayment) {
    const LastPeriodCase& c = GetParam();
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.LastPeriodAdjust = static_cast<std::uint8_t>(c.adjust);
    TschSimpleNormalAmort s;
    Built(s, in);
    ASSERT_EQ(s.LastIndex(), 11);
    EXPECT_NEAR(s.PaymentAt(11), c.payment, kCentTolerance);
    EXPECT_NEAR(s.InterestAt(11), c.interest, kCentTolerance);
    EXPECT_NEAR(s.PrincipalAt(11), c.principal, kCentTolerance);
    EXPECT_NEAR(s.FinalBalance(), c.balance, kCentTolerance);
    EXPECT_NEAR(s.RunningPaymentAt(11), s.RunningPaymentAt(10) + c.payment, kCentTolerance);
    EXPECT_NEAR(s.RunningInterestAt(11), s.RunningInterestAt(10) + c.interest, kCentTolerance);
    // Running principal is what was lent less what is still owed.
    EXPECT_NEAR(s.RunningPrincipalAt(11), 1000.0 - c.balance, kCentTolerance);
    EXPECT_NEAR(s.TotalInterest(), s.RunningInterestAt(11), 1e-9);
    // The adjusted twelfth record breaks the plain recurrence, so only the earlier records are
    // chained.
    ExpectChained(s, false);
}

INSTANTIATE_TEST_SUITE_P(
    ThousandAtTwelve, SimpleNormalLastPeriod,
    ::testing::Values(LastPeriodCase{kLastNoAdjustment, 88.80, 0.89, 87.91, 0.63},
                      LastPeriodCase{kLastIncreasePayment, 89.43, 0.89, 88.54, 0.0},
                      LastPeriodCase{kLastReduceInterest, 88.80, 0.26, 88.54, 0.0}));

TEST(SimpleNormalAmort, ReduceInterestNeverChargesNegativeInterest) {
    // 5.00 short at the end, more than the last period's 0.89 of interest: the payment grows.
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.PeriodicPayment = 88.40;
    in.LastPeriodAdjust = kLastReduceInterest;
    TschSimpleNormalAmort s;
    Built(s, in);
    const double residual = s.UnadjustedFinalBalance();
    // The residual must exceed the last interest; otherwise a cut in interest alone would cover
    // it.
    ASSERT_GT(residual, s.InterestAt(11));
    EXPECT_GE(s.InterestAt(11), 0.0);
    // Interest stays at zero or more, and the whole residual is added to the payment instead.
    EXPECT_NEAR(s.PaymentAt(11), 88.40 + residual, 1e-9);
    EXPECT_DOUBLE_EQ(s.FinalBalance(), 0.0);
}

TEST(SimpleNormalAmort, PaidInAdvanceChargesNoInterestOnTheFirstPayment) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.PaidInAdvance = true;
    TschSimpleNormalAmort s;
    Built(s, in);
    // Paid in advance, the first payment comes before any interest accrues, so all 88.80 goes to
    // principal; 911.20 x 1 % = 9.11 follows.
    EXPECT_DOUBLE_EQ(s.InterestAt(0), 0.0);
    EXPECT_NEAR(s.PrincipalAt(0), 88.80, kCentTolerance);
    EXPECT_NEAR(s.BalanceAt(0), 911.20, kCentTolerance);
    EXPECT_NEAR(s.InterestAt(1), 9.11, kCentTolerance);
    ExpectChained(s, true);
}

TEST(SimpleNormalAmort, OverpaymentStopsAtTheFirstNonPositiveBalanceAndIsGivenBack) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    // At 90.00 a month the loan is retired during period 12.
    in.PeriodicPayment = 90.00;
    in.LastPeriodAdjust = kLastIncreasePayment;
    TschSimpleNormalAmort s;
    Built(s, in);
    ASSERT_EQ(s.LastIndex(), 11);
    EXPECT_LT(s.UnadjustedFinalBalance(), 0.0);
    EXPECT_GT(s.BalanceAt(10), 0.0);
    // The twelfth payment is cut to what is owed, so the balance ends at exactly zero with exactly
    // 1,000 of principal repaid.
    EXPECT_NEAR(s.PaymentAt(11), 75.41, kCentTolerance);
    EXPECT_DOUBLE_EQ(s.FinalBalance(), 0.0);
    EXPECT_NEAR(s.RunningPrincipalAt(11), 1000.0, kCentTolerance);
}

struct CompoundingCase {
    int compounding;
    double firstInterest;
};

class SimpleNormalCompounding : public ::testing::TestWithParam<CompoundingCase> {};

TEST_P(SimpleNormalCompounding, FirstPeriodInterestFollowsTheCompounding) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.CompoundingPeriod = static_cast<std::uint8_t>(GetParam().compounding);
    TschSimpleNormalAmort s;
    Built(s, in);
    // Interest is rounded to cents, so the tolerance of 1e-9 demands the exact cent.
    EXPECT_NEAR(s.InterestAt(0), GetParam().firstInterest, 1e-9);
}

// 1,000 for one month at 12 %: e^0.01 - 1 continuously, 1.12^(1/12) - 1 compounded yearly,
// (1.03)^(1/3) - 1 quarterly.
INSTANTIATE_TEST_SUITE_P(ThousandAtTwelve, SimpleNormalCompounding,
                         ::testing::Values(CompoundingCase{kPeriodMonthly, 10.00},
                                           CompoundingCase{11, 10.00}, CompoundingCase{0, 10.05},
                                           CompoundingCase{kPeriodAnnually, 9.49},
                                           CompoundingCase{kPeriodQuarterly, 9.90}));

TEST(SimpleNormalAmort, PointsAreChargedWithTheFirstPaymentOrAddedToTheBalance) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.PointsAmount = 20.0;
    in.PointsPaid = kPointsWithFirst;
    TschSimpleNormalAmort withFirst;
    Built(withFirst, in);
    // Points paid with the first payment add 20.00 to its interest and its payment but not to the
    // balance: 10.00 + 20.00 = 30.00 and 88.80 + 20.00 = 108.80.
    EXPECT_NEAR(withFirst.InterestAt(0), 30.00, kCentTolerance);
    EXPECT_NEAR(withFirst.PaymentAt(0), 108.80, kCentTolerance);
    EXPECT_NEAR(withFirst.BalanceAt(0), 921.20, kCentTolerance);

    in.PointsPaid = kPointsAmortized;
    TschSimpleNormalAmort added;
    Built(added, in);
    // Amortized points join the principal: 1,020 x 1 % = 10.20, and 1,020 + 10.20 - 88.80 =
    // 941.40.
    EXPECT_NEAR(added.InterestAt(0), 10.20, kCentTolerance);
    EXPECT_NEAR(added.BalanceAt(0), 941.40, kCentTolerance);
}

TEST(SimpleNormalAmort, WithoutATermBuildsUntilPaidOff) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.Term = 0;
    TschSimpleNormalAmort s;
    Built(s, in);
    // The 0.63 left after twelve payments is paid by a thirteenth.
    EXPECT_EQ(s.LastPeriodNumber(), 13);
    // With no last-period adjustment the balance may end at or below zero.
    EXPECT_LE(s.FinalBalance(), 0.0);
}

TEST(SimpleNormalAmort, WithoutATermAPaymentThatNeverRetiresTheLoanIsRefused) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.Term = 0;
    // Zero and 5.00 never cover the 10.00 of monthly interest, and 10.00 covers only the interest,
    // so the balance never falls and Calculate refuses instead of building.
    for (const double payment : {0.0, 5.00, 10.00}) {
        in.PeriodicPayment = payment;
        TschSimpleNormalAmort s;
        s.SetInputs(in);
        EXPECT_EQ(MessageOf([&] { s.Calculate(); }), LoanErrorMessage(702)) << payment;
    }
}

// Daily compounding is refused under the US rule; code 0 is refused with some message; semiannual
// compounding, less frequent than monthly payment, is accepted.
TEST(SimpleNormalAmort, UsRuleRefusesCompoundingMoreFrequentThanPayment) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.USRule = true;
    in.CompoundingPeriod = kPeriodDaily;
    TschSimpleNormalAmort s;
    EXPECT_EQ(MessageOf([&] { s.SetInputs(in); }),
              "US Rule set. Compounding cannot occur more frequently than payment.");
    in.CompoundingPeriod = 0;
    EXPECT_NE(MessageOf([&] { s.SetInputs(in); }), "");
    in.CompoundingPeriod = kPeriodSemiannually;
    EXPECT_EQ(MessageOf([&] { s.SetInputs(in); }), "");
}

// The balance of 100,000 at 12 % over 360 monthly payments after payment 12: 99,637.15. Checked
// against the same recurrence written out here (interest rounded to cents each month) and
// against the closed form A (1 + i)^k - P ((1 + i)^k - 1) / i, which does not round the
// interest and so lands a few cents away (99,637.12).
TEST(SimpleNormalAmort, RemainingBalanceAfterTwelvePayments) {
    // A monthly rate of 0.01 over 360 periods on 100,000 gives 1,028.61 in arrears.
    const Money payment = TequLoan::PaymentArrears(360, kAmortNormal, 0.01L, Money::FromReal(1e5));
    ASSERT_DOUBLE_EQ(payment.ToDouble(), 1028.61);
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.Term = 360;
    in.LoanAmount = 100000.0;
    in.PeriodicPayment = payment.ToDouble();
    TschSimpleNormalAmort s;
    Built(s, in);

    double cents = 100000.0 * 100.0;
    for (int k = 1; k <= 12; ++k) {
        // Interest is added and rounded to the cent each month, then the payment of 102,861 cents
        // is taken off.
        cents = std::round(cents * 1.01) - 102861.0;
    }
    const double growth = std::pow(1.01, 12);
    const double closedForm = 100000.0 * growth - 1028.61 * (growth - 1.0) / 0.01;
    EXPECT_NEAR(s.BalanceAt(11), cents / 100.0, 1e-6);
    EXPECT_NEAR(s.BalanceAt(11), 99637.15, 1e-6);
    // The unrounded closed form is held only to five cents.
    EXPECT_NEAR(s.BalanceAt(11), closedForm, 0.05);
}

}  // namespace
}  // namespace qv

/*
 * Checks the level-payment schedule class and the machinery it shares with the other methods. A
 * 30-year loan is matched cent for cent against a table rebuilt here in integer cents. The closing
 * adjustment is varied through a parameterized suite, and the unpaid-interest bookkeeping of a
 * single row is driven through a subclass that exposes ApplyPeriodInterest. Further tests cover
 * the settings Calculate refuses, the factory's choice of class by method code, and 400 seeded
 * random loans of every method that must pass InvariantFaults. A last subclass re-settles the
 * final row with an extra payment to show Finish only ever cuts it.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/schedule/canadian_amort.h"
#include "core/schedule/fix_prin_amort.h"
#include "core/schedule/flex_schedule_factory.h"
#include "core/schedule/int_only_amort.h"
#include "core/schedule/no_int_amort.h"
#include "core/schedule/normal_amort.h"
#include "core/schedule/rules78_amort.h"
#include "flex_test_support.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

// Returns the schedule it was given, so a test can build and read in one expression.
TschNormalAmort& Built(TschNormalAmort& s, const TFlexScheduleInputs& in) {
    s.SetInputs(in);
    s.Calculate();
    return s;
}

// Interest of `balance` cents for one month at 6 %, half a cent rounded up.
std::int64_t MonthAtSixPercent(std::int64_t balanceCents) {
    // 6 % a year is 0.5 % a month, that is 1/200 of the balance. Adding 100 before the integer
    // division rounds a half cent up: 20,000,000 cents gives 100,000 (1,000.00), and 100 cents
    // gives 1 instead of 0.
    return (balanceCents + 100) / 200;
}

// 200,000 at 6 % over 30 years, monthly: the payment of 1,199.10, row 1's interest of 1,000.00
// and principal of 199.10 are those printed in published mortgage amortization tables; every
// later row is checked against the same table built here in whole cents.
TEST(FlexNormal, ThirtyYearLoanMatchesThePublishedTableToTheCent) {
    TschNormalAmort s;
    Built(s, MonthlyLoan(200000.0, 6.0, 360, DMYToDate(1, 1, 2026), DMYToDate(1, 2, 2026)));
    EXPECT_EQ(s.Results().Unknown, kUnknownPayment);
    EXPECT_EQ(s.Inputs().PeriodicPayment, Money::FromReal(1199.10));
    const auto& rows = s.RecordList();
    ASSERT_EQ(rows.size(), 361u);
    EXPECT_DOUBLE_EQ(rows[1].Interest, 1000.00);
    EXPECT_DOUBLE_EQ(rows[1].Principal, 199.10);
    EXPECT_DOUBLE_EQ(rows[1].Balance, 199800.90);

    // 200,000.00 held in whole cents.
    std::int64_t balance = 20000000;
    std::int64_t totalInterest = 0;
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const std::int64_t interest = MonthAtSixPercent(balance);
        std::int64_t payment = 119910;
        if (n == 360) {
            // The 360th payment is whatever retires the balance with its interest, so the rebuilt
            // balance ends at exactly 0.
            payment = balance + interest;
        }
        balance += interest - payment;
        totalInterest += interest;
        // Cents4 and TenThousandths work in four decimal places, so each cent figure is scaled by
        // 100 before comparing.
        ASSERT_EQ(Cents4(rows[n].Interest), interest * 100) << n;
        ASSERT_EQ(Cents4(rows[n].Payment), payment * 100) << n;
        ASSERT_EQ(Cents4(rows[n].Balance), balance * 100) << n;
    }
    EXPECT_EQ(s.Results().TotalInterest.TenThousandths(), totalInterest * 100);
    // The 360th monthly payment falls thirty years after origination.
    EXPECT_EQ(s.Results().LastPaymentDate, DMYToDate(1, 1, 2056));
    EXPECT_EQ(s.Results().LastYear, 30);
    EXPECT_EQ(s.Results().DaysToMaturity, DMYToDate(1, 1, 2056) - DMYToDate(1, 1, 2026));
    EXPECT_TRUE(InvariantFaults(s).empty());
}

TEST(FlexNormal, RegularFirstPeriodAccruesOneWholePeriodOnRowOne) {
    TschNormalAmort s;
    Built(s, MonthlyLoan(1000.0, 12.0, 12, DMYToDate(1, 3, 2026), DMYToDate(1, 4, 2026)));
    const auto& rows = s.RecordList();
    EXPECT_EQ(s.FirstPeriodKind(), kFirstPeriodRegular);
    EXPECT_EQ(rows[0].Label, "Init/1");
    EXPECT_EQ(rows[1].Label, "1/01");
    EXPECT_DOUBLE_EQ(rows[0].Periods, 0.0);
    EXPECT_DOUBLE_EQ(rows[1].Periods, 1.0);
    // 1 % of 1,000 for exactly one period. Row 0 carries 0 periods because a regular first period
    // has no odd days.
    EXPECT_DOUBLE_EQ(rows[1].Interest, 10.00);
    EXPECT_DOUBLE_EQ(rows[1].Payment, 88.85);
    EXPECT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[12].Label, "12/01");
    EXPECT_EQ(rows[12].Date, DMYToDate(1, 3, 2027));
    EXPECT_TRUE(InvariantFaults(s).empty());
}

// One closing case: the entered payment, the LastPeriodAdjust code, the expected row count, and
// the last row's payment, interest and balance. Name becomes the test's suffix.
struct TClosingCase {
    const char* Name;
    double Payment;
    int Adjust;
    std::size_t Rows;
    double LastPayment;
    double LastInterest;
    double LastBalance;
};

class FlexClosing : public ::testing::TestWithParam<TClosingCase> {};

// 1,000 at 12 % over 12 months, whose level payment is 88.85.
TEST_P(FlexClosing, LastRowSettlesTheResidualByTheAdjustmentChosen) {
    const TClosingCase& c = GetParam();
    TFlexScheduleInputs in =
        MonthlyLoan(1000.0, 12.0, 12, DMYToDate(1, 3, 2026), DMYToDate(1, 4, 2026));
    // With all four values entered, Unknown stays none, so the closing adjustment rather than a
    // solver settles what the payment leaves.
    in.PeriodicPayment = Money::FromReal(c.Payment);
    in.LastPeriodAdjust = static_cast<std::uint8_t>(c.Adjust);
    TschNormalAmort s;
    Built(s, in);
    const auto& rows = s.RecordList();
    ASSERT_EQ(rows.size(), c.Rows);
    // A tolerance of 1e-9 absorbs the binary error of the doubles and still tells cents apart.
    EXPECT_NEAR(rows.back().Payment, c.LastPayment, 1e-9);
    EXPECT_NEAR(rows.back().Interest, c.LastInterest, 1e-9);
    EXPECT_NEAR(rows.back().Balance, c.LastBalance, 1e-9);
    EXPECT_EQ(s.Results().Unknown, kUnknownNone);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

// 88.85 overpays by one cent. kLastIncreasePayment trims that last payment to 88.84, while
// kLastNoAdjustment leaves a balance of -0.01. At 200 the loan is retired on row 6 with 31.12. At
// 80 the last row owes 192.22, which is either charged in full or left as 192.22 - 80 = 112.22. At
// 88.84 kLastReduceInterest keeps the payment and cuts the last interest to 0.77.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlexClosing,
    ::testing::Values(
        // Rows checked against the same loan worked by hand in cents: 88.85 overpays by 0.01.
        TClosingCase{"LevelIncrease", 88.85, kLastIncreasePayment, 13, 88.84, 0.88, 0.0},
        TClosingCase{"LevelNoAdjustment", 88.85, kLastNoAdjustment, 13, 88.85, 0.88, -0.01},
        TClosingCase{"TooHighEndsEarly", 200.0, kLastIncreasePayment, 7, 31.12, 0.31, 0.0},
        TClosingCase{"TooLowIncreased", 80.0, kLastIncreasePayment, 13, 192.22, 1.90, 0.0},
        TClosingCase{"TooLowReduceInterest", 88.84, kLastReduceInterest, 13, 88.84, 0.77, 0.0},
        TClosingCase{"TooLowResidualKept", 80.0, kLastNoAdjustment, 13, 80.0, 1.90, 112.22}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FlexNormal, AllFourEnteredKeepsThePaymentUnlessForced) {
    TFlexScheduleInputs in =
        MonthlyLoan(1000.0, 12.0, 12, DMYToDate(1, 3, 2026), DMYToDate(1, 4, 2026));
    in.PeriodicPayment = Money::FromReal(95.0);
    TschNormalAmort kept;
    Built(kept, in);
    EXPECT_EQ(kept.Results().Unknown, kUnknownNone);
    EXPECT_EQ(kept.Inputs().PeriodicPayment, Money::FromReal(95.0));
    // CalcPayment 0 marks row 1's payment as the entered one. ForcePmtCalc solves it again as
    // 88.85 and the row carries -1.
    EXPECT_EQ(kept.RecordList()[1].CalcPayment, 0);

    in.ForcePmtCalc = true;
    TschNormalAmort forced;
    Built(forced, in);
    EXPECT_EQ(forced.Results().Unknown, kUnknownPayment);
    EXPECT_EQ(forced.Inputs().PeriodicPayment, Money::FromReal(88.85));
    EXPECT_EQ(forced.RecordList()[1].CalcPayment, -1);
}

// The unpaid-interest bookkeeping of one later row.
class TExposedNormal : public TschNormalAmort {
  public:
    using TschFlexAmort::ApplyPeriodInterest;
};

// Payment on the row, unpaid interest carried in, the expected accrual this row (negative when it
// pays carried interest down), and the expected running total.
struct TUnpaidCase {
    double Payment;
    double Outstanding;
    double Accrued;
    double Running;
};

TEST(FlexNormal, UnpaidInterestIsAddedPaidOffOrKept) {
    // 10,000 at 12 %: a month's interest is 100.00.
    const TUnpaidCase cases[] = {
        {60.0, 0.0, 40.0, 40.0},   {60.0, 25.0, 40.0, 65.0}, {110.0, 25.0, -10.0, 15.0},
        {200.0, 25.0, -25.0, 0.0}, {100.0, 25.0, 0.0, 25.0}, {150.0, 0.0, 0.0, 0.0},
    };
    TExposedNormal s;
    s.SetInputs(MonthlyLoan(10000.0, 12.0, 12, DMYToDate(1, 3, 2026), DMYToDate(1, 4, 2026)));
    // Every case earns 100 of interest. Payments below 100 add the shortfall: 60 adds 40, giving
    // 40 or 25 + 40 = 65. Payments above 100 pay down only what is carried: 110 clears 10 of 25
    // and 200 clears all 25 but no more. With nothing carried, 100 and 150 leave 0 rather than a
    // negative accrual.
    for (const TUnpaidCase& c : cases) {
        // Fresh records each pass keep one case's results out of the next. prev supplies the
        // balance and accrual rate the interest is taken from.
        TPeriodRecord prev;
        prev.Balance = 10000.0;
        prev.AccrualRate = 12.0;
        prev.RunningAccrued = c.Outstanding;
        TPeriodRecord cur;
        // A payment count of 2 makes cur a later row rather than the first period's row.
        cur.PaymentCount = 2;
        cur.Date = DMYToDate(1, 5, 2026);
        cur.Payment = c.Payment;
        s.ApplyPeriodInterest(prev, cur);
        EXPECT_DOUBLE_EQ(cur.Interest, 100.0);
        EXPECT_DOUBLE_EQ(cur.AccruedInterest, c.Accrued) << c.Payment << " " << c.Outstanding;
        EXPECT_DOUBLE_EQ(cur.RunningAccrued, c.Running) << c.Payment << " " << c.Outstanding;
    }
}

TEST(FlexNormal, InterestOnNeedsBothRecords) {
    TschNormalAmort s;
    TPeriodRecord row;
    // InterestOn throws the same message whichever of the two records is null.
    EXPECT_EQ(MessageOf([&] { s.InterestOn(nullptr, &row); }),
              "Programming error - Transaction record not allocated.");
    EXPECT_EQ(MessageOf([&] { s.InterestOn(&row, nullptr); }),
              "Programming error - Transaction record not allocated.");
}

// One object is reused with fresh inputs each time, and every refusal comes from Calculate. The
// cases are: half-monthly acceleration with weekly payments, 40,000 daily payments against a limit
// of 32,767, 700 monthly payments that run past the date limit, and as many interest-only periods
// as payments.
TEST(FlexNormal, CalculateRefusesSettingsTheMethodCannotTake) {
    const TDayNumber orig = DMYToDate(1, 3, 2026);
    TFlexScheduleInputs in = MonthlyLoan(1000.0, 12.0, 12, orig, DMYToDate(1, 4, 2026));
    TschNormalAmort s;

    TFlexScheduleInputs half = in;
    half.AccelMethod = kAccelHalfMonthly;
    half.PaymentPeriod = kPeriodWeekly;
    s.SetInputs(half);
    EXPECT_EQ(MessageOf([&] { s.Calculate(); }).substr(0, 39),
              "Payment period must be set to 'Monthly'");

    TFlexScheduleInputs tooLong = in;
    tooLong.Term = 40000;
    tooLong.PaymentPeriod = kPeriodDaily;
    s.SetInputs(tooLong);
    EXPECT_EQ(MessageOf([&] { s.Calculate(); }),
              "Term too long.\r\rA schedule holds at most 32,767 payments.");

    TFlexScheduleInputs beyond = in;
    beyond.Term = 700;
    s.SetInputs(beyond);
    EXPECT_EQ(MessageOf([&] { s.Calculate(); }),
              "Invalid term. Either reduce\r\r'Initial Periods' or 'Payment Period'\r\rCash flow "
              "goes beyond 2079\r");

    TFlexScheduleInputs interestOnly = in;
    interestOnly.IntOnlyPeriods = 12;
    s.SetInputs(interestOnly);
    EXPECT_EQ(MessageOf([&] { s.Calculate(); }),
              "Interest only periods must be fewer\r\rthan the number of payments.");
}

TEST(FlexFactory, ChoosesTheClassByMethodAndRefusesUnknownCodes) {
    // dynamic_cast on each created object checks which class the factory chose. The EXPECT_EQ
    // shows a fixed-principal schedule is not a no-interest one.
    EXPECT_NE(dynamic_cast<TschNormalAmort*>(CreateFlexSchedule(kAmortNormal).get()), nullptr);
    EXPECT_NE(dynamic_cast<TschCanadianAmort*>(CreateFlexSchedule(kAmortCanadian).get()), nullptr);
    EXPECT_NE(dynamic_cast<TschNoIntAmort*>(CreateFlexSchedule(kAmortNoInterest).get()), nullptr);
    EXPECT_EQ(dynamic_cast<TschNoIntAmort*>(CreateFlexSchedule(kAmortFixedPrincipal).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TschFixPrinAmort*>(CreateFlexSchedule(kAmortFixedPrincipal).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TschIntOnlyAmort*>(CreateFlexSchedule(kAmortInterestOnly).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TschRules78Amort*>(CreateFlexSchedule(kAmortRuleOf78).get()), nullptr);
    // Codes outside the factory's range, above and below it, throw rather than return a null
    // schedule.
    EXPECT_EQ(MessageOf([] { CreateFlexSchedule(6); }), "Unknown Amortization Method.");
    EXPECT_EQ(MessageOf([] { CreateFlexSchedule(-1); }), "Unknown Amortization Method.");
}

// Random loans of every method, payment period, compounding, basis, first period and points
// setting: the rows hold together and nothing is lost to NaN.
TEST(FlexProperty, RandomLoansKeepTheRecordInvariants) {
    // A fixed seed makes the 400 loans the same on every run, so a failing case number can be
    // reproduced.
    std::mt19937 gen(20260301);
    // uniform_int_distribution includes both ends, so pick(0, 3) == 0 is a one-in-four chance.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int built = 0;
    for (int i = 0; i < 400; ++i) {
        const TDayNumber orig = DMYToDate(pick(1, 28), pick(1, 12), pick(2000, 2030));
        TFlexScheduleInputs in;
        in.PaymentPeriod = static_cast<std::uint8_t>(pick(1, 10));
        in.CompoundingPeriod = static_cast<std::uint8_t>(pick(0, 11));
        in.RateBasis = static_cast<std::uint8_t>(pick(0, 5));
        in.OrigDate = orig;
        // One loan in four has its first payment on the origination date.
        in.FirstPmtDate = orig + (pick(0, 3) == 0 ? 0 : pick(1, 120));
        in.Term = pick(1, in.PaymentPeriod == kPeriodDaily ? 2000 : 240);
        in.LoanAmount = Money::FromReal(pick(100, 50000000) / 100.0);
        in.AnnualRate = pick(1, 2500) / 100.0;
        in.PointsPercent = pick(0, 1) == 0 ? 0.0 : pick(0, 300) / 100.0;
        in.PointsPaid = static_cast<std::uint8_t>(pick(1, 3));
        in.OddInterestCalc = static_cast<std::uint8_t>(pick(0, 5));
        in.OddInterestWhen = static_cast<std::uint8_t>(pick(0, 3));
        in.ShortInterestPaid = static_cast<std::uint8_t>(pick(0, 2));
        in.WeekendAdjust = static_cast<std::uint8_t>(pick(0, 3));
        in.MonthEndAdjust = static_cast<std::uint8_t>(pick(0, 1));
        in.TwiceMonthlyDays = static_cast<std::uint8_t>(pick(0, 12));
        in.LastPeriodAdjust = static_cast<std::uint8_t>(pick(0, 2));
        // About a quarter get interest-only periods, always fewer than the term, since Calculate
        // refuses as many as there are payments.
        in.IntOnlyPeriods = pick(0, 3) == 0 ? pick(0, in.Term - 1) : 0;
        if (pick(0, 2) == 0) {
            // One loan in three is given an entered payment 20 % above an even split of the
            // amount.
            in.PeriodicPayment = Money::FromReal(in.LoanAmount.ToReal() / in.Term * 1.2L);
        }
        in.AmortMethod = static_cast<std::uint8_t>(pick(kAmortNormal, kAmortRuleOf78));
        // Canadian and Rule-of-78 loans are forced into settings SetInputs accepts, because
        // SetInputs runs outside the try and its refusal would end the test.
        if (in.AmortMethod == kAmortCanadian) {
            in.PaymentPeriod = kPeriodMonthly;
            in.CompoundingPeriod = kPeriodSemiannually;
        } else if (in.AmortMethod == kAmortRuleOf78) {
            in.RateBasis = kBasisOrdinary;
            in.CompoundingPeriod = in.PaymentPeriod;
            in.IntOnlyPeriods = 0;
        }
        const auto schedule = CreateFlexSchedule(in.AmortMethod);
        TschFlexAmort& s = *schedule;
        s.SetInputs(in);
        try {
            s.Calculate();
        } catch (const EScheduleException& e) {
            // Only a loan running past the date limit may be refused.
            ASSERT_EQ(std::string(e.what()).substr(0, 12), "Invalid term") << i;
            continue;
        }
        ++built;
        const auto faults = InvariantFaults(s);
        // faults.front() is read only when the assertion fails, so it is never taken from an empty
        // list.
        ASSERT_TRUE(faults.empty())
            << "case " << i << " method " << int(in.AmortMethod) << ": " << faults.front();
    }
    // Requiring more than 300 built loans keeps the date-limit refusals from hiding the invariant
    // check.
    EXPECT_GT(built, 300);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A finished schedule whose last row is then given an extra payment, as an edit would.
class TExtraOnLastRow : public TschNormalAmort {
  public:
    // Restores the last row's payment to the periodic payment and sets the extra. It then settles
    // the row against the one before it and closes the schedule again with Finish. It needs at
    // least two rows.
    void PayExtraOnLastRow(double extra) {
        Records.back().Payment = In.PeriodicPayment.ToDouble();
        Records.back().ExtraPayment = extra;
        Settle(Records[Records.size() - 2], Records.back());
        Finish();
    }
};

TEST(FlexFinish, ExtraPaymentOnTheLastRowIsOnlyEverCut) {
    struct TCase {
        double Payment;
        double Extra;
        double KeptExtra;
        double LastPayment;
    };
    // 1,000 at 12 % over 12 months: with 88.85 a payment of 88.84 retires the last row; with
    // 80.00 the last row owes 192.22.
    const TCase cases[] = {
        {88.85, 50.0, 0.0, 88.84},
        {80.0, 100.0, 100.0, 192.22 - 100.0},
        {80.0, 150.0, 112.22, 80.0},
    };
    // With 88.85 the last row needs only 88.84, so an extra of 50 is cut to 0. With 80 it owes
    // 192.22: an extra of 100 is kept and the payment falls to 92.22, while an extra of 150 is cut
    // to 112.22 and the payment stays 80.
    for (const TCase& c : cases) {
        TFlexScheduleInputs in =
            MonthlyLoan(1000.0, 12.0, 12, DMYToDate(1, 3, 2026), DMYToDate(1, 4, 2026));
        in.PeriodicPayment = Money::FromReal(c.Payment);
        TExtraOnLastRow s;
        s.SetInputs(in);
        s.Calculate();
        s.PayExtraOnLastRow(c.Extra);
        const TPeriodRecord& last = s.RecordList().back();
        EXPECT_DOUBLE_EQ(last.ExtraPayment, c.KeptExtra) << c.Payment << " " << c.Extra;
        EXPECT_DOUBLE_EQ(last.Payment, c.LastPayment) << c.Payment << " " << c.Extra;
        EXPECT_DOUBLE_EQ(last.Balance, 0.0);
        const auto faults = InvariantFaults(s);
        EXPECT_TRUE(faults.empty()) << c.Payment << " " << c.Extra << ": " << faults.front();
    }
}

}  // namespace
}  // namespace qv

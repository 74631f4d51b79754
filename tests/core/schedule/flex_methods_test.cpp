/*
 * Builds small loans under the Canadian, fixed-principal, interest-only, no-interest and
 * Rule-of-78 schedule classes and checks their rows against figures worked by hand. A test sets
 * the inputs, calls Calculate, reads RecordList rows and Results, and ends with InvariantFaults to
 * check that the rows agree with one another. Some settings are refused by SetInputs itself: the
 * Canadian and Rule-of-78 limits. Others are accepted there and refused only by Calculate:
 * optimizing and balloons on fixed principal. MessageOf captures the text of each refusal so it
 * can be compared, sometimes only by its prefix.
 */
#include <gtest/gtest.h>

#include "core/schedule/canadian_amort.h"
#include "core/schedule/fix_prin_amort.h"
#include "core/schedule/int_only_amort.h"
#include "core/schedule/no_int_amort.h"
#include "core/schedule/rules78_amort.h"
#include "flex_test_support.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

// Takes the inputs by value so the caller's copy keeps its own method. It stamps the method code,
// then runs SetInputs before Calculate, the order the schedules here are always driven in.
template <typename Schedule>
void Build(Schedule& s, TFlexScheduleInputs in, int method) {
    in.AmortMethod = static_cast<std::uint8_t>(method);
    s.SetInputs(in);
    s.Calculate();
}

// One month from origination to first payment, so tests built on these two dates have a regular
// first period.
const TDayNumber kMarch = DMYToDate(1, 3, 2026);
const TDayNumber kApril = DMYToDate(1, 4, 2026);

TEST(FlexCanadian, InterestCompoundsSemiannuallyAndOtherSettingsAreRefused) {
    TFlexScheduleInputs in = MonthlyLoan(100000.0, 6.0, 300, kMarch, kApril);
    in.CompoundingPeriod = kPeriodSemiannually;
    TschCanadianAmort s;
    Build(s, in, kAmortCanadian);
    // 100,000 x ((1.03)^(1/6) - 1).
    EXPECT_DOUBLE_EQ(s.RecordList()[1].Interest, 493.86);
    EXPECT_TRUE(InvariantFaults(s).empty());

    TFlexScheduleInputs weekly = in;
    weekly.PaymentPeriod = kPeriodWeekly;
    EXPECT_EQ(MessageOf([&] { s.SetInputs(weekly); }),
              "Canadian amortization method requires monthly payments.");
    // This copy still carries weekly payments, yet the compounding message is the one raised, so
    // SetInputs checks compounding before the payment period.
    TFlexScheduleInputs monthly = weekly;
    monthly.CompoundingPeriod = kPeriodMonthly;
    EXPECT_EQ(MessageOf([&] { s.SetInputs(monthly); }),
              "Canadian amortization method requires semiannual compounding.");
}

// 12,000 over 12 payments repays 1,000 a period. 12 % a year is 1 % a month, so row 1 pays 120 on
// 12,000 and row 2 pays 110 on 11,000.
TEST(FlexFixedPrincipal, EveryPaymentRepaysTheSamePrincipalPlusInterest) {
    TschFixPrinAmort s;
    Build(s, MonthlyLoan(12000.0, 12.0, 12, kMarch, kApril), kAmortFixedPrincipal);
    const auto& rows = s.RecordList();
    // Row 0 is the origination row and rows 1 to 12 are the payments, so 13 rows.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_DOUBLE_EQ(s.FixedPrincipal(), 1000.0);
    EXPECT_DOUBLE_EQ(rows[1].Interest, 120.0);
    EXPECT_DOUBLE_EQ(rows[1].Payment, 1120.0);
    EXPECT_DOUBLE_EQ(rows[2].Interest, 110.0);
    EXPECT_DOUBLE_EQ(rows[2].Payment, 1110.0);
    for (std::size_t n = 1; n < rows.size(); ++n) {
        EXPECT_DOUBLE_EQ(rows[n].Principal, 1000.0) << n;
    }
    EXPECT_DOUBLE_EQ(rows[12].Balance, 0.0);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

TEST(FlexFixedPrincipal, InterestOnlyRowsComeFirstAndThePrincipalIsSpreadAfterThem) {
    TFlexScheduleInputs in = MonthlyLoan(12000.0, 12.0, 12, kMarch, kApril);
    // Two interest-only rows leave 10 payments for the principal: 12,000 / 10 = 1,200. Row 3 then
    // pays 1,200 plus 1 % of 12,000, which is 1,320.
    in.IntOnlyPeriods = 2;
    TschFixPrinAmort s;
    Build(s, in, kAmortFixedPrincipal);
    const auto& rows = s.RecordList();
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_DOUBLE_EQ(s.FixedPrincipal(), 1200.0);
    for (std::size_t n : {1u, 2u}) {
        EXPECT_DOUBLE_EQ(rows[n].Payment, 120.0) << n;
        EXPECT_DOUBLE_EQ(rows[n].Principal, 0.0) << n;
    }
    EXPECT_DOUBLE_EQ(rows[3].Payment, 1320.0);
    EXPECT_DOUBLE_EQ(rows[12].Balance, 0.0);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

TEST(FlexFixedPrincipal, FirstPeriodIsChargedOnceForItsOwnLength) {
    TschFixPrinAmort inAdvance;
    // The first payment falls on the origination date, so no time has passed and row 1 accrues no
    // interest.
    Build(inAdvance, MonthlyLoan(12000.0, 12.0, 12, kApril, kApril), kAmortFixedPrincipal);
    EXPECT_DOUBLE_EQ(inAdvance.RecordList()[1].Interest, 0.0);
    EXPECT_TRUE(InvariantFaults(inAdvance).empty());

    // 10 March to 1 May under Actual/365: row 0 carries the 22 odd days, row 1 April's 30.
    TFlexScheduleInputs longFirst =
        MonthlyLoan(12000.0, 12.0, 12, DMYToDate(10, 3, 2026), DMYToDate(1, 5, 2026));
    longFirst.RateBasis = kBasisActual365;
    longFirst.OddInterestCalc = 3;
    longFirst.OddInterestWhen = kOddInterestWithOrigination;
    TschFixPrinAmort s;
    Build(s, longFirst, kAmortFixedPrincipal);
    // 22 plus 30 days are the whole span to the first payment, so no day is charged on both rows.
    EXPECT_EQ(s.RecordList()[0].Days, 22);
    EXPECT_EQ(s.RecordList()[1].Days, 30);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

TEST(FlexFixedPrincipal, ZeroTermIsSolvedFromTheAmountAndPayment) {
    TschFixPrinAmort s;
    // A term of 0 makes the term the value to solve. Setting the method directly here replaces
    // Build's stamping.
    TFlexScheduleInputs in = MonthlyLoan(12000.0, 12.0, 0, kMarch, kApril);
    in.PeriodicPayment = Money::FromReal(1000.0);
    in.AmortMethod = kAmortFixedPrincipal;
    s.SetInputs(in);
    s.Calculate();
    // The term is solved first; only a term that stays 0 reaches the principal's check.
    EXPECT_EQ(s.Inputs().Term, 12);
}

TEST(FlexInterestOnly, PaymentsAreTheInterestAndTheLastRepaysThePrincipal) {
    TschIntOnlyAmort s;
    // 1 % a month on 10,000 is 100 per row. Row 12 adds the whole 10,000 of principal.
    Build(s, MonthlyLoan(10000.0, 12.0, 12, kMarch, kApril), kAmortInterestOnly);
    const auto& rows = s.RecordList();
    ASSERT_EQ(rows.size(), 13u);
    for (std::size_t n = 1; n <= 11; ++n) {
        EXPECT_DOUBLE_EQ(rows[n].Payment, 100.0) << n;
        EXPECT_DOUBLE_EQ(rows[n].Principal, 0.0) << n;
    }
    EXPECT_DOUBLE_EQ(rows[12].Payment, 10100.0);
    EXPECT_DOUBLE_EQ(rows[12].Principal, 10000.0);
    EXPECT_DOUBLE_EQ(rows[12].Balance, 0.0);
    EXPECT_TRUE(InvariantFaults(s).empty());

    TFlexScheduleInputs points = MonthlyLoan(10000.0, 12.0, 12, kMarch, kApril);
    // 1 % points on 10,000 is 100, paid with the first payment: row 1 is 100 + 100 and row 2 falls
    // back to 100.
    points.PointsPercent = 1.0;
    points.PointsPaid = kPointsWithFirst;
    TschIntOnlyAmort withPoints;
    Build(withPoints, points, kAmortInterestOnly);
    EXPECT_DOUBLE_EQ(withPoints.RecordList()[1].Payment, 200.0);
    EXPECT_DOUBLE_EQ(withPoints.RecordList()[2].Payment, 100.0);
    EXPECT_TRUE(InvariantFaults(withPoints).empty());
}

TEST(FlexNoInterest, PaymentsRepayTheAmountAlone) {
    // 1,200 / 12 = 100 per row. Neither the 12 % rate nor the amortized 2 % points turns into
    // interest, so TotalInterest stays at a default Money.
    TFlexScheduleInputs in = MonthlyLoan(1200.0, 12.0, 12, kMarch, kApril);
    in.PointsPercent = 2.0;
    in.PointsPaid = kPointsAmortized;
    TschNoIntAmort s;
    Build(s, in, kAmortNoInterest);
    const auto& rows = s.RecordList();
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_DOUBLE_EQ(rows[0].Balance, 1200.0);
    for (std::size_t n = 1; n < rows.size(); ++n) {
        EXPECT_DOUBLE_EQ(rows[n].Payment, 100.0) << n;
        EXPECT_DOUBLE_EQ(rows[n].Interest, 0.0) << n;
    }
    EXPECT_EQ(s.Results().TotalInterest, Money{});
    EXPECT_TRUE(InvariantFaults(s).empty());
}

// 12 payments of 100.00 on 1,122.00: a finance charge of 78.00, spread 12.00, 11.00 ... 1.00.
TEST(FlexRuleOf78, FinanceChargeIsSpreadByTheSumOfTheDigits) {
    // An entered payment of 100 makes the charge 12 x 100 - 1,122 = 78. Row n takes (13 - n) / 78
    // of it, 78 being 1 + 2 + ... + 12: row 1 gets 12 and row 12 gets 1.
    TFlexScheduleInputs in = MonthlyLoan(1122.0, 12.0, 12, kMarch, kApril);
    in.PeriodicPayment = Money::FromReal(100.0);
    TschRules78Amort s;
    Build(s, in, kAmortRuleOf78);
    const auto& rows = s.RecordList();
    ASSERT_EQ(rows.size(), 13u);
    for (std::size_t n = 1; n < rows.size(); ++n) {
        EXPECT_DOUBLE_EQ(rows[n].Interest, 13.0 - static_cast<double>(n)) << n;
        EXPECT_DOUBLE_EQ(rows[n].Payment, 100.0) << n;
    }
    EXPECT_DOUBLE_EQ(rows[12].Balance, 0.0);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

TEST(FlexRuleOf78, SettingsItCannotTakeAreRefused) {
    TFlexScheduleInputs in = MonthlyLoan(1122.0, 12.0, 12, kMarch, kApril);
    in.AmortMethod = kAmortRuleOf78;
    TschRules78Amort s;
    TFlexScheduleInputs actual = in;
    actual.RateBasis = kBasisActual365;
    // Only the first 33 characters are compared, so the rest of the message may change without
    // breaking the test. The messages hold \r pairs inside them.
    EXPECT_EQ(MessageOf([&] { s.SetInputs(actual); }).substr(0, 33),
              "The rate basis must be set to\r\r'O");
    TFlexScheduleInputs quarterly = in;
    quarterly.CompoundingPeriod = kPeriodQuarterly;
    EXPECT_EQ(MessageOf([&] { s.SetInputs(quarterly); }),
              "Payment period much equal compounding\r\r period for Rule-of-78s loan.");
    TFlexScheduleInputs interestOnly = in;
    interestOnly.IntOnlyPeriods = 2;
    EXPECT_EQ(MessageOf([&] { s.SetInputs(interestOnly); }),
              "Initial interest only periods not supported\r\rby the 'Rule-of-78s' amortizing "
              "method.");
}

// One fixed-principal object is reused. OptimizePmts is cleared before the balloon is tried, so
// the second refusal is the balloon's own.
TEST(FlexMethods, OnlyNormalAndCanadianTakeBalloonsAndOptimizing) {
    TFlexScheduleInputs in = MonthlyLoan(12000.0, 12.0, 12, kMarch, kApril);
    in.AmortMethod = kAmortFixedPrincipal;
    in.OptimizePmts = true;
    TschFixPrinAmort s;
    s.SetInputs(in);
    EXPECT_EQ(MessageOf([&] { s.Calculate(); }).substr(0, 34),
              "Cannot optimize payments with this");
    in.OptimizePmts = false;
    in.BalloonPeriod = 6;
    s.SetInputs(in);
    EXPECT_EQ(MessageOf([&] { s.Calculate(); }).substr(0, 30), "Balloon amortization schedules");
}

}  // namespace
}  // namespace qv

/*
 * Checks Recalc, which rebuilds a calculated schedule from a record list that may have been
 * edited. Unedited lists, from a grid of methods and first periods, from loan-level events, and
 * from a list cut short, must reproduce Calculate's rows and every result total exactly. Edited
 * lists then show the effect of an extra payment, a rate change, a skipped payment, an advance, a
 * zeroed fixed-principal payment and prepaid-principal acceleration. Each case calculates first,
 * copies RecordList and Results, calls Recalc, and compares against the copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "core/schedule/flex_schedule_factory.h"
#include "flex_test_support.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

using TRows = TschFlexAmort::TRecordList;

// The factory chooses the class by the method code. The inputs are taken by value.
std::unique_ptr<TschFlexAmort> Calculated(TFlexScheduleInputs in) {
    auto s = CreateFlexSchedule(in.AmortMethod);
    s->SetInputs(in);
    s->Calculate();
    return s;
}

// The level payment, to the cent, that retires `balance` over `n` payments at `r` a period.
double LevelPayment(double balance, double r, int n) {
    // The annuity formula rounded to the cent: 200,000 at 0.005 over 360 gives 1,199.10.
    return std::round(100.0 * balance * r / (1.0 - std::pow(1.0 + r, -n))) / 100.0;
}

// Compares rows with their own operator== and every result total one by one, then checks that the
// rebuilt rows still hold together.
void ExpectSameSchedule(const TschFlexAmort& recalculated, const TRows& rows,
                        const TFlexScheduleResults& out) {
    const TRows& again = recalculated.RecordList();
    ASSERT_EQ(again.size(), rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        EXPECT_TRUE(again[n] == rows[n]) << "row " << n;
    }
    const TFlexScheduleResults& r = recalculated.Results();
    EXPECT_EQ(r.TotalPayments, out.TotalPayments);
    EXPECT_EQ(r.TotalPrincipal, out.TotalPrincipal);
    EXPECT_EQ(r.TotalInterest, out.TotalInterest);
    EXPECT_EQ(r.LastPayment, out.LastPayment);
    EXPECT_EQ(r.LastPaymentInterest, out.LastPaymentInterest);
    EXPECT_EQ(r.LastPaymentPrincipal, out.LastPaymentPrincipal);
    EXPECT_EQ(r.LastAdjustment, out.LastAdjustment);
    EXPECT_EQ(r.FinalBalance, out.FinalBalance);
    EXPECT_EQ(r.FirstPeriodPayment, out.FirstPeriodPayment);
    EXPECT_EQ(r.OddInterest, out.OddInterest);
    EXPECT_EQ(r.LastPaymentNumber, out.LastPaymentNumber);
    EXPECT_EQ(r.LastPaymentDate, out.LastPaymentDate);
    EXPECT_EQ(r.DaysToMaturity, out.DaysToMaturity);
    EXPECT_EQ(r.LastYear, out.LastYear);
    EXPECT_TRUE(InvariantFaults(recalculated).empty());
}

const TDayNumber kFirst = DMYToDate(1, 4, 2026);

// Method, origination date (regular, short or long first period), rate basis, points paid.
using TUneditedCase = std::tuple<int, TDayNumber, int, int>;

class FlexRecalcUnedited : public testing::TestWithParam<TUneditedCase> {};

TEST_P(FlexRecalcUnedited, ReproducesCalculateRowByRowAndInEveryTotal) {
    // Against the first payment on kFirst, the three origination dates give a regular, a short and
    // a long first period.
    const auto [method, orig, basis, points] = GetParam();
    TFlexScheduleInputs in = MonthlyLoan(50000.0, 7.5, 60, orig, kFirst);
    in.AmortMethod = static_cast<std::uint8_t>(method);
    in.RateBasis = static_cast<std::uint8_t>(basis);
    in.PointsPercent = 1.5;
    in.PointsPaid = static_cast<std::uint8_t>(points);
    in.OddInterestCalc = 3;
    in.OddInterestWhen = kOddInterestWithFirst;
    if (method == kAmortCanadian) {
        in.CompoundingPeriod = kPeriodSemiannually;
    }
    auto s = Calculated(in);
    const TRows rows = s->RecordList();
    const TFlexScheduleResults out = s->Results();
    TRows edited = rows;
    s->Recalc(&edited);
    ExpectSameSchedule(*s, rows, out);
    // Its own list too.
    s->Recalc(&s->RecordList());
    ExpectSameSchedule(*s, rows, out);
}

// 5 x 3 x 3 x 3 = 135 cases. Rule of 78 is left out because Recalc refuses it.
INSTANTIATE_TEST_SUITE_P(
    EveryMethod, FlexRecalcUnedited,
    testing::Combine(testing::Values(kAmortNormal, kAmortCanadian, kAmortFixedPrincipal,
                                     kAmortInterestOnly, kAmortNoInterest),
                     testing::Values(DMYToDate(1, 3, 2026), DMYToDate(17, 3, 2026),
                                     DMYToDate(12, 2, 2026)),
                     testing::Values(kBasisOrdinary, kBasisActual365, kBasisActualActual),
                     testing::Values(kPointsWithOrigination, kPointsWithFirst, kPointsAmortized)));

// Loan-level events a schedule is calculated with; its unedited rows recalculate unchanged.
struct TEventCase {
    const char* Name;
    int Method;
    int IntOnlyPeriods;
    int BalloonPeriod;
    int Accel;
    int USRule;
};

class FlexRecalcEvents : public testing::TestWithParam<TEventCase> {};

TEST_P(FlexRecalcEvents, UneditedRowsRecalculateUnchanged) {
    const TEventCase& c = GetParam();
    TFlexScheduleInputs in = MonthlyLoan(80000.0, 6.75, 120, DMYToDate(20, 3, 2026), kFirst);
    in.AmortMethod = static_cast<std::uint8_t>(c.Method);
    in.IntOnlyPeriods = c.IntOnlyPeriods;
    in.BalloonPeriod = c.BalloonPeriod;
    if (c.BalloonPeriod > 0) {
        // The balloon is what this payment leaves at its period.
        in.PeriodicPayment = Money::FromReal(700.0);
    }
    in.AccelMethod = static_cast<std::uint8_t>(c.Accel);
    in.USRule = static_cast<std::uint8_t>(c.USRule);
    in.ShortInterestPaid = kShortReduceFirst;
    auto s = Calculated(in);
    const TRows rows = s->RecordList();
    const TFlexScheduleResults out = s->Results();
    TRows edited = rows;
    s->Recalc(&edited);
    ExpectSameSchedule(*s, rows, out);
}

INSTANTIATE_TEST_SUITE_P(
    LoanEvents, FlexRecalcEvents,
    testing::Values(TEventCase{"InterestOnlyFirst", kAmortNormal, 12, 0, kAccelNone, 0},
                    TEventCase{"FixedPrincipalInterestOnly", kAmortFixedPrincipal, 6, 0, kAccelNone,
                               0},
                    TEventCase{"Balloon", kAmortNormal, 0, 60, kAccelNone, 0},
                    TEventCase{"HalfMonthly", kAmortNormal, 0, 0, kAccelHalfMonthly, 0},
                    TEventCase{"UsRule", kAmortNormal, 0, 0, kAccelNone, 1}),
    [](const testing::TestParamInfo<TEventCase>& info) { return info.param.Name; });

TEST(FlexRecalc, RowsAppendedToAShortenedListFollowTheCalendarOfTheFirstPayment) {
    // Month-end stepping and loan years cross several anniversaries in the appended rows.
    TFlexScheduleInputs in =
        MonthlyLoan(200000.0, 6.0, 360, DMYToDate(31, 12, 2025), DMYToDate(31, 1, 2026));
    in.MonthEndAdjust = 1;
    in.RateBasis = kBasisActual365;
    for (const int method : {kAmortNormal, kAmortFixedPrincipal, kAmortInterestOnly}) {
        in.AmortMethod = static_cast<std::uint8_t>(method);
        auto s = Calculated(in);
        const TRows rows = s->RecordList();
        const TFlexScheduleResults out = s->Results();
        // Keeps 300 of the 361 rows. Recalc must append the other 61 with month-end dates and loan
        // years that match Calculate's exactly.
        TRows shortened(rows.begin(), rows.begin() + 300);
        s->Recalc(&shortened);
        ExpectSameSchedule(*s, rows, out);
    }
}

TEST(FlexRecalc, AnExtraPaymentShortensTheScheduleAndTheLastRowRetiresTheLoan) {
    auto s = Calculated(MonthlyLoan(200000.0, 6.0, 360, DMYToDate(1, 3, 2026), kFirst));
    const TRows rows = s->RecordList();
    TRows edited = rows;
    // 5,000 extra on row 12: rows 0 to 11 are untouched and row 12's balance falls by exactly
    // 5,000. The loan ends earlier, but by fewer than 60 rows.
    edited[12].ExtraPayment = 5000.0;
    s->Recalc(&edited);
    const TRows& again = s->RecordList();
    EXPECT_LT(again.size(), rows.size());
    EXPECT_GT(again.size(), rows.size() - 60);
    EXPECT_DOUBLE_EQ(again.back().Balance, 0.0);
    EXPECT_DOUBLE_EQ(again[12].Balance, rows[12].Balance - 5000.0);
    for (std::size_t n = 0; n < 12; ++n) {
        EXPECT_TRUE(again[n] == rows[n]) << "row " << n;
    }
    // The payment was solved once; the extra payment does not change it.
    EXPECT_DOUBLE_EQ(again[100].Payment, rows[100].Payment);
    // The original's last running interest is its total, so less interest is paid overall.
    EXPECT_LT(s->Results().TotalInterest, Money::FromReal(rows.back().RunningInterest));
    EXPECT_TRUE(InvariantFaults(*s).empty());
}

TEST(FlexRecalc, ARateChangeRecomputesThePaymentOverTheRemainingPayments) {
    auto s = Calculated(MonthlyLoan(200000.0, 6.0, 360, DMYToDate(1, 3, 2026), kFirst));
    const TRows rows = s->RecordList();
    TRows edited = rows;
    // 8 % in force from period 61: it sets the payment from there on and accrues after row 60.
    for (std::size_t n = 60; n < edited.size(); ++n) {
        edited[n].Rate = 8.0;
        edited[n].AccrualRate = 8.0;
    }
    s->Recalc(&edited);
    const TRows& again = s->RecordList();
    ASSERT_EQ(again.size(), rows.size());
    for (std::size_t n = 1; n < 60; ++n) {
        EXPECT_DOUBLE_EQ(again[n].Payment, rows[n].Payment) << n;
    }
    // Row 60 is flagged as the row where the rate changes.
    EXPECT_EQ(again[60].RateChanged, -1);
    // 360 - 60 = 300 payments remain after row 60. Row 61's interest is within half a cent of 8 %
    // / 12 on row 60's balance.
    const double payment = LevelPayment(again[60].Balance, 0.08 / 12.0, 300);
    EXPECT_DOUBLE_EQ(again[61].Payment, payment);
    EXPECT_NEAR(again[61].Interest, again[60].Balance * 0.08 / 12.0, 0.005);
    for (std::size_t n = 62; n + 1 < again.size(); ++n) {
        ASSERT_DOUBLE_EQ(again[n].Payment, payment) << n;
    }
    // The last payment settles what the rounding of the others leaves.
    EXPECT_NEAR(again.back().Payment, payment, 5.0);
    EXPECT_DOUBLE_EQ(again.back().Balance, 0.0);
    EXPECT_TRUE(InvariantFaults(*s).empty());
}

TEST(FlexRecalc, ASkippedPaymentAccruesItsInterestAndTheNextPaymentIsRecomputedWhenAsked) {
    for (const bool recalcAfterZero : {false, true}) {
        TFlexScheduleInputs in = MonthlyLoan(200000.0, 6.0, 360, DMYToDate(1, 3, 2026), kFirst);
        in.RecalcAfterZero = recalcAfterZero;
        auto s = Calculated(in);
        const TRows rows = s->RecordList();
        TRows edited = rows;
        // CalcPayment 0 marks the zero as an entered payment, the same flag a kept entered payment
        // carries. Row 10 pays nothing, so all its interest is accrued and added to the balance.
        edited[10].Payment = 0.0;
        edited[10].CalcPayment = 0;
        s->Recalc(&edited);
        const TRows& again = s->RecordList();
        ASSERT_EQ(again.size(), rows.size()) << recalcAfterZero;
        EXPECT_GT(again[10].Interest, 0.0);
        EXPECT_DOUBLE_EQ(again[10].AccruedInterest, again[10].Interest);
        EXPECT_DOUBLE_EQ(again[10].Balance, again[9].Balance + again[10].Interest);
        const double expected =
            recalcAfterZero ? LevelPayment(again[10].Balance, 0.005, 350) : rows[11].Payment;
        EXPECT_DOUBLE_EQ(again[11].Payment, expected) << recalcAfterZero;
        EXPECT_DOUBLE_EQ(again[200].Payment, expected) << recalcAfterZero;
        EXPECT_DOUBLE_EQ(again.back().Balance, 0.0);
        EXPECT_TRUE(InvariantFaults(*s).empty()) << recalcAfterZero;
    }
}

TEST(FlexRecalc, AnAdvanceRaisesTheBalanceOfItsPeriod) {
    auto s = Calculated(MonthlyLoan(100000.0, 6.0, 120, DMYToDate(1, 3, 2026), kFirst));
    const TRows rows = s->RecordList();
    TRows edited = rows;
    // The 10,000 raises row 24's balance, row 25's interest is 0.5 % of the new balance, and total
    // principal becomes 110,000.
    edited[24].Advance = 10000.0;
    s->Recalc(&edited);
    const TRows& again = s->RecordList();
    EXPECT_DOUBLE_EQ(again[24].Balance, rows[24].Balance + 10000.0);
    EXPECT_NEAR(again[25].Interest, again[24].Balance * 0.005, 0.005);
    EXPECT_EQ(s->Results().TotalPrincipal, Money::FromReal(110000.0));
    EXPECT_TRUE(InvariantFaults(*s).empty());
}

TEST(FlexRecalc, FixedPrincipalPaysThePrincipalAndInterestWhateverWasEnteredAndOwesNoInterest) {
    TFlexScheduleInputs in = MonthlyLoan(12000.0, 12.0, 12, DMYToDate(1, 3, 2026), kFirst);
    in.AmortMethod = kAmortFixedPrincipal;
    auto s = Calculated(in);
    TRows edited = s->RecordList();
    edited[3].Payment = 0.0;
    edited[3].CalcPayment = 0;
    s->Recalc(&edited);
    const TPeriodRecord& row = s->RecordList()[3];
    // After two payments of 1,000 the balance is 10,000, so row 3's interest is 100 and its
    // payment 1,100 despite the zero entered. Nothing is left unpaid.
    EXPECT_DOUBLE_EQ(row.Interest, 100.0);
    EXPECT_DOUBLE_EQ(row.Payment, 1100.0);
    EXPECT_DOUBLE_EQ(row.AccruedInterest, 0.0);
    EXPECT_DOUBLE_EQ(row.RunningAccrued, 0.0);
    EXPECT_TRUE(InvariantFaults(*s).empty());
}

TEST(FlexRecalc, PrepaidPrincipalPaysTheNextPrincipalWithEachPayment) {
    TFlexScheduleInputs in = MonthlyLoan(100000.0, 6.0, 360, DMYToDate(1, 3, 2026), kFirst);
    const TRows plain = Calculated(in)->RecordList();
    in.AccelMethod = kAccelPrepaidPrincipal;
    // The first calculation is already accelerated; recalculating it unedited changes nothing.
    auto s = Calculated(in);
    const TRows accelerated = s->RecordList();
    // The first row's extra equals the plain schedule's row 2 principal. The accelerated loan ends
    // after 40 % to 65 % of the plain schedule's rows.
    EXPECT_DOUBLE_EQ(accelerated[1].ExtraPayment, plain[2].Principal);
    EXPECT_GT(accelerated.size(), plain.size() * 4 / 10);
    EXPECT_LT(accelerated.size(), plain.size() * 65 / 100);
    EXPECT_DOUBLE_EQ(accelerated.back().Balance, 0.0);
    EXPECT_TRUE(InvariantFaults(*s).empty());
    s->Recalc(&s->RecordList());
    ASSERT_EQ(s->RecordList().size(), accelerated.size());
    // The total interest after Recalc equals the last row's running interest.
    EXPECT_DOUBLE_EQ(s->Results().TotalInterest.ToDouble(),
                     static_cast<double>(accelerated.back().RunningInterest));
}

TEST(FlexRecalc, AMissingListAndRuleOf78sAreRefused) {
    TFlexScheduleInputs in = MonthlyLoan(1000.0, 12.0, 12, DMYToDate(1, 3, 2026), kFirst);
    auto normal = Calculated(in);
    // A null list is refused. A Rule-of-78 schedule is refused even when its list is unedited.
    EXPECT_EQ(MessageOf([&] { normal->Recalc(nullptr); }), "Memory not allocated for schedule.");
    in.AmortMethod = kAmortRuleOf78;
    auto rules = Calculated(in);
    TRows edited = rules->RecordList();
    EXPECT_EQ(MessageOf([&] { rules->Recalc(&edited); }),
              "'Rule-of-78s' does not support\r\reither adjustable rates or extra payments.");
}

}  // namespace
}  // namespace qv

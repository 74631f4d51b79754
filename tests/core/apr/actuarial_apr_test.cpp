/*
 * Checks the actuarial APR solver against the Regulation Z Appendix J worked examples, against the
 * rules that count unit-periods between two dates, and against flows that no rate can balance.
 * Each Appendix J case builds its payment list from its irregular payments plus a regular series
 * from AddSeries. It then calls ActuarialAPR with the advance, the unit-period from UnitPeriodOf
 * and a guess of 0, and compares the percent, rounded to two decimals, with the published figure.
 * The UnitPeriods cases call MeasureUnitPeriods directly and compare with whole units and
 * fractions counted by hand. The failure tests expect EFinanceException carrying the exact "Sorry,
 * can't derive IRR." message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/apr/actuarial_apr.h"
#include "core/finance/date_math.h"
#include "core/finance/finance_errors.h"

namespace qv {
namespace {

// Takes year, month, day so the cases read in that order, and hands them to DMYToDate as day,
// month, year.
TDayNumber D(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

// `count` payments of `amount`, the first on `first`, stepping by `months` months, else by
// `days` days, else twice a month on the 1st and the 16th.
void AddSeries(TCashFlowList& payments, int count, double amount, TDayNumber first, int months,
               int days) {
    // Starts at `first`, so the twice-monthly branch, which steps on from the previous date,
    // begins there, and payment 0 always falls on `first` in every mode.
    TDayNumber date = first;
    for (int k = 0; k < count; ++k) {
        if (months > 0) {
            // Each date is measured from `first`, not from the previous payment, so a day cut to
            // fit a short month is not carried into later months: from 31 January the series runs
            // 28 February, then 31 March.
            date = AddMonthsClamped(first, k * months, 0);
        } else if (days > 0) {
            date = first + k * days;
        } else if (k > 0) {
            int d = 0;
            int m = 0;
            int y = 0;
            DateToDMY(date, d, m, y);
            date = d == 1 ? DMYToDate(16, m, y) : AddMonthsClamped(DMYToDate(1, m, y), 1, 0);
        }
        payments.push_back({date, amount});
    }
}

// One Appendix J example: `advance` lent on `advanceDate`, counted in the unit-period whose code
// is `unitPeriod`. The payments are `single` plus `count` payments of `amount` laid out by
// AddSeries, and the APR is the published one to two decimals. A `count` of 0 adds no series, so
// `first`, `months` and `days` then go unused.
struct AppendixJExample {
    const char* name;
    double advance;
    TDayNumber advanceDate;
    int unitPeriod;
    std::vector<TCashFlow> single;  // payments outside the regular series
    int count;
    double amount;
    TDayNumber first;
    int months;
    int days;
    double publishedApr;
};

class AppendixJ : public ::testing::TestWithParam<AppendixJExample> {};

// Each example starts the solver from a guess of 0 %, with one advance.
TEST_P(AppendixJ, ReproducesThePublishedAprToTwoDecimals) {
    const AppendixJExample& e = GetParam();
    TCashFlowList payments = e.single;
    AddSeries(payments, e.count, e.amount, e.first, e.months, e.days);
    const TAprSolution apr =
        ActuarialAPR({{e.advanceDate, e.advance}}, payments, UnitPeriodOf(e.unitPeriod), 0.0L);
    // Rounds the percent as the published tables do: 9.6873 becomes 968.73, then 969, then 9.69.
    // The 1e-9 tolerance absorbs the binary error in a figure such as 9.69, and the unrounded
    // percent is printed if the check fails.
    EXPECT_NEAR(std::round(static_cast<double>(apr.Percent) * 100.0) / 100.0, e.publishedApr, 1e-9)
        << static_cast<double>(apr.Percent);
}

// The name lambda makes each example's `name` its test name. The two c5 examples are single
// payments, whose whole term serves as the unit-period.
INSTANTIATE_TEST_SUITE_P(
    RegulationZ, AppendixJ,
    ::testing::Values(AppendixJExample{"c1i_MonthlyRegularFirstPeriod",
                                       5000,
                                       D(1978, 1, 10),
                                       kPeriodMonthly,
                                       {},
                                       24,
                                       230,
                                       D(1978, 2, 10),
                                       1,
                                       0,
                                       9.69},
                      AppendixJExample{"c1ii_MonthlyLongFirstPeriod",
                                       6000,
                                       D(1978, 2, 10),
                                       kPeriodMonthly,
                                       {},
                                       36,
                                       200,
                                       D(1978, 4, 1),
                                       1,
                                       0,
                                       11.82},
                      AppendixJExample{"c4ii_BimonthlyIrregularFirstAndFinal",
                                       8000,
                                       D(1978, 1, 10),
                                       kPeriodBiMonthly,
                                       {{D(1978, 2, 1), 449.36}, {D(1981, 6, 1), 200}},
                                       18,
                                       465,
                                       D(1978, 4, 1),
                                       2,
                                       0,
                                       7.68},
                      AppendixJExample{"c5i_SinglePaymentNotWholeMonths",
                                       1000,
                                       D(1978, 1, 3),
                                       kPeriodDaily,
                                       {{D(1978, 9, 15), 1080}},
                                       0,
                                       0,
                                       D(1978, 1, 3),
                                       0,
                                       1,
                                       11.45},
                      AppendixJExample{"c5ii_SinglePaymentWholeMonths",
                                       1000,
                                       D(1978, 1, 15),
                                       kPeriodMonthly,
                                       {{D(1978, 7, 15), 1044}},
                                       0,
                                       0,
                                       D(1978, 1, 15),
                                       0,
                                       1,
                                       8.80}),
    [](const ::testing::TestParamInfo<AppendixJExample>& info) { return info.param.name; });

// One hand-counted case: from `start` to `date` in `unit`, expecting `whole` unit-periods and
// `fraction` of one left over.
struct UnitCase {
    const char* name;
    TUnitPeriod unit;
    TDayNumber start;
    TDayNumber date;
    long long whole;
    long double fraction;
};

class UnitPeriods : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitPeriods, CountWholeUnitsAndTheFractionLeft) {
    const UnitCase& c = GetParam();
    const TUnitSpan span = MeasureUnitPeriods(c.unit, c.start, c.date, 31);
    EXPECT_EQ(span.Whole, c.whole);
    // Whole units must match exactly; the fraction must match to 1e-15, compared as double.
    EXPECT_NEAR(static_cast<double>(span.Fraction), static_cast<double>(c.fraction), 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    AppendixJRules, UnitPeriods,
    ::testing::Values(
        // Whole months are counted back from the payment, the days before them over 30.
        UnitCase{"MonthsBackThenDaysOver30",
                 {TUnitKind::Month, 1},
                 D(1978, 2, 10),
                 D(1978, 4, 1),
                 1,
                 19.0L / 30.0L},
        // A month-end series: 28 February is a whole month after 31 January.
        UnitCase{
            "MonthEndToMonthEnd", {TUnitKind::Month, 1}, D(1978, 1, 31), D(1978, 2, 28), 1, 0.0L},
        // Several months: 30 days a month plus the days left, over 60.
        UnitCase{
            "TwoMonthUnit", {TUnitKind::Month, 2}, D(1978, 1, 10), D(1978, 4, 1), 1, 22.0L / 60.0L},
        UnitCase{"SemimonthOf15Days",
                 {TUnitKind::Semimonth, 1},
                 D(1978, 3, 10),
                 D(1978, 4, 16),
                 2,
                 6.0L / 15.0L},
        UnitCase{
            "WeeksOf7Days", {TUnitKind::Week, 1}, D(1978, 3, 20), D(1978, 4, 21), 4, 4.0L / 7.0L},
        UnitCase{"DaysAreWhole", {TUnitKind::Day, 1}, D(1978, 1, 3), D(1978, 2, 2), 30, 0.0L},
        UnitCase{"YearWithWholeMonthsLeft",
                 {TUnitKind::Year, 1},
                 D(1978, 1, 15),
                 D(1980, 4, 15),
                 2,
                 3.0L / 12.0L},
        UnitCase{"YearWithDaysLeft",
                 {TUnitKind::Year, 1},
                 D(1978, 1, 3),
                 D(1979, 1, 15),
                 1,
                 12.0L / 365.0L}),
    [](const ::testing::TestParamInfo<UnitCase>& info) { return info.param.name; });

// 15 January to 15 July is six whole months, a Month unit of 2 a year. 3 January to 15 September
// 1978 is 255 days, which gives 365/255 a year. A term longer than a year keeps the Year unit.
TEST(SinglePaymentUnitPeriod, IsTheTermCappedAtAYear) {
    EXPECT_EQ(SinglePaymentUnitPeriod(D(1978, 1, 15), D(1978, 7, 15)).Kind, TUnitKind::Month);
    EXPECT_DOUBLE_EQ(
        static_cast<double>(SinglePaymentUnitPeriod(D(1978, 1, 15), D(1978, 7, 15)).PerYear()),
        2.0);
    EXPECT_DOUBLE_EQ(
        static_cast<double>(SinglePaymentUnitPeriod(D(1978, 1, 3), D(1978, 9, 15)).PerYear()),
        365.0 / 255.0);
    EXPECT_EQ(SinglePaymentUnitPeriod(D(1978, 1, 3), D(1979, 1, 15)).Kind, TUnitKind::Year);
}

// Lending 0 against a later payment of 100 leaves the payment worth more than nothing at every
// rate, so the exact error message is expected.
TEST(ActuarialAPR, FlowsThatNoRateBalancesCannotBeSolved) {
    try {
        ActuarialAPR({{D(1978, 1, 10), 0.0}}, {{D(1978, 2, 10), 100.0}},
                     UnitPeriodOf(kPeriodMonthly), 0.0L);
        FAIL() << "no rate makes 100 worth nothing";
    } catch (const EFinanceException& e) {
        EXPECT_STREQ(e.what(), "Sorry, can't derive IRR.");
    }
    // Here the single payment is dated the day before the advance, and only the exception type is
    // checked.
    EXPECT_THROW(ActuarialAPR({{D(1978, 1, 10), 100.0}}, {{D(1978, 1, 9), 101.0}},
                              UnitPeriodOf(kPeriodMonthly), 0.0L),
                 EFinanceException);
}

// With nothing lent, every flow is a payment, each worth more than nothing at any rate above
// -100 %: no rate balances them, in any unit-period, however many payments there are.
TEST(ActuarialAPR, PaymentsOfNothingLentCannotBeSolved) {
    struct Series {
        int period;
        int months;
        int days;
        int count;
    };
    const Series series[] = {{kPeriodDaily, 0, 1, 400},        {kPeriodWeekly, 0, 7, 360},
                             {kPeriodTwiceMonthly, 0, 0, 360}, {kPeriodMonthly, 1, 0, 360},
                             {kPeriodQuarterly, 3, 0, 160},    {kPeriodAnnually, 12, 0, 40}};
    for (const Series& s : series) {
        // A month end, a leap day and a mid-month day, so the month-stepping series take clamped
        // dates.
        for (const TDayNumber first : {D(2024, 1, 31), D(2024, 2, 29), D(2024, 3, 10)}) {
            TCashFlowList payments;
            AddSeries(payments, s.count, 1500.0, first, s.months, s.days);
            // Three starting guesses show that the failure does not depend on where the search
            // begins.
            for (const long double guess : {0.0L, 6.5L, -50.0L}) {
                try {
                    ActuarialAPR({{D(2024, 1, 10), 0.0}}, payments, UnitPeriodOf(s.period), guess);
                    // ADD_FAILURE rather than FAIL, so one wrong result does not stop the
                    // remaining periods, dates and guesses.
                    ADD_FAILURE() << "period " << s.period << ": payments alone have no rate";
                } catch (const EFinanceException& e) {
                    EXPECT_STREQ(e.what(), "Sorry, can't derive IRR.") << "period " << s.period;
                }
            }
        }
    }
}

}  // namespace
}  // namespace qv

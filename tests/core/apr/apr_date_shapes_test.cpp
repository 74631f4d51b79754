#include <gtest/gtest.h>

#include <vector>

#include "core/apr/actuarial_apr.h"
#include "core/finance/date_math.h"
#include "support/apr_test_loans.h"
#include "support/quad_reference.h"

namespace qv {
namespace {

using test::D;
using test::Quad;
using test::QuadPower;

// How a case's payments follow its first: `months` months on, kept to the first's day (cut
// to shorter months) or moved to the month's end; `days` days on; or twice a month, on the
// 1st and the 16th.
struct Steps {
    int months = 0;
    bool monthEnds = false;
    int days = 0;
};

// A loan of 1,000 lent on `lent`, repaid by twelve payments of 90 and a last of 95.50, counted
// in the unit-period of `period`. The first payment lies `whole` unit-periods and `left` of
// `per` parts of one after the loan, each payment after it one unit-period later and the same
// part of one left over: counted by hand from the dates, months back from each payment.
struct ShapeCase {
    const char* name;
    int period;
    TDayNumber lent;
    TDayNumber first;
    Steps steps;
    long long whole;
    int left;
    int per;
};

constexpr int kPayments = 13;

TDayNumber PaymentDate(const ShapeCase& c, int k) {
    if (c.steps.days > 0) {
        return c.first + k * c.steps.days;
    }
    if (c.steps.months > 0) {
        const TDayNumber date = AddMonthsClamped(c.first, k * c.steps.months, 0);
        return c.steps.monthEnds ? EndOfMonth(date) : date;
    }
    // Twice a month from the 16th: the 1st and the 16th of each month after.
    const TDayNumber month = AddMonthsClamped(c.first, (k + 1) / 2, 0);
    return k % 2 == 0 ? month : month - 15;
}

double Amount(int k) {
    return k == kPayments - 1 ? 95.5 : 90.0;
}

// What the payments are worth at the loan's date at rate i a unit-period, less the loan: each
// discounted by (1 + f i)(1 + i)^t over its t whole unit-periods and fraction f, in binary128.
Quad Residual(const ShapeCase& c, Quad i) {
    Quad value = -1000;
    for (int k = 0; k < kPayments; ++k) {
        const Quad fraction = Quad(c.left) / c.per;
        value += Quad(Amount(k)) / ((1 + fraction * i) * QuadPower(1 + i, c.whole + k));
    }
    return value;
}

class AprDateShapes : public ::testing::TestWithParam<ShapeCase> {};

// The APR's rate a unit-period is the root of the equation of the hand-counted unit-periods:
// the residual changes sign within 1e-12 of the rate on either side.
TEST_P(AprDateShapes, DiscloseTheRootOfTheHandCountedEquation) {
    const ShapeCase& c = GetParam();
    TCashFlowList payments;
    for (int k = 0; k < kPayments; ++k) {
        payments.push_back({PaymentDate(c, k), Amount(k)});
    }
    const TAprSolution apr = ActuarialAPR({{c.lent, 1000.0}}, payments, UnitPeriodOf(c.period), 0);
    const Quad i = Quad(apr.Percent) / 100 / Quad(apr.Unit.PerYear());
    const Quad span = i * Quad(1e-12);
    EXPECT_GT(Residual(c, i - span), 0) << static_cast<double>(apr.Percent);
    EXPECT_LT(Residual(c, i + span), 0) << static_cast<double>(apr.Percent);
}

INSTANTIATE_TEST_SUITE_P(
    PaymentDates, AprDateShapes,
    ::testing::Values(
        // 29 February, 30 April: a month end stands for the 31st, a whole month after 31 January.
        ShapeCase{"MonthEndsThroughALeapFebruary",
                  kPeriodMonthly,
                  D(2024, 1, 31),
                  D(2024, 2, 29),
                  {1, true, 0},
                  1,
                  0,
                  30},
        // 28 February in a series on the 30th is two whole months after 30 December.
        ShapeCase{"ThirtiethsThroughAShortFebruary",
                  kPeriodMonthly,
                  D(2022, 12, 30),
                  D(2023, 1, 30),
                  {1, false, 0},
                  1,
                  0,
                  30},
        // Payments on the 29th from a leap day; 28 February 2025 is twelve months after it.
        ShapeCase{"TwentyNinthsFromALeapDay",
                  kPeriodMonthly,
                  D(2024, 2, 29),
                  D(2024, 3, 29),
                  {1, false, 0},
                  1,
                  0,
                  30},
        // Month ends back to 31 January, then 21 days to 10 January.
        ShapeCase{"ThirtyFirstsAfterAnOddStart",
                  kPeriodMonthly,
                  D(2026, 1, 10),
                  D(2026, 2, 28),
                  {1, true, 0},
                  1,
                  21,
                  30},
        // 1 March back to 1 February, then 22 days to 10 January.
        ShapeCase{"LongOddFirstPeriod",
                  kPeriodMonthly,
                  D(2026, 1, 10),
                  D(2026, 3, 1),
                  {1, false, 0},
                  1,
                  22,
                  30},
        // 1 February is 12 days after 20 January, less than a month.
        ShapeCase{"ShortOddFirstPeriod",
                  kPeriodMonthly,
                  D(2026, 1, 20),
                  D(2026, 2, 1),
                  {1, false, 0},
                  0,
                  12,
                  30},
        // 15 March back two months to 15 January, then 10 days of a 60-day unit-period.
        ShapeCase{"BimonthlyOddFirstPeriod",
                  kPeriodBiMonthly,
                  D(2026, 1, 5),
                  D(2026, 3, 15),
                  {2, false, 0},
                  1,
                  10,
                  60},
        // 1 May back three months to 1 February, then 17 days of a 90-day unit-period.
        ShapeCase{"QuarterlyOddFirstPeriod",
                  kPeriodQuarterly,
                  D(2026, 1, 15),
                  D(2026, 5, 1),
                  {3, false, 0},
                  1,
                  17,
                  90},
        // Ten days: one week and three days.
        ShapeCase{"WeeklyOddFirstPeriod",
                  kPeriodWeekly,
                  D(2026, 1, 5),
                  D(2026, 1, 15),
                  {0, false, 7},
                  1,
                  3,
                  7},
        // Nineteen days: one fortnight and five days.
        ShapeCase{"BiweeklyOddFirstPeriod",
                  kPeriodBiWeekly,
                  D(2026, 1, 1),
                  D(2026, 1, 20),
                  {0, false, 14},
                  1,
                  5,
                  14},
        ShapeCase{"EveryFourWeeks",
                  kPeriodEvery4Weeks,
                  D(2026, 1, 1),
                  D(2026, 1, 29),
                  {0, false, 28},
                  1,
                  0,
                  28},
        // The 16th is 15 days after the 1st, a semimonth; the 1st of the next month two.
        ShapeCase{"TwiceMonthlyOnTheFirstAndSixteenth",
                  kPeriodTwiceMonthly,
                  D(2026, 1, 1),
                  D(2026, 1, 16),
                  {0, false, 0},
                  1,
                  0,
                  15},
        ShapeCase{"DailyAcrossALeapDay",
                  kPeriodDaily,
                  D(2028, 2, 20),
                  D(2028, 2, 21),
                  {0, false, 1},
                  1,
                  0,
                  1},
        // 1 March 2027 back a year to 1 March 2026, then 45 days to 15 January.
        ShapeCase{"AnnualWithDaysLeft",
                  kPeriodAnnually,
                  D(2026, 1, 15),
                  D(2027, 3, 1),
                  {12, false, 0},
                  1,
                  45,
                  365},
        // 15 April 2027: a year and three whole months after 15 January 2026.
        ShapeCase{"AnnualWithMonthsLeft",
                  kPeriodAnnually,
                  D(2026, 1, 15),
                  D(2027, 4, 15),
                  {12, false, 0},
                  1,
                  3,
                  12}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qv

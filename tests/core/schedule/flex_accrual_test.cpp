#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/finance/date_math.h"
#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/flex_accrual.h"
#include "flex_test_support.h"

namespace qv {
namespace {

// One row's span and the interest it should earn, worked out here in closed form: `Growth` is
// the factor the balance grows by over the span, `StepRate` the rate of one accrual step and
// `DailyRate` the effective annual rate per day of the year (0: not checked).
struct TSpanCase {
    const char* Name;
    int Period;
    int Compounding;
    int Basis;
    double RatePercent;
    double Balance;
    int Day, Month, Year;
    int Days;
    double Periods;
    long double Growth;
    long double StepRate;
    long double DailyRate;
};

long double Monthly(long double percent) {
    return 1.0L + percent / 100.0L / 12.0L;
}

// The cases run in order on one accrual, which is told to forget its rates only when the
// conventions change, so that the rates it keeps from row to row are put to the test as well:
// the same rate in a year of another length, then another rate.
const TSpanCase kSpans[] = {
    {"OrdinaryMonth", kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 12.0, 10000.0, 1, 4, 2026, 30,
     1.0, 1.01L, 0.01L, 0.0L},
    {"OrdinaryShortFirstPeriod", kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 12.0, 10000.0, 1,
     5, 2026, 12, 0.4, std::pow(1.01L, 0.4L), 0.01L, 0.0L},
    {"SemiannualCompounding", kPeriodMonthly, kPeriodSemiannually, kBasisOrdinary, 6.0, 100000.0, 1,
     6, 2026, 30, 1.0, std::pow(1.03L, 1.0L / 6.0L), std::pow(1.03L, 1.0L / 6.0L) - 1.0L, 0.0L},
    {"Actual365OverAMonthsDays", kPeriodMonthly, kPeriodMonthly, kBasisActual365, 6.5, 250000.0, 1,
     2, 2026, 31, 1.0, std::pow(Monthly(6.5L), 12.0L * 31.0L / 365.0L),
     std::pow(Monthly(6.5L), 12.0L / 365.0L) - 1.0L,
     (std::pow(Monthly(6.5L), 12.0L) - 1.0L) / 365.0L},
    {"Actual360Simple", kPeriodMonthly, kCompoundSimple, kBasisActual360, 7.2, 10000.0, 1, 2, 2026,
     31, 1.0, 1.0L + 0.072L / 360.0L * 31.0L, 0.072L / 360.0L, 0.072L / 360.0L},
    {"ActualActualCommonYear", kPeriodMonthly, kPeriodMonthly, kBasisActualActual, 6.0, 1000000.0,
     1, 2, 2023, 31, 1.0, std::pow(Monthly(6.0L), 12.0L * 31.0L / 365.0L),
     std::pow(Monthly(6.0L), 12.0L / 365.0L) - 1.0L,
     (std::pow(Monthly(6.0L), 12.0L) - 1.0L) / 365.0L},
    {"ActualActualLeapYear", kPeriodMonthly, kPeriodMonthly, kBasisActualActual, 6.0, 1000000.0, 1,
     2, 2024, 31, 1.0, std::pow(Monthly(6.0L), 12.0L * 31.0L / 366.0L),
     std::pow(Monthly(6.0L), 12.0L / 366.0L) - 1.0L,
     (std::pow(Monthly(6.0L), 12.0L) - 1.0L) / 366.0L},
    {"ActualActualAnotherRate", kPeriodMonthly, kPeriodMonthly, kBasisActualActual, 4.8, 1000000.0,
     1, 3, 2024, 29, 1.0, std::pow(Monthly(4.8L), 12.0L * 29.0L / 366.0L),
     std::pow(Monthly(4.8L), 12.0L / 366.0L) - 1.0L,
     (std::pow(Monthly(4.8L), 12.0L) - 1.0L) / 366.0L},
    {"ContinuousMonth", kPeriodMonthly, kCompoundContinuous, kBasisOrdinary, 12.0, 10000.0, 1, 4,
     2026, 30, 1.0, std::exp(0.01L), 0.0L, 0.0L},
    {"ContinuousActual365Days", kPeriodMonthly, kCompoundContinuous, kBasisActual365, 9.0, 50000.0,
     1, 2, 2026, 31, 1.0, std::exp(0.09L * 31.0L / 365.0L), 0.0L, 0.0L},
};

TEST(FlexAccrual, InterestOverASpanIsTheClosedFormGrowthInCents) {
    TFlexAccrual accrual;
    TFlexScheduleInputs in;
    for (const TSpanCase& c : kSpans) {
        SCOPED_TRACE(c.Name);
        if (c.Period != in.PaymentPeriod || c.Compounding != in.CompoundingPeriod ||
            c.Basis != in.RateBasis) {
            in.PaymentPeriod = static_cast<std::uint8_t>(c.Period);
            in.CompoundingPeriod = static_cast<std::uint8_t>(c.Compounding);
            in.RateBasis = static_cast<std::uint8_t>(c.Basis);
            accrual.Forget();
        }
        TPeriodRecord prev;
        prev.AccrualRate = c.RatePercent;
        TPeriodRecord cur;
        cur.Date = DMYToDate(c.Day, c.Month, c.Year);
        cur.Days = static_cast<std::int16_t>(c.Days);
        cur.Periods = c.Periods;

        // The balances are whole currency units.
        const std::int64_t balanceCents = static_cast<std::int64_t>(c.Balance) * 100;
        const long double interestCents = c.Balance * (c.Growth - 1.0L) * 100.0L;
        EXPECT_EQ(accrual.Grown(in, prev, cur, c.Balance, ToRowCount(c.Balance)),
                  (balanceCents + RoundedCents(interestCents)) * 100);
        if (c.StepRate > 0.0L) {
            EXPECT_NEAR(prev.PeriodRate, static_cast<double>(c.StepRate), 1e-15 * c.StepRate);
        }
        if (c.DailyRate > 0.0L) {
            EXPECT_NEAR(prev.DailyRate, static_cast<double>(c.DailyRate), 1e-15 * c.DailyRate);
        }
    }
}

TEST(FlexAccrual, NoRateEarnsNothingAndLeavesTheRowsRates) {
    TFlexScheduleInputs in;
    TPeriodRecord prev;
    prev.PeriodRate = 0.25;
    TPeriodRecord cur;
    cur.Date = DMYToDate(1, 4, 2026);
    TFlexAccrual accrual;
    EXPECT_EQ(accrual.Grown(in, prev, cur, 10000.0, 100000000), 100000000);
    EXPECT_EQ(prev.PeriodRate, 0.25);
}

}  // namespace
}  // namespace qv

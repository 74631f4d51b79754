/*
 * Grows a balance over one row's span and fills the rates kept for a row. The two growth methods
 * ask fv_ for the grown balance and return it as a row count: by days on an actual-day basis, by
 * periods otherwise. RatesFor stores in kept_ the periodic, daily and cents rates for an annual
 * rate and date, then marks them Valid.
 */
#include "core/schedule/flex_accrual.h"

#include <cmath>

#include "core/finance/frequency_tables.h"
#include "core/finance/rounding.h"
#include "core/schedule/row_money.h"

namespace qv {

namespace {

// Over days FV leaves an amount under a cent as it is; the one-period shortcut takes only
// amounts it grows.
constexpr long double kLeastAmountGrownByDays = 0.01L;

}  // namespace

std::int64_t TFlexAccrual::GrownOverSpan(const TFlexScheduleInputs& in, const TPeriodRecord& prev,
                                         const TPeriodRecord& cur, double balance, bool onePeriod) {
    const long double i = prev.PeriodRate;
    // A balance of 1000 at 0.005 a period gives 1005 directly; a rate that isn't positive, or a
    // balance under a cent, goes through FV instead.
    if (onePeriod && std::fabs(static_cast<long double>(balance)) >= kLeastAmountGrownByDays &&
        i > 0.0L) {
        // Exactly what FV gives over one period, simple or compound, without its calls.
        return RoundedCentsCount(balance * (1.0L + i));
    }
    const bool simple = in.CompoundingPeriod == kCompoundSimple;
    const long double grown =
        IsActualBasis(in.RateBasis)
            ? fv_.FutureValueByDays(cur.Days, simple, balance, prev.PeriodRate)
            : fv_.FutureValueByPeriods(simple, balance, cur.Periods, prev.PeriodRate);
    return ToRowCount(static_cast<double>(grown));
}

std::int64_t TFlexAccrual::GrownContinuously(const TFlexScheduleInputs& in,
                                             const TPeriodRecord& prev, const TPeriodRecord& cur,
                                             double balance) {
    // A fractional first period grows over its own length, not a whole period.
    const long double count =
        IsActualBasis(in.RateBasis) ? static_cast<long double>(cur.Days) : cur.Periods;
    // AccrualRate is a percentage, hence the division; the span is turned into years for the
    // payment frequency at the row's date.
    const long double grown = fv_.FutureValueContinuous(
        balance, prev.AccrualRate / 100.0L,
        TequRate::PeriodsToYearsForDate(count, in.PaymentPeriod, cur.Date, in.RateBasis));
    return ToRowCount(static_cast<double>(grown));
}

void TFlexAccrual::RatesFor(const TFlexScheduleInputs& in, double annualRate, TDayNumber date,
                            int yearDays) {
    const long double r = annualRate / 100.0L;
    kept_.PeriodRate = static_cast<double>(
        rates_.PeriodicRateForDate(in.PaymentPeriod, in.CompoundingPeriod, date, in.RateBasis, r));
    const int daysInYear = rates_.DaysInYear;
    // The nominal rate is converted to one compounding a year and spread over the days of the
    // year; zero or fewer days gives a daily rate of 0 instead of a division by zero.
    kept_.DailyRate =
        daysInYear > 0 ? static_cast<double>(TequRate::ConvertNominalRate(
                                                 1, CompoundingsPerYear(in.CompoundingPeriod), r) /
                                             daysInYear)
                       : 0.0;
    // A period rate of 0.01 gives (1 + 0.01) / 100 = 0.0101; a rate that isn't positive leaves 0.
    kept_.CentsFactor =
        kept_.PeriodRate > 0.0 ? static_cast<double>((1.0L + kept_.PeriodRate) / 100.0L) : 0.0;
    kept_.AnnualRate = annualRate;
    kept_.YearDays = yearDays;
    kept_.Valid = true;
}

}  // namespace qv

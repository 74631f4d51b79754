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

std::int64_t TFlexAccrual::Grown(const TFlexScheduleInputs& in, TPeriodRecord& prev,
                                 const TPeriodRecord& cur, double balance,
                                 std::int64_t balanceCount) {
    if (prev.AccrualRate == 0.0) {
        return ToRowCount(balance);
    }
    const bool simple = in.CompoundingPeriod == kCompoundSimple;
    const bool actual = IsActualBasis(in.RateBasis);
    long double grown = balance;
    if (in.CompoundingPeriod != kCompoundContinuous) {
        // Only Actual/Actual depends on the date, through the length of its year.
        const int yearDays = in.RateBasis == kBasisActualActual ? DaysInYearOf(cur.Date) : 0;
        if (!kept_.Valid || kept_.AnnualRate != prev.AccrualRate || kept_.YearDays != yearDays) {
            RatesFor(in, prev.AccrualRate, cur.Date, yearDays);
        }
        prev.PeriodRate = kept_.PeriodRate;
        prev.DailyRate = kept_.DailyRate;
        const long double i = prev.PeriodRate;
        const bool onePeriod = actual ? cur.Days == 1 : cur.Periods == 1.0;
        if (onePeriod && std::fabs(grown) >= kLeastAmountGrownByDays && i > 0.0L) {
            // Exactly what FV gives over one period, simple or compound, without its calls.
            if (FromRowCount(balanceCount) == balance) {
                if (const auto cents = ClearlyRoundedCentsCount(balanceCount, kept_.CentsFactor)) {
                    return *cents;
                }
            }
            return RoundedCentsCount(grown * (1.0L + i));
        }
        grown = actual ? fv_.FutureValueByDays(cur.Days, simple, balance, prev.PeriodRate)
                       : fv_.FutureValueByPeriods(simple, balance, cur.Periods, prev.PeriodRate);
    } else {
        // A fractional first period grows over its own length, not a whole period.
        const long double count = actual ? static_cast<long double>(cur.Days) : cur.Periods;
        grown = fv_.FutureValueContinuous(
            balance, prev.AccrualRate / 100.0L,
            TequRate::PeriodsToYearsForDate(count, in.PaymentPeriod, cur.Date, in.RateBasis));
    }
    return ToRowCount(static_cast<double>(grown));
}

void TFlexAccrual::RatesFor(const TFlexScheduleInputs& in, double annualRate, TDayNumber date,
                            int yearDays) {
    const long double r = annualRate / 100.0L;
    kept_.PeriodRate = static_cast<double>(
        rates_.PeriodicRateForDate(in.PaymentPeriod, in.CompoundingPeriod, date, in.RateBasis, r));
    const int daysInYear = rates_.DaysInYear;
    kept_.DailyRate =
        daysInYear > 0 ? static_cast<double>(TequRate::ConvertNominalRate(
                                                 1, CompoundingsPerYear(in.CompoundingPeriod), r) /
                                             daysInYear)
                       : 0.0;
    kept_.CentsFactor = static_cast<double>((1.0L + kept_.PeriodRate) / 100.0L);
    kept_.AnnualRate = annualRate;
    kept_.YearDays = yearDays;
    kept_.Valid = true;
}

}  // namespace qv

#pragma once

#include <cstdint>

#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/future_value.h"
#include "core/finance/rate_equation.h"
#include "core/schedule/flex_schedule_inputs.h"
#include "core/schedule/period_record.h"
#include "core/schedule/row_money.h"

namespace qv {

// The growth of a balance by the interest it earns over one row of a flexible schedule, under
// the inputs' payment period, compounding and rate basis: over the row's days under the actual
// bases, over its periods (a fraction for a short first period) under the ordinary ones, and
// continuously over the years either spans. The rates of an annual rate are worked out once and
// kept while the annual rate and, under Actual/Actual, the length of the year stay the same; the
// kept rates are forgotten only by Forget, which is due whenever the period, compounding or basis
// change.
class TFlexAccrual {
  public:
    void Forget() { kept_.Valid = false; }

    // `balance` grown by the interest it earns from `prev` to `cur` at prev's accrual rate, cur
    // giving the span, in ten-thousandths; prev takes the rate of one accrual step and the daily
    // rate used. The interest is what the growth adds: the schedule's ledger takes the balance
    // off in the count it already holds, `balanceCount`.
    std::int64_t Grown(const TFlexScheduleInputs& in, TPeriodRecord& prev, const TPeriodRecord& cur,
                       double balance, std::int64_t balanceCount);

  private:
    // Grown in long doubles at prev's period rate: over one period, or over cur's days or periods.
    std::int64_t GrownOverSpan(const TFlexScheduleInputs& in, const TPeriodRecord& prev,
                               const TPeriodRecord& cur, double balance, bool onePeriod);
    // Grown under continuous compounding at prev's accrual rate.
    std::int64_t GrownContinuously(const TFlexScheduleInputs& in, const TPeriodRecord& prev,
                                   const TPeriodRecord& cur, double balance);
    // The rates of an accrual step at `annualRate` on `date`, in a year of `yearDays` (0 where
    // its length does not matter), into kept_.
    void RatesFor(const TFlexScheduleInputs& in, double annualRate, TDayNumber date, int yearDays);

    TequRate rates_;
    TequFV fv_;
    struct {
        bool Valid = false;
        double AnnualRate = 0.0;
        int YearDays = 0;
        double PeriodRate = 0.0;
        double DailyRate = 0.0;
        // (1 + PeriodRate) / 100 for a positive rate, else 0: for the rounding of one period's
        // growth in doubles.
        double CentsFactor = 0.0;
    } kept_;
};

// In the header: a schedule's rows spend a good part of their time here, and the call costs as
// much as the fast path.
inline std::int64_t TFlexAccrual::Grown(const TFlexScheduleInputs& in, TPeriodRecord& prev,
                                        const TPeriodRecord& cur, double balance,
                                        std::int64_t balanceCount) {
    if (prev.AccrualRate == 0.0) {
        return ToRowCount(balance);
    }
    if (in.CompoundingPeriod == kCompoundContinuous) {
        return GrownContinuously(in, prev, cur, balance);
    }
    // Only Actual/Actual depends on the date, through the length of its year.
    const int yearDays = in.RateBasis == kBasisActualActual ? DaysInYearOf(cur.Date) : 0;
    if (!kept_.Valid || kept_.AnnualRate != prev.AccrualRate || kept_.YearDays != yearDays) {
        RatesFor(in, prev.AccrualRate, cur.Date, yearDays);
    }
    prev.PeriodRate = kept_.PeriodRate;
    prev.DailyRate = kept_.DailyRate;
    const bool onePeriod = IsActualBasis(in.RateBasis) ? cur.Days == 1 : cur.Periods == 1.0;
    // One period's growth in doubles wherever that is sure to round as GrownOverSpan does (a
    // positive rate and a balance of a cent or more, as there).
    if (onePeriod && kept_.CentsFactor > 0.0 && FromRowCount(balanceCount) == balance) {
        if (const auto cents = ClearlyRoundedCentsCount(balanceCount, kept_.CentsFactor)) {
            return *cents;
        }
    }
    return GrownOverSpan(in, prev, cur, balance, onePeriod);
}

}  // namespace qv

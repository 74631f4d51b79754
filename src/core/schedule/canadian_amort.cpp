/*
 * Passes the inputs to TschFlexAmort::SetInputs, and returns its result, only once compounding is
 * semiannual and payments are monthly.
 */
#include "core/schedule/canadian_amort.h"

#include "core/finance/date_math.h"

namespace qv {

bool TschCanadianAmort::SetInputs(const TFlexScheduleInputs& inputs) {
    if (inputs.CompoundingPeriod != kPeriodSemiannually) {
        RaiseScheduleError(ScheduleError::CanadianNeedsSemiannualCompounding);
    }
    if (inputs.PaymentPeriod != kPeriodMonthly) {
        RaiseScheduleError(ScheduleError::CanadianNeedsMonthlyPayments);
    }
    return TschFlexAmort::SetInputs(inputs);
}

}  // namespace qv

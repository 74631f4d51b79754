/*
 * Checks that compounding is semiannual and payments are monthly, then hands the inputs to the
 * Normal schedule, which builds every period.
 */
#include "core/schedule/simple_canadian_amort.h"

namespace qv {

void TschSimpleCanadianAmort::SetInputs(const TSimpleScheduleInputs& inputs) {
    if (inputs.CompoundingPeriod != kPeriodSemiannually) {
        RaiseScheduleError(ScheduleError::CanadianNeedsSemiannualCompounding);
    }
    if (inputs.PaymentPeriod != kPeriodMonthly) {
        RaiseScheduleError(ScheduleError::CanadianNeedsMonthlyPayments);
    }
    TschSimpleNormalAmort::SetInputs(inputs);
}

}  // namespace qv

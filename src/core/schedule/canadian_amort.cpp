#include "core/schedule/canadian_amort.h"

#include "core/finance/date_math.h"

namespace qv {

bool TschCanadianAmort::SetInputs(const TFlexScheduleInputs& inputs) {
    if (inputs.CompoundingPeriod != kPeriodSemiannually) {
        RaiseScheduleError(202);
    }
    if (inputs.PaymentPeriod != kPeriodMonthly) {
        RaiseScheduleError(203);
    }
    return TschFlexAmort::SetInputs(inputs);
}

}  // namespace qv

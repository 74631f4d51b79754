#include "core/schedule/simple_canadian_amort.h"

namespace qv {

void TschSimpleCanadianAmort::SetInputs(const TSimpleScheduleInputs& inputs) {
    if (inputs.CompoundingPeriod != kPeriodSemiannually) {
        RaiseScheduleError(202);
    }
    if (inputs.PaymentPeriod != kPeriodMonthly) {
        RaiseScheduleError(203);
    }
    TschSimpleNormalAmort::SetInputs(inputs);
}

}  // namespace qv

#pragma once

#include "core/schedule/normal_amort.h"

namespace qv {

// A Canadian mortgage: a Normal schedule with monthly payments and semiannual compounding.
class TschCanadianAmort : public TschNormalAmort {
  public:
    // CanadianNeedsSemiannualCompounding unless compounding is semiannual, then
    // CanadianNeedsMonthlyPayments unless payments are monthly.
    bool SetInputs(const TFlexScheduleInputs& inputs) override;
};

}  // namespace qv

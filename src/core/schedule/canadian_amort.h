#pragma once

#include "core/schedule/normal_amort.h"

namespace qv {

// A Canadian mortgage: a Normal schedule with monthly payments and semiannual compounding.
class TschCanadianAmort : public TschNormalAmort {
  public:
    // Error 202 unless compounding is semiannual, then 203 unless payments are monthly.
    bool SetInputs(const TFlexScheduleInputs& inputs) override;
};

}  // namespace qv

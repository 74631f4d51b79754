#pragma once

#include "core/schedule/simple_normal_amort.h"

namespace qv {

// Normal amortization restricted to monthly payments with semiannual compounding.
class TschSimpleCanadianAmort : public TschSimpleNormalAmort {
  public:
    // Error 202 unless compounding is semiannual, 203 unless payments are monthly; nothing is
    // stored then.
    void SetInputs(const TSimpleScheduleInputs& inputs) override;
};

}  // namespace qv

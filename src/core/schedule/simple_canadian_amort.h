#pragma once

#include "core/schedule/simple_normal_amort.h"

namespace qv {

// Normal amortization restricted to monthly payments with semiannual compounding.
class TschSimpleCanadianAmort : public TschSimpleNormalAmort {
  public:
    // CanadianNeedsSemiannualCompounding unless compounding is semiannual,
    // CanadianNeedsMonthlyPayments unless payments are monthly; nothing is stored then.
    void SetInputs(const TSimpleScheduleInputs& inputs) override;
};

}  // namespace qv

#pragma once

#include "core/schedule/simple_base_amort.h"

namespace qv {

// Level payments; points and payments in advance apply to the first period.
class TschSimpleNormalAmort : public TschSimpleBaseAmort {
  protected:
    void SetPeriodAmounts(TSimplePeriodRecord& cur, TPeriodAmounts& amounts) override;
};

}  // namespace qv

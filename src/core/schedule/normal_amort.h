#pragma once

#include "core/schedule/flex_amort.h"

namespace qv {

// The level-payment loan: each period's interest is charged and the rest of the payment repays
// principal; a payment below the interest leaves the difference unpaid and added to the balance.
class TschNormalAmort : public TschFlexAmort {
  public:
    void BuildPeriods() override;
};

}  // namespace qv

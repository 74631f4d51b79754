#pragma once

#include "core/schedule/simple_base_amort.h"

namespace qv {

// Every payment is the period's interest; the balance stays at the loan amount.
class TschSimpleIntOnlyAmort : public TschSimpleBaseAmort {
  protected:
    void SetPeriodAmounts(TSimplePeriodRecord& cur, TPeriodAmounts& amounts) override;
};

}  // namespace qv

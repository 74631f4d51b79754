#pragma once

#include "core/schedule/simple_base_amort.h"

namespace qv {

// The same principal every period (the amount over the term, in cents) plus the interest.
class TschSimpleFixPrinAmort : public TschSimpleBaseAmort {
  public:
    // FixedPrincipalWithZeroTerm for a term of 0; nothing is stored then.
    void SetInputs(const TSimpleScheduleInputs& inputs) override;

    double FixedPrincipal() const { return fixedPrincipal_; }

  protected:
    void SetPeriodAmounts(TSimplePeriodRecord& cur, TPeriodAmounts& amounts) override;

  private:
    double fixedPrincipal_ = 0.0;
};

}  // namespace qv

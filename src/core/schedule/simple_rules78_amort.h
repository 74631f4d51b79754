#pragma once

#include "core/schedule/simple_base_amort.h"

namespace qv {

// Rule of 78's: the finance charge (all Term payments less the amount) is spread over the
// periods by the sum of the digits, period k of n taking (n - k + 1) / (n (n + 1) / 2) of it.
// The rate plays no part.
class TschSimpleRules78Amort : public TschSimpleBaseAmort {
  public:
    // FinanceError::TermZero for a term of 0 (there is no sum of digits); nothing is stored
    // then.
    void SetInputs(const TSimpleScheduleInputs& inputs) override;

  protected:
    void SetPeriodAmounts(TSimplePeriodRecord& cur, TPeriodAmounts& amounts) override;

  private:
    // The charge earned through period k, in ten-thousandths rounded to cents.
    std::int64_t EarnedThrough(std::int64_t k) const;
};

}  // namespace qv

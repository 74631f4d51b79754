#pragma once

#include "core/schedule/flex_amort.h"

namespace qv {

// Every payment repays the same principal plus the period's interest; the payments within
// the interest-only periods pay the interest alone.
class TschFixPrinAmort : public TschFlexAmort {
  public:
    void CreateFirstPeriod() override;
    void BuildPeriods() override;
    // Every payment is the fixed principal plus the interest again, whatever was entered.
    void Recalc(const TRecordList* list) override;

    // The principal repaid with every payment, set when the first period is built.
    double FixedPrincipal() const { return fixedPrincipal_; }

  protected:
    // The payment, or the amount over the term, rounded to cents; FixedPrincipalWithZeroTerm
    // for a term of 0.
    void SetFixedPrincipal();
    // The payment of a row with `interest`: the fixed principal plus the interest, or the
    // interest alone within the interest-only periods.
    double PaymentWith(const TPeriodRecord& row, double interest) const;

  private:
    double fixedPrincipal_ = 0.0;
};

}  // namespace qv

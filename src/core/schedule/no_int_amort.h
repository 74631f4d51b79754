#pragma once

#include "core/schedule/fix_prin_amort.h"

namespace qv {

// Every payment is the fixed principal and no interest accrues; points are the only charge.
class TschNoIntAmort : public TschFixPrinAmort {
  public:
    void CreateOriginRow() override;
    void CreateFirstPeriod() override;
    void BuildPeriods() override;
    void Recalc(const TRecordList* list) override;

  private:
    // Points paid with row 0 or row 1 are its interest and are added to its payment.
    void ChargePoints(TPeriodRecord& row, int paidWith) const;
};

}  // namespace qv

#pragma once

#include "core/schedule/flex_amort.h"

namespace qv {

// Every payment is the period's interest; the principal is repaid with the last payment.
class TschIntOnlyAmort : public TschFlexAmort {
  public:
    void CreateFirstPeriod() override;
    void BuildPeriods() override;
    // Every row pays its interest again; an extra payment repays principal.
    void Recalc(const TRecordList* list) override;
    // The balance still owed at the end of the term is repaid with the last payment first.
    void Finish() override;
};

}  // namespace qv

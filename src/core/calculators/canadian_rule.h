#pragma once

#include "core/calculators/transfer_record.h"
#include "core/finance/date_math.h"
#include "core/finance/loan_equation.h"

namespace qv {

// A Canadian mortgage pays monthly and compounds semiannually whatever the combo boxes say;
// the record takes those settings, so the window shows what was calculated.
inline void ApplyCanadianRule(TransferRecord& record, int method, int paymentPeriodField,
                              int compoundingField) {
    if (method != kAmortCanadian) {
        return;
    }
    // Item indexes: the payment list starts at code 1, the compounding list at code 0.
    record.fields[paymentPeriodField].value = kPeriodMonthly - 1;
    record.fields[compoundingField].value = kPeriodSemiannually;
}

}  // namespace qv

#pragma once

#include <string_view>

#include "core/calculators/transfer_record.h"

namespace qv {

// Per calculator kind: the CalcRecord of the most recently calculated window that is still
// open, from which a newly opened window of the kind starts. A buffer withdraws its record
// when it goes away.
const TransferRecord* LastCalculated(std::string_view calculatorName);
void SetLastCalculated(std::string_view calculatorName, const TransferRecord& record);
// Clears the kind's entry only when it is this record.
void ClearLastCalculated(std::string_view calculatorName, const TransferRecord& record);

}  // namespace qv

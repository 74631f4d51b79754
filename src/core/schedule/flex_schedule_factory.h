#pragma once

#include <memory>

#include "core/schedule/flex_amort.h"

namespace qv {

// The flexible schedule of an amortizing method (0 "Normal" .. 5 "Rule of 78's");
// UnknownAmortizationMethod for a code outside the list.
std::unique_ptr<TschFlexAmort> CreateFlexSchedule(int amortMethod);

}  // namespace qv

#pragma once

#include <nlohmann/json.hpp>

#include "core/finance/money.h"
#include "core/schedule/flex_amort.h"

namespace qv {

// Applies the "adjustments" list of an amort request to a calculated schedule through the
// period write-back and Recalc, as the period details do, and returns the total of the
// one-time fees (which never enter the schedule). Entries: {"period": n} with one of
// "payment" (that period's payment, fixed), "extra" (an extra payment with it), "advance" (an
// amount lent in it), "rate" (the annual rate in force from period n on) or "fee". A bad entry
// is bad usage naming it.
Money ApplyAdjustments(const nlohmann::json& list, TschFlexAmort& schedule);

}  // namespace qv

#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/finance/money.h"
#include "core/schedule/period_record.h"

namespace qv {

// Writes the "adjustments" list of an amort request into a calculated schedule's rows, as the
// period details do before a recalculation, and returns the total of the one-time fees (which
// never enter the schedule). Entries: {"period": n} with one of
// "payment" (that period's payment, fixed), "extra" (an extra payment with it), "advance" (an
// amount lent in it), "rate" (the annual rate in force from period n on) or "fee". A bad entry
// is bad usage naming it.
Money ApplyAdjustments(const nlohmann::json& list, std::vector<TPeriodRecord>& rows);

}  // namespace qv

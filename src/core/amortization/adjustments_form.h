#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/schedule/period_record.h"
#include "core/schedule/schedule_adjustments.h"

namespace qv {

inline constexpr const char* kAdjustCopyRangeMessage =
    " 'Copy From' and/or 'Copy To' are not within the range";

// The form's caption once shown, and the heading of its value columns, by kind.
std::string_view AdjustmentsCaption(TAdjustKind kind);
std::string_view AdjustmentValueHeading(TAdjustKind kind);

// The rows the form opens with: ScheduleError::RecalcListNotAllocated when there are none,
// PeriodsOutOfSync when the list is empty.
void CheckAdjustmentRows(const std::vector<TPeriodRecord>* rows);

// The table's entries in record order: every row in periodic mode, once a year from the
// selected period in annual mode, each with its date and the kind's value.
std::vector<TShownRow> AdjustmentEntries(const std::vector<TPeriodRecord>& rows, TAdjustKind kind,
                                         bool annual, int selectedPeriod, int paymentsPerYear);

// "Copy": the entries whose period number lies from `from` to `to` get `value`, in table order;
// payments and extra payments grow by 1 + increasePercent / paymentsPerYear / 100 from one
// entry to the next. kAdjustCopyRangeMessage, nothing written, unless both periods lie in
// 1 .. row count - 1.
std::string CopyAdjustmentValues(std::vector<TShownRow>& entries,
                                 const std::vector<TPeriodRecord>& rows, TAdjustKind kind, int from,
                                 int to, double value, double increasePercent, int paymentsPerYear);

}  // namespace qv

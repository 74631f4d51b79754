#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/calculators/calculator_layout.h"

namespace qv {

// The loan events' dialogs of the Amortization Schedule window, each a note above one or two
// entry fields.
enum class TScheduleEventForm {
    OneTimeFees,     // "One Time Fees"
    IntOnlyPeriods,  // "Initial Interest Only"
    BalloonInfo,     // "Balloon Information"
};

struct TScheduleEventFormSpec {
    std::string_view windowName;
    std::string_view caption;
    std::span<const std::string_view> notes;
    // Money fields take the user's money mask; counts carry their own.
    std::span<const FieldSpec> fields;
    int helpContext = 0;
};

const TScheduleEventFormSpec& ScheduleEventFormSpec(TScheduleEventForm form);

// The values a form opens with, in field order.
std::vector<double> ScheduleEventValues(const TScheduleEvents& events, TScheduleEventForm form);
// Keeps the values a form closed with: counts as whole numbers, nothing below 0 (a value
// missing from `values` leaves its event as it was).
void StoreScheduleEventValues(TScheduleEvents& events, TScheduleEventForm form,
                              const std::vector<double>& values);

// "Amount Copy" and "Interest Rate Copy": the value to copy over a range of periods, with the
// yearly increase of an amount.
struct TCopyRangeRecord {
    double Value = 0.0;
    double IncreasePercent = 0.0;
    int From = 0;
    int To = 0;
};

struct TCopyRangeFormSpec {
    std::string_view windowName;
    std::string_view caption;
    // Value, then the increase (amounts only), from-period and to-period.
    std::span<const FieldSpec> fields;
    int helpContext = 0;
};

const TCopyRangeFormSpec& CopyAmountFormSpec();
const TCopyRangeFormSpec& CopyRateFormSpec();

}  // namespace qv

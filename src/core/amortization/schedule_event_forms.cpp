/*
 * Describes the three loan-event dialogs and the two copy-range dialogs as constant tables of
 * captions, notes, field specs and help contexts. It also moves values between a TScheduleEvents
 * and the double vectors the event dialogs edit. ScheduleEventValues lists a form's values in
 * field order, and StoreScheduleEventValues reads them back in that same order. Counts are rounded
 * into 0..kMostScheduledPayments, amounts are floored at 0, and non-finite input is stored as 0.
 */
#include "core/amortization/schedule_event_forms.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/schedule/period_record.h"

namespace qv {

namespace {

constexpr std::array<std::string_view, 1> kFeesNotes = {
    "Loan application fees, credit check fees etc."};
constexpr std::array<FieldSpec, 1> kFeesFields = {{
    {.label = "lOneTimeFees",
     .control = "oedOneTimeFees",
     .caption = "Total of all one time fees?:",
     .kind = FieldKind::Money},
}};

constexpr std::array<std::string_view, 1> kIntOnlyNotes = {
    "Initial loan periods where no principle is collected."};
constexpr std::array<FieldSpec, 1> kIntOnlyFields = {{
    {.label = "lIntOnlyPeriods",
     .control = "oedIntOnlyPeriods",
     .caption = "Number of initial interest only periods?:",
     .kind = FieldKind::LongCount,
     .mask = "iiii"},
}};

constexpr std::array<std::string_view, 2> kBalloonNotes = {
    "Enter the period number the balloon payment is due",
    "and/or the balloon amount. Please see 'Help' for details."};
constexpr std::array<FieldSpec, 2> kBalloonFields = {{
    {.label = "lBalloonPeriod",
     .control = "oedBalloonPeriod",
     .caption = "Balloon Period Number :",
     .kind = FieldKind::LongCount,
     .mask = "iiii"},
    {.label = "lBalloonAmount",
     .control = "oedBalloonAmount",
     .caption = "Final Balloon Amount :",
     .kind = FieldKind::Money},
}};

// ScheduleEventFormSpec indexes this table by enum value, so its order must follow
// TScheduleEventForm. The last number of each entry is its help context.
constexpr std::array<TScheduleEventFormSpec, 3> kEventForms = {{
    {"frmOneTimeFees", "One Time Fees", kFeesNotes, kFeesFields, 342},
    {"frmIntOnlyPeriods", "Initial Interest Only", kIntOnlyNotes, kIntOnlyFields, 327},
    {"frmBalloonInfo", "Balloon Information", kBalloonNotes, kBalloonFields, 328},
}};

// From and To are shared by both copy forms and come after the value fields, in the order
// TCopyRangeFormSpec documents.
constexpr FieldSpec kFromField = {.label = "lFrom",
                                  .control = "oedFrom",
                                  .caption = "From Period:",
                                  .kind = FieldKind::Count,
                                  .mask = "ii,iii"};
constexpr FieldSpec kToField = {.label = "lTo",
                                .control = "oedTo",
                                .caption = "To Period:",
                                .kind = FieldKind::Count,
                                .mask = "ii,iii"};

constexpr std::array<FieldSpec, 4> kCopyAmountFields = {{
    {.label = "lAmount", .control = "oedAmount", .caption = "Amount:", .kind = FieldKind::Money},
    {.label = "lIncrease",
     .control = "oedIncrease",
     .caption = "Annual Increase (%): ",
     .kind = FieldKind::Rate,
     .mask = "##.##"},
    kFromField,
    kToField,
}};
// The rate form has no increase field, so it has only three fields: value, from and to.
constexpr std::array<FieldSpec, 3> kCopyRateFields = {{
    {.label = "lRate",
     .control = "oedRate",
     .caption = "Interest Rate (%): ",
     .kind = FieldKind::Rate},
    kFromField,
    kToField,
}};

// Both copy forms open the same help context.
constexpr int kCopyHelpContext = 351;
constexpr TCopyRangeFormSpec kCopyAmountForm = {"frmCopyAmount", "Amount Copy", kCopyAmountFields,
                                                kCopyHelpContext};
constexpr TCopyRangeFormSpec kCopyRateForm = {"frmCopyRate", "Interest Rate Copy", kCopyRateFields,
                                              kCopyHelpContext};

// 12.6 rounds to 13, -3 clamps to 0, NaN becomes 0, and anything above kMostScheduledPayments
// becomes that limit.
std::int32_t Count(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<std::int32_t>(
        std::clamp(std::round(value), 0.0, static_cast<double>(kMostScheduledPayments)));
}

// -50 becomes 0, and infinity or NaN becomes 0.
double Amount(double value) {
    return std::isfinite(value) ? std::max(value, 0.0) : 0.0;
}

}  // namespace

const TScheduleEventFormSpec& ScheduleEventFormSpec(TScheduleEventForm form) {
    // std::array's operator[] does no bounds check, so form must be one of the three enumerators.
    return kEventForms[static_cast<std::size_t>(form)];
}

std::vector<double> ScheduleEventValues(const TScheduleEvents& events, TScheduleEventForm form) {
    switch (form) {
        case TScheduleEventForm::OneTimeFees:
            return {events.OneTimeFees};
        case TScheduleEventForm::IntOnlyPeriods:
            // The count is widened to double because every dialog value travels as a double.
            return {static_cast<double>(events.InterestOnlyPeriods)};
        case TScheduleEventForm::BalloonInfo:
            return {static_cast<double>(events.BalloonPeriod), events.FinalBalloonAmount};
    }
    // Reached only for a value outside the enumerators, which yields no fields.
    return {};
}

void StoreScheduleEventValues(TScheduleEvents& events, TScheduleEventForm form,
                              const std::vector<double>& values) {
    switch (form) {
        case TScheduleEventForm::OneTimeFees:
            if (!values.empty()) {
                events.OneTimeFees = Amount(values[0]);
            }
            break;
        case TScheduleEventForm::IntOnlyPeriods:
            if (!values.empty()) {
                events.InterestOnlyPeriods = Count(values[0]);
            }
            break;
        case TScheduleEventForm::BalloonInfo:
            // Each value is checked on its own, so a one-element vector updates only the balloon
            // period.
            if (!values.empty()) {
                events.BalloonPeriod = Count(values[0]);
            }
            if (values.size() > 1) {
                events.FinalBalloonAmount = Amount(values[1]);
            }
            break;
    }
}

const TCopyRangeFormSpec& CopyAmountFormSpec() {
    return kCopyAmountForm;
}

const TCopyRangeFormSpec& CopyRateFormSpec() {
    return kCopyRateForm;
}

}  // namespace qv

/*
 * Backs the "Period Details" dialog. A constant table lays out the seventeen label/control pairs,
 * and two free functions map a field index to and from the matching member of a period record.
 * TbufAmortCFDetail holds its own copy of the schedule rows plus a cursor on the row being shown.
 * The dialog reads and writes the shown row through the two mapping functions. It checks typed
 * dates with CheckDate, steps with Prior and Next, and fills ranges with Copy. Only WriteBack
 * carries the edited input fields back into the caller's rows.
 */
#include "core/amortization/period_details.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/schedule/schedule_errors.h"

namespace qv {

namespace {

// Tolerance for AccrualFollowsRate, which uses a strict less-than. Rate 7.5 and accrual rate
// 7.50005 count as equal; 7.5 and 7.5002 do not.
constexpr double kSameRate = 0.0001;

// Given only to the period and daily rates. Every field that sets no mask keeps FieldSpec's
// default.
constexpr std::string_view kFineRateMask = "##.######";

// Entries are indexed by the TPeriodDetailField constants, so their order must match that enum.
// Entries marked output are never written by SetPeriodDetailValue. Entries without a kind take
// FieldSpec's default kind.
constexpr std::array<FieldSpec, kDetailFieldCount> kDetailFields = {{
    {.label = "lLabel",
     .control = "oedLabel",
     .caption = "Period:",
     .kind = FieldKind::Text,
     .output = true},
    {.label = "lDate", .control = "oedDate", .caption = "Date :", .kind = FieldKind::Date},
    {.label = "lPayment", .control = "oedPayment", .caption = "Payment:"},
    {.label = "lExtraPayment", .control = "oedExtraPayment", .caption = "Extra Payment:"},
    {.label = "lPrincipal", .control = "oedPrincipal", .caption = "Principal:", .output = true},
    {.label = "lInterest", .control = "oedInterest", .caption = "Interest:", .output = true},
    {.label = "lBalance", .control = "oedBalance", .caption = "Balance:", .output = true},
    {.label = "lRate", .control = "oedRate", .caption = "Rate (%) : ", .kind = FieldKind::Rate},
    {.label = "lPeriodRate",
     .control = "oedPeriodRate",
     .caption = "Period Rate (%):",
     .kind = FieldKind::Rate,
     .output = true,
     .mask = kFineRateMask},
    {.label = "lDailyRate",
     .control = "oedDailyRate",
     .caption = "Daily Rate (%):",
     .kind = FieldKind::Rate,
     .output = true,
     .mask = kFineRateMask},
    {.label = "lAccrualRate",
     .control = "oedAccrualRate",
     .caption = "Accrual Rate (%): ",
     .kind = FieldKind::Rate},
    {.label = "lAccruedInterest",
     .control = "oedAccruedInterest",
     .caption = "Accrued Interest:",
     .output = true},
    {.label = "lRunningPayment",
     .control = "oedRunningPayment",
     .caption = "Running Payment:",
     .output = true},
    {.label = "lRunningPrincipal",
     .control = "oedRunningPrincipal",
     .caption = "Running Principal:",
     .output = true},
    {.label = "lRunningInterest",
     .control = "oedRunningInterest",
     .caption = "Running Interest:",
     .output = true},
    {.label = "lRunningAccrued",
     .control = "oedRunningAccrued",
     .caption = "Running Accrued Int.:",
     .output = true},
    {.label = "lAdvance", .control = "oedAdvance", .caption = "Advance:"},
}};

// Whole years between two dates by calendar.
int YearsApart(TDayNumber a, TDayNumber b) {
    // DateDiff fills all three parts, but only the whole-year count is returned.
    int days = 0;
    int months = 0;
    int years = 0;
    DateDiff(a, b, days, months, years);
    return years;
}

}  // namespace

// Index the returned span with TPeriodDetailField values.
std::span<const FieldSpec> PeriodDetailFields() {
    return kDetailFields;
}

double PeriodDetailValue(const TPeriodRecord& row, int field) {
    // kDetailLabel and any index outside the enum fall to the default case and read as 0.0.
    switch (field) {
        case kDetailDate:
            return row.Date;
        case kDetailPayment:
            return row.Payment;
        case kDetailExtraPayment:
            return row.ExtraPayment;
        case kDetailPrincipal:
            return row.Principal;
        case kDetailInterest:
            return row.Interest;
        case kDetailBalance:
            return row.Balance;
        case kDetailRate:
            return row.Rate;
        case kDetailPeriodRate:
            // The period and daily rates are stored as fractions and shown in percent, so 0.005
            // reads as 0.5. Rate and AccrualRate are returned unscaled.
            return row.PeriodRate * 100.0;
        case kDetailDailyRate:
            return row.DailyRate * 100.0;
        case kDetailAccrualRate:
            return row.AccrualRate;
        case kDetailAccruedInterest:
            return row.AccruedInterest;
        case kDetailRunningPayment:
            return row.RunningPayment;
        case kDetailRunningPrincipal:
            return row.RunningPrincipal;
        case kDetailRunningInterest:
            return row.RunningInterest;
        case kDetailRunningAccrued:
            return row.RunningAccrued;
        case kDetailAdvance:
            return row.Advance;
        default:
            return 0.0;
    }
}

// Writes only the six input fields. Output fields and unknown indexes are ignored without error.
void SetPeriodDetailValue(TPeriodRecord& row, int field, double value) {
    switch (field) {
        case kDetailDate:
            // The cast drops any fractional part of the typed day number.
            row.Date = static_cast<TDayNumber>(value);
            break;
        case kDetailPayment:
            row.Payment = value;
            break;
        case kDetailExtraPayment:
            row.ExtraPayment = value;
            break;
        case kDetailRate:
            row.Rate = value;
            break;
        case kDetailAccrualRate:
            row.AccrualRate = value;
            break;
        case kDetailAdvance:
            row.Advance = value;
            break;
        default:
            break;
    }
}

// The rows are copied into rows_, so edits never reach the caller's vector until WriteBack.
TbufAmortCFDetail::TbufAmortCFDetail(const std::vector<TPeriodRecord>& rows, int index,
                                     bool actualBasis, int paymentsPerYear)
    : rows_(rows), index_(index), actualBasis_(actualBasis), paymentsPerYear_(paymentsPerYear) {
    // An empty row list always raises the error, because no index is valid.
    if (index < 0 || index >= static_cast<int>(rows_.size())) {
        RaiseScheduleError(ScheduleError::PeriodOutOfRange);
    }
}

bool TbufAmortCFDetail::AccrualFollowsRate(const TPeriodRecord& row) {
    return std::fabs(row.Rate - row.AccrualRate) < kSameRate;
}

std::string TbufAmortCFDetail::CheckDate(TDayNumber date) const {
    // Short-circuiting keeps index_ - 1 and index_ + 1 from being read at either end. Both bounds
    // are strict: with neighbours on days 100 and 131, only days 101 through 130 pass.
    const bool afterPrevious = IsFirst() || date > rows_[static_cast<std::size_t>(index_ - 1)].Date;
    const bool beforeNext = IsLast() || date < rows_[static_cast<std::size_t>(index_ + 1)].Date;
    return afterPrevious && beforeNext ? std::string() : std::string(kPeriodDateMessage);
}

void TbufAmortCFDetail::Prior(bool byYear) {
    Move(-1, byYear);
}

void TbufAmortCFDetail::Next(bool byYear) {
    Move(1, byYear);
}

void TbufAmortCFDetail::Move(int direction, bool byYear) {
    // Stores the shown date as the due date before the cursor moves, so an edited date survives
    // the move.
    Shown().EnteredDate = Shown().Date;
    const TDayNumber from = Shown().Date;
    // Walks outward from the adjacent period until either end; at an end the loop never runs and
    // index_ stays. Without byYear, the adjacent period is taken at once.
    for (int k = index_ + direction; k >= 0 && k <= LastIndex(); k += direction) {
        const int years = YearsApart(from, rows_[static_cast<std::size_t>(k)].Date);
        if (!byYear) {
            index_ = k;
            return;
        }
        // By year, periods less than a year away are skipped. The first one DateDiff puts at one
        // whole year is taken. Meeting one two or more years away first leaves the cursor where it
        // is.
        if (years >= 2) {
            return;
        }
        if (years == 1) {
            index_ = k;
            return;
        }
    }
}

std::string TbufAmortCFDetail::Copy(TPeriodField field, int from, int to, double value,
                                    double increasePercent) {
    const int last = LastIndex();
    // With 12 rows (last index 11), from 1 to 11 passes. Row 0 can never be the from-period, and
    // from must be below to.
    if (from < 1 || from > last - 1 || to < 2 || to > last || from >= to) {
        return kCopyRangeMessage;
    }
    // A payments-per-year value of zero or below is passed as 1.
    WritePeriods(rows_, field, from, to, value, increasePercent, std::max(paymentsPerYear_, 1));
    return {};
}

void TbufAmortCFDetail::WriteBack(std::vector<TPeriodRecord>& rows) const {
    // Only the overlapping prefix is copied; rows beyond the shorter vector are left untouched.
    const std::size_t shared = std::min(rows.size(), rows_.size());
    for (std::size_t n = 0; n < shared; ++n) {
        const TPeriodRecord& edited = rows_[n];
        TPeriodRecord& row = rows[n];
        row.Date = edited.Date;
        // The shown period's due date follows its date as it is stored.
        row.EnteredDate = static_cast<int>(n) == index_ ? edited.Date : edited.EnteredDate;
        // Only the input fields are copied. Computed values in the caller's rows, such as
        // principal, interest and balance, stay as they were.
        row.Payment = edited.Payment;
        row.CalcPayment = edited.CalcPayment;
        row.ExtraPayment = edited.ExtraPayment;
        row.Rate = edited.Rate;
        row.AccrualRate = edited.AccrualRate;
        row.Advance = edited.Advance;
    }
}

}  // namespace qv

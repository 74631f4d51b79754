/*
 * Backs the adjustments form: its caption and value heading by kind, the check on the rows it
 * opens with, the entries its table shows, and the Copy command. Copy fills a range of entries
 * with a value that may grow by a fixed rate from one entry to the next. Entries keep their row
 * index, so Copy finds each entry's period number in the same rows the entries were built from.
 */
#include "core/amortization/adjustments_form.h"

#include <array>
#include <cmath>

#include "core/schedule/schedule_errors.h"

namespace qv {

namespace {

constexpr std::array<std::string_view, 4> kCaptions = {
    "Adjust Regular Payments", "Adjust Extra Payments", "Adjust Periodic Rates",
    "Adjust Accrual Rates"};
constexpr std::array<std::string_view, 4> kHeadings = {"Payment", "Extra Pmt", "Rate",
                                                       "Accrual Rate"};

// Kinds outside kAdjustPayments to kAdjustAccrualRates fall back to index 0, the regular payment
// texts.
std::size_t KindIndex(TAdjustKind kind) {
    return kind >= kAdjustPayments && kind <= kAdjustAccrualRates ? static_cast<std::size_t>(kind)
                                                                  : 0;
}

}  // namespace

std::string_view AdjustmentsCaption(TAdjustKind kind) {
    return kCaptions[KindIndex(kind)];
}

std::string_view AdjustmentValueHeading(TAdjustKind kind) {
    return kHeadings[KindIndex(kind)];
}

void CheckAdjustmentRows(const std::vector<TPeriodRecord>* rows) {
    if (rows == nullptr) {
        RaiseScheduleError(ScheduleError::RecalcListNotAllocated);
    }
    if (rows->empty()) {
        RaiseScheduleError(ScheduleError::PeriodsOutOfSync);
    }
}

std::vector<TShownRow> AdjustmentEntries(const std::vector<TPeriodRecord>& rows, TAdjustKind kind,
                                         bool annual, int selectedPeriod, int paymentsPerYear) {
    std::vector<TShownRow> entries;
    for (std::size_t n :
         AnnualRowIndexes(rows.size(), selectedPeriod, annual ? paymentsPerYear : 1)) {
        entries.push_back({n, rows[n].Date, AdjustedValue(rows[n], kind)});
    }
    return entries;
}

std::string CopyAdjustmentValues(std::vector<TShownRow>& entries,
                                 const std::vector<TPeriodRecord>& rows, TAdjustKind kind, int from,
                                 int to, double value, double increasePercent,
                                 int paymentsPerYear) {
    const int last = static_cast<int>(rows.size()) - 1;
    // Both periods must lie in 1 to size - 1. A paymentsPerYear below 1 is refused as well, since
    // the growth divides by it. A `from` above `to` passes the check but writes nothing.
    if (from < 1 || from > last || to < 1 || to > last || paymentsPerYear < 1) {
        return kAdjustCopyRangeMessage;
    }
    const bool amounts = kind == kAdjustPayments || kind == kAdjustExtraPayments;
    // Example: 12 percent at 12 payments a year gives a growth of 1.01, so a value of 100 writes
    // 100.00, 101.00 and 102.01 to three entries in range. Rates keep a growth of 1 and get the
    // value as given, unrounded.
    const long double growth = amounts ? 1.0L + increasePercent / paymentsPerYear / 100.0L : 1.0L;
    long double current = value;
    for (TShownRow& entry : entries) {
        if (entry.Index >= rows.size()) {
            continue;
        }
        const int period = rows[entry.Index].PeriodNumber;
        if (period < from || period > to) {
            continue;
        }
        entry.Value = amounts ? static_cast<double>(std::round(current * 100.0L) / 100.0L) : value;
        // Growth advances only past entries that were written, so the first entry in range gets
        // the value itself.
        current *= growth;
    }
    return {};
}

}  // namespace qv

/*
 * Edits from the period details and the adjustments grids are written into a schedule's records
 * here, ahead of a recalculation. A grid's kind picks one record field through a single mapping
 * that reading and writing share, so a grid writes back the field it shows. Writing a grid back
 * walks the records and the shown rows side by side; range writes address rows by period number
 * and round money to the cent.
 */
#include "core/schedule/schedule_adjustments.h"

#include <cmath>

#include "core/schedule/schedule_errors.h"

namespace qv {

namespace {

// Accrual follows the rate on the rows where the two were equal to this.
constexpr double kSameRate = 0.001;

}  // namespace

// Any kind not listed, kAdjustPayments included, maps to the payment; the reference lets callers
// write the field in place.
double& AdjustedField(TPeriodRecord& row, TAdjustKind kind) {
    switch (kind) {
        case kAdjustExtraPayments:
            return row.ExtraPayment;
        case kAdjustRates:
            return row.Rate;
        case kAdjustAccrualRates:
            return row.AccrualRate;
        default:
            return row.Payment;
    }
}

double AdjustedValue(const TPeriodRecord& row, TAdjustKind kind) {
    // The cast only lets the mapping be shared; nothing is written.
    return AdjustedField(const_cast<TPeriodRecord&>(row), kind);
}

std::vector<std::size_t> AnnualRowIndexes(std::size_t rowCount, int selectedPeriod,
                                          int paymentsPerYear) {
    std::vector<std::size_t> indexes;
    // Empty for no payments per year or a negative period. Example: period 14, 12 a year, 40 rows
    // gives 2, 14, 26, 38.
    if (paymentsPerYear < 1 || selectedPeriod < 0) {
        return indexes;
    }
    const std::size_t year = static_cast<std::size_t>(paymentsPerYear);
    for (std::size_t n = static_cast<std::size_t>(selectedPeriod) % year; n < rowCount; n += year) {
        indexes.push_back(n);
    }
    return indexes;
}

std::string WriteAdjustments(std::vector<TPeriodRecord>& rows, TAdjustKind kind, bool annual,
                             const std::vector<TShownRow>& shown) {
    // Every index is checked before anything is written, so an out-of-range row leaves the records
    // untouched.
    for (const TShownRow& row : shown) {
        if (row.Index >= rows.size()) {
            RaiseScheduleError(ScheduleError::PeriodOutOfRange);
        }
    }
    const bool payments = kind == kAdjustPayments || kind == kAdjustExtraPayments;
    if (payments && !annual) {
        for (std::size_t i = 1; i < shown.size(); ++i) {
            if (shown[i].Date < shown[i - 1].Date) {
                return "Date sequence error.\r\rPeriod " + rows[shown[i].Index].Label + " " +
                       "has an earlier date than period " + rows[shown[i - 1].Index].Label;
            }
        }
    }
    std::size_t next = 0;
    bool lastChanged = false;
    double lastValue = 0.0;
    // A shown row is matched when the walk reaches its index, so shown rows must come in ascending
    // Index order.
    for (std::size_t n = 0; n < rows.size(); ++n) {
        TPeriodRecord& row = rows[n];
        if (next < shown.size() && shown[next].Index == n) {
            const TShownRow& edit = shown[next++];
            row.Date = edit.Date;
            double& field = AdjustedField(row, kind);
            // Compared before the overwrite: only a changed value carries forward.
            lastChanged = field != edit.Value;
            lastValue = edit.Value;
            field = edit.Value;
            if (kind == kAdjustPayments && lastChanged) {
                row.CalcPayment = 0;
            }
        } else if (annual && lastChanged && kind != kAdjustExtraPayments) {
            AdjustedField(row, kind) = lastValue;
            if (kind == kAdjustPayments) {
                row.CalcPayment = 0;
            }
        }
    }
    return "";
}

void WritePeriods(std::vector<TPeriodRecord>& rows, TPeriodField field, int first, int last,
                  double value, double growthPercent, int paymentsPerYear) {
    // Rows are indexed by period number, so index 0 is no period; an empty list gives -1 and fails
    // the check.
    const int lastRow = static_cast<int>(rows.size()) - 1;
    if (first < 1 || last > lastRow || first > last || paymentsPerYear < 1) {
        RaiseScheduleError(ScheduleError::PeriodOutOfRange);
    }
    // Example: 6% at 12 a year gives 1.005, so 100 is written as 100.00, 100.50, 101.00.
    const long double growth = 1.0L + growthPercent / paymentsPerYear / 100.0L;
    long double amount = value;
    for (int n = first; n <= last; ++n) {
        TPeriodRecord& row = rows[static_cast<std::size_t>(n)];
        // The unrounded amount keeps growing, so one row's cent rounding never feeds the next;
        // rates take `value` unchanged.
        const double cents = static_cast<double>(std::round(amount * 100.0L) / 100.0L);
        switch (field) {
            case kFieldPayment:
                row.Payment = cents;
                row.CalcPayment = 0;
                break;
            case kFieldExtraPayment:
                row.ExtraPayment = cents;
                break;
            case kFieldAdvance:
                row.Advance = cents;
                break;
            case kFieldRate:
                // Tested against the old rate, before it is overwritten.
                if (std::fabs(row.Rate - row.AccrualRate) < kSameRate) {
                    row.AccrualRate = value;
                }
                row.Rate = value;
                break;
            case kFieldAccrualRate:
                row.AccrualRate = value;
                break;
        }
        amount *= growth;
    }
}

}  // namespace qv

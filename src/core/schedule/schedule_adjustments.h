#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/finance/day_number.h"
#include "core/schedule/period_record.h"

namespace qv {

// The period fields the period details write over a range of rows.
enum TPeriodField : int {
    kFieldPayment = 0,
    kFieldExtraPayment = 1,
    kFieldRate = 2,
    kFieldAccrualRate = 3,
    kFieldAdvance = 4,
};

// Writes `value` into `field` of the rows with period numbers first..last of an edited list,
// as the period details do before the schedule is recalculated. Payments, extra payments and
// advances grow by 1 + growthPercent / paymentsPerYear / 100 from row to row; a payment
// written is fixed (CalcPayment 0). A rate also moves the accrual rate of the rows where the
// two were equal. PeriodOutOfRange when the range starts before period 1, ends past the last
// row or is reversed; nothing is written then.
void WritePeriods(std::vector<TPeriodRecord>& rows, TPeriodField field, int first, int last,
                  double value, double growthPercent = 0.0, int paymentsPerYear = 12);

// The adjustments grids: regular payments, extra payments, periodic rates and accrual rates.
enum TAdjustKind : int {
    kAdjustPayments = 0,
    kAdjustExtraPayments = 1,
    kAdjustRates = 2,
    kAdjustAccrualRates = 3,
};

// A row of an adjustments grid, in record order: the record it shows, and its date and value
// as edited.
struct TShownRow {
    std::size_t Index = 0;
    TDayNumber Date = kNoDate;
    double Value = 0.0;
};

// The field of a record an adjustments grid edits: its payment, extra payment, rate or
// accrual rate.
double& AdjustedField(TPeriodRecord& row, TAdjustKind kind);
double AdjustedValue(const TPeriodRecord& row, TAdjustKind kind);

// The records "Annual Adjust" shows: one a year, those whose index is the selected period's
// modulo the payments per year.
std::vector<std::size_t> AnnualRowIndexes(std::size_t rowCount, int selectedPeriod,
                                          int paymentsPerYear);

// Writes a grid back into the records: each shown row's date and value; in "Annual Adjust" a
// changed payment, rate or accrual rate also carries on to the records up to the next shown
// row (an extra payment stays once a year); a payment written changed is fixed. Payment grids
// in "Periodic Adjust" must keep their dates in order: the date sequence error is returned and
// nothing is written. Returns "" when written.
std::string WriteAdjustments(std::vector<TPeriodRecord>& rows, TAdjustKind kind, bool annual,
                             const std::vector<TShownRow>& shown);

}  // namespace qv

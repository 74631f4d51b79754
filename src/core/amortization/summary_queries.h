#pragma once

#include <vector>

#include "core/finance/day_number.h"
#include "core/schedule/period_record.h"

namespace qv {

class TbufFlexAmort;

// The questions the summary asks of a calculated loan, by row index of a period list. A row
// index outside the list raises ScheduleError::PeriodOutOfRange, a row whose period number is
// not its index PeriodsOutOfSync. Nothing here changes the loan.

// Row `index` of `rows`, checked as above.
const TPeriodRecord& PeriodAt(const std::vector<TPeriodRecord>& rows, int index);

// The last row dated on or before `date`; the last row for a date on or after it.
// ScheduleNotAllocated for an empty list, DateBeforeLoanStart for a date before row 0.
int RowIndexOnOrBefore(const std::vector<TPeriodRecord>& rows, TDayNumber date);

// The interest that row `index`'s balance earns from the row's date to `date`, at the row's
// accrual rate, with the engine of the loan's amortizing method (PaymentMustBeSolved and
// UnknownAmortizationMethod as a calculation raises them). The span is measured in days and,
// for the ordinary bases, in payment periods by the calendar's odd-period count. 0 for a date
// not after the row's.
double InterestAccruedTo(const TbufFlexAmort& loan, int index, TDayNumber date);

// The extra payments of rows 0 to `index` grown to the end of period `index` at the periodic
// rate `discountPercent` gives for the loan's payment period, compounding and rate basis: a
// row k's payment grows index - k periods, one more when payments are in advance. Rounded to
// cents.
double FutureValueOfExtraPayments(const TbufFlexAmort& loan, int index, double discountPercent);

// The value on row `index`'s date of the regular payments still due after it under the
// initial number of periods, discounted at `discountPercent` (as above); payments in advance
// when the first payment falls on the origination date. 0 for a rate of 0.0001 % or less and
// when no initial period is left.
double DiscountedValueOfRemainingPayments(const TbufFlexAmort& loan, int index,
                                          double discountPercent);

}  // namespace qv

#pragma once

#include <vector>

#include "schedule/period_record.h"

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
// two were equal. Error 214 when the range starts before period 1, ends past the last row or
// is reversed; nothing is written then.
void WritePeriods(std::vector<TPeriodRecord>& rows, TPeriodField field, int first, int last,
                  double value, double growthPercent = 0.0, int paymentsPerYear = 12);

}  // namespace qv

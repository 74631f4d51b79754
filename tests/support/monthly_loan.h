#pragma once

#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"

namespace qv::test {

// A monthly loan of `amount` at `rate` percent over `periods` payments from the 1st of a
// month, the payment solved.
inline void CalculateMonthlyLoan(TbufFlexAmort& b, double amount, double rate, int periods,
                                 TDayNumber origin) {
    b.SetInput(TbufFlexAmort::kPV, amount);
    b.SetInput(TbufFlexAmort::kRate, rate);
    b.SetInput(TbufFlexAmort::kNumPmts, periods);
    b.SetInput(TbufFlexAmort::kPmt, 0);
    b.SetInput(TbufFlexAmort::kOrgDate, origin);
    b.SetInput(TbufFlexAmort::kFirstPmtDate, TbufFlexAmort::FirstPaymentDateFor(origin));
    b.Calculate();
}

}  // namespace qv::test

#pragma once

#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"

namespace qv::test {

// A loan of `amount` at `rate` percent over `periods` payments of the payment period and
// compounding indexes given, originated on `origin` and first paying on `first`, its payment
// solved.
inline void CalculateLoan(TbufFlexAmort& b, double amount, double rate, int periods, int pyr,
                          int cmp, TDayNumber origin, TDayNumber first) {
    b.SetInput(TbufFlexAmort::kPV, amount);
    b.SetInput(TbufFlexAmort::kRate, rate);
    b.SetInput(TbufFlexAmort::kNumPmts, periods);
    b.SetInput(TbufFlexAmort::kPmt, 0);
    b.SetInput(TbufFlexAmort::kPYR, pyr);
    b.SetInput(TbufFlexAmort::kCmpPYR, cmp);
    b.SetInput(TbufFlexAmort::kOrgDate, origin);
    b.SetInput(TbufFlexAmort::kFirstPmtDate, first);
    b.Calculate();
}

// A monthly loan of `amount` at `rate` percent over `periods` payments, originated on `origin`
// and first paying a month later; the payment is the unknown.
inline void EnterMonthlyLoan(TbufFlexAmort& b, double amount, double rate, int periods,
                             TDayNumber origin) {
    b.SetInput(TbufFlexAmort::kPV, amount);
    b.SetInput(TbufFlexAmort::kRate, rate);
    b.SetInput(TbufFlexAmort::kNumPmts, periods);
    b.SetInput(TbufFlexAmort::kPmt, 0);
    b.SetInput(TbufFlexAmort::kOrgDate, origin);
    b.SetInput(TbufFlexAmort::kFirstPmtDate, TbufFlexAmort::FirstPaymentDateFor(origin));
}

// The same loan with its payment solved.
inline void CalculateMonthlyLoan(TbufFlexAmort& b, double amount, double rate, int periods,
                                 TDayNumber origin) {
    EnterMonthlyLoan(b, amount, rate, periods, origin);
    b.Calculate();
}

}  // namespace qv::test

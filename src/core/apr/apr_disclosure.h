#pragma once

#include <cstdint>
#include <vector>

#include "core/finance/day_number.h"
#include "core/finance/money.h"
#include "core/schedule/flex_amort.h"

namespace qv {

// The four boxed figures of the Truth-in-Lending disclosure.
struct TAprDisclosureFigures {
    long double AnnualPercentageRate = 0.0L;
    Money FinanceCharge;
    Money AmountFinanced;
    Money TotalOfPayments;
};

// A run of equal consecutive payments of the disclosed payment schedule.
struct TAprPaymentRun {
    std::int32_t NumberOfPayments = 0;
    double Amount = 0.0;
    std::uint8_t PaymentPeriod = 0;
    TDayNumber FirstDate = kNoDate;
};

// Amount financed = the net amount financed and any later advance; total of payments = what rows 1
// onward pay, extra payments included; finance charge = their difference. `apr` is the schedule's
// APR in percent, computed over the same flows.
TAprDisclosureFigures BuildDisclosureFigures(const TschFlexAmort& schedule, Money oneTimeFees,
                                             long double apr);

// The payment stream from row 0 on: consecutive rows paying the same amount (payment plus
// extra payment, to the cent) make one run dated by the first of them.
std::vector<TAprPaymentRun> AprPaymentRuns(const TschFlexAmort& schedule);

}  // namespace qv

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "finance/day_number.h"
#include "finance/money.h"
#include "schedule/flex_amort.h"

namespace qv {

// The four boxed figures of the Truth-in-Lending disclosure.
struct TAprDisclosureFigures {
    long double AnnualPercentageRate = 0.0L;
    Money FinanceCharge;
    Money AmountFinanced;
    Money TotalOfPayments;
};

// One line of the disclosed payment schedule: a run of equal consecutive payments.
struct TAprPmtRec {
    std::int32_t NumberOfPayments = 0;
    double Amount = 0.0;
    // The payment period's item text, " Beginning " and the run's first date.
    std::string DueText;
};

// Amount financed = the net amount financed and any later advance; total of payments = what rows 1
// onward pay, extra payments included; finance charge = their difference. `apr` is the schedule's
// APR in percent, computed over the same flows.
TAprDisclosureFigures BuildDisclosureFigures(const TschFlexAmort& schedule, Money oneTimeFees,
                                             long double apr);

// The payment stream from row 0 on: consecutive rows paying the same amount (payment plus
// extra payment, to the cent) make one entry dated by the first of them, `formatDate` writing
// the date.
std::vector<TAprPmtRec> BuildAprPaymentStream(
    const TschFlexAmort& schedule, const std::function<std::string(TDayNumber)>& formatDate);

}  // namespace qv

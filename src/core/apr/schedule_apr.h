#pragma once

#include "core/apr/actuarial_apr.h"
#include "core/finance/cash_flow.h"
#include "core/finance/money.h"
#include "core/schedule/flex_amort.h"

namespace qv {

// The loan amount less the one-time fees and less what is collected at origination (row 0's
// payment: points and odd-days interest paid with origination). Points paid with the first
// payment or amortized are repaid inside the payments and are not taken off again.
Money NetAmountFinanced(const TschFlexAmort& schedule, Money oneTimeFees);

// The two sides of the APR's equation, taken from the rows in one pass.
struct TAprFlows {
    // What is lent: the net amount financed at origination, then any amount a later row lends.
    TCashFlowList Advances;
    // The payments of rows 1 onward, each with its extra payment, on the rows' dates.
    TCashFlowList Payments;
};

TAprFlows AprFlows(const TschFlexAmort& schedule, Money oneTimeFees);

// The APR of a finished schedule by Regulation Z, Appendix J: the advance flows repaid by the
// payment flows, counted in the unit-period of the rows'
// payment period (biweekly under "Half Monthly" acceleration). The annual rate starts the
// search. FinanceError::CannotDeriveIrr when no rate balances the flows.
TAprSolution ComputeAPR(const TschFlexAmort& schedule, Money oneTimeFees);

}  // namespace qv

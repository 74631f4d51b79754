#pragma once

#include <vector>

#include "core/finance/day_number.h"
#include "core/finance/money.h"

namespace qv {

// One entry of a cash-flow list: a date (kNoDate for periodic flows) and an amount, negative
// for money paid out. The first entry is the starting flow.
struct TCashFlow {
    TDayNumber date = kNoDate;
    double amount = 0.0;
};

using TCashFlowList = std::vector<TCashFlow>;

// The totals shown beside a net present value or a rate of return.
struct TCashFlowSums {
    Money outflows;  // the negative amounts
    Money inflows;   // the positive amounts
    Money netFlow;   // all amounts
    // (number of flows - 1) / periodsPerYear; for dated flows without a period count, the
    // days from the first to the last flow over 365.
    double years = 0.0;
};

// Raises FinanceError::Rounding when an amount or a total is too large to hold as money.
TCashFlowSums SumCashFlows(const TCashFlowList& flows, int periodsPerYear, bool dated);

}  // namespace qv

#pragma once

#include <vector>

#include "core/apr/unit_period.h"
#include "core/finance/cash_flow.h"

namespace qv {

// The annual percentage rate of a transaction and the unit-period it was counted in.
struct TAprSolution {
    // Percent a year: the unit-period rate times the unit-periods a year.
    long double Percent = 0.0L;
    TUnitPeriod Unit;
};

// The APR of Regulation Z, Appendix J, by the actuarial method: advances and payments (dated,
// positive amounts), measured in `unit` from the first advance, the term of a single advance
// repaid by a single payment being its own unit-period. `guessPercent` starts the search (0
// lets it choose). FinanceError::CannotDeriveIrr when no rate balances the flows,
// EndBeforeStart for a payment dated before the first advance.
TAprSolution ActuarialAPR(const TCashFlowList& advances, const TCashFlowList& payments,
                          TUnitPeriod unit, long double guessPercent);

}  // namespace qv

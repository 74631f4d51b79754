/*
 * Totals a cash-flow list into inflows, outflows and net flow, each amount turned into Money
 * first, and measures the years it spans from the period count or, for dated flows, from the
 * earliest and latest dates.
 */
#include "core/finance/cash_flow.h"

#include <algorithm>
#include <cstdint>

namespace qv {

TCashFlowSums SumCashFlows(const TCashFlowList& flows, int periodsPerYear, bool dated) {
    TCashFlowSums sums;
    for (const TCashFlow& flow : flows) {
        const Money amount = Money::FromReal(flow.amount);
        // Zero amounts fall into outflows.
        if (amount > Money()) {
            sums.inflows = SumOf(sums.inflows, amount);
        } else {
            sums.outflows = SumOf(sums.outflows, amount);
        }
        sums.netFlow = SumOf(sums.netFlow, amount);
    }
    if (flows.size() > 1) {
        // A period count wins over dates: 13 monthly flows give 12 / 12 = 1.0 year.
        if (periodsPerYear > 0) {
            sums.years = static_cast<double>(flows.size() - 1) / periodsPerYear;
        } else if (dated) {
            const auto [first, last] = std::minmax_element(
                flows.begin(), flows.end(),
                [](const TCashFlow& a, const TCashFlow& b) { return a.date < b.date; });
            // 730 days gives 2.0 years.
            sums.years = (last->date - first->date) / 365.0;
        }
    }
    return sums;
}

}  // namespace qv

#include "core/finance/cash_flow.h"

#include <algorithm>
#include <cstdint>

#include "core/finance/finance_errors.h"

namespace qv {

namespace {

Money Add(Money total, Money amount) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(total.TenThousandths(), amount.TenThousandths(), &sum)) {
        RaiseFinanceError(FinanceError::Rounding);
    }
    return Money::FromTenThousandths(sum);
}

}  // namespace

TCashFlowSums SumCashFlows(const TCashFlowList& flows, int periodsPerYear, bool dated) {
    TCashFlowSums sums;
    for (const TCashFlow& flow : flows) {
        const Money amount = Money::FromReal(flow.amount);
        if (amount > Money()) {
            sums.inflows = Add(sums.inflows, amount);
        } else {
            sums.outflows = Add(sums.outflows, amount);
        }
        sums.netFlow = Add(sums.netFlow, amount);
    }
    if (flows.size() > 1) {
        if (periodsPerYear > 0) {
            sums.years = static_cast<double>(flows.size() - 1) / periodsPerYear;
        } else if (dated) {
            const auto [first, last] = std::minmax_element(
                flows.begin(), flows.end(),
                [](const TCashFlow& a, const TCashFlow& b) { return a.date < b.date; });
            sums.years = (last->date - first->date) / 365.0;
        }
    }
    return sums;
}

}  // namespace qv

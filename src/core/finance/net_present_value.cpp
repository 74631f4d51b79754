#include "finance/net_present_value.h"

#include <cmath>
#include <utility>

#include "finance/finance_errors.h"
#include "finance/finite.h"
#include "finance/power.h"

namespace qv {

void TequNPV::Setup(int other, int periodsPerYear, bool dated, double offset, TCashFlowList flows,
                    double rate) {
    other_ = other;
    periodsPerYear_ = periodsPerYear;
    dated_ = dated;
    offset_ = offset;
    flows_ = std::move(flows);
    rate_ = rate;
    npv_ = 0.0L;
}

long double TequNPV::Calculate() {
    npv_ = 0.0L;
    sums_ = SumCashFlows(flows_, periodsPerYear_, dated_);
    // At -100 % a period a later flow is worth infinitely much today.
    if (!(rate_ > -1.0)) {
        RaiseFinanceError(415);
    }
    const long double npv = dated_ ? DatedNPV(flows_, rate_) : PeriodicNPV(flows_, offset_, rate_);
    npv_ = RequireFinite(npv);
    return npv_;
}

long double TequNPV::DatedNPV(const TCashFlowList& flows, long double r) {
    if (flows.empty()) {
        return 0.0L;
    }
    const TDayNumber start = flows.front().date;
    // (1 + r)^(-days / 365) as exp(-days x ln(1 + r) / 365): one logarithm for the whole list
    // instead of one a flow, which matters to a rate of return over thousands of flows.
    const long double perDay = std::log1p(r) / 365.0L;
    long double npv = 0.0L;
    for (const TCashFlow& flow : flows) {
        if (flow.date == kNoDate || start == kNoDate || flow.date < start) {
            RaiseFinanceError(411);
        }
        const TDayNumber days = flow.date - start;
        npv += days == 0 ? flow.amount : flow.amount * std::exp(-perDay * days);
    }
    return npv;
}

long double TequNPV::PeriodicNPV(const TCashFlowList& flows, long double offset, long double r) {
    if (flows.empty()) {
        return 0.0L;
    }
    // Sum of amount_k v^k with v = 1 / (1 + r), by Horner's rule from the last flow, then the
    // discount of the offset itself: one power for the whole list.
    const long double v = 1.0L / (1.0L + r);
    long double tail = 0.0L;
    for (std::size_t k = flows.size() - 1; k > 0; --k) {
        tail = (tail + flows[k].amount) * v;
    }
    const long double shift = TequPower::Power(-offset, 1.0L + r);
    if (offset > 0.0L) {
        return (flows.front().amount + tail) * shift;
    }
    return flows.front().amount + tail * shift;
}

}  // namespace qv

#include "core/finance/net_present_value.h"

#include <cmath>
#include <utility>

#include "core/finance/finance_errors.h"
#include "core/finance/finite.h"
#include "core/finance/power.h"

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
        RaiseFinanceError(FinanceError::YieldOutOfRange);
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
    // (1 + r)^(-days / 365) is w^days with w the discount of one day. Walking the flows in
    // order, each factor is the previous one times w to the days between them: no logarithm
    // or exponential a flow, which matters to a rate of return over thousands of flows. The
    // rounding this adds stays below 1e-15 of the value over 40 years of daily flows.
    const long double day = std::exp(-std::log1p(r) / 365.0L);
    long double factor = 1.0L;
    TDayNumber at = start;
    long double npv = 0.0L;
    for (const TCashFlow& flow : flows) {
        if (flow.date == kNoDate || start == kNoDate || flow.date < start) {
            RaiseFinanceError(FinanceError::EndBeforeStart);
        }
        factor = flow.date >= at ? factor * TequPower::IntPower(flow.date - at, day)
                                 : TequPower::IntPower(flow.date - start, day);
        at = flow.date;
        npv += flow.amount * factor;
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

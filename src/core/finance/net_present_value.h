#pragma once

#include "core/finance/cash_flow.h"

namespace qv {

// The net present value of a cash-flow list, periodic or dated.
class TequNPV {
  public:
    // Stores the inputs and clears the result. `other` is kept for the callers that pass it
    // and not used here. `rate` is per period for periodic flows and per year (effective) for
    // dated ones; `offset` is the number of periods before the first periodic flow.
    void Setup(int other, int periodsPerYear, bool dated, double offset, TCashFlowList flows,
               double rate);
    // The sums, then the net present value. On an error the value is 0 and the error goes on:
    // EndBeforeStart for a dated flow before the first, YieldOutOfRange for a rate of -100 %
    // or below, Rounding when the value overflows.
    long double Calculate();

    // Sum of amount_k / (1 + r)^(days since the first flow / 365); raises EndBeforeStart for a
    // flow dated before the first. Returns what the arithmetic gives, which the caller checks.
    static long double DatedNPV(const TCashFlowList& flows, long double r);
    // Sum of amount_k / (1 + r)^(offset + k); the first flow is left undiscounted unless the
    // offset is positive.
    static long double PeriodicNPV(const TCashFlowList& flows, long double offset, long double r);

    long double NPV() const { return npv_; }
    const TCashFlowSums& Sums() const { return sums_; }
    Money Outflows() const { return sums_.outflows; }
    Money Inflows() const { return sums_.inflows; }
    Money NetFlow() const { return sums_.netFlow; }
    double Years() const { return sums_.years; }

  private:
    double offset_ = 0.0;
    double rate_ = 0.0;
    int periodsPerYear_ = 0;
    int other_ = 0;
    TCashFlowList flows_;
    bool dated_ = false;
    long double npv_ = 0.0L;
    TCashFlowSums sums_;
};

}  // namespace qv

#pragma once

#include <functional>

#include "core/finance/cash_flow.h"

namespace qv {

// A function's value at a point and its slope there.
struct TValueAndSlope {
    long double Value = 0.0L;
    long double Slope = 0.0L;
};

// The internal rate of return of a cash-flow list: the rate at which its net present value
// is zero, found by a secant iteration tried from several starting rates.
class TequIRR {
  public:
    // `guess` is in percent a year (0 lets the program choose).
    void Setup(int periodsPerYear, TCashFlowList flows, bool dated, double offset, double guess);
    // The sums, then the rate in percent a year. On an error the rate is 0 and the error goes
    // on: CannotDeriveIrr when no start converges, EndBeforeStart for a dated flow before the
    // first, TermZero for periodic flows without a positive number of periods a year.
    double Calculate();

    // The annual effective rate, in percent, of dated flows; `guess` is an annual decimal
    // fraction.
    static long double DatedIRR(const TCashFlowList& flows, long double guess);
    // The periodic rate of periodic flows, times 100 x periodsPerYear (a nominal annual
    // percentage); `guess` is an annual decimal fraction, tried per period as
    // guess / periodsPerYear.
    static long double PeriodicIRR(const TCashFlowList& flows, long double offset,
                                   int periodsPerYear, long double guess);

    // The rate per period at which `npv` is zero, by Newton's method on its exact slope, from
    // the starts the rates above try: the annual `guess` taken per period, then the fixed
    // starts. The rate is finite and above -100 %; CannotDeriveIrr when no start converges.
    static long double SolvePeriodRate(const std::function<TValueAndSlope(long double)>& npv,
                                       long double guess, int periodsPerYear);

    double IRR() const { return irr_; }
    const TCashFlowSums& Sums() const { return sums_; }
    Money Outflows() const { return sums_.outflows; }
    Money Inflows() const { return sums_.inflows; }
    Money NetFlow() const { return sums_.netFlow; }
    double Years() const { return sums_.years; }

  private:
    double offset_ = 0.0;
    int periodsPerYear_ = 0;
    TCashFlowList flows_;
    bool dated_ = false;
    double guess_ = 0.0;
    double irr_ = 0.0;
    TCashFlowSums sums_;
};

}  // namespace qv

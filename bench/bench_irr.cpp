// Rate of return over long cash-flow lists: a 30-year monthly loan (360 payments) and a
// 40-year daily one (14,600 payments), periodic and dated.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/finance/cash_flow.h"
#include "core/finance/rate_of_return.h"

namespace {

using qv::TCashFlowList;

// An amount lent, then `count` level payments that repay it at `annualRate` over
// `periodsPerYear` periods a year, dated one period (of `daysApart` days) apart.
TCashFlowList LoanFlows(int count, int periodsPerYear, double annualRate, int daysApart) {
    const double amount = 250000.0;
    const double i = annualRate / periodsPerYear;
    const double payment = std::round(amount * i / (1 - std::pow(1 + i, -count)) * 100) / 100;
    const qv::TDayNumber start = qv::DMYToDate(1, 1, 2000);
    TCashFlowList flows = {{start, -amount}};
    for (int k = 1; k <= count; ++k) {
        flows.push_back({start + k * daysApart, payment});
    }
    return flows;
}

void Solve(benchmark::State& state, const TCashFlowList& flows, int periodsPerYear, bool dated,
           double guess) {
    qv::TequIRR irr;
    for (auto _ : state) {
        irr.Setup(periodsPerYear, flows, dated, 0, guess);
        benchmark::DoNotOptimize(irr.Calculate());
    }
    state.counters["irr_percent"] = irr.IRR();
    state.counters["flows"] = static_cast<double>(flows.size());
}

void BM_IrrMonthly360Periodic(benchmark::State& state) {
    Solve(state, LoanFlows(360, 12, 0.12, 30), 12, false, 12);
}
// Without a guess the first starts (10 % and 25 % a month) diverge for 200 rounds each.
void BM_IrrMonthly360PeriodicNoGuess(benchmark::State& state) {
    Solve(state, LoanFlows(360, 12, 0.12, 30), 12, false, 0);
}
void BM_IrrMonthly360Dated(benchmark::State& state) {
    Solve(state, LoanFlows(360, 12, 0.12, 30), 12, true, 12);
}
void BM_IrrDaily14600Periodic(benchmark::State& state) {
    Solve(state, LoanFlows(14600, 365, 0.05, 1), 365, false, 5);
}
void BM_IrrDaily14600Dated(benchmark::State& state) {
    Solve(state, LoanFlows(14600, 365, 0.05, 1), 365, true, 5);
}
void BM_IrrDaily14600DatedNoGuess(benchmark::State& state) {
    Solve(state, LoanFlows(14600, 365, 0.05, 1), 365, true, 0);
}

}  // namespace

BENCHMARK(BM_IrrMonthly360Periodic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IrrMonthly360PeriodicNoGuess)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IrrMonthly360Dated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IrrDaily14600Periodic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IrrDaily14600Dated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IrrDaily14600DatedNoGuess)->Unit(benchmark::kMicrosecond);

// The Appendix J APR over long flow lists: 40 years of daily payments (14,600 flows), the same
// loan paid monthly over 30 years, and a finished 360-row schedule.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/apr/actuarial_apr.h"
#include "core/apr/schedule_apr.h"
#include "core/finance/date_math.h"
#include "core/schedule/flex_schedule_factory.h"

namespace {

using qv::TCashFlowList;

// `count` level payments repaying 250,000 at `annualRate` over `periodsPerYear` periods a
// year, the first one period after the advance.
TCashFlowList Payments(int count, int periodsPerYear, double annualRate, int paymentPeriod) {
    // The level annuity payment, amount × i / (1 − (1 + i)^−count), is rounded to the cent by
    // scaling by 100; at 12 % monthly over 360 payments, i is 0.01 and the payment comes to
    // 2,571.53.
    const double amount = 250000.0;
    const double i = annualRate / periodsPerYear;
    const double payment = std::round(amount * i / (1 - std::pow(1 + i, -count)) * 100) / 100;
    const qv::TDayNumber start = qv::DMYToDate(1, 1, 2000);
    TCashFlowList payments;
    for (int k = 1; k <= count; ++k) {
        // Daily flows step one day number at a time from the start; any other period takes its
        // date from AddMonthsClamped, k months after the start.
        payments.push_back(
            {paymentPeriod == qv::kPeriodDaily ? start + k : qv::AddMonthsClamped(start, k, 0),
             payment});
    }
    return payments;
}

// Times ActuarialAPR alone: the single advance and the payment list are built before the loop. The
// APR from the last iteration is reported as a counter beside the flow count, which adds one for
// the advance.
void Solve(benchmark::State& state, int count, int periodsPerYear, int paymentPeriod) {
    const TCashFlowList advances = {{qv::DMYToDate(1, 1, 2000), 250000.0}};
    const TCashFlowList payments = Payments(count, periodsPerYear, 0.12, paymentPeriod);
    long double apr = 0.0L;
    for (auto _ : state) {
        apr = qv::ActuarialAPR(advances, payments, qv::UnitPeriodOf(paymentPeriod), 12.0L).Percent;
        benchmark::DoNotOptimize(apr);
    }
    state.counters["apr_percent"] = static_cast<double>(apr);
    state.counters["flows"] = static_cast<double>(payments.size() + 1);
}

void BM_AprDaily14600Flows(benchmark::State& state) {
    // 14,600 is 40 years of 365 payments a year.
    Solve(state, 14600, 365, qv::kPeriodDaily);
}
BENCHMARK(BM_AprDaily14600Flows)->Unit(benchmark::kMillisecond);

void BM_AprMonthly360Flows(benchmark::State& state) {
    Solve(state, 360, 12, qv::kPeriodMonthly);
}
BENCHMARK(BM_AprMonthly360Flows)->Unit(benchmark::kMicrosecond);

void BM_AprOf360RowSchedule(benchmark::State& state) {
    qv::TFlexScheduleInputs in;
    in.Term = 360;
    in.OrigDate = qv::DMYToDate(15, 1, 2026);
    in.FirstPmtDate = qv::DMYToDate(1, 3, 2026);
    in.LoanAmount = qv::Money::FromReal(250000);
    in.AnnualRate = 6.5;
    in.PointsPercent = 1.0;
    // The schedule is set up and calculated once outside the timed loop, so each iteration
    // measures only ComputeAPR over its rows.
    auto schedule = qv::CreateFlexSchedule(0);
    schedule->SetInputs(in);
    schedule->Calculate();
    long double apr = 0.0L;
    for (auto _ : state) {
        apr = qv::ComputeAPR(*schedule, qv::Money::FromReal(1200)).Percent;
        benchmark::DoNotOptimize(apr);
    }
    state.counters["apr_percent"] = static_cast<double>(apr);
}
BENCHMARK(BM_AprOf360RowSchedule)->Unit(benchmark::kMicrosecond);

}  // namespace

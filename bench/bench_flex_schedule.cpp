#include <benchmark/benchmark.h>

#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/normal_amort.h"
#include "core/schedule/schedule_codes.h"

namespace qv {
namespace {

// 250,000 at 6.5 % from 1 January 2026, the payment solved by the schedule.
TFlexScheduleInputs Loan(int payments, int period, int basis) {
    TFlexScheduleInputs in;
    in.Term = payments;
    in.OrigDate = DMYToDate(1, 1, 2026);
    in.FirstPmtDate = period == kPeriodDaily ? DMYToDate(2, 1, 2026) : DMYToDate(1, 2, 2026);
    in.LoanAmount = Money::FromReal(250000.0);
    in.AnnualRate = 6.5;
    in.PaymentPeriod = static_cast<std::uint8_t>(period);
    in.CompoundingPeriod = static_cast<std::uint8_t>(period);
    in.RateBasis = static_cast<std::uint8_t>(basis);
    in.LastPeriodAdjust = kLastIncreasePayment;
    return in;
}

void BM_FlexThirtyYearsMonthly(benchmark::State& state) {
    TschNormalAmort schedule;
    schedule.SetInputs(Loan(360, kPeriodMonthly, kBasisOrdinary));
    for (auto _ : state) {
        schedule.Calculate();
        benchmark::DoNotOptimize(schedule.Results().TotalInterest);
    }
    state.counters["rows"] = static_cast<double>(schedule.RecordList().size());
}
BENCHMARK(BM_FlexThirtyYearsMonthly)->Unit(benchmark::kMicrosecond);

// 40 years of daily payments (365 a year) on the Actual/365 basis.
void BM_FlexFortyYearsDaily(benchmark::State& state) {
    TschNormalAmort schedule;
    schedule.SetInputs(Loan(14600, kPeriodDaily, kBasisActual365));
    for (auto _ : state) {
        schedule.Calculate();
        benchmark::DoNotOptimize(schedule.Results().TotalInterest);
    }
    state.counters["rows"] = static_cast<double>(schedule.RecordList().size());
}
BENCHMARK(BM_FlexFortyYearsDaily)->Unit(benchmark::kMillisecond);

// The 30-year monthly loan on the Actual/365 basis, its payment solved each time: the loan
// equation's payment over average months, then moved to the cent that retires the loan over
// the real calendar.
void BM_FlexThirtyYearsActualSolved(benchmark::State& state) {
    const TFlexScheduleInputs in = Loan(360, kPeriodMonthly, kBasisActual365);
    TschNormalAmort schedule;
    for (auto _ : state) {
        schedule.SetInputs(in);
        schedule.Calculate();
        benchmark::DoNotOptimize(schedule.Results().TotalInterest);
    }
}
BENCHMARK(BM_FlexThirtyYearsActualSolved)->Unit(benchmark::kMicrosecond);

// The 30-year monthly loan with its solved payment optimised to the cent.
void BM_FlexThirtyYearsOptimized(benchmark::State& state) {
    TFlexScheduleInputs in = Loan(360, kPeriodMonthly, kBasisOrdinary);
    in.OptimizePmts = true;
    TschNormalAmort schedule;
    for (auto _ : state) {
        schedule.SetInputs(in);
        schedule.Calculate();
        benchmark::DoNotOptimize(schedule.Results().TotalInterest);
    }
}
BENCHMARK(BM_FlexThirtyYearsOptimized)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

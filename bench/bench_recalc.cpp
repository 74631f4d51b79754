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

// Recalculates the unedited rows in place, as after the period details close unchanged.
void RecalcUnedited(benchmark::State& state, const TFlexScheduleInputs& in) {
    TschNormalAmort schedule;
    schedule.SetInputs(in);
    schedule.Calculate();
    for (auto _ : state) {
        schedule.Recalc(&schedule.RecordList());
        benchmark::DoNotOptimize(schedule.Results().TotalInterest);
    }
    state.counters["rows"] = static_cast<double>(schedule.RecordList().size());
}

void BM_RecalcThirtyYearsMonthly(benchmark::State& state) {
    RecalcUnedited(state, Loan(360, kPeriodMonthly, kBasisOrdinary));
}
BENCHMARK(BM_RecalcThirtyYearsMonthly)->Unit(benchmark::kMicrosecond);

// 40 years of daily payments (365 a year) on the Actual/365 basis.
void BM_RecalcFortyYearsDaily(benchmark::State& state) {
    RecalcUnedited(state, Loan(14600, kPeriodDaily, kBasisActual365));
}
BENCHMARK(BM_RecalcFortyYearsDaily)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

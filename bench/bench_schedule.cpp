/*
 * Times how long each simple amortization schedule type takes to build a whole schedule for one
 * loan. LoanOver fills the inputs once, with a payment worked out from the periodic rate.
 * BM_BuildSimpleSchedule hands those inputs to a single schedule before the timed loop, so only
 * the repeated Calculate calls are measured. Each type runs once with 360 payments and once with
 * 14600.
 */
#include <benchmark/benchmark.h>

#include "core/finance/date_math.h"
#include "core/finance/loan_equation.h"
#include "core/finance/rate_equation.h"
#include "core/schedule/simple_canadian_amort.h"
#include "core/schedule/simple_fix_prin_amort.h"
#include "core/schedule/simple_int_only_amort.h"
#include "core/schedule/simple_normal_amort.h"
#include "core/schedule/simple_rules78_amort.h"

namespace qv {
namespace {

// 100,000 at 8 % with monthly payments over state.range(0) payments, the payment retiring the
// loan exactly at the term (semiannual compounding, as the Canadian method needs).
TSimpleScheduleInputs LoanOver(int payments) {
    TSimpleScheduleInputs in;
    // The count is narrowed to 16 bits, so an argument above 65535 would wrap; both registered
    // sizes fit.
    in.Term = static_cast<std::uint16_t>(payments);
    in.PaymentPeriod = kPeriodMonthly;
    in.CompoundingPeriod = kPeriodSemiannually;
    in.LoanAmount = 100000.0;
    in.AnnualRate = 0.08f;
    TequRate rates;
    const long double periodic =
        rates.PeriodicRate(kPeriodMonthly, kPeriodSemiannually, 0, in.AnnualRate);
    in.PeriodicPayment =
        TequLoan::PaymentArrears(payments, kAmortNormal, periodic, Money::FromReal(in.LoanAmount))
            .ToDouble();
    in.LastPeriodAdjust = 1;
    return in;
}

template <typename Schedule>
void BM_BuildSimpleSchedule(benchmark::State& state) {
    const TSimpleScheduleInputs in = LoanOver(static_cast<int>(state.range(0)));
    Schedule schedule;
    schedule.SetInputs(in);
    for (auto _ : state) {
        schedule.Calculate();
        benchmark::DoNotOptimize(schedule.FinalBalance());
    }
    // Items are schedule rows: the row count of the last calculation, LastIndex() + 1, times the
    // iterations run.
    state.SetItemsProcessed(state.iterations() * (schedule.LastIndex() + 1));
}

BENCHMARK_TEMPLATE(BM_BuildSimpleSchedule, TschSimpleNormalAmort)->Arg(360)->Arg(14600);
BENCHMARK_TEMPLATE(BM_BuildSimpleSchedule, TschSimpleCanadianAmort)->Arg(360)->Arg(14600);
BENCHMARK_TEMPLATE(BM_BuildSimpleSchedule, TschSimpleFixPrinAmort)->Arg(360)->Arg(14600);
BENCHMARK_TEMPLATE(BM_BuildSimpleSchedule, TschSimpleIntOnlyAmort)->Arg(360)->Arg(14600);
BENCHMARK_TEMPLATE(BM_BuildSimpleSchedule, TschSimpleRules78Amort)->Arg(360)->Arg(14600);

}  // namespace
}  // namespace qv

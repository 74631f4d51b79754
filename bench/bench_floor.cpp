// The engine beside the floor: each workload runs once through the engine and once as the
// plainest code that does the same work on this machine, so one run gives both times and their
// ratio (scripts/bench_ratios.sh prints it). The floor for a schedule is a plain loop writing the
// same 344-byte rows into a reused vector: period, date, payment, interest rounded to the cent,
// principal, balance, rate and the three running sums, the due date stepped by carrying day,
// month and year, the last row closing the loan. The floor for an APR is Newton's method with
// the exact derivative, one pass over the flows an iteration, from 10 % a year, until a step is
// below 1e-14.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/apr/schedule_apr.h"
#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/normal_amort.h"
#include "core/schedule/schedule_codes.h"

namespace qv {
namespace {

constexpr double kAmount = 200000.0;
constexpr double kRatePercent = 6.5;
constexpr int kMonthlyPayments = 360;
constexpr int kDailyPayments = 14600;

// 200,000 at 6.5 % from 1 January 2026, its payment solved: 30 years monthly on the ordinary
// basis, or 40 years daily on Actual/365.
TFlexScheduleInputs Loan(bool daily) {
    TFlexScheduleInputs in;
    in.Term = daily ? kDailyPayments : kMonthlyPayments;
    in.OrigDate = DMYToDate(1, 1, 2026);
    in.FirstPmtDate = daily ? DMYToDate(2, 1, 2026) : DMYToDate(1, 2, 2026);
    in.LoanAmount = Money::FromReal(kAmount);
    in.AnnualRate = kRatePercent;
    in.PaymentPeriod = static_cast<std::uint8_t>(daily ? kPeriodDaily : kPeriodMonthly);
    in.CompoundingPeriod = in.PaymentPeriod;
    in.RateBasis = static_cast<std::uint8_t>(daily ? kBasisActual365 : kBasisOrdinary);
    in.LastPeriodAdjust = kLastIncreasePayment;
    return in;
}

// The plain loop: the periodic rate, the level payment to the cent, then one row a period with
// the money kept in whole cents. Each row is constructed whole, as the engine's are, in a vector
// whose storage is kept from one run to the next; the due date keeps the first payment's day,
// cut to each month's length.
void PlainSchedule(std::vector<TPeriodRecord>& rows, bool daily) {
    const int payments = daily ? kDailyPayments : kMonthlyPayments;
    const double rate = kRatePercent / 100.0 / (daily ? 365.0 : 12.0);
    const auto payment = static_cast<std::int64_t>(
        std::nearbyint(kAmount * rate / (1.0 - std::pow(1.0 + rate, -payments)) * 100.0));
    rows.clear();
    const int day = daily ? 2 : 1;
    int month = daily ? 1 : 2;
    int year = 2026;
    TDayNumber date = DMYToDate(day, month, year);
    std::int64_t balance = static_cast<std::int64_t>(kAmount * 100.0);
    std::int64_t paid = 0;
    std::int64_t principalPaid = 0;
    std::int64_t interestPaid = 0;
    TPeriodRecord& origin = rows.emplace_back();
    origin.Date = DMYToDate(1, 1, 2026);
    origin.Balance = kAmount;
    for (int n = 1; n <= payments; ++n) {
        const auto interest =
            static_cast<std::int64_t>(std::nearbyint(static_cast<double>(balance) * rate));
        const std::int64_t pay = n == payments ? balance + interest : payment;
        const std::int64_t principal = pay - interest;
        balance -= principal;
        paid += pay;
        principalPaid += principal;
        interestPaid += interest;
        TPeriodRecord& row = rows.emplace_back();
        row.PeriodNumber = static_cast<std::int16_t>(n);
        row.Date = date;
        row.Payment = static_cast<double>(pay) / 100.0;
        row.Interest = static_cast<double>(interest) / 100.0;
        row.Principal = static_cast<double>(principal) / 100.0;
        row.Balance = static_cast<double>(balance) / 100.0;
        row.Rate = kRatePercent;
        row.RunningPayment = static_cast<double>(paid) / 100.0;
        row.RunningPrincipal = static_cast<double>(principalPaid) / 100.0;
        row.RunningInterest = static_cast<double>(interestPaid) / 100.0;
        if (daily) {
            ++date;
            continue;
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
        date = DMYToDate(std::min(day, DaysInMonth(month, year)), month, year);
    }
}

void BM_EngineMonthly(benchmark::State& state) {
    TschNormalAmort schedule;
    schedule.SetInputs(Loan(false));
    for (auto _ : state) {
        schedule.Calculate();
        benchmark::DoNotOptimize(schedule.Results().TotalInterest);
    }
}
BENCHMARK(BM_EngineMonthly)->Unit(benchmark::kMicrosecond);

void BM_FloorMonthly(benchmark::State& state) {
    std::vector<TPeriodRecord> rows;
    for (auto _ : state) {
        PlainSchedule(rows, false);
        benchmark::DoNotOptimize(rows.back().RunningInterest);
    }
}
BENCHMARK(BM_FloorMonthly)->Unit(benchmark::kMicrosecond);

void BM_EngineDaily(benchmark::State& state) {
    TschNormalAmort schedule;
    schedule.SetInputs(Loan(true));
    for (auto _ : state) {
        schedule.Calculate();
        benchmark::DoNotOptimize(schedule.Results().TotalInterest);
    }
}
BENCHMARK(BM_EngineDaily)->Unit(benchmark::kMicrosecond);

void BM_FloorDaily(benchmark::State& state) {
    std::vector<TPeriodRecord> rows;
    for (auto _ : state) {
        PlainSchedule(rows, true);
        benchmark::DoNotOptimize(rows.back().RunningInterest);
    }
}
BENCHMARK(BM_FloorDaily)->Unit(benchmark::kMicrosecond);

// The monthly loan with its solved payment optimised to the cent: no floor, an absolute time
// (it must stay under a millisecond).
void BM_EngineOptimized(benchmark::State& state) {
    TFlexScheduleInputs in = Loan(false);
    in.OptimizePmts = true;
    TschNormalAmort schedule;
    for (auto _ : state) {
        schedule.SetInputs(in);
        schedule.Calculate();
        benchmark::DoNotOptimize(schedule.Results().TotalInterest);
    }
}
BENCHMARK(BM_EngineOptimized)->Unit(benchmark::kMicrosecond);

// Recalculation of a schedule nobody edited, against the same plain loop.
void RecalcUnedited(benchmark::State& state, bool daily) {
    TschNormalAmort schedule;
    schedule.SetInputs(Loan(daily));
    schedule.Calculate();
    for (auto _ : state) {
        schedule.Recalc(&schedule.RecordList());
        benchmark::DoNotOptimize(schedule.Results().TotalInterest);
    }
}

void BM_EngineRecalcMonthly(benchmark::State& state) {
    RecalcUnedited(state, false);
}
BENCHMARK(BM_EngineRecalcMonthly)->Unit(benchmark::kMicrosecond);

void BM_EngineRecalcDaily(benchmark::State& state) {
    RecalcUnedited(state, true);
}
BENCHMARK(BM_EngineRecalcDaily)->Unit(benchmark::kMicrosecond);

// The APR's flows taken from a finished schedule on the ordinary basis: the amount lent at
// unit period 0, then each row's payment one unit period after the one before.
struct TScheduleFlows {
    TschNormalAmort schedule;
    std::vector<double> amounts;
    int periodsPerYear = 12;

    explicit TScheduleFlows(bool daily) : periodsPerYear(daily ? 365 : 12) {
        TFlexScheduleInputs in = Loan(daily);
        in.RateBasis = kBasisOrdinary;
        schedule.SetInputs(in);
        schedule.Calculate();
        amounts.push_back(-kAmount);
        const auto& rows = schedule.RecordList();
        for (std::size_t k = 1; k < rows.size(); ++k) {
            amounts.push_back(rows[k].Payment + rows[k].ExtraPayment);
        }
    }
};

// Newton's method on the periodic rate: f(i) = sum a_k v^k and f'(i) = -sum k a_k v^(k+1) with
// v = 1 / (1 + i), both in one pass; the annual percentage rate is i times the periods a year.
double PlainNewtonApr(const std::vector<double>& amounts, int periodsPerYear) {
    double i = 0.10 / periodsPerYear;
    for (int iteration = 0; iteration < 100; ++iteration) {
        const double v = 1.0 / (1.0 + i);
        double power = 1.0;
        double f = 0.0;
        double slope = 0.0;
        for (std::size_t k = 0; k < amounts.size(); ++k) {
            f += amounts[k] * power;
            slope -= static_cast<double>(k) * amounts[k] * power * v;
            power *= v;
        }
        const double step = f / slope;
        i -= step;
        if (std::fabs(step) < 1e-14) {
            break;
        }
    }
    return i * periodsPerYear * 100.0;
}

void EngineApr(benchmark::State& state, bool daily) {
    const TScheduleFlows flows(daily);
    long double apr = 0.0L;
    for (auto _ : state) {
        apr = ComputeAPR(flows.schedule, Money{}).Percent;
        benchmark::DoNotOptimize(apr);
    }
    state.counters["apr_percent"] = static_cast<double>(apr);
    state.counters["flows"] = static_cast<double>(flows.amounts.size());
}

void FloorApr(benchmark::State& state, bool daily) {
    const TScheduleFlows flows(daily);
    double apr = 0.0;
    for (auto _ : state) {
        apr = PlainNewtonApr(flows.amounts, flows.periodsPerYear);
        benchmark::DoNotOptimize(apr);
    }
    state.counters["apr_percent"] = apr;
    state.counters["flows"] = static_cast<double>(flows.amounts.size());
}

void BM_EngineAprMonthly(benchmark::State& state) {
    EngineApr(state, false);
}
BENCHMARK(BM_EngineAprMonthly)->Unit(benchmark::kMicrosecond);

void BM_FloorAprMonthly(benchmark::State& state) {
    FloorApr(state, false);
}
BENCHMARK(BM_FloorAprMonthly)->Unit(benchmark::kMicrosecond);

void BM_EngineAprDaily(benchmark::State& state) {
    EngineApr(state, true);
}
BENCHMARK(BM_EngineAprDaily)->Unit(benchmark::kMicrosecond);

void BM_FloorAprDaily(benchmark::State& state) {
    FloorApr(state, true);
}
BENCHMARK(BM_FloorAprDaily)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

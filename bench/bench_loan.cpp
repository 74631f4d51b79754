/*
 * Times the loan equation solving for each unknown, the in-advance payment, and the periodic-rate
 * conversion across every rate basis and compounding choice.
 */
#include <benchmark/benchmark.h>

#include "core/finance/frequency_tables.h"
#include "core/finance/loan_equation.h"
#include "core/finance/rate_equation.h"

namespace {

using qv::Money;
using qv::TequLoan;

constexpr int kMonthly = 6;

// Names the unknown in the output; any code other than amount, payments or rate is labelled
// payment.
const char* UnknownLabel(int unknown) {
    switch (unknown) {
        case qv::kUnknownAmount:
            return "amount";
        case qv::kUnknownTerm:
            return "payments";
        case qv::kUnknownRate:
            return "rate";
        default:
            return "payment";
    }
}

// 100,000 at 1% a month over 360 months, arrears, Normal, with the chosen figure left at zero.
void BM_LoanSolve(benchmark::State& state) {
    const int unknown = static_cast<int>(state.range(0));
    const Money amount = unknown == qv::kUnknownAmount ? Money() : Money::FromReal(100000);
    const int count = unknown == qv::kUnknownTerm ? 0 : 360;
    const double rate = unknown == qv::kUnknownRate ? 0.0 : 0.01;
    // 1,028.61 is 100,000 × 0.01 / (1 − 1.01^−360), so the three figures that are given agree with
    // the one being solved.
    const Money payment = unknown == qv::kUnknownPayment ? Money() : Money::FromReal(1028.61L);
    for (auto _ : state) {
        // A fresh TequLoan each iteration puts its construction in the timed cost.
        TequLoan loan;
        loan.Setup(count, qv::kPaymentArrears, qv::kAmortNormal, payment, rate, amount);
        loan.Calculate();
        benchmark::DoNotOptimize(loan.GetInterest());
    }
    state.SetLabel(UnknownLabel(unknown));
}
// DenseRange runs every integer code from kUnknownAmount to kUnknownPayment inclusive, each as a
// separate run.
BENCHMARK(BM_LoanSolve)->DenseRange(qv::kUnknownAmount, qv::kUnknownPayment);

// The same payment in advance: the four-decimal annuity factor path.
void BM_LoanPaymentAdvance(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            TequLoan::PaymentAdvance(360, qv::kAmortNormal, 0.01L, Money::FromReal(100000)));
    }
}
BENCHMARK(BM_LoanPaymentAdvance);

// Arguments: rate basis, compounding index; monthly payments at 7.25%.
void BM_PeriodicRate(benchmark::State& state) {
    const int basis = static_cast<int>(state.range(0));
    const int compounding = static_cast<int>(state.range(1));
    qv::TequRate rates;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rates.PeriodicRate(kMonthly, compounding, basis, 0.0725L));
    }
}
// ArgsProduct runs every pair of basis and compounding index, with both ends included: basis from
// kBasisOrdinary through kBasisActualActual, and compounding from 0 through kLastCompounding.
BENCHMARK(BM_PeriodicRate)
    ->ArgNames({"basis", "compounding"})
    ->ArgsProduct({benchmark::CreateDenseRange(qv::kBasisOrdinary, qv::kBasisActualActual, 1),
                   benchmark::CreateDenseRange(0, qv::kLastCompounding, 1)});

}  // namespace

/*
 * Times the balloon-payment equation solving each of its five figures. Every benchmark copies one
 * loan, zeroes a single field, and Solve calls Setup then Calculate on one TequBalloonPmt each
 * iteration. Setup sits inside the timed loop, so each solve starts again from the loan as entered
 * and its cost is counted.
 */
#include <benchmark/benchmark.h>

#include "core/finance/date_math.h"
#include "core/schedule/balloon_equation.h"

namespace qv {
namespace {

// 100,000 at 8 %, monthly payments of 733.76, a balloon of 95,803.97 due at payment 60; the
// unknown is entered as zero.
struct BalloonLoan {
    int due = 60;
    Money balloon = Money::FromReal(95803.97);
    Money payment = Money::FromReal(733.76);
    double rate = 8.0;
    Money amount = Money::FromReal(100000);
};

void Solve(benchmark::State& state, BalloonLoan loan) {
    TequBalloonPmt equation;
    for (auto _ : state) {
        // Payment and compounding are both monthly, with payments in arrears; after the due number
        // the loan's fields go in the order balloon, payment, rate, amount.
        equation.Setup(0, loan.due, kPaymentArrears, kPeriodMonthly, kPeriodMonthly, loan.balloon,
                       loan.payment, loan.rate, loan.amount);
        equation.Calculate();
        benchmark::DoNotOptimize(equation.TotalInterest());
    }
}

void BM_SolveBalloon(benchmark::State& state) {
    BalloonLoan loan;
    loan.balloon = Money();
    Solve(state, loan);
}

void BM_SolvePaymentNumber(benchmark::State& state) {
    BalloonLoan loan;
    loan.due = 0;
    Solve(state, loan);
}

void BM_SolvePayment(benchmark::State& state) {
    BalloonLoan loan;
    loan.payment = Money();
    Solve(state, loan);
}

void BM_SolveAmount(benchmark::State& state) {
    BalloonLoan loan;
    loan.amount = Money();
    Solve(state, loan);
}

void BM_SolveRate(benchmark::State& state) {
    BalloonLoan loan;
    loan.rate = 0.0;
    Solve(state, loan);
}

BENCHMARK(BM_SolveBalloon);
BENCHMARK(BM_SolvePaymentNumber);
BENCHMARK(BM_SolvePayment);
BENCHMARK(BM_SolveAmount);
BENCHMARK(BM_SolveRate);

}  // namespace
}  // namespace qv

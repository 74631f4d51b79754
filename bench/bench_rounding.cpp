/*
 * Times rounding to two decimals by RoundDecimalText, RoundDigits and Money::FromReal, each over
 * the same cycle of 1,024 amounts.
 */
#include <benchmark/benchmark.h>

#include "core/finance/money.h"
#include "core/finance/rounding.h"

namespace {

// A spread of amounts like those a schedule rounds on every row.
long double Amount(int k) {
    // The mask keeps k between 0 and 1023, so amounts span 1,028.6125969 up to 38,892.1954969.
    return 1028.6125969L + k * 37.0123L;
}

void BM_RoundDecimalText(benchmark::State& state) {
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::RoundDecimalText(2, Amount(k++ & 1023)));
    }
}
BENCHMARK(BM_RoundDecimalText);

void BM_RoundDigits(benchmark::State& state) {
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::RoundDigits(2, false, Amount(k++ & 1023)));
    }
}
BENCHMARK(BM_RoundDigits);

void BM_MoneyFromReal(benchmark::State& state) {
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::Money::FromReal(Amount(k++ & 1023)));
    }
}
BENCHMARK(BM_MoneyFromReal);

}  // namespace

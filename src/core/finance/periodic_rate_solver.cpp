#include "core/finance/periodic_rate_solver.h"

#include <algorithm>
#include <cmath>

#include "core/finance/root_finder.h"

namespace qv {

namespace {

// The search runs on x = ln(1 + i), which maps every rate above -100% onto the real line. It
// stays where (1+i)^-n still fits an extended real: below, no loan has a meaningful rate.
constexpr long double kLargestGrowthExponent = 11000.0L;
constexpr long double kHighestX = 30.0L;
constexpr long double kFirstStep = 0.01L;
constexpr long double kRelativeTolerance = 1e-15L;
constexpr long double kAbsoluteTolerance = 1e-20L;

}  // namespace

std::optional<long double> SolvePeriodicRate(int n, bool advance, long double pv, long double pmt,
                                             long double target, long double guess) {
    if (n <= 0) {
        return std::nullopt;
    }
    // The balance equation divided by (1+i)^n: what the flows are worth at the start.
    const auto worth = [=](long double x) {
        const long double i = std::expm1(x);
        const long double discount = std::exp(-n * x);
        const long double annuity =
            i == 0.0L ? static_cast<long double>(n) : -std::expm1(-n * x) / i;
        const long double timing = advance ? std::exp(x) : 1.0L;
        return pv + pmt * timing * annuity - target * discount;
    };
    const long double lowest = std::max(-kLargestGrowthExponent / n, -kHighestX);
    const long double start = guess > -1.0L ? std::log1p(guess) : 0.0L;
    const auto bracket = BracketRoot(worth, start, kFirstStep, lowest, kHighestX);
    if (!bracket) {
        return std::nullopt;
    }
    const long double x = BrentRoot(worth, bracket->Lo, bracket->FLo, bracket->Hi, bracket->FHi,
                                    kRelativeTolerance, kAbsoluteTolerance);
    const long double rate = std::expm1(x);
    if (!std::isfinite(rate) || !(rate > -1.0L)) {
        return std::nullopt;
    }
    return rate;
}

}  // namespace qv

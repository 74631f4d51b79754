#include "core/finance/rate_of_return.h"

#include <cmath>
#include <utility>

#include "core/finance/finance_errors.h"
#include "core/finance/net_present_value.h"

namespace qv {

namespace {

// Both the step of the difference quotient and the tolerance of the iteration.
constexpr long double kStep = 0.00001L;
constexpr int kMaxRounds = 200;
constexpr long double kFallbackStarts[] = {0.25L,  0.1L,   0.05L, 0.01L,
                                           -0.01L, -0.05L, -0.1L, -0.25L};

// A secant step from x on the slope over [c, c + kStep], c kept above -1, until two rates
// agree within kStep. False when the slope vanishes, a value overflows (a rate near -100 %
// over many periods) or 200 rounds pass without agreement.
template <typename Npv>
bool SolveFrom(const Npv& npv, long double x, long double& root) {
    for (int round = 0; round < kMaxRounds; ++round) {
        const long double c = x > -1.0L ? x : -0.999L;
        const long double f0 = npv(c);
        const long double f1 = npv(c + kStep);
        if (!std::isfinite(f0) || !std::isfinite(f1) || f1 == f0) {
            return false;
        }
        x = c - f0 * kStep / (f1 - f0);
        if (!std::isfinite(x)) {
            return false;
        }
        if (std::fabs(x - c) < kStep) {
            root = x;
            return true;
        }
    }
    return false;
}

// Newton steps from x, each kept above -1, until one moves the rate by less than 1e-14 of
// itself (or 1e-18 near zero): in long double the value's own rounding stays far below that.
// False when the slope vanishes, a value overflows or 100 steps pass without settling.
constexpr int kMaxNewtonSteps = 100;
constexpr long double kNewtonRelativeTolerance = 1e-14L;
constexpr long double kNewtonAbsoluteTolerance = 1e-18L;

bool NewtonFrom(const std::function<TValueAndSlope(long double)>& f, long double x,
                long double& root) {
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const TValueAndSlope at = f(x);
        if (!std::isfinite(at.Value) || !std::isfinite(at.Slope)) {
            return false;
        }
        if (at.Value == 0.0L) {
            root = x;
            return true;
        }
        if (at.Slope == 0.0L) {
            return false;
        }
        long double next = x - at.Value / at.Slope;
        if (!std::isfinite(next)) {
            return false;
        }
        if (!(next > -1.0L)) {
            // A step past -100 % goes halfway there instead.
            next = (x - 1.0L) / 2.0L;
        }
        if (std::fabs(next - x) <=
            kNewtonRelativeTolerance * std::fabs(next) + kNewtonAbsoluteTolerance) {
            root = next;
            return true;
        }
        x = next;
    }
    return false;
}

// The caller's annual guess first, as a rate per period (0.1 when the guess is nearly zero),
// then the fixed starts, each handed to `solveFrom`; CannotDeriveIrr when none converges.
template <typename SolveFrom>
long double FromEachStart(const SolveFrom& solveFrom, long double guess, int periodsPerYear) {
    const long double start = std::fabs(guess) < 0.001L ? 0.1L : guess / periodsPerYear;
    long double root = 0.0L;
    if (solveFrom(start, root)) {
        return root;
    }
    for (const long double fallback : kFallbackStarts) {
        if (solveFrom(fallback, root)) {
            return root;
        }
    }
    RaiseFinanceError(FinanceError::CannotDeriveIrr);
}

template <typename Npv>
long double FindRoot(const Npv& npv, long double guess, int periodsPerYear) {
    return FromEachStart(
        [&npv](long double start, long double& root) { return SolveFrom(npv, start, root); }, guess,
        periodsPerYear);
}

}  // namespace

void TequIRR::Setup(int periodsPerYear, TCashFlowList flows, bool dated, double offset,
                    double guess) {
    periodsPerYear_ = periodsPerYear;
    flows_ = std::move(flows);
    dated_ = dated;
    offset_ = offset;
    guess_ = guess;
    irr_ = 0.0;
    sums_ = TCashFlowSums();
}

double TequIRR::Calculate() {
    irr_ = 0.0;
    sums_ = SumCashFlows(flows_, periodsPerYear_, dated_);
    const long double guess = guess_ / 100.0L;
    irr_ = static_cast<double>(dated_ ? DatedIRR(flows_, guess)
                                      : PeriodicIRR(flows_, offset_, periodsPerYear_, guess));
    return irr_;
}

long double TequIRR::DatedIRR(const TCashFlowList& flows, long double guess) {
    const auto npv = [&flows](long double r) { return TequNPV::DatedNPV(flows, r); };
    return FindRoot(npv, guess, 1) * 100.0L;
}

long double TequIRR::PeriodicIRR(const TCashFlowList& flows, long double offset, int periodsPerYear,
                                 long double guess) {
    if (periodsPerYear <= 0) {
        RaiseFinanceError(FinanceError::TermZero);
    }
    const auto npv = [&flows, offset](long double r) {
        return TequNPV::PeriodicNPV(flows, offset, r);
    };
    return FindRoot(npv, guess, periodsPerYear) * 100.0L * periodsPerYear;
}

long double TequIRR::SolvePeriodRate(const std::function<TValueAndSlope(long double)>& npv,
                                     long double guess, int periodsPerYear) {
    return FromEachStart(
        [&npv](long double start, long double& root) { return NewtonFrom(npv, start, root); },
        guess, periodsPerYear);
}

}  // namespace qv

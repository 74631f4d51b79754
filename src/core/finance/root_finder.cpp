/*
 * BracketRoot probes outward from a start until f changes sign between neighbouring points, and
 * BrentRoot narrows such a bracket to a root. TRootBracket carries exactly the four values
 * BrentRoot takes, so the ends' function values are not computed twice. The functions share no
 * state; each caps its iterations at 200.
 */
#include "core/finance/root_finder.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

// When either cap is reached, BrentRoot returns its current best estimate unconverged and
// BracketRoot returns nothing.
constexpr int kMostBrentSteps = 200;
constexpr int kMostWideningSteps = 200;

// Zero counts as either sign, so an end lying exactly on the root counts as a sign change.
bool SignsDiffer(long double a, long double b) {
    return (a <= 0.0L && b >= 0.0L) || (a >= 0.0L && b <= 0.0L);
}

}  // namespace

long double BrentRoot(const std::function<long double(long double)>& f, long double lo,
                      long double fLo, long double hi, long double fHi, long double relative,
                      long double absolute) {
    long double a = lo;
    long double fa = fLo;
    long double b = hi;
    long double fb = fHi;
    if (fa == 0.0L) {
        return a;
    }
    if (fb == 0.0L) {
        return b;
    }
    long double c = a;
    long double fc = fa;
    long double d = b - a;
    long double e = d;
    for (int step = 0; step < kMostBrentSteps; ++step) {
        // b and c on the same side means the root lies between a (the previous b) and b, so c
        // moves to a and the step sizes reset to the bracket's width.
        if (!SignsDiffer(fb, fc)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        // b is always the best estimate, c the other end of the bracket.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const long double tolerance = (relative * std::fabs(b) + absolute) / 2.0L;
        const long double middle = (c - b) / 2.0L;
        if (std::fabs(middle) <= tolerance || fb == 0.0L) {
            return b;
        }
        // Interpolation is tried only when the step before last was not tiny and the last step
        // lowered |f|; otherwise bisection.
        if (std::fabs(e) >= tolerance && std::fabs(fa) > std::fabs(fb)) {
            long double p = 0.0L;
            long double q = 0.0L;
            const long double s = fb / fa;
            if (a == c) {
                p = 2.0L * middle * s;
                q = 1.0L - s;
            } else {
                const long double qa = fa / fc;
                const long double r = fb / fc;
                p = s * (2.0L * middle * qa * (qa - r) - (b - a) * (r - 1.0L));
                q = (qa - 1.0L) * (r - 1.0L) * (s - 1.0L);
            }
            if (p > 0.0L) {
                q = -q;
            }
            p = std::fabs(p);
            // The interpolated point is taken only if it stays well inside the bracket and is
            // under half the step before last, which keeps convergence no slower than bisection.
            const long double bound =
                std::min(3.0L * middle * q - std::fabs(tolerance * q), std::fabs(e * q));
            if (2.0L * p < bound) {
                e = d;
                d = p / q;
            } else {
                d = middle;
                e = d;
            }
        } else {
            d = middle;
            e = d;
        }
        a = b;
        fa = fb;
        // A step of at least the tolerance toward c, so the bracket shrinks even when
        // interpolation barely moves.
        b += std::fabs(d) > tolerance ? d : (middle > 0.0L ? tolerance : -tolerance);
        fb = f(b);
    }
    return b;
}

std::optional<TRootBracket> BracketRoot(const std::function<long double(long double)>& f,
                                        long double start, long double firstStep,
                                        long double lowest, long double highest) {
    start = std::clamp(start, lowest, highest);
    const long double fStart = f(start);
    if (fStart == 0.0L) {
        return TRootBracket{start, fStart, start, fStart};
    }
    long double below = start;
    long double fBelow = fStart;
    long double above = start;
    long double fAbove = fStart;
    long double step = firstStep;
    // Probes lie at start ± firstStep × 1, 2, 4, …: with start 0.05 and firstStep 0.01 the upper
    // ones are 0.06, 0.07, 0.09, 0.13. Each round tries above before below, so an upper sign
    // change wins a round in which both sides change sign.
    for (int k = 0; k < kMostWideningSteps && (below > lowest || above < highest); ++k) {
        if (above < highest) {
            const long double next = std::min(start + step, highest);
            const long double fNext = f(next);
            if (SignsDiffer(fAbove, fNext)) {
                return TRootBracket{above, fAbove, next, fNext};
            }
            above = next;
            fAbove = fNext;
        }
        if (below > lowest) {
            const long double next = std::max(start - step, lowest);
            const long double fNext = f(next);
            if (SignsDiffer(fNext, fBelow)) {
                return TRootBracket{next, fNext, below, fBelow};
            }
            below = next;
            fBelow = fNext;
        }
        step *= 2.0L;
    }
    return std::nullopt;
}

}  // namespace qv

#pragma once

#include <cmath>
#include <functional>
#include <optional>

namespace qv {

// A root of a continuous function on [lo, hi], where f(lo) and f(hi) differ in sign, by
// Brent's method (inverse quadratic interpolation and secant steps, bisection whenever they
// would leave the bracket or stall). Stops when the bracket is narrower than
// relative * |x| + absolute.
long double BrentRoot(const std::function<long double(long double)>& f, long double lo,
                      long double fLo, long double hi, long double fHi, long double relative,
                      long double absolute);

// Widens a bracket around `start` inside [lowest, highest]: steps of `firstStep`, doubling,
// to both sides, until f changes sign between neighbouring points. The bracket whose sign
// change lies nearest the start; nothing when f keeps its sign over the whole range.
struct TRootBracket {
    long double Lo;
    long double FLo;
    long double Hi;
    long double FHi;
};
std::optional<TRootBracket> BracketRoot(const std::function<long double(long double)>& f,
                                        long double start, long double firstStep,
                                        long double lowest, long double highest);

}  // namespace qv

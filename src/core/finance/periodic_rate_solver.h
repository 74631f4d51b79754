#pragma once

#include <optional>

namespace qv {

// The rate per period i > -1 at which an amount pv, n level payments pmt (at the start of each
// period when `advance`) and a final amount `target`, all signed as cash flows, balance:
// pv (1+i)^n + pmt ((1+i)^n - 1) / i (1+i if advance) = target. Found to a relative 1e-15 on
// a bracket around `guess`; nothing when no such rate exists.
std::optional<long double> SolvePeriodicRate(int n, bool advance, long double pv, long double pmt,
                                             long double target, long double guess);

}  // namespace qv

#include "core/finance/power.h"

#include <cmath>

namespace qv {

long double TequPower::IntPower(long long n, long double x) {
    // The magnitude as unsigned so that the most negative exponent does not overflow.
    unsigned long long remaining =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    long double result = 1.0L;
    long double square = x;
    while (remaining != 0) {
        while (remaining % 2 == 0) {
            remaining /= 2;
            square *= square;
        }
        result *= square;
        --remaining;
    }
    return n < 0 ? 1.0L / result : result;
}

long double TequPower::Power(long double a, long double x) {
    if (a == 0.0L) {
        return 1.0L;
    }
    if (x == 0.0L && a > 0.0L) {
        return 0.0L;
    }
    if (a == 1.0L) {
        // One period, as every regular schedule row: what IntPower(1, x) gives.
        return x;
    }
    if (std::trunc(a) == a && std::fabs(a) <= 2147483647.0L) {
        return IntPower(static_cast<long long>(a), x);
    }
    return std::exp(a * std::log(x));
}

}  // namespace qv

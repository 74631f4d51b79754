#pragma once

#include <cstdint>

// Reference figures for the tests in binary128 arithmetic (113-bit significand), kept apart from
// the engine's extended-precision code: the loan closed forms with a rate given as an exact
// fraction, and money rounded half away from zero from that precision.
namespace qv::test {

using Quad = __float128;

inline Quad QuadPower(Quad x, long long n) {
    const bool reciprocal = n < 0;
    unsigned long long e = reciprocal ? -n : n;
    Quad result = 1;
    while (e > 0) {
        if (e & 1U) {
            result *= x;
        }
        x *= x;
        e >>= 1U;
    }
    return reciprocal ? 1 / result : result;
}

// The present value of one a period over n periods at i, in arrears, or in advance.
inline Quad QuadAnnuity(long long n, Quad i, bool advance) {
    if (i == 0) {
        return n;
    }
    const Quad arrears = (1 - QuadPower(1 + i, -n)) / i;
    return advance ? arrears * (1 + i) : arrears;
}

// A level payment that repays pv over n periods at i.
inline Quad QuadPayment(Quad pv, long long n, Quad i, bool advance) {
    return pv / QuadAnnuity(n, i, advance);
}

// Whole cents, half a cent away from zero.
inline std::int64_t QuadCents(Quad units) {
    const Quad cents = units * 100;
    return cents < 0 ? -static_cast<std::int64_t>(-cents + Quad(0.5))
                     : static_cast<std::int64_t>(cents + Quad(0.5));
}

// Distance in cents from the nearest half cent: below a hair of it, the engine's rate, held
// in a double, may fairly fall on either side.
inline Quad QuadDistanceFromHalfCent(Quad units) {
    Quad cents = units * 100;
    if (cents < 0) {
        cents = -cents;
    }
    const Quad fraction = cents - static_cast<Quad>(static_cast<std::int64_t>(cents));
    const Quad distance = fraction - Quad(0.5);
    return distance < 0 ? -distance : distance;
}

// The periodic rate, by bisection over (-1, 10], at which n payments of pmt (positive) repay
// pv (positive).
inline Quad QuadSolveRate(Quad pv, Quad pmt, long long n, bool advance) {
    Quad lo = Quad(-0.999);
    Quad hi = 10;
    for (int step = 0; step < 240; ++step) {
        const Quad mid = (lo + hi) / 2;
        // The payments are worth more than the loan at too low a rate.
        if (pmt * QuadAnnuity(n, mid, advance) > pv) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return (lo + hi) / 2;
}

}  // namespace qv::test

#pragma once

namespace qv {

// Powers for the time-value equations, in extended precision. Stateless: the equations
// own one only because they always have.
//
// Both functions return what the mathematics gives, including infinity for a zero base
// with a negative exponent and NaN for a negative base with a fractional exponent; the
// equations check their inputs and results and raise their own errors instead.
class TequPower {
  public:
    // x raised to the integer n by repeated squaring; the reciprocal for negative n.
    static long double IntPower(long long n, long double x);
    // x raised to the real a: 1 when a is 0, 0 when x is 0 and a positive, IntPower when a
    // is a whole number of 32-bit size, exp(a * ln x) otherwise.
    static long double Power(long double a, long double x);
};

}  // namespace qv

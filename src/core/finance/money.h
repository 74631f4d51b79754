#pragma once

#include <compare>
#include <cstdint>

namespace qv {

// Nearest integer, a tie going to the even neighbour, whatever the floating-point environment.
long double RoundHalfEven(long double x);

// Money inside the equations and schedules: a signed count of ten-thousandths, so sums of
// cents stay exact. Every conversion from a real rounds to the nearest ten-thousandth, ties to
// even.
class Money {
  public:
    constexpr Money() = default;

    static constexpr Money FromTenThousandths(std::int64_t count) { return Money(count); }
    // Raises FinanceError::Rounding when the value is not a finite amount that fits.
    static Money FromReal(long double units);

    constexpr std::int64_t TenThousandths() const { return count_; }
    long double ToReal() const { return static_cast<long double>(count_) / 10000.0L; }
    double ToDouble() const { return static_cast<double>(ToReal()); }
    constexpr bool IsZero() const { return count_ == 0; }

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr std::strong_ordering operator<=>(Money, Money) = default;

  private:
    constexpr explicit Money(std::int64_t count) : count_(count) {}

    std::int64_t count_ = 0;
};

// a + b and a - b, exactly; FinanceError::Rounding when the result cannot be held.
Money SumOf(Money a, Money b);
Money DifferenceOf(Money a, Money b);

}  // namespace qv

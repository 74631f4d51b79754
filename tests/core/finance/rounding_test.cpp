#include <gtest/gtest.h>

#include <limits>

#include "core/finance/finance_errors.h"
#include "core/finance/rounding.h"

namespace qv {
namespace {

struct RoundCase {
    int decimals;
    double x;  // as the callers pass it: a double widened to extended
    long double expected;
};

constexpr long double kTolerance = 1e-15L;

TEST(RoundDigitsTest, AwayFromZeroDecidesOnTheWholeDroppedPart) {
    const RoundCase cases[] = {
        {2, 1.2345, 1.23L},
        {2, 1.2355, 1.24L},
        {2, -1.2355, -1.24L},
        {2, 1.2346, 1.23L},
        {2, 1.23496, 1.23L},
        {2, 1.005, 1.01L},
        {2, -1.005, -1.01L},
        {2, 2.675, 2.68L},
        {2, 1.2349999, 1.23L},
        {2, 0.0, 0.0L},
        {2, 123456.785, 123456.79L},
        {2, 7.0, 7.0L},
        {0, 2.5, 3.0L},
        {0, -2.5, -3.0L},
        {0, 2.4, 2.0L},
        {4, 0.00015, 0.0002L},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(RoundDigits(c.decimals, false, c.x), c.expected, kTolerance)
            << c.decimals << " decimals of " << c.x;
    }
}

TEST(RoundDigitsTest, HalfEvenSendsExactTiesToTheEvenDigit) {
    // 1.125, 1.375 and 0.5 are exact in binary, so these are true ties.
    const RoundCase cases[] = {{2, 1.125, 1.12L}, {2, 1.375, 1.38L}, {2, -1.125, -1.12L},
                               {0, 0.5, 0.0L},    {0, 1.5, 2.0L},    {2, 1.2346, 1.23L}};
    for (const auto& c : cases) {
        EXPECT_NEAR(RoundDigits(c.decimals, true, c.x), c.expected, kTolerance)
            << c.decimals << " decimals of " << c.x;
    }
}

TEST(RoundDecimalTextTest, HalfAwayFromZeroOnEighteenSignificantDigits) {
    // 1.005 as a double is 1.00499999999999989..., which its 18-digit text keeps below the tie;
    // 0.005 as a double is 0.00500000000000000010..., just above it.
    const RoundCase cases[] = {
        {2, 1.005, 1.00L},
        {2, 0.005, 0.01L},
        {2, -0.005, -0.01L},
        {2, 1028.6125969, 1028.61L},
        {2, 9.999, 10.00L},
        {2, 0.004, 0.0L},
        {0, 0.5, 1.0L},
        {0, -0.5, -1.0L},
        {2, 0.0, 0.0L},
        {2, 1.125, 1.13L},
        {4, 0.123456, 0.1235L},
        {2, 1e-30, 0.0L},
        {2, 123456789012.345, 123456789012.35L},
        {2, 1e20, 1e20L},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(RoundDecimalText(c.decimals, c.x), c.expected, kTolerance * (1 + c.expected))
            << c.decimals << " decimals of " << c.x;
    }
}

TEST(RoundDecimalTextTest, AgreesWithDecimalArithmeticAcrossTiesAndNonTies) {
    // k / 1000 in extended precision reads back as exactly k / 1000 in 18 digits, so its
    // rounding to cents is the decimal half-away-from-zero rounding of k / 10.
    for (long long k = -200000; k <= 200000; k += 7) {
        const long long tenths = k >= 0 ? k : -k;
        const long long cents = tenths / 10 + (tenths % 10 >= 5 ? 1 : 0);
        const long double expected = (k >= 0 ? cents : -cents) / 100.0L;
        ASSERT_EQ(RoundDecimalText(2, k / 1000.0L), expected) << k;
    }
}

TEST(RoundingTest, NonFiniteValuesRaiseTheRoundingError) {
    const long double values[] = {std::numeric_limits<long double>::quiet_NaN(),
                                  std::numeric_limits<long double>::infinity()};
    for (long double x : values) {
        EXPECT_THROW(RoundDecimalText(2, x), EFinanceException);
        EXPECT_THROW(RoundDigits(2, false, x), EFinanceException);
        EXPECT_THROW(RoundDigits(2, true, x), EFinanceException);
    }
}

}  // namespace
}  // namespace qv

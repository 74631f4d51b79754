/*
 * Checks Money, held as a signed 64-bit count of ten-thousandths of a unit. Conversion from an
 * extended real rounds half to even, as RoundHalfEven does. Values that are not finite or do not
 * fit raise the "Rounding Error." finance error. SumOf and DifferenceOf are exact up to the int64
 * limits and throw one step beyond them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/finance/finance_errors.h"
#include "core/finance/money.h"

namespace qv {
namespace {

struct HalfEvenCase {
    long double x;
    long double expected;
};

TEST(RoundHalfEvenTest, TiesGoToTheEvenNeighbour) {
    // 2.4999 and 2.5001 sit either side of a tie and round to the nearer neighbour; only exact
    // halves go to the even one, so 0.5 and -0.5 both give zero.
    const HalfEvenCase cases[] = {{0.5L, 0.0L},   {1.5L, 2.0L},   {2.5L, 2.0L},    {-0.5L, 0.0L},
                                  {-1.5L, -2.0L}, {-2.5L, -2.0L}, {2.4999L, 2.0L}, {2.5001L, 3.0L},
                                  {-2.6L, -3.0L}, {7.0L, 7.0L}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.x), c.expected) << static_cast<double>(c.x);
    }
}

struct MoneyCase {
    long double units;
    std::int64_t tenThousandths;
};

TEST(MoneyTest, ConversionFromRealRoundsToNearestTenThousandthTiesToEven) {
    // 1 + 1/32 and 1 + 3/32 sit exactly halfway between two ten-thousandths.
    const MoneyCase cases[] = {{1.03125L, 10312},   {1.09375L, 10938},    {-1.03125L, -10312},
                               {-1.09375L, -10938}, {1028.61L, 10286100}, {0.00004L, 0},
                               {0.00006L, 1},       {-12.34567L, -123457}};
    // 1.03125 is 10312.5 ten-thousandths, so it goes down to the even 10312; 1.09375 is 10937.5
    // and goes up to 10938; 0.00004 is 0.4 of a step and drops to 0.
    for (const auto& c : cases) {
        EXPECT_EQ(Money::FromReal(c.units).TenThousandths(), c.tenThousandths)
            << static_cast<double>(c.units);
    }
}

TEST(MoneyTest, RoundTripsThroughRealUnits) {
    // 2702996000 ten-thousandths is 270,299.60 units, and converting back through ToReal must land
    // on the same count.
    const Money amount = Money::FromTenThousandths(2702996000);
    EXPECT_DOUBLE_EQ(amount.ToDouble(), 270299.60);
    EXPECT_EQ(Money::FromReal(amount.ToReal()), amount);
    // Money() is zero, so a negative amount compares below it.
    EXPECT_LT(Money::FromReal(-1.0L), Money());
    EXPECT_TRUE(Money().IsZero());
}

TEST(MoneyTest, RefusesValuesItCannotHold) {
    const long double refused[] = {std::numeric_limits<long double>::quiet_NaN(),
                                   std::numeric_limits<long double>::infinity(),
                                   -std::numeric_limits<long double>::infinity(), 1e15L, -1e15L};
    for (long double value : refused) {
        EXPECT_THROW(
            {
                try {
                    Money::FromReal(value);
                } catch (const EFinanceException& e) {
                    // The message is checked and the exception rethrown, so EXPECT_THROW still
                    // sees its type.
                    EXPECT_STREQ(e.what(), "Rounding Error.");
                    throw;
                }
            },
            EFinanceException);
    }
    // 9e14 units is 9e18 ten-thousandths, just under the int64 maximum of about 9.22e18, so it
    // fits; 1e15 units is 1e19 and is refused above.
    EXPECT_EQ(Money::FromReal(900000000000000.0L).TenThousandths(), 9000000000000000000LL);
}

// Sums and differences are exact up to the largest count of ten-thousandths, and one step past
// either end is the same rounding error as an amount that cannot be held.
TEST(MoneyTest, SumsAndDifferencesAreExactOrARoundingError) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    const auto at = [](std::int64_t count) { return Money::FromTenThousandths(count); };
    // kMost - 5 plus 5 lands exactly on the maximum; plus 6, below, would pass it and must throw
    // instead of wrapping.
    EXPECT_EQ(SumOf(at(kMost - 5), at(5)), at(kMost));
    EXPECT_EQ(SumOf(at(-12345), at(2345)), at(-10000));
    EXPECT_EQ(DifferenceOf(at(kLeast + 5), at(5)), at(kLeast));
    EXPECT_EQ(DifferenceOf(at(70), at(100)), at(-30));
    EXPECT_THROW(SumOf(at(kMost - 5), at(6)), EFinanceException);
    EXPECT_THROW(SumOf(at(kLeast), at(-1)), EFinanceException);
    // kLeast + 5 minus 6 is one below the minimum.
    EXPECT_THROW(DifferenceOf(at(kLeast + 5), at(6)), EFinanceException);
    // Subtracting -1 from the maximum overflows upward.
    EXPECT_THROW(DifferenceOf(at(kMost), at(-1)), EFinanceException);
}

}  // namespace
}  // namespace qv

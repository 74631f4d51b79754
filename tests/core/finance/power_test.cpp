/*
 * Pins the argument order and edge results of TequPower. IntPower and Power both take the exponent
 * first and the base second, so IntPower(3, 2.0) is two cubed. A whole exponent is computed
 * exactly on the integer path. A zero base with a negative exponent yields infinity for the caller
 * to refuse.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/finance/power.h"

namespace qv {
namespace {

TEST(PowerTest, IntegerExponentsBySquaring) {
    // A zero exponent gives 1 whatever the base.
    EXPECT_EQ(TequPower::IntPower(0, 5.0L), 1.0L);
    EXPECT_EQ(TequPower::IntPower(3, 2.0L), 8.0L);
    EXPECT_EQ(TequPower::IntPower(10, 2.0L), 1024.0L);
    EXPECT_EQ(TequPower::IntPower(-2, 2.0L), 0.25L);
    // A negative base keeps its sign under an odd exponent: (-2)^3 = -8.
    EXPECT_EQ(TequPower::IntPower(3, -2.0L), -8.0L);
    EXPECT_NEAR(static_cast<double>(TequPower::IntPower(12, 1.01L)), 1.1268250301319698, 1e-15);
    // The most negative long long exponent still gives 1 on a base of 1.
    EXPECT_EQ(TequPower::IntPower(LLONG_MIN, 1.0L), 1.0L);
}

TEST(PowerTest, RealExponents) {
    EXPECT_EQ(TequPower::Power(0.5L, 4.0L), 2.0L);
    EXPECT_EQ(TequPower::Power(3.0L, 2.0L), 8.0L);  // the integer path, exact
    EXPECT_EQ(TequPower::Power(0.0L, 0.0L), 1.0L);
    EXPECT_EQ(TequPower::Power(0.0L, 7.0L), 1.0L);
    // A positive exponent on a zero base gives 0.
    EXPECT_EQ(TequPower::Power(2.5L, 0.0L), 0.0L);
    EXPECT_EQ(TequPower::Power(-1.0L, 4.0L), 0.25L);
    EXPECT_NEAR(static_cast<double>(TequPower::Power(1.0L / 6, 1.03L)), std::pow(1.03, 1.0 / 6),
                1e-15);
    // Beyond 32 bits the exponent goes through exp and ln.
    EXPECT_NEAR(static_cast<double>(TequPower::Power(4294967296.0L, 1.0L)), 1.0, 0.0);
}

TEST(PowerTest, ZeroBaseWithNegativeExponentIsInfiniteForTheCallerToRefuse) {
    EXPECT_TRUE(std::isinf(TequPower::Power(-1.0L, 0.0L)));
    EXPECT_TRUE(std::isnan(TequPower::Power(0.5L, -4.0L)));
}

}  // namespace
}  // namespace qv

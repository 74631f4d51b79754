/*
 * Tests GrowByDays, which takes an amount, a number of days, an annual percentage rate, a
 * compounding index and a year basis. It returns the interest, the future value, the yield and the
 * daily rate, each as a long double. Each compounding is checked against its closed form over one
 * year, continuous growth over part of a year, and inputs with nothing to grow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/calculators/interest_growth.h"

namespace qv {
namespace {

// Compounding indices as the interest buffer's combo lists them.
constexpr int kContinuous = 0;
constexpr int kDaily = 1;
constexpr int kMonthly = 6;
constexpr int kSimple = 11;

struct GrowthCase {
    const char* name;
    InterestTerms terms;
    long double interest;
    long double futureValue;
    long double yieldPercent;
    long double dailyRatePercent;
};

TEST(InterestGrowthTest, GrowsAThousandForAYear) {
    // Daily: 1,000 x ((1 + 0.05/365)^365 - 1) = 51.267..., kept as 51.27. For compounding cases
    // the daily rate is the year's effective growth spread evenly over 365 days. Actual/360
    // simple: 1,000 x 5 % x 365 / 360 = 50.694..., giving 50.69.
    const GrowthCase cases[] = {
        {"simple", {1000, 365, 5, kSimple, kYearActual365}, 50, 1050, 5, 5.0L / 365},
        {"daily",
         {1000, 365, 5, kDaily, kYearActual365},
         51.27L,
         1051.27L,
         5.127L,
         std::expm1(365 * std::log1p(0.05L / 365)) / 365 * 100},
        // A monthly rate over a 365-day year earns what twelve monthly compoundings earn.
        {"monthly",
         {1000, 365, 5, kMonthly, kYearActual365},
         51.16L,
         1051.16L,
         5.116L,
         std::expm1(12 * std::log1p(0.05L / 12)) / 365 * 100},
        {"continuous",
         {1000, 365, 5, kContinuous, kYearActual365},
         51.27L,
         1051.27L,
         5.127L,
         std::expm1(0.05L) / 365 * 100},
        // 365 days against a 360-day year: 73/72 of a year of simple interest.
        {"simple, Actual/360",
         {1000, 365, 5, kSimple, kYearActual360},
         50.69L,
         1050.69L,
         5.069L,
         5.0L / 360},
    };
    for (const auto& c : cases) {
        const auto growth = GrowByDays(c.terms);
        // A tolerance of 1e-9 means the interest and future value are already rounded to whole
        // cents.
        EXPECT_NEAR(growth.interest, c.interest, 1e-9) << c.name;
        EXPECT_NEAR(growth.futureValue, c.futureValue, 1e-9) << c.name;
        // The yield is taken from the cent-rounded future value.
        EXPECT_NEAR(growth.yieldPercent, c.yieldPercent, 1e-9) << c.name;
        EXPECT_NEAR(growth.dailyRatePercent, c.dailyRatePercent, 1e-12) << c.name;
    }
    // 5 / 365 = 0.0136986 %, which is 13,699 millionths after rounding, the figure the interest
    // buffer shows.
    EXPECT_EQ(std::round(GrowByDays(cases[0].terms).dailyRatePercent * 1e6), 13699);
}

TEST(InterestGrowthTest, ContinuousGrowthOverPartOfAYear) {
    const auto growth = GrowByDays({2500, 90, 6, kContinuous, kYearActual360});
    // 2,500 x e^(0.06 x 90/360) rounded to cents.
    EXPECT_NEAR(growth.futureValue, std::round(2500 * std::exp(0.06 * 90 / 360) * 100) / 100, 1e-9);
}

TEST(InterestGrowthTest, NothingToGrowGivesZeroesNotErrors) {
    const InterestTerms fresh[] = {
        {0, 0, 0, kMonthly, kYearActual360},
        {1000, 0, 5, kMonthly, kYearActual365},
        {0, 365, 5, kSimple, kYearActual365},
        {0, 30, 5, kContinuous, kYearActual360},
    };
    for (const auto& terms : fresh) {
        const auto growth = GrowByDays(terms);
        EXPECT_EQ(growth.interest, 0);
        // With no growth the future value is the amount itself, 1,000 where only the days are
        // zero.
        EXPECT_EQ(growth.futureValue, terms.amount);
        EXPECT_EQ(growth.yieldPercent, 0);
        EXPECT_EQ(growth.dailyRatePercent, 0);
    }
}

}  // namespace
}  // namespace qv

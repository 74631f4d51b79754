#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/finance/finance_errors.h"
#include "core/finance/rounding.h"
#include "core/schedule/row_money.h"

namespace qv {
namespace {

// Grown balances as the rows make them, a figure times one plus a rate, and the values a cent's
// rounding decides hardest: half cents and whole cents, a binary step either side, both signs,
// up to and past the size where the count stops being taken straight from the cents.
std::vector<long double> CentProbes() {
    std::vector<long double> probes = {0.0L, -0.0L, 0.004L, -0.004L, 0.005L, -0.005L, 1.005L};
    for (const long double whole :
         {0.0L, 1.0L, 393255.0L, 199999.0L, 4294967295.0L, 4294967296.0L, 1e12L}) {
        for (const long double cents : {0.0L, 0.005L, 0.01L, 0.125L, 0.375L, 0.995L, 0.999L}) {
            const long double x = whole + cents;
            for (const long double near : {std::nextafter(x, 0.0L), x, std::nextafter(x, 1e40L)}) {
                probes.push_back(near);
                probes.push_back(-near);
            }
        }
    }
    std::mt19937_64 random(18);
    std::uniform_int_distribution<std::int64_t> counts(0, 100000000000);
    std::uniform_real_distribution<double> rates(0.0, 0.02);
    for (int k = 0; k < 20000; ++k) {
        const double balance = static_cast<double>(counts(random)) / 10000.0;
        probes.push_back(balance * (1.0L + static_cast<double>(rates(random))));
    }
    return probes;
}

TEST(RowMoney, RoundedCentsCountIsTheCountOfTheRoundedFigure) {
    for (const long double x : CentProbes()) {
        EXPECT_EQ(RoundedCentsCount(x), ToRowCount(static_cast<double>(RoundDigits(2, false, x))))
            << static_cast<double>(x);
    }
}

TEST(RowMoney, RoundedCentsCountOfNoNumberIsTheRoundingError) {
    EXPECT_THROW(RoundedCentsCount(NAN), EFinanceException);
    EXPECT_THROW(RoundedCentsCount(INFINITY), EFinanceException);
}

// A balance of `count` grown by one period at `rate`, rounded as the rows round it.
std::int64_t GrownCount(std::int64_t count, double rate) {
    return RoundedCentsCount(static_cast<long double>(FromRowCount(count)) * (1.0L + rate));
}

double CentsFactor(double rate) {
    return static_cast<double>((1.0L + rate) / 100.0L);
}

TEST(RowMoney, ClearlyRoundedCentsCountAgreesWhereverItAnswers) {
    std::mt19937_64 random(1800);
    std::uniform_int_distribution<std::int64_t> counts(100, 100000000000);
    std::uniform_real_distribution<double> rates(1e-7, 0.05);
    int answered = 0;
    constexpr int kDraws = 200000;
    for (int k = 0; k < kDraws; ++k) {
        const std::int64_t count = counts(random);
        const double rate = rates(random);
        if (const auto cents = ClearlyRoundedCentsCount(count, CentsFactor(rate))) {
            ++answered;
            ASSERT_EQ(*cents, GrownCount(count, rate)) << count << " at " << rate;
        }
    }
    // It is a shortcut only if it nearly always answers.
    EXPECT_GT(answered, kDraws * 999 / 1000);
}

TEST(RowMoney, ClearlyRoundedCentsCountLeavesNearTiesToTheLongDoubles) {
    // Rates that put the grown balance on a half cent, on the point a little below it where the
    // rounding turns, on a whole cent, and a binary step or a few either side of them, where a
    // product in doubles could round the other way.
    std::mt19937_64 random(1801);
    std::uniform_int_distribution<std::int64_t> counts(100, 10000000000);
    int undecided = 0;
    for (int k = 0; k < 20000; ++k) {
        const std::int64_t count = counts(random) / kOneCent * kOneCent;
        const long double cents = static_cast<long double>(count) / kOneCent;
        for (const long double target : {cents * 1.01L + 0.5L, cents * 1.003L + 1.0L}) {
            const auto nearest = static_cast<long double>(std::floor(target)) + 0.5L;
            const long double turn = nearest - std::max(1e-9L, nearest * 1e-15L);
            for (const long double aim : {nearest, turn, nearest + 0.5L}) {
                double rate = static_cast<double>(aim / cents - 1.0L);
                for (int step = 0; step < 3; ++step) {
                    rate = std::nextafter(rate, 0.0);
                }
                for (int step = -3; step <= 3; ++step, rate = std::nextafter(rate, 1.0)) {
                    const auto got = ClearlyRoundedCentsCount(count, CentsFactor(rate));
                    if (got) {
                        ASSERT_EQ(*got, GrownCount(count, rate)) << count << " at " << rate;
                    }
                    undecided += got ? 0 : 1;
                }
            }
        }
    }
    // The probes reach the doubt on either side of the turn.
    EXPECT_GT(undecided, 1000);
    // 100.00 at 0.005 % is 100.005 to the decimal: a tie, rounded away from zero.
    EXPECT_EQ(ClearlyRoundedCentsCount(1000000, CentsFactor(0.00005)), 1000100);
}

TEST(RowMoney, ClearlyRoundedCentsCountLeavesSmallAndHugeBalancesAlone) {
    EXPECT_FALSE(ClearlyRoundedCentsCount(99, CentsFactor(0.01)).has_value());
    EXPECT_FALSE(ClearlyRoundedCentsCount(-1000000, CentsFactor(0.01)).has_value());
    EXPECT_FALSE(ClearlyRoundedCentsCount(std::int64_t{1} << 60, CentsFactor(0.01)).has_value());
}

}  // namespace
}  // namespace qv

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qv

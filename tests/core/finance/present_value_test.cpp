/*
 * Checks the present-value helpers of TequPV in three ways. Worked figures test payments in
 * arrears and in advance, a single future amount, and continuous, simple and compound discounting.
 * A rate that is not above zero must be refused with its message. Across a grid of extreme finite
 * inputs, every call must give a finite figure or raise a finance error.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "core/finance/finance_errors.h"
#include "core/finance/present_value.h"

namespace qv {
namespace {

// Narrows to double so EXPECT_NEAR can take the extended result.
double Near(long double x) {
    return static_cast<double>(x);
}

TEST(PresentValueTest, PaymentsAndFutureAmountDiscounted) {
    // 360 payments of 1,028.61 at 1 % a month: 99,999.7475312365...
    EXPECT_NEAR(Near(TequPV::PresentValue(360, false, 0, 1028.61L, 0.01L)), 99999.747531236523,
                1e-8);
    // In advance every payment comes one period earlier, so the figure is the arrears one times
    // 1.01: 99,999.7475 x 1.01 = 100,999.7450.
    EXPECT_NEAR(Near(TequPV::PresentValue(360, true, 0, 1028.61L, 0.01L)), 100999.74500654889,
                1e-8);
    // A single amount of 1,126.83 due twelve periods away is discounted by 1.01^12, about 1.12683,
    // giving just over 1,000.
    EXPECT_NEAR(Near(TequPV::PresentValue(12, false, 1126.83L, 0, 0.01L)), 1000.0044105055331,
                1e-9);
}

TEST(PresentValueTest, RateNotAboveZeroIsRefused) {
    for (const long double rate : {0.0L, -0.01L, -1.0L, -5.0L}) {
        try {
            TequPV::PresentValue(12, false, 1000, 10, rate);
            FAIL() << "expected 407 for " << static_cast<double>(rate);
        } catch (const EFinanceException& e) {
            EXPECT_EQ(std::string(e.what()), "Rate can't be zero.");
        }
    }
}

TEST(PresentValueTest, Discounting) {
    EXPECT_NEAR(Near(TequPV::DiscountContinuous(1051.2710963760241L, 0.05L, 1)), 1000, 1e-9);
    // With the flag true the discount is simple, 1100 / (1 + 2 x 0.05) = 1000; with it false it
    // compounds, 1102.5 / 1.05^2 = 1000.
    EXPECT_EQ(TequPV::DiscountAmount(2, true, 1100, 0.05L), 1000);
    EXPECT_NEAR(Near(TequPV::DiscountAmount(2, false, 1102.5L, 0.05L)), 1000, 1e-12);
    // Zero periods leave the amount as it is.
    EXPECT_EQ(TequPV::DiscountAmount(0, false, 1102.5L, 0.05L), 1102.5L);
}

// No finite input may come back as NaN or infinity: each call returns a finite figure or
// raises one of the program's finance errors.
TEST(PresentValueTest, ExtremeInputsGiveAFiniteFigureOrAnError) {
    // DBL_MAX and 1e-300 push products, powers and quotients toward overflow and underflow; each
    // value plays periods, amount and rate in turn.
    const long double values[] = {0.0L,   1e-300L, -1e-300L, 0.01L,   -1.0L,   1.0L,
                                  360.0L, 1e9L,    -1e9L,    DBL_MAX, -DBL_MAX};
    auto finiteOrError = [](auto call) {
        try {
            const long double result = call();
            EXPECT_TRUE(std::isfinite(result));
        } catch (const EFinanceException&) {
        }
    };
    for (const long double n : values) {
        for (const long double amount : values) {
            for (const long double rate : values) {
                finiteOrError([&] { return TequPV::PresentValue(n, false, amount, amount, rate); });
                finiteOrError([&] { return TequPV::PresentValue(n, true, amount, 1, rate); });
                finiteOrError([&] { return TequPV::DiscountContinuous(amount, rate, n); });
                finiteOrError([&] { return TequPV::DiscountAmount(n, true, amount, rate); });
                finiteOrError([&] { return TequPV::DiscountAmount(n, false, amount, rate); });
            }
        }
    }
    // With a rate of -1 over one period, 1 + r is zero under both the simple and the compound
    // form, and both calls are refused.
    EXPECT_THROW(TequPV::DiscountAmount(1, true, 100, -1), EFinanceException);
    EXPECT_THROW(TequPV::DiscountAmount(1, false, 100, -1), EFinanceException);
}

}  // namespace
}  // namespace qv

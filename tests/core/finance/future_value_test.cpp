#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/finance/finance_errors.h"
#include "core/finance/future_value.h"

namespace qv {
namespace {

TEST(FutureValueTest, GrowsAnAmountAndRoundsToCents) {
    TequFV fv;
    EXPECT_EQ(fv.FutureValue(12, false, 1000, 0, 0.01L), 1126.83L);
    EXPECT_EQ(fv.GrowthAmount(), 1126.83L - 1000);
    EXPECT_EQ(fv.PV(), 1000);
    EXPECT_EQ(fv.FV(), 1126.83L);
}

TEST(FutureValueTest, PaymentsInArrearsAndAdvance) {
    TequFV fv;
    // 100 a month for a year at 1 %: 100 x (1.01^12 - 1) / 0.01 = 1268.25030...
    EXPECT_EQ(fv.FutureValue(12, false, 0, 100, 0.01L), 1268.25L);
    // In advance every payment earns one period more: 1280.9328...
    EXPECT_EQ(fv.FutureValue(12, true, 0, 100, 0.01L), 1280.93L);
    // 100,000 at 1 % a month less 360 payments of 1,028.61 (the payment rounded down by a
    // quarter cent) leaves 9.0761...
    EXPECT_EQ(fv.FutureValue(360, false, 100000, -1028.61L, 0.01L), 9.08L);
}

TEST(FutureValueTest, ZeroRateUsesTheLimitInsteadOfZeroOverZero) {
    TequFV fv;
    EXPECT_EQ(fv.FutureValue(12, false, 1000, 100, 0), 2200);
    EXPECT_EQ(fv.FutureValue(12, true, 1000, 100, 0), 2200);
    // A tiny rate is continuous with the limit rather than lost to cancellation.
    EXPECT_EQ(fv.FutureValue(360, false, 0, 1000, 1e-15L), 360000);
    EXPECT_EQ(fv.FutureValue(360, false, 0, 1000, 1e-9L), 360000.06L);
}

TEST(FutureValueTest, NoPeriodsLeavesTheAmount) {
    TequFV fv;
    EXPECT_EQ(fv.FutureValue(0.00001L, false, 1234.5678L, 10, 0.05L), 1234.57L);
    EXPECT_EQ(fv.GrowthAmount(), 1234.57L - 1234.5678L);
}

TEST(FutureValueTest, ByDaysSimpleAndCompound) {
    TequFV fv;
    EXPECT_EQ(fv.FutureValueByDays(30, true, 10000, 0.0001L), 10030);
    EXPECT_EQ(fv.FutureValueByDays(30, false, 10000, 0.0001L), 10030.04L);
    EXPECT_EQ(fv.FutureValueByDays(0, false, 10000, 0.0001L), 10000);
    EXPECT_EQ(fv.FutureValueByDays(30, false, 0.004L, 0.5L), 0);  // below a cent
}

TEST(FutureValueTest, ByDaysZeroRateReturnsTheAmountButALowRateStillEarns) {
    TequFV fv;
    EXPECT_EQ(fv.FutureValueByDays(30, false, 5000, 0), 5000);
    EXPECT_EQ(fv.GrowthAmount(), 0);
    // 3 % a year paid daily is below 0.00002 a day (0.0000822): it must still earn interest.
    const long double daily = 0.03L / 365;
    EXPECT_EQ(fv.FutureValueByDays(1, false, 100000, daily), 100008.22L);
    EXPECT_EQ(fv.FutureValueByDays(1, false, 100000, 0.00001L), 100001);
}

TEST(FutureValueTest, ByPeriodsZeroRateReturnsTheAmountButALowRateStillEarns) {
    TequFV fv;
    EXPECT_EQ(fv.FutureValueByPeriods(false, 5000, 1.5L, 0), 5000);
    EXPECT_EQ(fv.FutureValueByPeriods(false, 100000, 1, 0.00005L), 100005);
    EXPECT_EQ(fv.FutureValueByPeriods(true, 100000, 0.5L, 0.01L), 100500);
    EXPECT_EQ(fv.FutureValueByPeriods(false, 100000, 0.5L, 0.01L), 100498.76L);
}

TEST(FutureValueTest, Continuous) {
    TequFV fv;
    // 1000 x e^0.05 = 1051.2710963...
    EXPECT_EQ(fv.FutureValueContinuous(1000, 0.05L, 1), 1051.27L);
    EXPECT_EQ(fv.FutureValueContinuous(1000, 0, 1), 1000);
    EXPECT_EQ(fv.FutureValueContinuous(1000, 0.05L, 0), 1000);
    EXPECT_EQ(fv.FutureValueContinuous(100000, 0.00005L, 1), 100005);
}

TEST(FutureValueTest, EffectiveYield) {
    TequFV fv;
    fv.SetYieldPeriods(365);
    fv.SetYieldDays(365);
    EXPECT_EQ(fv.FutureValueByDays(365, true, 1000, 0.05L / 365), 1050);
    EXPECT_NEAR(static_cast<double>(fv.EffectiveYield()), 5.0, 1e-12);
    // Half a year at 1 % a month compounded: (1.0615201506 ^ 2 - 1) x 100.
    fv.SetYieldDays(182);
    fv.FutureValueByDays(6, false, 1000, 0.01L);
    EXPECT_NEAR(static_cast<double>(fv.EffectiveYield()),
                (std::pow(1061.52 / 1000, 365.0 / 182) - 1) * 100, 1e-10);
}

TEST(FutureValueTest, EffectiveYieldRefusesWhatHasNoYield) {
    TequFV fv;
    fv.SetYieldDays(365);
    fv.FutureValueByDays(10, false, 0, 0.01L);
    EXPECT_THROW(fv.EffectiveYield(), EFinanceException);  // no starting amount
    fv.FutureValueByDays(10, false, 1000, 0.01L);
    fv.SetYieldDays(0);
    EXPECT_THROW(fv.EffectiveYield(), EFinanceException);  // no term
    fv.SetYieldDays(100);
    fv.FutureValue(3, false, 1000, -2000, 0.01L);  // the amount turns negative
    try {
        fv.EffectiveYield();
        FAIL() << "expected 415";
    } catch (const EFinanceException& e) {
        EXPECT_EQ(std::string(e.what()), FinanceErrorMessage(415));
    }
}

// No input may leave NaN or infinity behind: what cannot be grown is the rounding error.
TEST(FutureValueTest, OverflowAndImpossibleGrowthRaiseTheRoundingError) {
    TequFV fv;
    const long double huge = std::numeric_limits<long double>::max();
    EXPECT_THROW(fv.FutureValue(1e9L, false, 1000, 0, 1000), EFinanceException);
    EXPECT_THROW(fv.FutureValue(-3, false, 1000, 0, -1), EFinanceException);
    EXPECT_THROW(fv.FutureValue(0.5L, false, 1000, 0, -2), EFinanceException);
    EXPECT_THROW(fv.FutureValueByPeriods(false, 1000, 0.5L, -3), EFinanceException);
    EXPECT_THROW(fv.FutureValueContinuous(huge, 1e6L, 1e6L), EFinanceException);
    EXPECT_THROW(fv.FutureValueByDays(1, true, huge, huge), EFinanceException);
    try {
        fv.FutureValue(1e9L, false, 1000, 0, 1000);
    } catch (const EFinanceException& e) {
        EXPECT_EQ(std::string(e.what()), "Rounding Error.");
    }
    EXPECT_EQ(fv.FV(), 0);
    EXPECT_EQ(fv.GrowthAmount(), 0);
    // A rate of -100 % over whole periods is a total loss, not an error.
    EXPECT_EQ(fv.FutureValue(3, false, 1000, 0, -1), 0);
}

// Every combination of zero and extreme inputs: a finite figure or the program's own error,
// and never NaN or infinity left in the object.
TEST(FutureValueTest, ExtremeInputsGiveAFiniteFigureOrAnError) {
    const long double values[] = {0.0L,   1e-300L, -1e-300L, 0.00001L, -1.0L,  1.0L,
                                  360.0L, 1e9L,    -1e9L,    1e300L,   -1e300L};
    TequFV fv;
    auto check = [&fv](auto call) {
        try {
            EXPECT_TRUE(std::isfinite(call()));
        } catch (const EFinanceException&) {
        }
        EXPECT_TRUE(std::isfinite(fv.FV()));
        EXPECT_TRUE(std::isfinite(fv.GrowthAmount()));
        try {
            EXPECT_TRUE(std::isfinite(fv.EffectiveYield()));
        } catch (const EFinanceException&) {
        }
    };
    for (const long double n : values) {
        for (const long double amount : values) {
            for (const long double rate : values) {
                fv.SetYieldDays(static_cast<int>(std::fmax(-1e6L, std::fmin(1e6L, n))));
                check([&] { return fv.FutureValue(n, false, amount, amount, rate); });
                check([&] { return fv.FutureValue(n, true, amount, -amount, rate); });
                check([&] { return fv.FutureValueContinuous(amount, rate, n); });
                check([&] { return fv.FutureValueByPeriods(false, amount, n, rate); });
                check([&] { return fv.FutureValueByPeriods(true, amount, n, rate); });
                const int days = static_cast<int>(std::fmax(-1e6L, std::fmin(1e6L, n)));
                check([&] { return fv.FutureValueByDays(days, false, amount, rate); });
                check([&] { return fv.FutureValueByDays(days, true, amount, rate); });
            }
        }
    }
}

}  // namespace
}  // namespace qv

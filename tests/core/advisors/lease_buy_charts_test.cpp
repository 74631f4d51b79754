/*
 * Checks the three break-even charts built from a lease-versus-buy analysis. They must be refused
 * before any analysis. Each chart steps one input from half to one and a half times its entered
 * value and scales the purchase or lease present value with it. A zero lease payment must leave
 * that chart empty. Each test runs the engine's Analyze first, then reads its Results next to the
 * charts.
 */
#include "core/advisors/lease_buy_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/advisors/advisor_errors.h"
#include "core/finance/day_number.h"

namespace qv {
namespace {

// A fixed day keeps the analysis the same whenever the tests run.
const TDayNumber kToday = DayNumberOf(CalendarDate{2024, 3, 1});

// Only a few fields are set. Price 20,000, rate 8 and lease payment 450 are the three inputs the
// charts step.
TLeaseBuyInputs Truck() {
    TLeaseBuyInputs in;
    in.Price = 20000;
    in.Downpayment = 2000;
    in.PurchaseRate = 8;
    in.PurchaseNumPmts = 36;
    in.BusinessUse = 100;
    in.TaxRate = 30;
    in.Life = 5;
    in.LeasePmt = 450;
    in.LeaseNumPmts = 48;
    in.OptionPrice = 9000;
    return in;
}

TEST(LeaseBuyCharts, AreRefusedBeforeAnAnalysis) {
    // An engine that was never analysed has no results, so both the check and the charts must
    // refuse it.
    const TequLeaseBuy engine(std::nullopt);
    EXPECT_FALSE(LeaseBuyCalculated(engine));
    try {
        LeaseBuyCharts(engine);
        FAIL() << "nothing raised";
    } catch (const EAdvisorException& e) {
        EXPECT_EQ(std::string(e.what()), "Lease v Buy not calculated.");
    }
}

// x runs from half the input by steps of 10 % up to one and a half times it: 0.5 x 1.1^k for
// k = 0 to 11 (1.1^11 = 2.853..., 1.1^12 = 3.138... > 3).
TEST(LeaseBuyCharts, EachInputRunsFromHalfToOneAndAHalfTimesItself) {
    TequLeaseBuy engine(std::nullopt);
    engine.Analyze(Truck(), kToday);
    const auto charts = LeaseBuyCharts(engine);
    const double purchasePV = std::fabs(engine.Results().PurchasePV);
    const double leasePV = std::fabs(engine.Results().LeasePV);
    const double interest = engine.Results().TotalInterest;
    const double inputs[3] = {20000, 8, 450};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(std::string(charts[c].name));
        const TBreakEvenChart& chart = charts[c];
        ASSERT_EQ(chart.x.size(), 12u);
        // The axis ends are padded: xMin sits 10 % below the first point and xMax 2.5 % above 1.5
        // times the input. For the price of 20,000 that is 9,000 and 30,750.
        EXPECT_NEAR(chart.xMin, 0.9 * 0.5 * inputs[c], 1e-9);
        EXPECT_NEAR(chart.xMax, 1.025 * 1.5 * inputs[c], 1e-9);
        for (std::size_t k = 0; k < chart.x.size(); ++k) {
            const double x = 0.5 * inputs[c] * std::pow(1.1, static_cast<double>(k));
            EXPECT_NEAR(chart.x[k], x, 1e-6 * x);
            const double share = x / inputs[c];
            // The price chart scales the whole purchase present value, the rate chart scales only
            // its interest part, and the lease-payment chart keeps it fixed while scaling the
            // lease value. At k = 0 the rate chart expects purchasePV less half the interest.
            const double purchase = c == 0   ? purchasePV * share
                                    : c == 1 ? purchasePV - interest + interest * share
                                             : purchasePV;
            const double lease = c == 2 ? leasePV * share : leasePV;
            EXPECT_NEAR(chart.purchase[k], purchase, 1e-6 * purchasePV);
            EXPECT_NEAR(chart.lease[k], lease, 1e-6 * leasePV);
        }
    }
    EXPECT_EQ(charts[0].title, "Break Even Point as Asset Price Varies");
    EXPECT_EQ(charts[2].bottomCaption, "Periodic Lease Payment Amounts");
}

TEST(LeaseBuyCharts, AZeroLeasePaymentGivesAnEmptyChartInsteadOfEndlessPoints) {
    TLeaseBuyInputs in = Truck();
    in.LeasePmt = 0;
    in.LeaseMiscExpense = 100;
    in.OptionPrice = 100000;
    TequLeaseBuy engine(std::nullopt);
    engine.Analyze(in, kToday);
    ASSERT_TRUE(LeaseBuyCalculated(engine));
    const auto charts = LeaseBuyCharts(engine);
    // Stepping from 0.5 × 0 by factors of 1.1 never reaches the end, so the lease-payment chart
    // has to come back with no points while the price chart still has them.
    EXPECT_TRUE(charts[2].x.empty());
    EXPECT_TRUE(charts[2].lease.empty());
    EXPECT_FALSE(charts[0].x.empty());
}

}  // namespace
}  // namespace qv

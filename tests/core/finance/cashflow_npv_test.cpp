/*
 * Checks TequNPV. The static PeriodicNPV and DatedNPV discount a list of flows at a rate per
 * period or per year. Setup followed by Calculate does the same and also keeps the outflow, inflow
 * and net sums and the span in years. A refused Calculate throws EFinanceException and leaves
 * NPV() at 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/finance/finance_errors.h"
#include "core/finance/net_present_value.h"

namespace qv {
namespace {

TDayNumber D(int day, int month, int year) {
    return DMYToDate(day, month, year);
}

TCashFlowList Periodic(std::initializer_list<double> amounts) {
    TCashFlowList flows;
    for (const double amount : amounts) {
        flows.push_back({kNoDate, amount});
    }
    return flows;
}

// -10,000 then 3,000, 4,200 and 6,800 at 10 %: the common spreadsheet NPV discounts every
// value by at least one period (offset 1), 1,188.44.
TEST(CashflowNpvTest, PeriodicWithAndWithoutOffset) {
    const TCashFlowList flows = Periodic({-10000, 3000, 4200, 6800});
    // With offset 1 every flow is discounted one more period, so the result is the offset-0 value
    // over 1.1: 1,307.29 / 1.1 = 1,188.44.
    EXPECT_NEAR(static_cast<double>(TequNPV::PeriodicNPV(flows, 1, 0.1L)), 1188.4434123352230,
                1e-9);
    EXPECT_NEAR(static_cast<double>(TequNPV::PeriodicNPV(flows, 0, 0.1L)), 1307.2877535687453,
                1e-9);
    // With offset 0 the first flow is taken as it is.
    EXPECT_EQ(TequNPV::PeriodicNPV(Periodic({-500}), 0, 0.1L), -500);
    // An empty list is worth 0.
    EXPECT_EQ(TequNPV::PeriodicNPV(Periodic({}), 0, 0.1L), 0);
}

TEST(CashflowNpvTest, CalculateKeepsTheSums) {
    TequNPV npv;
    // The second argument is periods per year: four flows span three periods, 0.75 years, and the
    // rate 0.1 applies per period, giving the same 1,307.29. The half cent on the last flow
    // survives in ten-thousandths: 14,000.005 in is 140,000,050.
    npv.Setup(0, 4, false, 0, Periodic({-10000, 3000, 4200, 6800.005}), 0.1);
    EXPECT_NEAR(static_cast<double>(npv.Calculate()), 1307.29, 0.01);
    EXPECT_EQ(npv.Outflows(), Money::FromTenThousandths(-100000000));
    EXPECT_EQ(npv.Inflows(), Money::FromTenThousandths(140000050));
    EXPECT_EQ(npv.NetFlow(), Money::FromTenThousandths(40000050));
    EXPECT_DOUBLE_EQ(npv.Years(), 0.75);
}

// The spreadsheet's dated example: 2,086.65 at 9 %.
TEST(CashflowNpvTest, DatedFlowsDiscountedByDaysOver365) {
    const TCashFlowList flows = {{D(1, 1, 2008), -10000},
                                 {D(1, 3, 2008), 2750},
                                 {D(30, 10, 2008), 4250},
                                 {D(15, 2, 2009), 3250},
                                 {D(1, 4, 2009), 2750}};
    EXPECT_NEAR(static_cast<double>(TequNPV::DatedNPV(flows, 0.09L)), 2086.647602031535, 1e-8);
    TequNPV npv;
    npv.Setup(0, 0, true, 0, flows, 0.09);
    EXPECT_NEAR(static_cast<double>(npv.Calculate()), 2086.647602031535, 1e-8);
    // The span is 456 days from 1 January 2008 to 1 April 2009, over 365.
    EXPECT_NEAR(npv.Years(), (D(1, 4, 2009) - D(1, 1, 2008)) / 365.0, 1e-15);
}

TEST(CashflowNpvTest, FlowBeforeTheFirstIsRefusedAndTheValueCleared) {
    TequNPV npv;
    npv.Setup(0, 12, true, 0, {{D(1, 1, 2008), -1000}, {D(1, 3, 2008), 500}}, 0.05);
    // 1 January to 1 March 2008 is 60 days, because 2008 is a leap year.
    EXPECT_NEAR(static_cast<double>(npv.Calculate()), -1000 + 500 / std::pow(1.05, 60 / 365.0),
                1e-9);
    npv.Setup(0, 12, true, 0, {{D(1, 1, 2008), -1000}, {D(31, 12, 2007), 500}}, 0.05);
    try {
        npv.Calculate();
        FAIL() << "expected 411";
    } catch (const EFinanceException& e) {
        EXPECT_EQ(std::string(e.what()), "Ending date is earlier than starting date.");
    }
    // A refused Calculate clears the value left by the successful one before it.
    EXPECT_EQ(npv.NPV(), 0);
}

TEST(CashflowNpvTest, RateOfMinus100PercentOrBelowIsRefused) {
    TequNPV npv;
    for (const double rate : {-1.0, -1.5}) {
        npv.Setup(0, 12, false, 0, Periodic({-1000, 600, 600}), rate);
        EXPECT_THROW(npv.Calculate(), EFinanceException);
        EXPECT_EQ(npv.NPV(), 0);
    }
    npv.Setup(0, 12, false, 0, Periodic({-1000, 600, 600}), -0.5);
    // At −50 % each period halves the discount factor: 600 / 0.5 + 600 / 0.25 = 3,600, less 1,000
    // gives 2,600.
    EXPECT_EQ(npv.Calculate(), -1000 + 600 / 0.5L + 600 / 0.25L);
}

TEST(CashflowNpvTest, OverflowIsTheRoundingErrorNotInfinity) {
    TequNPV npv;
    TCashFlowList flows = Periodic({-1000});
    flows.resize(20000, {kNoDate, 1e6});
    // At −99.99 % each later flow is divided by 0.0001 once per period, which grows past any
    // finite value long before 20,000 periods. Calculate must report the error rather than return
    // infinity.
    npv.Setup(0, 12, false, 0, flows, -0.9999);
    try {
        npv.Calculate();
        FAIL() << "expected 401";
    } catch (const EFinanceException& e) {
        EXPECT_EQ(std::string(e.what()), "Rounding Error.");
    }
    // An amount beyond what money can hold is refused the same way.
    npv.Setup(0, 12, false, 0, Periodic({-1e300, 1}), 0.1);
    EXPECT_THROW(npv.Calculate(), EFinanceException);
}

// Zero and extreme amounts, rates and offsets: a finite value or the program's own error.
TEST(CashflowNpvTest, ExtremeInputsGiveAFiniteValueOrAnError) {
    const double amounts[] = {0, 0.01, -1e12, 1e12, 9e14, -9e14};
    const double rates[] = {0, 1e-300, -0.999999, -1, -2, 1e6, 1e300};
    const double offsets[] = {0, 1, -1, 0.5, 1e6, -1e6};
    for (const double first : amounts) {
        for (const double later : amounts) {
            for (const double rate : rates) {
                for (const double offset : offsets) {
                    for (const bool dated : {false, true}) {
                        // Each run has 401 flows, 30 days apart from 1 January 2000.
                        TCashFlowList flows = {{D(1, 1, 2000), first}};
                        for (int k = 1; k <= 400; ++k) {
                            flows.push_back({D(1, 1, 2000) + 30 * k, later});
                        }
                        TequNPV npv;
                        npv.Setup(0, 12, dated, offset, flows, rate);
                        try {
                            EXPECT_TRUE(std::isfinite(npv.Calculate()));
                        } catch (const EFinanceException&) {
                            // After an error NPV() is 0. In every case NPV() and Years() stay
                            // finite.
                            EXPECT_EQ(npv.NPV(), 0);
                        }
                        EXPECT_TRUE(std::isfinite(npv.NPV()));
                        EXPECT_TRUE(std::isfinite(npv.Years()));
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace qv

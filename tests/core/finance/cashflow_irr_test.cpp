/*
 * Checks TequIRR. Setup takes periods per year, the flows, whether they are dated, an offset and a
 * guess. Calculate then returns the yearly rate in percent or throws EFinanceException, and after
 * a throw IRR() reads 0. Calculate also keeps the outflow, inflow and net sums and the span in
 * years, which are read back through their getters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/finance/finance_errors.h"
#include "core/finance/rate_of_return.h"

namespace qv {
namespace {

// The day number of a day, month and year.
TDayNumber D(int day, int month, int year) {
    return DMYToDate(day, month, year);
}

// Undated flows for the periodic form, one per period in list order.
TCashFlowList Periodic(std::initializer_list<double> amounts) {
    TCashFlowList flows;
    for (const double amount : amounts) {
        flows.push_back({kNoDate, amount});
    }
    return flows;
}

double Irr(const TCashFlowList& flows, int periodsPerYear, double guess = 0, bool dated = false,
           double offset = 0) {
    TequIRR irr;
    irr.Setup(periodsPerYear, flows, dated, offset, guess);
    return irr.Calculate();
}

// A periodic rate is annualized by multiplying, not by compounding: 10 % a period at 12 periods a
// year gives 120.
TEST(CashflowIrrTest, OnePeriodOfTenPercentIsTenTimesPeriodsPerYear) {
    for (const int periodsPerYear : {1, 2, 4, 12, 26, 52, 365}) {
        EXPECT_NEAR(Irr(Periodic({-1000, 1100}), periodsPerYear), 10.0 * periodsPerYear, 1e-7)
            << periodsPerYear;
    }
    EXPECT_NEAR(Irr(Periodic({-1000, 900}), 1), -10.0, 1e-7);
}

// The spreadsheet's IRR example: 8.66 %.
TEST(CashflowIrrTest, AgreesWithTheCommonSpreadsheetExamples) {
    EXPECT_NEAR(Irr(Periodic({-70000, 12000, 15000, 18000, 21000, 26000}), 1), 8.66309480365316,
                1e-7);
    // And its dated example: 37.34 %.
    const TCashFlowList dated = {{D(1, 1, 2008), -10000},
                                 {D(1, 3, 2008), 2750},
                                 {D(30, 10, 2008), 4250},
                                 {D(15, 2, 2009), 3250},
                                 {D(1, 4, 2009), 2750}};
    // Dated flows need no periods per year, and the same root is found from a guess of 10 % and
    // from 0.
    EXPECT_NEAR(Irr(dated, 0, 10, true), 37.336253351883136, 1e-7);
    EXPECT_NEAR(Irr(dated, 0, 0, true), 37.336253351883136, 1e-7);
}

// 100,000 repaid by 360 monthly payments of 1,028.61 (the 12 % payment rounded down).
TEST(CashflowIrrTest, LoanFlowsGiveTheLoanRate) {
    TCashFlowList flows = Periodic({-100000});
    flows.resize(361, {kNoDate, 1028.61});
    // Because the payment is rounded down, the rate comes out just under 12 %. The sums are in
    // ten-thousandths: 100,000 out is −1,000,000,000, and 360 × 1,028.61 = 370,299.60 in is
    // 3,702,996,000. 360 periods at 12 a year make 30 years.
    EXPECT_NEAR(Irr(flows, 12, 12), 11.999966263061435, 1e-7);
    TequIRR irr;
    irr.Setup(12, flows, false, 0, 0);
    irr.Calculate();
    EXPECT_EQ(irr.Outflows(), Money::FromTenThousandths(-1000000000));
    EXPECT_EQ(irr.Inflows(), Money::FromTenThousandths(3702996000));
    EXPECT_EQ(irr.NetFlow(), Money::FromTenThousandths(2702996000));
    EXPECT_DOUBLE_EQ(irr.Years(), 30.0);
}

TEST(CashflowIrrTest, DatedYearOfTenPercent) {
    // Dated time is counted as days over 365, so a calendar year of 365 days gives exactly 10 %.
    EXPECT_NEAR(Irr({{D(1, 1, 2023), -1000}, {D(1, 1, 2024), 1100}}, 0, 0, true), 10.0, 1e-9);
    // A leap year is 366/365 of a year.
    EXPECT_NEAR(Irr({{D(1, 1, 2024), -1000}, {D(1, 1, 2025), 1100}}, 0, 0, true),
                (std::pow(1.1, 365.0 / 366) - 1) * 100, 1e-9);
}

TEST(CashflowIrrTest, OffsetDiscountsEveryFlow) {
    // With a whole period before the first flow every flow is discounted alike: same root.
    EXPECT_NEAR(Irr(Periodic({-1000, 1100}), 12, 0, false, 1), 120.0, 1e-9);
    EXPECT_NEAR(Irr(Periodic({-1000, 1100}), 12, 0, false, 2.5), 120.0, 1e-9);
}

// The guess of 5 gives the solver a start that still cannot succeed. The message is checked, and
// IRR() must be back at 0.
void ExpectNoIrr(const TCashFlowList& flows, bool dated) {
    TequIRR irr;
    irr.Setup(12, flows, dated, 0, 5);
    try {
        irr.Calculate();
        FAIL() << "expected 410";
    } catch (const EFinanceException& e) {
        EXPECT_EQ(std::string(e.what()), "Sorry, can't derive IRR.");
    }
    EXPECT_EQ(irr.IRR(), 0);
}

TEST(CashflowIrrTest, FlowsThatNeverChangeSignHaveNoRate) {
    ExpectNoIrr(Periodic({1000, 1100, 50}), false);
    ExpectNoIrr(Periodic({-1000, -1100}), false);
    // All-zero flows and an empty list are refused like flows that keep one sign.
    ExpectNoIrr(Periodic({0, 0, 0}), false);
    ExpectNoIrr(Periodic({}), false);
    ExpectNoIrr({{D(1, 1, 2023), 1000}, {D(1, 6, 2023), 10}}, true);
}

TEST(CashflowIrrTest, DatedFlowBeforeTheFirstIsRefused) {
    TequIRR irr;
    irr.Setup(12, {{D(1, 1, 2023), -1000}, {D(1, 6, 2022), 1100}}, true, 0, 0);
    try {
        irr.Calculate();
        FAIL() << "expected 411";
    } catch (const EFinanceException& e) {
        EXPECT_EQ(std::string(e.what()), "Ending date is earlier than starting date.");
    }
}

TEST(CashflowIrrTest, PeriodicFlowsNeedPeriodsPerYear) {
    TequIRR irr;
    irr.Setup(0, Periodic({-1000, 1100}), false, 0, 0);
    // Undated flows with 0 periods per year cannot be annualized, so they are refused.
    EXPECT_THROW(irr.Calculate(), EFinanceException);
}

// Flows from zero to the largest amounts money holds, over up to 500 periods, with any
// guess: the rate is finite or the program's own error.
TEST(CashflowIrrTest, ExtremeFlowsGiveAFiniteRateOrAnError) {
    const double amounts[] = {0, 0.01, -0.01, 1e12, -1e12};
    const double guesses[] = {0, -99.99, -150, 1e6};
    for (const double first : amounts) {
        for (const double later : amounts) {
            for (const double guess : guesses) {
                for (const int count : {2, 500}) {
                    TCashFlowList flows = Periodic({first});
                    flows.resize(count, {kNoDate, later});
                    for (const bool dated : {false, true}) {
                        if (dated) {
                            for (int k = 0; k < count; ++k) {
                                // Dated runs put the flows one day apart from 1 January 1950.
                                flows[k].date = D(1, 1, 1950) + k;
                            }
                        }
                        try {
                            // Any result must be finite, and an EFinanceException is an accepted
                            // outcome.
                            EXPECT_TRUE(std::isfinite(Irr(flows, 365, guess, dated)));
                        } catch (const EFinanceException&) {
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace qv

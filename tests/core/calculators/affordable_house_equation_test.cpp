/*
 * Tests TequAffordableHouse, which turns a buyer's income, housing share, yearly costs, rate, term
 * and cash into an amount financed, a house price and a result sentence. Each case goes through
 * Solved, which calls Setup and then Calculate before any getter is read. The cases cover an
 * ordinary thirty-year loan, edges where the yearly costs meet or pass the income share, a zero
 * rate, negative cash and a very short term. The last test checks that Setup itself refuses a zero
 * income.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/calculators/affordable_house_equation.h"
#include "core/finance/finance_errors.h"

namespace qv {
namespace {

// One buyer's inputs, in the order the cases list them; taxesInsurance and maintenance are yearly
// amounts, so 2,400 and 600 make the 3,000 of yearly costs in the first test.
struct Buyer {
    long double income;
    double percent;
    long double taxesInsurance;
    long double maintenance;
    double rate;
    int months;
    long double cash;
};

// Setup takes its arguments in a different order from Buyer (months first, income last), so a new
// field must be passed by name. Calculate must run before any result is read.
TequAffordableHouse Solved(const Buyer& b) {
    TequAffordableHouse house;
    house.Setup(b.months, b.percent, Money::FromReal(b.maintenance),
                Money::FromReal(b.taxesInsurance), b.rate, Money::FromReal(b.cash),
                Money::FromReal(b.income));
    house.Calculate();
    return house;
}

TEST(AffordableHouseTest, ShareOfIncomeCarriesAThirtyYearMortgage) {
    const auto house = Solved({60000, 28, 2400, 600, 7.5, 360, 20000});
    // 28% of 60,000 less 3,000 of yearly costs leaves 1,150 a month.
    const double factor = (1 - std::pow(1.00625, -360)) / 0.00625;
    EXPECT_NEAR(house.GetAmountFinanced().ToDouble(), 1150 * factor, 0.0001);
    EXPECT_NEAR(house.GetAmountFinanced().ToDouble(), 164470, 1);
    // The price is the amount financed plus the cash brought.
    EXPECT_EQ(house.GetHousePrice().ToReal(), house.GetAmountFinanced().ToReal() + 20000);
    // 20,000 / (164,470 + 20,000) is 10.84 %. The figure is right-aligned, so "10.8" gets one pad
    // space fewer than "0.0" does below.
    EXPECT_EQ(house.GetResult(), "Available cash is  10.8% of house price.");
}

TEST(AffordableHouseTest, EdgesGiveFiniteFigures) {
    struct Case {
        const char* name;
        Buyer buyer;
        long double financed;
        long double price;
        std::string result;
    };
    // Costs at 5 % of 60,000 equal 3,000, leaving nothing to finance; 3,600 of costs leaves a
    // negative share, which still gives zeros. At no interest 1,150 x 360 = 414,000, plus 20,000
    // cash is a 434,000 price and 4.6 %. Cash of -414,000 brings the price to 0, and the
    // percentage shows as 0.0 rather than a division by zero. Twelve months at 1,150 make 13,800.
    const Case cases[] = {
        {"costs equal to the share",
         {60000, 5, 2400, 600, 7.5, 360, 20000},
         0,
         0,
         "Available cash is   0.0% of house price."},
        {"costs above the share",
         {60000, 5, 3000, 600, 7.5, 360, 20000},
         0,
         0,
         "Available cash is   0.0% of house price."},
        {"no interest: the payments themselves",
         {60000, 28, 2400, 600, 0, 360, 20000},
         414000,
         434000,
         "Available cash is   4.6% of house price."},
        {"price of nothing",
         {60000, 28, 2400, 600, 0, 360, -414000},
         414000,
         0,
         "Available cash is   0.0% of house price."},
        {"no cash",
         {60000, 28, 2400, 600, 0, 12, 0},
         13800,
         13800,
         "Available cash is   0.0% of house price."},
    };
    for (const auto& c : cases) {
        const auto house = Solved(c.buyer);
        EXPECT_EQ(house.GetAmountFinanced(), Money::FromReal(c.financed)) << c.name;
        EXPECT_EQ(house.GetHousePrice(), Money::FromReal(c.price)) << c.name;
        EXPECT_EQ(house.GetResult(), c.result) << c.name;
    }
}

TEST(AffordableHouseTest, RefusesAZeroIncome) {
    TequAffordableHouse house;
    try {
        // Setup throws before any Calculate. FAIL is reached only if it returns.
        house.Setup(360, 28, Money(), Money(), 7.5, Money(), Money());
        FAIL() << "a zero income was taken";
    } catch (const ELoanException& e) {
        EXPECT_STREQ(e.what(), "Annual income can't be zero.");
    }
}

}  // namespace
}  // namespace qv

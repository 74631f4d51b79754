/*
 * Checks the three plain depreciation calculators against hand-worked yearly schedules and against
 * the error codes their input checks raise. ExpectRows walks the expected whole-year amounts,
 * subtracting each from the cost to get the expected book value, and compares only the shown
 * depreciation after scaling it by the business-use share. DigitsByCalendarYear rebuilds the
 * sum-of-the-years'-digits schedule independently of the calculator. The refusal test turns each
 * thrown message back into its code by searching codes 301 to 315.
 */
#include "core/advisors/plain_depreciation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/advisors/depreciation_errors.h"

namespace qv {
namespace {

// The day and year are fixed, so the month alone decides the first year's share: July gives (13 -
// 7) / 12, half a year.
TDayNumber PlacedIn(int month) {
    return DMYToDate(15, month, 2020);
}

// shownShare scales the depreciation but not the book value: at 0.4, a first amount of 100 shows
// as 40 while the book value still drops to 1000.
void ExpectRows(const TDepreciationRows& rows, const std::vector<double>& amounts, double cost,
                double shownShare = 1) {
    ASSERT_EQ(rows.size(), amounts.size());
    double book = cost;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        book -= amounts[k];
        EXPECT_NEAR(rows[k].Depreciation, amounts[k] * shownShare, 1e-9) << k;
        EXPECT_NEAR(rows[k].BookValue, book, 1e-9) << k;
        // Labels count up from 2020, the year PlacedIn always uses.
        EXPECT_EQ(rows[k].YearLabel, std::to_string(2020 + static_cast<int>(k)));
    }
}

TEST(StraightLineDepreciation, SpreadsCostLessSalvageEvenlyOverCalendarYears) {
    TequStraightLineDep dep;
    // (1100 - 100) / 5 = 200 for each of the five years.
    dep.SetInputs(100, PlacedIn(1), 1100, 100, 5);
    dep.Calculate();
    ExpectRows(dep.Rows(), {200, 200, 200, 200, 200}, 1100);

    // Placed in service in July: half a year first, the other half in a closing sixth row.
    dep.SetInputs(100, PlacedIn(7), 1100, 100, 5);
    dep.Calculate();
    ExpectRows(dep.Rows(), {100, 200, 200, 200, 200, 100}, 1100);

    // Business use shows its share of each year; the book value follows the whole amounts.
    dep.SetInputs(40, PlacedIn(7), 1100, 100, 5);
    dep.Calculate();
    ExpectRows(dep.Rows(), {100, 200, 200, 200, 200, 100}, 1100, 0.4);
}

// The sum of the years' digits by tax year: each calendar year takes the months of two asset
// years that fall in it.
std::vector<double> DigitsByCalendarYear(double depreciable, int life, int month) {
    // For life 3 placed in April: sum 6 and first 9/12. With 5000, the years are 1875, 1250 + 625,
    // 625 + 416.67 and 208.33, which add up to 5000. In January, first is 1, no extra year is
    // added, and the previous-year term drops out.
    const double sum = life * (life + 1) / 2.0;
    const double first = (13 - month) / 12.0;
    std::vector<double> amounts;
    for (int year = 1; year <= life + (month != 1 ? 1 : 0); ++year) {
        const double current = year <= life ? (life - year + 1) / sum * depreciable : 0;
        const double previous = year > 1 ? (life - year + 2) / sum * depreciable : 0;
        amounts.push_back(first * current + (1 - first) * previous);
    }
    return amounts;
}

TEST(SumOfYearsDepreciation, FollowsTheDigitsAcrossCalendarYears) {
    for (const int life : {3, 4, 7}) {
        for (const int month : {1, 4, 10}) {
            TequSumOfYearsDep dep;
            // 5300 less 300 of salvage leaves the 5000 passed as depreciable.
            dep.SetInputs(100, PlacedIn(month), 5300, 300, life);
            dep.Calculate();
            ExpectRows(dep.Rows(), DigitsByCalendarYear(5000, life, month), 5300);
        }
    }
}

TEST(DecliningBalanceDepreciation, SwitchesToStraightLineAndStopsAtSalvage) {
    TequDecliningBalDep dep;
    dep.SetInputs(200, PlacedIn(1), 1000, 100, 5);
    dep.Calculate();
    // 40 % of 900 first; then the larger of 40 % of what is above salvage and that amount
    // spread over the years left.
    ExpectRows(dep.Rows(), {360, 216, 129.6, 97.2, 97.2}, 1000);
    // Year four has 194.4 above salvage: 40 % of it is 77.76, but spread over the two years left
    // it is 97.2, so the straight line wins and the last book value lands on 100.
    EXPECT_NEAR(dep.Rows().back().BookValue, 100, 1e-9);

    // An acceleration that would overshoot in the first year stops at salvage.
    dep.SetInputs(600, PlacedIn(1), 1000, 100, 2);
    dep.Calculate();
    for (const TDepreciationRec& row : dep.Rows()) {
        EXPECT_GE(row.BookValue, 100 - 1e-9);
    }
}

TEST(PlainDepreciation, RefusesInputsItCannotSpread) {
    struct Case {
        const char* what;
        int code;
        std::function<void()> set;
    };
    // Each lambda builds a fresh calculator and calls only SetInputs, so every refusal here comes
    // from the input check, with no Calculate.
    const auto straight = [](double percent, double cost, double salvage, double life) {
        TequStraightLineDep dep;
        dep.SetInputs(percent, PlacedIn(1), cost, salvage, life);
    };
    const auto declining = [](double percent) {
        TequDecliningBalDep dep;
        dep.SetInputs(percent, PlacedIn(1), 1000, 0, 5);
    };
    // Code 0 means nothing is thrown. A zero cost is refused with the same code as a missing life,
    // and the business-use code also covers the sum of the years' digits at 200 %.
    const Case cases[] = {
        {"no life", 301, [&] { straight(100, 1000, 0, 0); }},
        {"a negative life", 301, [&] { straight(100, 1000, 0, -5); }},
        {"no cost", 301, [&] { straight(100, 0, -10, 5); }},
        {"salvage equal to cost", 302, [&] { straight(100, 1000, 1000, 5); }},
        {"a life of 5.3 years", 304, [&] { straight(100, 1000, 0, 5.3); }},
        {"a life of 500 years", 304, [&] { straight(100, 1000, 0, 500); }},
        {"a life of 5.5 years", 0, [&] { straight(100, 1000, 0, 5.5); }},
        {"a life of 5.05 years", 0, [&] { straight(100, 1000, 0, 5.05); }},
        {"business use of 0.05 %", 305, [&] { straight(0.05, 1000, 0, 5); }},
        {"business use of 101 %", 305, [&] { straight(101, 1000, 0, 5); }},
        {"acceleration of 99 %", 306, [&] { declining(99); }},
        {"acceleration of 150 %", 0, [&] { declining(150); }},
        {"sum of the years' digits at 200 %", 305,
         [] {
             TequSumOfYearsDep dep;
             dep.SetInputs(200, PlacedIn(1), 1000, 0, 5);
         }},
    };
    for (const Case& c : cases) {
        int code = 0;
        try {
            c.set();
        } catch (const EDepreciation& e) {
            // -1 marks a message that matches none of the codes; if several match, the highest
            // code wins.
            code = -1;
            for (int k = 301; k <= 315; ++k) {
                if (DepreciationErrorMessage(k) == e.what()) {
                    code = k;
                }
            }
        }
        EXPECT_EQ(code, c.code) << c.what;
    }
}

}  // namespace
}  // namespace qv

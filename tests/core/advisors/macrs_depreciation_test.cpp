/*
 * Checks the MACRS depreciation engine. Each test fills TMACRSInputs and passes them through
 * SetInputs, which validates them, then Calculate, which builds yearly rows of depreciation, book
 * value and a calendar-year label. Declining-balance schedules are compared with exact fractional
 * rates from the reference helper, and random and real-property inputs with the basis they must
 * recover. Automobiles are checked against limit tables the test builds itself. Thrown errors are
 * identified by matching their text with the numbered messages. Automobile tables are optional at
 * construction; without them only the automobile and inclusion paths fail.
 */
#include "core/advisors/macrs_depreciation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/advisors/depreciation_errors.h"
#include "support/macrs_reference.h"

namespace qv {
namespace {

using test::Fraction;
using test::MacrsPercentages;

// DMYToDate takes day, month, year; this helper takes year first, to read like a date.
TDayNumber Date(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

TMACRSInputs Asset(double cost, float period, int method, int convention, TDayNumber placed) {
    TMACRSInputs in;
    in.Cost = cost;
    in.RecoveryPeriod = period;
    in.Method = method;
    in.Convention = convention;
    in.PlacedInService = placed;
    return in;
}

// The optional tables are moved into the engine; the default passes none, which leaves automobile
// limits and inclusion lookups unavailable.
TequMACRSDep Calculated(const TMACRSInputs& in, std::optional<TAutoTables> tables = {}) {
    TequMACRSDep dep(std::move(tables));
    dep.SetInputs(in);
    dep.Calculate();
    return dep;
}

double Sum(const TDepreciationRows& rows) {
    double total = 0;
    for (const TDepreciationRec& row : rows) {
        total += row.Depreciation;
    }
    return total;
}

// Maps a thrown EDepreciation to its code by comparing its text with each message from 301 to 315.
// Returns 0 when nothing is thrown and -1 for text outside that range; other exception types pass
// through.
int DepreciationCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDepreciation& e) {
        for (int code = 301; code <= 315; ++code) {
            if (DepreciationErrorMessage(code) == e.what()) {
                return code;
            }
        }
        return -1;
    }
    return 0;
}

// The share of the first year under each convention, as the published tables take it.
Fraction FirstShare(int convention, int month) {
    if (convention == kHalfYear) {
        return Fraction(1, 2);
    }
    // Mid-quarter uses quarter q = (month - 1) / 3 and gives 7/8, 5/8, 3/8 or 1/8; month 8 is
    // quarter 2, so 7 - 4 = 3, or 3/8.
    return Fraction(7 - 2 * ((month - 1) / 3), 8);
}

// The rows a schedule must hold: the exact published rates times the basis.
void ExpectRates(const TDepreciationRows& rows, const std::vector<Fraction>& rates, double basis,
                 int firstYear) {
    ASSERT_EQ(rows.size(), rates.size());
    // A running remainder in long double is reduced by each exact amount, so the expected book
    // value after row k is the basis less the first k rates.
    long double left = basis;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const long double expected = rates[k].ToLongDouble() * basis;
        left -= expected;
        EXPECT_NEAR(rows[k].Depreciation, static_cast<double>(expected), 1e-9 * basis)
            << "recovery year " << k + 1;
        EXPECT_NEAR(rows[k].BookValue, static_cast<double>(left), 1e-9 * basis)
            << "recovery year " << k + 1;
        // Labels are consecutive calendar years counted from the year placed in service.
        EXPECT_EQ(rows[k].YearLabel, std::to_string(firstYear + static_cast<int>(k)));
    }
}

TEST(MacrsSchedule, FiveYearPropertyAtDoubleDecliningHalfYear) {
    // At 200 % over 5 years, 20 % comes first, then 40 % of 80 = 32 and 40 % of 48 = 19.2.
    // Straight line then takes 28.8 / 2.5 = 11.52 twice, and 5.76 is the half-year remainder.
    const TequMACRSDep dep = Calculated(Asset(100, 5, kDeclining200, kHalfYear, Date(2024, 3, 15)));
    const double expected[] = {20, 32, 19.2, 11.52, 11.52, 5.76};
    ASSERT_EQ(dep.Rows().size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(dep.Rows()[k].Depreciation, expected[k], 1e-12) << k;
    }
    EXPECT_NEAR(dep.Rows().back().BookValue, 0, 1e-12);
    EXPECT_EQ(dep.Rows().front().YearLabel, "2024");
    EXPECT_EQ(dep.Rows().back().YearLabel, "2029");
    // No allowance was requested, so the amount is zero and six rows cover the recovery period.
    EXPECT_EQ(dep.SpecialAllowanceAmount(), 0);
    EXPECT_FALSE(dep.ExtendedPastRecovery());
}

struct ClassCase {
    int period;
    int percent;
    int convention;
    int month;
};

class MacrsClasses : public ::testing::TestWithParam<ClassCase> {};

// Every class of the published tables (3- to 20-year, 200 % up to 10 years, 150 % for 15 and
// 20), half-year and each quarter, against the exact rates.
TEST_P(MacrsClasses, FollowTheExactPublishedRates) {
    const ClassCase& c = GetParam();
    // ExpectRates scales its tolerance with the basis, so a large basis still checks to a fine
    // absolute margin.
    const double basis = 1000000;
    const int method = c.percent == 150 ? kDeclining150 : kDeclining200;
    const TequMACRSDep dep = Calculated(
        Asset(basis, static_cast<float>(c.period), method, c.convention, Date(2023, c.month, 10)));
    ExpectRates(dep.Rows(),
                MacrsPercentages(c.period, c.percent, FirstShare(c.convention, c.month)).Rates,
                basis, 2023);
}

// Each period gets one half-year case, where any month gives 1/2, and one mid-quarter case per
// quarter (months 2, 5, 8 and 11); 6 x 5 = 30 cases.
std::vector<ClassCase> AllClasses() {
    std::vector<ClassCase> cases;
    for (const int period : {3, 5, 7, 10, 15, 20}) {
        const int percent = period >= 15 ? 150 : 200;
        cases.push_back({period, percent, kHalfYear, 6});
        for (const int month : {2, 5, 8, 11}) {
            cases.push_back({period, percent, kMidQuarter, month});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PublishedTables, MacrsClasses, ::testing::ValuesIn(AllClasses()));

TEST(MacrsSchedule, SevenYearPropertySwitchesToStraightLineInRecoveryYearFive) {
    const test::MacrsRates reference = MacrsPercentages(7, 200, Fraction(1, 2));
    // The reference finds straight line first overtaking declining balance in recovery year 5.
    ASSERT_EQ(reference.FirstStraightLineYear, 5);
    const TequMACRSDep dep = Calculated(Asset(700, 7, kDeclining200, kHalfYear, Date(2022, 1, 3)));
    ExpectRates(dep.Rows(), reference.Rates, 700, 2022);
    // From year 5 on, the straight-line amount over the 3.5 years left, year after year.
    const double straightLine = dep.Rows()[3].BookValue / 3.5;
    for (std::size_t k = 4; k < 7; ++k) {
        EXPECT_NEAR(dep.Rows()[k].Depreciation, straightLine, 1e-12) << k;
    }
    // Year 4 is still declining balance, larger than the straight-line amount that replaces it.
    EXPECT_GT(dep.Rows()[3].Depreciation, straightLine);
}

TEST(MacrsSchedule, FirstYearFractionFollowsTheConvention) {
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(TequMACRSDep::FirstYearFraction(kHalfYear, month), 0.5);
        const double quarter[] = {0.875, 0.625, 0.375, 0.125};
        EXPECT_EQ(TequMACRSDep::FirstYearFraction(kMidQuarter, month), quarter[(month - 1) / 3]);
        // Mid-month counts the months left plus half the month placed, over 12; month 3 gives 9.5
        // / 12.
        EXPECT_DOUBLE_EQ(TequMACRSDep::FirstYearFraction(kMidMonth, month), (12.5 - month) / 12.0);
    }
    EXPECT_DOUBLE_EQ(TequMACRSDep::FirstYearFraction(kMidMonth, 12), 0.5 / 12);
    EXPECT_DOUBLE_EQ(TequMACRSDep::FirstYearFraction(kMidMonth, 1), 11.5 / 12);
    // Out-of-range months: half-year ignores the month, while mid-quarter, mid-month and the
    // unknown convention 3 yield 0.01.
    EXPECT_EQ(TequMACRSDep::FirstYearFraction(kHalfYear, 0), 0.5);
    EXPECT_EQ(TequMACRSDep::FirstYearFraction(kMidQuarter, 13), 0.01);
    EXPECT_EQ(TequMACRSDep::FirstYearFraction(kMidMonth, 0), 0.01);
    EXPECT_EQ(TequMACRSDep::FirstYearFraction(3, 6), 0.01);
}

TEST(MacrsSchedule, SpecialAllowanceIsTakenOnceInTheFirstRow) {
    const TMACRSInputs in = [] {
        TMACRSInputs asset = Asset(1000, 5, kDeclining200, kHalfYear, Date(2024, 7, 1));
        asset.SpecialAllowance = true;
        return asset;
    }();
    const TequMACRSDep dep = Calculated(in);
    // The allowance is 30 % of the 1,000 basis.
    EXPECT_EQ(dep.SpecialAllowanceAmount(), 300.00);
    // 300 of allowance, then 20 % of the 700 left.
    EXPECT_NEAR(dep.Rows()[0].Depreciation, 300 + 140, 1e-9);
    EXPECT_NEAR(Sum(dep.Rows()), 1000, 1e-9);
    const std::vector<Fraction> rates = MacrsPercentages(5, 200, Fraction(1, 2)).Rates;
    // The later years are the published rates of the 700 left after the allowance.
    ASSERT_EQ(dep.Rows().size(), rates.size());
    // After the first row 700 - 140 = 560 remains; each later row takes its exact rate of the 700
    // and lowers the book value by that much.
    long double left = 700 - 140;
    for (std::size_t k = 1; k < rates.size(); ++k) {
        left -= rates[k].ToLongDouble() * 700;
        EXPECT_NEAR(dep.Rows()[k].Depreciation, rates[k].ToLongDouble() * 700, 1e-9) << k;
        EXPECT_NEAR(dep.Rows()[k].BookValue, left, 1e-9) << k;
    }
}

TEST(MacrsSchedule, SpecialAllowanceRoundsToCentsAndEveryScheduleRecoversItsBasis) {
    // Fixed seeds make the 200 trials repeatable; costs run from 10,000.00 to 2,000,000.00, drawn
    // as whole cents.
    std::mt19937 random(1604);
    std::uniform_int_distribution<long long> cents(1000000, 200000000);
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_int_distribution<int> use(51, 100);
    const float periods[] = {3, 5, 7, 10, 15, 20, 27.5f, 39};
    for (int trial = 0; trial < 200; ++trial) {
        const long long cost = cents(random);
        TMACRSInputs in =
            Asset(static_cast<double>(cost) / 100, periods[pick(random) + 2], pick(random) % 3,
                  pick(random) % 3, Date(2024, pick(random) * 2 + 1, 9));
        in.BusinessUsePercent = use(random);
        in.SpecialAllowance = trial % 2 == 0;
        const TequMACRSDep dep = Calculated(in);
        const long double basis = static_cast<long double>(in.Cost) * in.BusinessUsePercent / 100;
        if (in.SpecialAllowance) {
            // 30 % of the basis in thousandths of a cent, rounded half away from zero; an
            // exact half cent may fall either way once the basis is held in binary.
            const long long thousandths = cost * in.BusinessUsePercent * 3;
            const long long allowance = std::llround(dep.SpecialAllowanceAmount() * 100);
            if (thousandths % 1000 == 500) {
                EXPECT_LE(std::llabs(allowance * 1000 - thousandths), 500) << trial;
            } else {
                // Adding 500 before dividing by 1000 rounds to the nearest cent, halves up, for
                // these positive values.
                EXPECT_EQ(allowance, (thousandths + 500) / 1000) << trial;
            }
        }
        // Whatever the method, convention or allowance, the rows must add up to the business-use
        // basis.
        EXPECT_NEAR(Sum(dep.Rows()), static_cast<double>(basis), 1e-7 * static_cast<double>(basis))
            << trial;
        for (const TDepreciationRec& row : dep.Rows()) {
            EXPECT_GE(row.Depreciation, 0) << trial;
            EXPECT_GE(row.BookValue, -1e-9 * static_cast<double>(basis)) << trial;
        }
    }
}

TEST(MacrsSchedule, RandomDecliningBalanceSchedulesFollowTheExactRates) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<long long> cents(100000, 1000000000);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> use(51, 100);
    const int periods[] = {3, 5, 7, 10, 15, 20};
    for (int trial = 0; trial < 200; ++trial) {
        // The trial number picks the period in turn, 200 % and 150 % in alternating pairs, and
        // half-year on every third trial.
        const int period = periods[trial % 6];
        const int percent = trial % 4 < 2 ? 200 : 150;
        const int convention = trial % 3 == 0 ? kHalfYear : kMidQuarter;
        const int placed = month(random);
        TMACRSInputs in = Asset(
            static_cast<double>(cents(random)) / 100, static_cast<float>(period),
            percent == 150 ? kDeclining150 : kDeclining200, convention, Date(2021, placed, 28));
        in.BusinessUsePercent = use(random);
        // Section 179 is a tenth of the cost, floored to whole units. With business use at least
        // 51 %, the basis left stays positive.
        in.Section179 = std::floor(in.Cost * 0.1);
        const double basis = in.Cost * in.BusinessUsePercent / 100 - in.Section179;
        const TequMACRSDep dep = Calculated(in);
        ExpectRates(dep.Rows(),
                    MacrsPercentages(period, percent, FirstShare(convention, placed)).Rates, basis,
                    2021);
    }
}

TEST(MacrsSchedule, RealPropertyAtMidMonthStraightLineRecoversTheBasis) {
    for (const float period : {27.5f, 39.0f}) {
        for (int month = 1; month <= 12; ++month) {
            const TequMACRSDep dep =
                Calculated(Asset(250000, period, kStraightLine, kMidMonth, Date(2020, month, 1)));
            // Mid-month starts and ends part way through a year, so 27.5 years gives 29 rows and
            // 39 years gives 40.
            EXPECT_EQ(dep.Rows().size(), static_cast<std::size_t>(std::ceil(period)) + 1);
            EXPECT_NEAR(Sum(dep.Rows()), 250000, 1e-6);
            // The first year's share rounded to 3 decimals, the rate 1 / period to 5.
            const double rate = std::round(100000.0 / period) / 100000;
            // 27.5 years gives a rate of 0.03636, and month 3 gives a first-year share of 9.5 / 12
            // rounded to 0.792.
            const double share = std::round((12.5 - month) / 12 * 1000) / 1000;
            EXPECT_NEAR(dep.Rows()[0].Depreciation, 250000 * rate * share, 1e-6) << month;
        }
    }
}

TEST(MacrsSchedule, AHalfYearRecoveryPeriodNeverTakesMoreThanIsLeft) {
    for (int month = 1; month <= 12; ++month) {
        const TequMACRSDep dep =
            Calculated(Asset(100000, 27.5f, kDeclining200, kMidMonth, Date(2020, month, 1)));
        for (const TDepreciationRec& row : dep.Rows()) {
            EXPECT_GE(row.Depreciation, 0) << month;
            EXPECT_GE(row.BookValue, 0) << month;
        }
        EXPECT_NEAR(Sum(dep.Rows()), 100000, 1e-6) << month;
    }
}

TEST(MacrsSchedule, ABasisBelowZeroAfterSection179IsOneRowOfZeros) {
    TMACRSInputs in = Asset(1000, 5, kDeclining200, kHalfYear, Date(2024, 5, 5));
    in.BusinessUsePercent = 60;
    // 1,000 x 60 % = 600, and 700 of Section 179 takes the basis below zero, leaving a single zero
    // row for 2024.
    in.Section179 = 700;
    const TequMACRSDep dep = Calculated(in);
    ASSERT_EQ(dep.Rows().size(), 1u);
    EXPECT_EQ(dep.Rows()[0], (TDepreciationRec{"2024", 0, 0}));
}

TEST(MacrsSchedule, BusinessUseAndSection179AreAppliedOnce) {
    TMACRSInputs in = Asset(10000, 5, kDeclining200, kHalfYear, Date(2024, 5, 5));
    in.BusinessUsePercent = 60;
    in.Section179 = 1000;
    // 10,000 x 60 % - 1,000 = 5,000 to depreciate.
    const TequMACRSDep dep = Calculated(in);
    // The published 5-year half-year rates apply to that 5,000.
    ExpectRates(dep.Rows(), MacrsPercentages(5, 200, Fraction(1, 2)).Rates, 5000, 2024);
}

TEST(MacrsSchedule, NoBusinessUseDeductsNothingWithoutAnError) {
    TMACRSInputs in = Asset(30000, 5, kDeclining200, kHalfYear, Date(2024, 5, 5));
    // Zero business use is accepted; rows still exist, each with zero depreciation and zero book
    // value.
    in.BusinessUsePercent = 0;
    const TequMACRSDep dep = Calculated(in);
    EXPECT_FALSE(dep.Rows().empty());
    EXPECT_EQ(Sum(dep.Rows()), 0);
    for (const TDepreciationRec& row : dep.Rows()) {
        EXPECT_EQ(row.BookValue, 0);
    }
}

// Each case changes one valid asset and expects the code SetInputs throws, with 0 meaning
// accepted. Cases come in pairs that pin each boundary from both sides.
TEST(MacrsSchedule, InputsAreCheckedInOrder) {
    struct Case {
        const char* what;
        int code;
        std::function<void(TMACRSInputs&)> change;
    };
    const Case cases[] = {
        {"a period below half a year first", 304,
         [](TMACRSInputs& in) {
             // Both the period and the business use are invalid, and 304 is raised, so the period
             // is checked before the use.
             in.RecoveryPeriod = 0.4f;
             in.BusinessUsePercent = 150;
         }},
        {"an endless period", 304, [](TMACRSInputs& in) { in.RecoveryPeriod = 1e9f; }},
        {"business use above 100", 305, [](TMACRSInputs& in) { in.BusinessUsePercent = 101; }},
        {"business use below 0", 305, [](TMACRSInputs& in) { in.BusinessUsePercent = -1; }},
        {"an electric car of 5 August 1997", 310,
         [](TMACRSInputs& in) {
             // The electric-car and allowance pairs sit one day apart around a cut-off; the
             // earlier day is refused and the later accepted.
             in.ElectricAuto = true;
             in.PlacedInService = Date(1997, 8, 5);
         }},
        {"an electric car of 6 August 1997", 0,
         [](TMACRSInputs& in) {
             in.ElectricAuto = true;
             in.PlacedInService = Date(1997, 8, 6);
         }},
        {"Section 179 at 50 % business use", 313,
         [](TMACRSInputs& in) {
             in.Section179 = 100;
             in.BusinessUsePercent = 50;
         }},
        {"Section 179 at 51 % business use", 0,
         [](TMACRSInputs& in) {
             in.Section179 = 100;
             in.BusinessUsePercent = 51;
         }},
        {"the allowance on 11 September 2001", 314,
         [](TMACRSInputs& in) {
             in.SpecialAllowance = true;
             in.PlacedInService = Date(2001, 9, 11);
         }},
        {"the allowance on 12 September 2001", 0,
         [](TMACRSInputs& in) {
             in.SpecialAllowance = true;
             in.PlacedInService = Date(2001, 9, 12);
         }},
    };
    for (const Case& c : cases) {
        TMACRSInputs in = Asset(1000, 5, kDeclining200, kHalfYear, Date(2024, 1, 1));
        c.change(in);
        TequMACRSDep dep(std::nullopt);
        EXPECT_EQ(DepreciationCode([&] { dep.SetInputs(in); }), c.code) << c.what;
    }
    TequMACRSDep unset(std::nullopt);
    // Calculate without any SetInputs raises the same code as an invalid period.
    EXPECT_EQ(DepreciationCode([&] { unset.Calculate(); }), 304);

    TMACRSInputs in = Asset(100, 5, kDeclining200, kHalfYear, Date(2024, 1, 1));
    // A Section 179 of 200 on a cost of 100 passes SetInputs, but Calculate raises 308.
    in.Section179 = 200;
    TequMACRSDep dep(std::nullopt);
    dep.SetInputs(in);
    EXPECT_EQ(DepreciationCode([&] { dep.Calculate(); }), 308);
}

// Automobile tables of the test's own: limits that show which table and row was read.
TAutoTables FixtureTables() {
    TAutoTables tables;
    for (std::size_t row = 0; row < kLimitRows; ++row) {
        // Row r is year 2019 + r, with limits stepped by 100 x r so an amount read back shows its
        // row; 2020 has 8,100, 5,100, 3,100 and 2,100.
        const float year = 2019 + static_cast<float>(row);
        const float step = static_cast<float>(row) * 100;
        tables.AutoLimitTable[row] = {year, 8000 + step, 5000 + step, 3000 + step, 2000 + step};
        // The tests read 4,000 + step from this table as the first-year limit without the
        // allowance. The limit table's 8,000 + step is the first-year limit with it.
        tables.AutoFirstYearTable[row] = {-1, 4000 + step};
        tables.ElectricLimitTable[row] = {year, 24000 + step, 15000 + step, 9000 + step,
                                          6000 + step};
        tables.ElectricFirstYearTable[row] = {-1, 12000 + step};
    }
    for (std::size_t j = 0; j < kAutoInclusionRows; ++j) {
        // Brackets start at 50,000 in steps of 1,000, and year y of a bracket holds bound / 1000 +
        // y; the 50,000 bracket holds 51 to 55.
        const float bound = 50000 + 1000 * static_cast<float>(j);
        tables.AutoInclusionTable[j] = {
            bound,           bound / 1000 + 1, bound / 1000 + 2, bound / 1000 + 3, bound / 1000 + 4,
            bound / 1000 + 5};
    }
    for (std::size_t j = 0; j < kElectricInclusionRows; ++j) {
        // Electric brackets start at 70,000 in steps of 2,000, and the last column holds the row
        // index, so a result shows which row was read.
        const float bound = 70000 + 2000 * static_cast<float>(j);
        tables.ElectricInclusionTable[j] = {bound, 1, 2, 3, 4, static_cast<float>(j)};
    }
    for (std::size_t g = 0; g < kListedClasses; ++g) {
        for (std::size_t y = 0; y < kListedLeaseYears; ++y) {
            // Percentages encode class and lease year: A = 10 x (class + 1) + year + 1, and B =
            // -(class + year + 1) / 2.
            tables.ListedInclusionTableA[g][y] = static_cast<float>(10 * (g + 1) + y + 1);
            tables.ListedInclusionTableB[g][y] = -static_cast<float>(g + y + 1) / 2;
        }
    }
    return tables;
}

TMACRSInputs Car(double cost, TDayNumber placed) {
    TMACRSInputs in = Asset(cost, 5, kDeclining200, kHalfYear, placed);
    in.AutoLimits = true;
    return in;
}

// The schedule an automobile far above the limits takes: the limits themselves, then the later
// years' limit until nothing is left.
std::vector<double> LimitLedger(double basis, std::vector<double> limits, double later) {
    std::vector<double> amounts;
    for (const double limit : limits) {
        // Each year takes the smaller of its limit and what is left, so the remaining basis never
        // drops below zero.
        const double amount = std::min(limit, basis);
        amounts.push_back(amount);
        basis -= amount;
    }
    while (basis > 0) {
        amounts.push_back(std::min(later, basis));
        basis -= amounts.back();
    }
    return amounts;
}

void ExpectAmounts(const TDepreciationRows& rows, const std::vector<double>& amounts,
                   double basis) {
    ASSERT_EQ(rows.size(), amounts.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        basis -= amounts[k];
        EXPECT_NEAR(rows[k].Depreciation, amounts[k], 1e-9) << k;
        EXPECT_NEAR(rows[k].BookValue, basis, 1e-6) << k;
    }
}

TEST(MacrsAutomobile, TheLimitsCapEachYearAndCarryTheRestPastTheRecoveryPeriod) {
    // 2020 is the fixture's second row: 4,100 in the first year without the allowance, then
    // 5,100, 3,100 and 2,100.
    const TequMACRSDep dep = Calculated(Car(50000, Date(2020, 6, 1)), FixtureTables());
    ExpectAmounts(dep.Rows(), LimitLedger(50000, {4100, 5100, 3100, 2100, 2100, 2100}, 2100),
                  50000);
    // Six rows exhaust the recovery period, and 2,100 a year then carries on until the basis is
    // used up.
    EXPECT_TRUE(dep.ExtendedPastRecovery());
    EXPECT_EQ(dep.Rows().back().BookValue, 0);
    EXPECT_EQ(dep.Rows().back().YearLabel,
              std::to_string(2020 + static_cast<int>(dep.Rows().size()) - 1));
}

TEST(MacrsAutomobile, BusinessUseScalesTheLimitsAndSection179CountsInTheFirstYear) {
    TMACRSInputs in = Car(50000, Date(2021, 6, 1));
    in.BusinessUsePercent = 80;
    in.Section179 = 1000;
    const TequMACRSDep dep = Calculated(in, FixtureTables());
    // Basis 50,000 x 80 % - 1,000 = 39,000; the 2021 row's limits 4,200, 5,200, 3,200 and
    // 2,200 at 80 %, the first year's less the 1,000 taken under Section 179.
    ExpectAmounts(
        dep.Rows(),
        LimitLedger(39000,
                    {4200 * 0.8 - 1000, 5200 * 0.8, 3200 * 0.8, 2200 * 0.8, 2200 * 0.8, 2200 * 0.8},
                    2200 * 0.8),
        39000);
}

TEST(MacrsAutomobile, TheSpecialAllowanceCountsAgainstTheFirstYearLimit) {
    TMACRSInputs in = Car(50000, Date(2022, 6, 1));
    in.SpecialAllowance = true;
    const TequMACRSDep dep = Calculated(in, FixtureTables());
    // 30 % of 50,000.
    EXPECT_EQ(dep.SpecialAllowanceAmount(), 15000);
    // The first year takes the allowance limit of 8,300 in all.
    ExpectAmounts(dep.Rows(), LimitLedger(50000, {8300, 5300, 3300, 2300, 2300, 2300}, 2300),
                  50000);
}

TEST(MacrsAutomobile, ElectricCarsUseTheElectricTables) {
    const TMACRSInputs in = [] {
        TMACRSInputs car = Car(200000, Date(2023, 6, 1));
        car.ElectricAuto = true;
        return car;
    }();
    const TequMACRSDep dep = Calculated(in, FixtureTables());
    // The 2023 electric row, row 4, gives 12,400 in the first year, then 15,400, 9,400 and 6,400
    // in each later year.
    ExpectAmounts(dep.Rows(), LimitLedger(200000, {12400, 15400, 9400, 6400, 6400, 6400}, 6400),
                  200000);
}

TEST(MacrsAutomobile, AYearNotInTheTablesTakesTheLastRow) {
    TequMACRSDep dep(FixtureTables());
    // Rows are matched by year; years before or after the table fall back to the last row, index
    // 7.
    EXPECT_EQ(dep.LimitRowForYear(2019), 0);
    EXPECT_EQ(dep.LimitRowForYear(2024), 5);
    EXPECT_EQ(dep.LimitRowForYear(2031), 7);
    EXPECT_EQ(dep.LimitRowForYear(1990), 7);
    const TequMACRSDep later = Calculated(Car(50000, Date(2031, 2, 1)), FixtureTables());
    // 2031 reads the last row: 4,000 + 7 x 100 = 4,700.
    EXPECT_NEAR(later.Rows()[0].Depreciation, 4700, 1e-9);
}

TEST(MacrsAutomobile, ACarBelowTheLimitsFollowsThePlainSchedule) {
    // 20 % of 10,000 is 2,000 against a 4,500 limit, and every later year also stays under its
    // limit, so the rows equal the unlimited schedule.
    const TequMACRSDep limited = Calculated(Car(10000, Date(2024, 6, 1)), FixtureTables());
    const TequMACRSDep plain =
        Calculated(Asset(10000, 5, kDeclining200, kHalfYear, Date(2024, 6, 1)));
    EXPECT_EQ(limited.Rows(), plain.Rows());
    EXPECT_FALSE(limited.ExtendedPastRecovery());
}

TEST(MacrsAutomobile, Section179AtTheFirstYearLimitLeavesOneRowOfZeros) {
    TMACRSInputs in = Car(50000, Date(2019, 6, 1));
    in.Section179 = 8000;  // the 2019 row's first-year limit with the allowance
    const TequMACRSDep dep = Calculated(in, FixtureTables());
    ASSERT_EQ(dep.Rows().size(), 1u);
    EXPECT_EQ(dep.Rows()[0], (TDepreciationRec{"2019", 0, 0}));
}

TEST(MacrsAutomobile, TheCarryOverStopsWhenTheLimitIsNothing) {
    TAutoTables tables = FixtureTables();
    // A later-years limit of 0 for 2024 stops at the six recovery rows, leaving 50,000 - 4,500 -
    // 5,500 - 3,500 undepreciated.
    tables.AutoLimitTable[5][4] = 0;
    const TequMACRSDep zero = Calculated(Car(50000, Date(2024, 6, 1)), tables);
    EXPECT_EQ(zero.Rows().size(), 6u);
    EXPECT_FALSE(zero.ExtendedPastRecovery());
    EXPECT_NEAR(zero.Rows().back().BookValue, 50000 - 4500 - 5500 - 3500, 1e-9);

    // A negative limit must not turn into negative depreciation.
    tables.AutoLimitTable[5][4] = -50;
    const TequMACRSDep negative = Calculated(Car(50000, Date(2024, 6, 1)), tables);
    EXPECT_EQ(negative.Rows().size(), 6u);
    for (const TDepreciationRec& row : negative.Rows()) {
        EXPECT_GE(row.Depreciation, 0);
    }

    TMACRSInputs unused = Car(50000, Date(2024, 6, 1));
    // With zero business use there is nothing to carry, so no rows are added past the recovery
    // period.
    unused.BusinessUsePercent = 0;
    const TequMACRSDep idle = Calculated(unused, FixtureTables());
    EXPECT_EQ(Sum(idle.Rows()), 0);
    EXPECT_FALSE(idle.ExtendedPastRecovery());
}

TEST(MacrsAutomobile, TheCarryOverEndsWithTheCalendar) {
    TAutoTables tables = FixtureTables();
    // At 0.01 a year a billion never runs out, so the rows stop at the year labelled 3999 with
    // book value still left.
    tables.AutoLimitTable[5][4] = 0.01f;
    const TequMACRSDep dep = Calculated(Car(1e9, Date(2024, 6, 1)), tables);
    EXPECT_EQ(dep.Rows().back().YearLabel, "3999");
    EXPECT_EQ(dep.Rows().size(), static_cast<std::size_t>(3999 - 2024 + 1));
    EXPECT_GT(dep.Rows().back().BookValue, 0);
}

class AutoTablesScratch : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own directory, named by process id and test name, and TearDown
        // removes it.
        dir_ = std::filesystem::temp_directory_path() /
               ("quorvant-macrs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(AutoTablesScratch, WithoutTheFileOnlyAutomobilesFail) {
    const std::filesystem::path file = dir_ / "auto.bin";
    SaveAutoTables(file, FixtureTables());
    // A truncated file must load as unusable, just like passing no tables.
    std::filesystem::resize_file(file, 3383);

    // Both sources must behave alike: automobiles, inclusion lookups and the 311 error fail, while
    // ordinary property still depreciates.
    for (std::optional<TAutoTables> tables : {std::optional<TAutoTables>(), LoadAutoTables(file)}) {
        TequMACRSDep dep(tables);
        EXPECT_FALSE(dep.TablesLoaded());
        dep.SetInputs(Car(30000, Date(2024, 6, 1)));
        try {
            dep.Calculate();
            FAIL() << "an automobile was depreciated without its tables";
        } catch (const EDepreciation& e) {
            EXPECT_STREQ(e.what(), "auto.bin file is missing\r\r or it is corrupted.");
        }
        TLeaseYearAmounts amounts{};
        EXPECT_EQ(DepreciationCode([&] { dep.AutoInclusion(amounts, 60000); }), 311);
        EXPECT_EQ(DepreciationCode([&] { dep.ListedPropertyInclusion(1, 60000, 100, 0, 5); }), 311);

        dep.SetInputs(Asset(30000, 5, kDeclining200, kHalfYear, Date(2024, 6, 1)));
        dep.Calculate();
        EXPECT_NEAR(Sum(dep.Rows()), 30000, 1e-9);
    }

    // Writing the full tables again makes them load.
    SaveAutoTables(file, FixtureTables());
    EXPECT_TRUE(TequMACRSDep(LoadAutoTables(file)).TablesLoaded());
}

TEST(MacrsInclusion, FindsTheFairMarketValuesBracket) {
    const TequMACRSDep dep(FixtureTables());
    TLeaseYearAmounts amounts;
    amounts.fill(-7);

    // At or below the first bound: nothing changes.
    EXPECT_EQ(dep.AutoInclusion(amounts, 50000), 0);
    EXPECT_EQ(amounts[1], -7);
    EXPECT_EQ(dep.AutoInclusion(amounts, 12), 0);

    // Over 50,000 and not over 51,000: the first bracket.
    EXPECT_EQ(dep.AutoInclusion(amounts, 50000.01), 50000);
    EXPECT_EQ(amounts[0], -7);
    EXPECT_EQ(amounts[1], 51);
    EXPECT_EQ(amounts[5], 55);
    for (std::size_t year = 6; year < amounts.size(); ++year) {
        EXPECT_EQ(amounts[year], 0) << year;
    }
    EXPECT_EQ(dep.AutoInclusion(amounts, 51000), 50000);
    // 51,000.5 is over 51,000, so the second bracket applies, and amounts[3] is 51 + 3 = 54.
    EXPECT_EQ(dep.AutoInclusion(amounts, 51000.5), 51000);
    EXPECT_EQ(amounts[3], 54);
    // The last bracket the table closes is over 123,000, not over 124,000.
    EXPECT_EQ(dep.AutoInclusion(amounts, 124000), 123000);
    amounts.fill(-7);
    EXPECT_EQ(dep.AutoInclusion(amounts, 124000.5), 0);
    EXPECT_EQ(amounts[1], -7);
}

TEST(MacrsInclusion, ElectricCarsUseTheirOwnShorterTable) {
    const TequMACRSDep dep(FixtureTables());
    TLeaseYearAmounts amounts{};
    EXPECT_EQ(dep.ElectricAutoInclusion(amounts, 70001), 70000);
    EXPECT_EQ(amounts[5], 0);
    // 130,000 falls in the bracket from 128,000, row 29, which amounts[5] reports.
    EXPECT_EQ(dep.ElectricAutoInclusion(amounts, 130000), 128000);
    EXPECT_EQ(amounts[5], 29);
    EXPECT_EQ(dep.ElectricAutoInclusion(amounts, 132000), 130000);
    EXPECT_EQ(amounts[5], 30);
    EXPECT_EQ(dep.ElectricAutoInclusion(amounts, 132001), 0);
}

TEST(MacrsInclusion, ListedPropertyReadsItsLeaseYearsOwnPercentage) {
    const TequMACRSDep dep(FixtureTables());
    struct Case {
        int leaseYear;
        double recoveryPeriod;
        double a;  // the fixture's percentages of that class and year
        double b;
    };
    const Case cases[] = {{1, 5, 11, -0.5},   {12, 5, 22, -6},   {1, 6.9, 11, -0.5}, {1, 7, 21, -1},
                          {4, 9.9, 24, -2.5}, {1, 10, 31, -1.5}, {12, 39, 42, -7}};
    for (const Case& c : cases) {
        // Value x use % x A / 100 plus value x the fourth argument % x B / 100. Periods below 7
        // read class 0, 7 to below 10 class 1, and 10 or more class 2.
        const double expected = 20000.0 * 80 / 100 * c.a / 100 + 20000.0 * 30 / 100 * c.b / 100;
        EXPECT_NEAR(dep.ListedPropertyInclusion(c.leaseYear, 20000, 80, 30, c.recoveryPeriod),
                    expected, 1e-9)
            << "lease year " << c.leaseYear << ", period " << c.recoveryPeriod;
    }
    // Only lease years 1 to 12 are read; 0, 13 and -1 raise 315.
    for (const int leaseYear : {0, 13, -1}) {
        EXPECT_EQ(DepreciationCode([&] { dep.ListedPropertyInclusion(leaseYear, 1, 1, 1, 5); }),
                  315)
            << leaseYear;
    }
}

}  // namespace
}  // namespace qv

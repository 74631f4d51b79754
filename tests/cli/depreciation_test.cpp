/*
 * Runs the depreciation command of quorvant-cli on JSON asset descriptions written to the
 * fixture's in_ file, and checks its JSON, CSV and table output, its agreement with published
 * MACRS percentage tables, and its exit codes. Asset builds the five required keys and merges any
 * extra JSON object over them. Exit 0 gives a schedule, 1 an error from the calculation with its
 * text on standard error or as an "error" member with --json, and 2 bad input or options.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/advisors/auto_tables.h"
#include "support/macrs_reference.h"

namespace qv::test {
namespace {

class DepreciationCliTest : public CliScratchTest {
  protected:
    CliRun Run(const std::string& input, const std::string& words = "") {
        std::ofstream(in_, std::ios::trunc) << input;
        // The input path always precedes the extra words, so every option tested follows --in.
        std::vector<std::string> args = {"depreciation", "--in", in_.string()};
        std::istringstream split(words);
        for (std::string word; split >> word;) {
            args.push_back(word);
        }
        return RunCli(args);
    }
};

std::string Asset(double cost, double period, const std::string& method,
                  const std::string& convention, const std::string& placed,
                  const std::string& more = "") {
    nlohmann::json asset = {{"cost", cost},
                            {"recovery_period", period},
                            {"method", method},
                            {"convention", convention},
                            {"placed_in_service", placed}};
    if (!more.empty()) {
        // update replaces keys already present, so `more` can also override one of the five
        // required ones; it must be JSON text or parse throws.
        asset.update(nlohmann::json::parse(more));
    }
    return asset.dump();
}

TEST_F(DepreciationCliTest, JsonGivesEveryYearWithItsRemainingBasis) {
    const CliRun run = Run(Asset(100, 5, "200DB", "half-year", "2024-03-15"), "--json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json result = run.Json();
    // Half-year 200 % declining balance over 5 years: 40 % halved is 20, then 40 % of 80 = 32 and
    // 40 % of 48 = 19.2, then straight line over the 2.5 years left at 11.52 a year, with the last
    // half year, 5.76, falling in a sixth calendar year.
    const double expected[] = {20, 32, 19.2, 11.52, 11.52, 5.76};
    ASSERT_EQ(result["rows"].size(), 6u);
    double left = 100;
    for (std::size_t k = 0; k < 6; ++k) {
        const nlohmann::json& row = result["rows"][k];
        left -= expected[k];
        EXPECT_EQ(row["year"], 2024 + static_cast<int>(k));
        EXPECT_NEAR(row["depreciation"].get<double>(), expected[k], 1e-12);
        EXPECT_NEAR(row["basis_remaining"].get<double>(), left, 1e-12);
        // Each row holds exactly year, depreciation and basis_remaining, and the result exactly
        // the four members checked below.
        EXPECT_EQ(row.size(), 3u);
    }
    EXPECT_NEAR(result["total"].get<double>(), 100, 1e-12);
    EXPECT_EQ(result["special_allowance_amount"], 0.0);
    EXPECT_EQ(result["extended_past_recovery"], false);
    EXPECT_EQ(result.size(), 4u);
}

TEST_F(DepreciationCliTest, SpecialAllowanceAndBusinessUseShowInTheFigures) {
    const CliRun run = Run(Asset(2000, 5, "200DB", "half-year", "2024-03-15",
                                 R"({"business_use": 60, "section179": 200,
                                     "special_allowance": true, "listed": true})"),
                           "--json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json result = run.Json();
    // 2,000 x 60 % - 200 = 1,000: an allowance of 300, then 20 % of the 700 left.
    EXPECT_EQ(result["special_allowance_amount"], 300.0);
    // The first row's 440 includes the allowance: 300 plus 20 % of the 700 left, 140.
    EXPECT_NEAR(result["rows"][0]["depreciation"].get<double>(), 440, 1e-9);
    EXPECT_NEAR(result["total"].get<double>(), 1000, 1e-9);
}

TEST_F(DepreciationCliTest, CsvAndTableListEveryYear) {
    // A 3-year asset placed in the fourth quarter gets 1/8 of a full year first: 1000 x 2/3 x 1/8
    // = 83.3333, then 2/3 of the 916.67 left = 611.11 in 2025; a header plus four years gives five
    // CSV lines.
    const std::string asset = Asset(1000, 3, "200DB", "mid-quarter", "2024-11-02");
    const CliRun csv = Run(asset, "--csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "year,depreciation,basis_remaining");
    EXPECT_EQ(rows[1].rfind("2024,83.3333", 0), 0u) << rows[1];
    EXPECT_EQ(rows[4].rfind("2027,", 0), 0u) << rows[4];

    const CliRun table = Run(asset);
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_NE(table.out.find("Year"), std::string::npos);
    // The table pads figures into fixed-width columns, so the exact spacing between label and
    // amount is part of what is checked.
    EXPECT_NE(table.out.find("2025             611.11"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Total           1000.00"), std::string::npos) << table.out;
}

// Publication 946, Appendix A: Table A-1 (half-year) and Tables A-2 to A-5 (mid-quarter, placed
// in service in the first to fourth quarter), percent of the basis for each recovery year.
// Typed from public copies of the tables; where a copy gave only the first years of a class the
// later years are the same rates worked out exactly (see macrs_reference.h) and rounded as the
// publication prints them, to 2 decimals (3 for 20-year property).
struct PublishedTable {
    const char* table;
    const char* convention;
    const char* placed;  // a day in the quarter that picks the table
    // Recovery period in years; the schedule runs over period + 1 calendar years.
    int period;
    // Percent of the basis for each recovery year; an empty list leaves every year to the exact
    // rates.
    std::vector<double> percents;
};

// A list shorter than period + 1, empty as for A-3 at 10 years or short by one as for A-3 at 5 and
// 7 years, leaves its remaining years to the rounded exact rates.
const PublishedTable kPublished[] = {
    {"A-1", "half-year", "2024-06-30", 3, {33.33, 44.45, 14.81, 7.41}},
    {"A-1", "half-year", "2024-06-30", 5, {20.00, 32.00, 19.20, 11.52, 11.52, 5.76}},
    {"A-1", "half-year", "2024-06-30", 7, {14.29, 24.49, 17.49, 12.49, 8.93, 8.92, 8.93, 4.46}},
    {"A-1",
     "half-year",
     "2024-06-30",
     10,
     {10.00, 18.00, 14.40, 11.52, 9.22, 7.37, 6.55, 6.55, 6.56, 6.55, 3.28}},
    {"A-1",
     "half-year",
     "2024-06-30",
     15,
     {5.00, 9.50, 8.55, 7.70, 6.93, 6.23, 5.90, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91,
      2.95}},
    {"A-1", "half-year", "2024-06-30", 20, {3.750, 7.219, 6.677, 6.177, 5.713, 5.285, 4.888,
                                            4.522, 4.462, 4.461, 4.462, 4.461, 4.462, 4.461,
                                            4.462, 4.461, 4.462, 4.461, 4.462, 4.461, 2.231}},
    {"A-2", "mid-quarter", "2024-02-14", 3, {58.33, 27.78, 12.35, 1.54}},
    {"A-2", "mid-quarter", "2024-02-14", 5, {35.00, 26.00, 15.60, 11.01, 11.01, 1.38}},
    {"A-2", "mid-quarter", "2024-02-14", 7, {25.00, 21.43, 15.31, 10.93, 8.75, 8.74, 8.75, 1.09}},
    {"A-2",
     "mid-quarter",
     "2024-02-14",
     10,
     {17.50, 16.50, 13.20, 10.56, 8.45, 6.76, 6.55, 6.55, 6.56, 6.55, 0.82}},
    {"A-2",
     "mid-quarter",
     "2024-02-14",
     15,
     {8.75, 9.13, 8.21, 7.39, 6.65, 5.99, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90,
      0.74}},
    {"A-2", "mid-quarter", "2024-02-14", 20, {6.563, 7.000, 6.482, 5.996, 5.546, 5.130, 4.746,
                                              4.459, 4.459, 4.459, 4.459, 4.460, 4.459, 4.460,
                                              4.459, 4.460, 4.459, 4.460, 4.459, 4.460, 0.557}},
    {"A-3", "mid-quarter", "2024-05-14", 3, {41.67, 38.89, 14.14, 5.30}},
    {"A-3", "mid-quarter", "2024-05-14", 5, {25.00, 30.00, 18.00, 11.37, 11.37}},
    {"A-3", "mid-quarter", "2024-05-14", 7, {17.85, 23.47, 16.76, 11.97, 8.87}},
    {"A-3", "mid-quarter", "2024-05-14", 10, {}},
    {"A-3", "mid-quarter", "2024-05-14", 15, {}},
    {"A-3", "mid-quarter", "2024-05-14", 20, {}},
    {"A-4", "mid-quarter", "2024-08-14", 3, {25.00, 50.00, 16.67, 8.33}},
    {"A-4", "mid-quarter", "2024-08-14", 5, {15.00, 34.00, 20.40, 12.24, 11.30, 7.06}},
    // The copy at hand prints 5.83 for the last year, a misprint: the column would total
    // 100.30 %.
    {"A-4", "mid-quarter", "2024-08-14", 7, {10.71, 25.51, 18.22, 13.02, 9.30, 8.85, 8.86, 5.53}},
    {"A-4",
     "mid-quarter",
     "2024-08-14",
     10,
     {7.50, 18.50, 14.80, 11.84, 9.47, 7.58, 6.55, 6.55, 6.56, 6.55, 4.10}},
    {"A-4",
     "mid-quarter",
     "2024-08-14",
     15,
     {3.75, 9.63, 8.66, 7.80, 7.02, 6.31, 5.90, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91,
      3.69}},
    {"A-4", "mid-quarter", "2024-08-14", 20, {2.813, 7.289, 6.742, 6.237, 5.769, 5.336, 4.936,
                                              4.566, 4.460, 4.460, 4.460, 4.460, 4.461, 4.460,
                                              4.461, 4.460, 4.461, 4.460, 4.461, 4.460, 2.788}},
    {"A-5", "mid-quarter", "2024-11-14", 3, {8.33, 61.11, 20.37, 10.19}},
    {"A-5", "mid-quarter", "2024-11-14", 5, {5.00, 38.00, 22.80, 13.68, 10.94, 9.58}},
    {"A-5", "mid-quarter", "2024-11-14", 7, {3.57, 27.55, 19.68, 14.06, 10.04, 8.73, 8.73, 7.64}},
    {"A-5", "mid-quarter", "2024-11-14", 10, {}},
    {"A-5",
     "mid-quarter",
     "2024-11-14",
     15,
     {1.25, 9.88, 8.89, 8.00, 7.20, 6.48, 5.90, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91, 5.90, 5.91,
      5.17}},
    {"A-5", "mid-quarter", "2024-11-14", 20, {}},
};

// The exact rate of a recovery year, rounded half up to the publication's decimals.
double Printed(const Fraction& rate, int decimals) {
    // Scales the fraction to a percent and rounds half up at the given places: 1/3 with 2 decimals
    // gives 3333.33 + 0.5, floored to 3333, then 33.33.
    const long double scale = std::pow(10.0L, decimals);
    return static_cast<double>(std::floor(rate.ToLongDouble() * 100 * scale + 0.5L) / scale);
}

// The basis is large enough that no recovery year falls under the dollar the calculator writes
// off in the last year; the percentages are those of the basis.
TEST_F(DepreciationCliTest, MatchesPublication946WithinAHundredthOfAPercent) {
    const double basis = 1000000;
    for (const PublishedTable& table : kPublished) {
        // Recovery periods of 15 and 20 years use 150 % declining balance and shorter ones 200 %,
        // and the same method is sent to the program.
        const int percent = table.period >= 15 ? 150 : 200;
        const std::string method = percent == 150 ? "150DB" : "200DB";
        // The month is the two characters after "YYYY-" in the placed date.
        const int month = std::stoi(std::string(table.placed).substr(5, 2));
        // Mid-quarter gives the first year (7 - 2q)/8 of a full year for quarter q counted from 0,
        // that is 7/8, 5/8, 3/8 or 1/8; 2024-08-14 gives q = 2 and 3/8, so the 5-year first rate
        // is 40 % x 3/8 = 15 %.
        const Fraction first = std::string(table.convention) == "half-year"
                                   ? Fraction(1, 2)
                                   : Fraction(7 - 2 * ((month - 1) / 3), 8);
        const std::vector<Fraction> exact = MacrsPercentages(table.period, percent, first).Rates;
        // A published list longer than the exact rates would index past them below, so that stops
        // the test.
        ASSERT_GE(exact.size(), table.percents.size());
        const CliRun run =
            Run(Asset(basis, table.period, method, table.convention, table.placed), "--json");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json rows = run.Json()["rows"];
        // The partial first year pushes its remainder into one more calendar year, hence period +
        // 1 rows.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(table.period) + 1)
            << table.table << ", " << table.period << "-year";
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const double published = k < table.percents.size()
                                         ? table.percents[k]
                                         : Printed(exact[k], table.period == 20 ? 3 : 2);
            // Compares the share of the basis as a percent; with a basis of 1,000,000 a cent in
            // the output is a millionth of a point, far inside the 0.01 allowed.
            EXPECT_NEAR(rows[k]["depreciation"].get<double>() / basis * 100, published, 0.01)
                << "Table " << table.table << ", " << table.period << "-year, recovery year "
                << k + 1;
        }
    }
}

struct BadInput {
    const char* input;
    const char* named;  // what the message must name
};

TEST_F(DepreciationCliTest, AnUnknownKeyOrABadValueIsBadUsageNamingIt) {
    const std::string good = R"("cost": 1000, "recovery_period": 5, "method": "200DB",
                                "convention": "half-year", "placed_in_service": "2024-01-02")";
    // Each case must exit 2, name the key at fault and write nothing to standard output: an
    // unknown key, a missing or mistyped required key, an unlisted method or convention, an
    // impossible date, and null where a number is needed.
    const BadInput cases[] = {
        {R"({"cost": 1000, "recovery_period": 5, "method": "200DB", "convention": "half-year",
             "placed_in_service": "2024-01-02", "salvage": 5})",
         "\"salvage\""},
        {R"({"recovery_period": 5, "method": "200DB", "convention": "half-year",
             "placed_in_service": "2024-01-02"})",
         "\"cost\""},
        {R"({"cost": "a lot", "recovery_period": 5, "method": "200DB",
             "convention": "half-year", "placed_in_service": "2024-01-02"})",
         "\"cost\""},
        {R"({"cost": 1000, "recovery_period": 5, "method": "DDB", "convention": "half-year",
             "placed_in_service": "2024-01-02"})",
         "\"method\""},
        {R"({"cost": 1000, "recovery_period": 5, "method": "200DB", "convention": "full-year",
             "placed_in_service": "2024-01-02"})",
         "\"convention\""},
        {R"({"cost": 1000, "recovery_period": 5, "method": "200DB", "convention": "half-year",
             "placed_in_service": "2024-02-30"})",
         "\"placed_in_service\""},
        {R"({"cost": 1000, "recovery_period": null, "method": "200DB",
             "convention": "half-year", "placed_in_service": "2024-01-02"})",
         "\"recovery_period\""},
    };
    for (const BadInput& c : cases) {
        const CliRun run = Run(c.input);
        EXPECT_EQ(run.exitCode, 2) << c.input;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // Each optional key is added to an otherwise valid asset with a wrong type, or a fraction for
    // business_use, so its own check is the only one that can fail.
    const std::pair<const char*, const char*> values[] = {
        {R"("business_use": 50.5)", "\"business_use\""},
        {R"("business_use": "all")", "\"business_use\""},
        {R"("section179": true)", "\"section179\""},
        {R"("special_allowance": 1)", "\"special_allowance\""},
        {R"("auto_limits": "yes")", "\"auto_limits\""},
        {R"("electric": null)", "\"electric\""},
        {R"("listed": [])", "\"listed\""},
    };
    for (const auto& [extra, named] : values) {
        const CliRun run = Run("{" + good + ", " + extra + "}");
        EXPECT_EQ(run.exitCode, 2) << extra;
        EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    }
    // Two output formats at once, a stray word and a top-level array are each refused as usage.
    EXPECT_EQ(Run("{" + good + "}", "--json --csv").exitCode, 2);
    EXPECT_EQ(Run("{" + good + "}", "extra").exitCode, 2);
    EXPECT_EQ(Run("[1, 2]").exitCode, 2);
}

TEST_F(DepreciationCliTest, AnEngineErrorExitsOneWithItsText) {
    // A 0.25-year recovery period is neither whole nor half, which the calculation refuses with
    // exit 1 and its message on standard error.
    const CliRun text = Run(Asset(1000, 0.25, "200DB", "half-year", "2024-01-02"));
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, "Recovery period must be either full year or 1/2 year.\n");

    const CliRun json =
        Run(Asset(1000, 5, "SL", "mid-month", "2024-01-02", R"({"business_use": 101})"), "--json");
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.Json()["error"], "'Business Use' must be between 1% and 100% inclusive.");

    const CliRun allowance =
        Run(Asset(1000, 5, "SL", "mid-month", "2001-09-11", R"({"special_allowance": true})"));
    EXPECT_EQ(allowance.exitCode, 1);
    EXPECT_EQ(allowance.err,
              "There is no special consideration for Qualified or\nLiberty Zone assets before "
              "this date 09/12/01\n");
}

// The tool run here is this test program, and no "auto.bin" lies beside it: an automobile
// cannot be depreciated, anything else can.
TEST_F(DepreciationCliTest, WithoutTheAutomobileTablesOnlyAutomobilesFail) {
    // With tables found beside the running program the car below would succeed, so the test is
    // skipped rather than failed.
    if (!FindAutoTables().empty()) {
        GTEST_SKIP() << "an installed auto.bin is present at " << FindAutoTables();
    }
    const CliRun car =
        Run(Asset(40000, 5, "200DB", "half-year", "2024-04-01", R"({"auto_limits": true})"));
    EXPECT_EQ(car.exitCode, 1);
    EXPECT_EQ(car.err, "auto.bin file is missing\nor it is corrupted.\n");

    // The same asset without auto_limits needs no tables and writes off its whole 40,000.
    const CliRun machine = Run(Asset(40000, 5, "200DB", "half-year", "2024-04-01"), "--json");
    EXPECT_EQ(machine.exitCode, 0) << machine.err;
    EXPECT_NEAR(machine.Json()["total"].get<double>(), 40000, 1e-9);
}

}  // namespace
}  // namespace qv::test

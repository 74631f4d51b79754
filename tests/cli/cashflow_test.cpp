/*
 * Runs the cashflow command of quorvant-cli in this process and checks npv and irr results, exit
 * codes and error text. Each test writes its JSON to the fixture's in_ file through Run, or feeds
 * it as standard input through RunOnStandardInput. Args splits the word string and puts the file's
 * path wherever "{in}" appears. RunJson adds --json, expects exit 0 and parses standard output.
 * Exit 0 carries a result, 1 an error from the calculation, and 2 bad input or options, which also
 * prints the command's usage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Writes each input to a temporary file and runs "quorvant-cli cashflow <words>" on it, with
// "{in}" among the words standing for the file's path.
class CashflowCliTest : public CliScratchTest {
  protected:
    // Truncating means a shorter input written later in the same test leaves no tail from an
    // earlier one; the stream is a temporary, so it is flushed and closed before RunCli opens the
    // file.
    CliRun Run(const std::string& input, const std::string& words) {
        std::ofstream(in_, std::ios::trunc) << input;
        return RunCli(Args(words));
    }

    // The same with the input on the program's standard input.
    CliRun RunOnStandardInput(const std::string& input, const std::string& words) {
        // No file is written here, so the words give "-" as the path instead of {in}, as
        // StandardInputAndTextOutput does.
        return RunCli(Args(words), input);
    }

    nlohmann::json RunJson(const std::string& input, const std::string& words) {
        // The words must not already hold --json; a nonzero exit is reported with both streams,
        // but the parse still runs, and output that is not JSON then fails the test through Json's
        // exception.
        const CliRun run = Run(input, words + " --json");
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
        return run.Json();
    }

  private:
    // Splitting on whitespace means no word can hold a space; a path with spaces still works
    // because in_ is substituted after the split.
    std::vector<std::string> Args(const std::string& words) const {
        std::vector<std::string> args = {"cashflow"};
        std::istringstream split(words);
        for (std::string word; split >> word;) {
            args.push_back(word == "{in}" ? in_.string() : word);
        }
        return args;
    }
};

// Five dated flows with a 9 % rate for npv and a 10 % starting guess for irr; the first falls on
// 2008-01-01 and the last on 2009-04-01, 366 + 90 = 456 days later, which gives the 456/365 years
// below.
const char kDated[] =
    R"({"flows": [{"amount": -10000, "date": "2008-01-01"}, {"amount": 2750, "date": "2008-03-01"},
                  {"amount": 4250, "date": "2008-10-30"}, {"amount": 3250, "date": "2009-02-15"},
                  {"amount": 2750, "date": "2009-04-01"}], "rate": 9, "guess": 10})";

TEST_F(CashflowCliTest, PeriodicIrrOfOnePeriodIsTenPercentTimesPeriodsPerYear) {
    const auto result = RunJson(
        R"({"flows": [{"amount": -1000}, {"amount": 1100}], "periods_per_year": 12, "offset": 0})",
        "irr --in {in}");
    // One period of -1000 then 1100 returns 10 % a period; with 12 periods a year the program
    // reports 10 x 12 = 120, and the span is one period, 1/12 of a year. Outflows are reported as
    // negative.
    EXPECT_EQ(result["irr_percent"].get<double>(), 120.0);
    EXPECT_EQ(result["inflows"].get<double>(), 1100.0);
    EXPECT_EQ(result["outflows"].get<double>(), -1000.0);
    EXPECT_EQ(result["net_flow"].get<double>(), 100.0);
    EXPECT_DOUBLE_EQ(result["years"].get<double>(), 1.0 / 12);
}

TEST_F(CashflowCliTest, DatedNpvAndIrrAgreeWithTheSpreadsheetExamples) {
    // The expected figures carry two and four decimals and are compared with EXPECT_EQ, so the
    // program's JSON values must already be rounded to exactly those places.
    const auto npv = RunJson(kDated, "npv --in {in}");
    EXPECT_EQ(npv["npv"].get<double>(), 2086.65);
    EXPECT_EQ(npv["inflows"].get<double>(), 13000.0);
    EXPECT_EQ(npv["outflows"].get<double>(), -10000.0);
    EXPECT_EQ(npv["net_flow"].get<double>(), 3000.0);
    EXPECT_DOUBLE_EQ(npv["years"].get<double>(), 456.0 / 365);
    const auto irr = RunJson(kDated, "irr --in {in}");
    EXPECT_EQ(irr["irr_percent"].get<double>(), 37.3363);
}

TEST_F(CashflowCliTest, PeriodicNpvUsesTheRatePerPeriod) {
    // 10 % a year over quarterly periods is 2.5 % a period; offset 1 discounts the first too.
    const auto result = RunJson(
        R"({"flows": [{"amount": -10000}, {"amount": 3000}, {"amount": 4200}, {"amount": 6800}],
            "periods_per_year": 1, "offset": 1, "rate": 10})",
        "npv --in {in}");
    // With periods_per_year 1 the 10 % applies whole to each period, and offset 1 discounts flow k
    // by 1.1 to the power k + 1: -9090.91 + 2479.34 + 3155.52 + 4644.49 = 1188.44. Four flows span
    // three years.
    EXPECT_EQ(result["npv"].get<double>(), 1188.44);
    EXPECT_EQ(result["years"].get<double>(), 3.0);
}

TEST_F(CashflowCliTest, StandardInputAndTextOutput) {
    const CliRun run = RunOnStandardInput(
        R"({"flows": [{"amount": -1000}, {"amount": 1100}], "periods_per_year": 1})", "irr --in -");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Text output shows the rate with four decimals and amounts with two: 10.0000 is the
    // one-period return and -1000.00 the outflow.
    EXPECT_NE(run.out.find("10.0000"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("-1000.00"), std::string::npos) << run.out;
}

TEST_F(CashflowCliTest, NoRateOfReturnIsTheProgramsErrorWithExitOne) {
    // Both flows are positive, so no rate brings the value to zero; the message goes to standard
    // error as text, or as an "error" object on standard output with --json, with exit 1 both
    // ways.
    const std::string input =
        R"({"flows": [{"amount": 1000}, {"amount": 1100}], "periods_per_year": 12})";
    const CliRun json = Run(input, "irr --in {in} --json");
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_EQ(json.Json(), nlohmann::json({{"error", "Sorry, can't derive IRR."}}));
    const CliRun text = Run(input, "irr --in {in}");
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(text.err, "Sorry, can't derive IRR.\n");
}

TEST_F(CashflowCliTest, DatedFlowBeforeTheFirstIsTheProgramsError) {
    // The second date precedes the first; this is the calculation's own error with exit 1, not a
    // usage error.
    const CliRun run = Run(
        R"({"flows": [{"amount": -1000, "date": "2024-06-01"}, {"amount": 1100, "date": "2024-01-01"}]})",
        "irr --in {in} --json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.Json()["error"], "Ending date is earlier than starting date.");
}

struct UsageCase {
    const char* input;
    const char* words;
    const char* problem;  // a part of the message on standard error
};

TEST_F(CashflowCliTest, BadInputIsUsageNamingTheProblem) {
    // Covers malformed and non-object JSON, an empty or missing flows list, impossible dates such
    // as 30 February, a two-digit year, 1599-12-31, a numeric date, a dated flow beside an undated
    // one, missing or mistyped keys, periods_per_year of zero or a fraction, a number too large
    // for a double, and faults in the words themselves.
    const UsageCase cases[] = {
        {R"({"flows": [)", "irr --in {in}", "malformed JSON"},
        {R"({"flow": []})", "irr --in {in}", "missing key \"flows\""},
        {R"({"flows": []})", "irr --in {in}", "\"flows\""},
        {R"({"flows": [{"amount": 1, "date": "2024-02-30"}]})", "irr --in {in}", "bad date"},
        {R"({"flows": [{"amount": 1, "date": "24-01-01"}]})", "irr --in {in}", "bad date"},
        {R"({"flows": [{"amount": 1, "date": "1599-12-31"}]})", "irr --in {in}", "bad date"},
        {R"({"flows": [{"amount": 1, "date": 20240101}]})", "irr --in {in}", "bad date"},
        {R"({"flows": [{"amount": -1, "date": "2024-01-01"}, {"amount": 2}]})", "irr --in {in}",
         "\"date\""},
        {R"({"flows": [{"value": 1}], "periods_per_year": 12})", "irr --in {in}",
         "missing key \"amount\""},
        {R"({"flows": [{"amount": "1"}], "periods_per_year": 12})", "irr --in {in}",
         "flows[0].amount"},
        {R"({"flows": [{"amount": 1}]})", "irr --in {in}", "missing key \"periods_per_year\""},
        {R"({"flows": [{"amount": 1}], "periods_per_year": 0})", "irr --in {in}",
         "periods_per_year"},
        {R"({"flows": [{"amount": 1}], "periods_per_year": 1.5})", "irr --in {in}",
         "periods_per_year"},
        {R"({"flows": [{"amount": 1}], "periods_per_year": 12})", "npv --in {in}",
         "missing key \"rate\""},
        {R"({"flows": [{"amount": 1}], "periods_per_year": 12, "guess": "x"})", "irr --in {in}",
         "guess"},
        {R"({"flows": [{"amount": 1e999}], "periods_per_year": 12})", "irr --in {in}", "1e999"},
        {R"([1, 2])", "irr --in {in}", "JSON object"},
        {R"({})", "irr", "--in"},
        {R"({})", "--in {in}", "npv or irr"},
        {R"({})", "pv --in {in}", "npv or irr"},
        {R"({})", "irr --in {in} --rate 5", "unknown option"},
    };
    for (const UsageCase& c : cases) {
        const CliRun run = Run(c.input, c.words);
        EXPECT_EQ(run.exitCode, 2) << c.input << " / " << c.words << "\n" << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << c.input << "\n" << run.err;
        // Only the presence of the usage text is checked, not its position relative to the problem
        // line.
        EXPECT_NE(run.err.find("usage: quorvant-cli cashflow"), std::string::npos) << run.err;
    }
}

// Zero and extreme figures from the command line give a finite answer or the program's own
// error, never NaN or infinity in the output.
TEST_F(CashflowCliTest, ExtremeInputsNeverPrintNaNOrInfinity) {
    // Three first amounts, three later amounts, four rates and dated or not give 72 inputs, each
    // run for npv and irr: 144 runs.
    const char* amounts[] = {"0", "-1e12", "1e300"};
    const char* rates[] = {"0", "-100", "-250", "1e300"};
    for (const char* first : amounts) {
        for (const char* later : amounts) {
            for (const char* rate : rates) {
                for (const bool dated : {false, true}) {
                    const std::string date0 = dated ? R"(, "date": "2024-01-01")" : "";
                    const std::string date1 = dated ? R"(, "date": "2025-01-01")" : "";
                    // The same figure serves as rate for npv and as guess for irr, so one input
                    // exercises both commands.
                    const std::string input = std::string(R"({"flows": [{"amount": )") + first +
                                              date0 + R"(}, {"amount": )" + later + date1 +
                                              R"(}], "periods_per_year": 12, "rate": )" + rate +
                                              R"(, "guess": )" + rate + "}";
                    for (const char* what : {"npv", "irr"}) {
                        const CliRun run = Run(input, std::string(what) + " --in {in} --json");
                        // A usage error would mean this built input was refused as malformed, so
                        // the loop stops at the first one.
                        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1)
                            << input << " " << what << "\n"
                            << run.err;
                        // The JSON writer turns NaN and infinity into null.
                        EXPECT_EQ(run.out.find("null"), std::string::npos) << input << run.out;
                        if (run.exitCode == 0) {
                            const nlohmann::json result = run.Json();
                            // Every member of a successful result is checked, not only the rate,
                            // since any of them could come out non-finite.
                            for (const auto& [key, value] : result.items()) {
                                EXPECT_TRUE(value.is_number()) << key << " " << input;
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace qv::test

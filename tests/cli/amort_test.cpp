/*
 * Runs the amort command on JSON loan files and checks its three output forms and its failures.
 * The shared 1,000 loan is checked as JSON, CSV and a text table. Bad keys or values must be usage
 * errors that name the culprit with exit 2. Schedule errors must exit 1 with the engine's message,
 * its message-box breaks turned into line breaks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace qv::test {
namespace {

// Writes the loan to a temporary file and runs "quorvant-cli amort --in <file> <words>".
class AmortCliTest : public CliScratchTest {
  protected:
    // Truncates the scratch file on each call, so a run reads only the input given; extra words
    // are split on whitespace and follow the --in arguments.
    CliRun Run(const std::string& input, const std::string& words = "") {
        std::ofstream(in_, std::ios::trunc) << input;
        std::vector<std::string> args = {"amort", "--in", in_.string()};
        std::istringstream split(words);
        for (std::string word; split >> word;) {
            args.push_back(word);
        }
        return RunCli(args);
    }
};

// 1,000 at 12 % over 12 monthly payments, the payment left to solve.
const char kLoan[] =
    R"({"Term": 12, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01",
        "LoanAmount": 1000, "AnnualRate": 12})";

TEST_F(AmortCliTest, JsonGivesTheSolvedInputResultsAndRows) {
    const CliRun run = Run(kLoan, "--json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json result = run.Json();
    // No PeriodicPayment was given, so it is the input solved: 88.85 for 11 payments and a final
    // 88.84, giving 11 × 88.85 + 88.84 = 1066.19 paid and 66.19 interest.
    EXPECT_EQ(result["solved"], "PeriodicPayment");
    EXPECT_DOUBLE_EQ(result["inputs"]["PeriodicPayment"].get<double>(), 88.85);
    EXPECT_EQ(result["inputs"].size(), 28u);
    EXPECT_EQ(result["inputs"]["OrigDate"], "2026-03-01");
    EXPECT_DOUBLE_EQ(result["results"]["TotalInterest"].get<double>(), 66.19);
    EXPECT_DOUBLE_EQ(result["results"]["LastPayment"].get<double>(), 88.84);
    EXPECT_EQ(result["results"]["LastPaymentDate"], "2027-03-01");
    // Thirteen rows: the opening row labelled Init/1 and one per payment; the first payment's
    // interest is 1000 × 12 % / 12 = 10.00.
    ASSERT_EQ(result["rows"].size(), 13u);
    EXPECT_EQ(result["rows"][0]["Label"], "Init/1");
    EXPECT_DOUBLE_EQ(result["rows"][1]["Interest"].get<double>(), 10.0);
    EXPECT_DOUBLE_EQ(result["rows"][12]["Balance"].get<double>(), 0.0);
}

TEST_F(AmortCliTest, CsvAndTableListEveryRow) {
    const CliRun csv = Run(kLoan, "--csv");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::string header;
    std::getline(lines, header);
    // rfind from position 0 tests only that the line starts with the text.
    EXPECT_EQ(header.rfind("PeriodNumber,Label,Date,Days,Periods,Payment,", 0), 0u);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        rows.push_back(line);
    }
    // The header was read apart, so the 13 lines are the opening row and the 12 payments; row 1 is
    // the first payment of 88.85 on 2026-04-01.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[1].rfind("1,1/01,2026-04-01,30,1.0,88.85,", 0), 0u);

    const CliRun table = Run(kLoan);
    ASSERT_EQ(table.exitCode, 0) << table.err;
    // The table shows the last payment's label 12/01 and the 1066.19 paid in all.
    EXPECT_NE(table.out.find("12/01"), std::string::npos);
    EXPECT_NE(table.out.find("1066.19"), std::string::npos);
}

TEST_F(AmortCliTest, BadKeysAndValuesAreUsageErrorsNamingThem) {
    const struct {
        const char* Input;
        const char* Named;
    } cases[] = {
        {R"({"Term": 12, "OrigDat": "2026-03-01", "FirstPmtDate": "2026-04-01"})", "OrigDat"},
        {R"({"OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01", "PaymentPeriod": 11})",
         "PaymentPeriod"},
        {R"({"OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-31"})", "FirstPmtDate"},
        {R"({"OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01", "Term": 1.5})", "Term"},
        {R"({"OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01", "USRule": true})", "USRule"},
        {R"({"OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01", "ForcePmtCalc": 1})",
         "ForcePmtCalc"},
        {"[1, 2]", "JSON object"},
    };
    // Each case holds one fault: a misspelled key, a PaymentPeriod of 11, a 31 April date, a
    // fractional Term, a boolean USRule, a number for the boolean ForcePmtCalc, and an array where
    // an object is needed.
    for (const auto& c : cases) {
        const CliRun run = Run(c.Input, "--json");
        EXPECT_EQ(run.exitCode, 2) << c.Input;
        EXPECT_NE(run.err.find(c.Named), std::string::npos) << run.err;
    }
}

TEST_F(AmortCliTest, ScheduleErrorsExitWithTheProgramsMessage) {
    const char kEarly[] =
        R"({"Term": 12, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-02-01",
            "LoanAmount": 1000, "AnnualRate": 12})";
    const CliRun json = Run(kEarly, "--json");
    EXPECT_EQ(json.exitCode, 1);
    // A first payment before origination is a schedule error: exit 1, with the message in the JSON
    // error field, or on standard error in text mode.
    EXPECT_EQ(json.Json()["error"], "First payment date is earlier than origination date.");
    const CliRun text = Run(kEarly);
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_NE(text.err.find("First payment date is earlier than origination date."),
              std::string::npos);
}

// The engine's messages are broken for a message box with "\r" and "\r\r"; each break is one
// line break on the terminal and "\n" in JSON.
TEST_F(AmortCliTest, MessageBoxBreaksBecomeLineBreaks) {
    const struct {
        const char* Input;
        const char* Message;
    } cases[] = {
        {R"({"Term": 12, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-06-01",
             "LoanAmount": 1000, "AnnualRate": 12, "AccelMethod": 1, "PaymentPeriod": 8})",
         "Payment period must be set to 'Monthly'\nwhen 'Half Monthly' loan acceleration set.\n"
         "See: 'Loan Acceleration Method' under 'Settings'."},
        {R"({"Term": 12, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01",
             "LoanAmount": 1000, "PeriodicPayment": 100, "AmortMethod": 2})",
         "Rate can't be calculated for this\namortization method."},
    };
    for (const auto& c : cases) {
        const CliRun json = Run(c.Input, "--json");
        EXPECT_EQ(json.exitCode, 1) << c.Input;
        EXPECT_EQ(json.Json()["error"], c.Message);
        const CliRun text = Run(c.Input);
        EXPECT_EQ(text.exitCode, 1) << c.Input;
        // In text mode, standard error holds exactly the message and one newline.
        EXPECT_EQ(text.err, std::string(c.Message) + "\n");
    }
}

}  // namespace
}  // namespace qv::test

/*
 * Checks how the amort command reads and writes saved loan files. One test saves a loan from the
 * window buffer and expects the tool's --amo output to match its rows exactly. Another saves
 * through --save, reloads that file and saves again, expecting the same rows and identical bytes.
 * Unreadable, missing and doubly given inputs are checked for their exit codes and messages, and a
 * pinned today shows which starting values fill omitted inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/finance/day_number.h"
#include "core/schedule/schedule_adjustments.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AmortFileCliTest : public CliScratchTest {
  protected:
    // Pins today at 14 December 2026 for each test, which is where the omitted OrigDate of
    // 2026-12-14 and FirstPmtDate of 2027-02-01 come from.
    ScopedToday today_{{2026, 12, 14}};
};

// A loan saved by the window's buffer, with an extra payment the window recalculated, prints
// the rows the window shows.
TEST_F(AmortFileCliTest, SavedLoanPrintsTheRowsTheWindowShows) {
    TAccountInfo account;
    TbufFlexAmort window(account);
    window.SetInput(TbufFlexAmort::kPV, 180000);
    window.SetInput(TbufFlexAmort::kRate, 6.75);
    window.SetInput(TbufFlexAmort::kNumPmts, 240);
    window.SetInput(TbufFlexAmort::kPmt, 0);
    window.SetInput(TbufFlexAmort::kOrgDate, DMYToDate(10, 1, 2026));
    window.SetInput(TbufFlexAmort::kFirstPmtDate, DMYToDate(1, 3, 2026));
    window.Calculate();
    // Writes 2500 into the extra-payment field at period 7, then ReCalc rebuilds the rows before
    // saving, so the file holds an edited schedule rather than a freshly calculated one.
    WritePeriods(window.EditablePeriods(), kFieldExtraPayment, 7, 7, 2500.0);
    window.ReCalc();
    const fs::path saved = dir_ / "loan.amo";
    window.SaveToFile(saved);

    const CliRun run = RunCli({"amort", "--amo", saved.string(), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json rows = run.Json()["rows"];
    ASSERT_EQ(rows.size(), window.Periods().size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const TPeriodRecord& row = window.Periods()[n];
        // Compares with exact equality, not a tolerance: the figures printed from the file must be
        // the very doubles the window holds.
        EXPECT_EQ(rows[n]["Payment"].get<double>(), row.Payment) << n;
        EXPECT_EQ(rows[n]["ExtraPayment"].get<double>(), row.ExtraPayment) << n;
        EXPECT_EQ(rows[n]["Balance"].get<double>(), row.Balance) << n;
    }
}

TEST_F(AmortFileCliTest, SaveWritesTheLoanItCalculatedAndAmoReadsItBack) {
    const fs::path in = Write("loan.json", R"({"Term": 36, "OrigDate": "2026-03-01",
        "FirstPmtDate": "2026-04-01", "LoanAmount": 15000, "AnnualRate": 9,
        "adjustments": [{"period": 5, "extra": 1000}]})");
    const fs::path saved = dir_ / "saved.amo";
    const CliRun first = RunCli({"amort", "--in", in.string(), "--save", saved.string(), "--json"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The saved size is a fixed part of 752 + 331 + 400 = 1483 bytes plus 344 bytes for each
    // printed row; for 37 rows that would be 1483 + 12728 = 14211 bytes.
    EXPECT_EQ(fs::file_size(saved), 752u + 331u + 400u + 344u * first.Json()["rows"].size());

    const fs::path again = dir_ / "again.amo";
    const CliRun second =
        RunCli({"amort", "--amo", saved.string(), "--save", again.string(), "--json"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.Json()["rows"], first.Json()["rows"]);
    // Loading and saving again must reproduce the file byte for byte, so a round trip neither
    // loses nor changes anything.
    EXPECT_EQ(Bytes(again), Bytes(saved));
}

TEST_F(AmortFileCliTest, AFileThatIsNotALoanFailsWithTheProgramsMessage) {
    // 2000 bytes of 'x' are not a loan file; the tool reports this with the program's own version
    // message and exit code 1.
    const fs::path bad = Write("bad.amo", std::string(2000, 'x'));
    const CliRun run = RunCli({"amort", "--amo", bad.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Data file was created with an unsupported version."), std::string::npos)
        << run.err;

    // A missing file also exits with 1, and the message names the file.
    const CliRun missing = RunCli({"amort", "--amo", (dir_ / "none.amo").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.amo"), std::string::npos) << missing.err;

    // Giving both --amo and --in is a usage error, exit code 2.
    const CliRun both = RunCli({"amort", "--amo", bad.string(), "--in", bad.string()});
    EXPECT_EQ(both.exitCode, 2);
}

// The dates and settings a request leaves out are those a new amortization window starts
// with: today's origination, the 1st of the month after next, monthly payments and the
// stored settings' first values.
TEST_F(AmortFileCliTest, OmittedInputsAreTheWindowsStartingValues) {
    // The request comes on standard input through --in - and leaves out dates and settings, so the
    // window's starting values show in the echoed inputs.
    const CliRun run = RunCli({"amort", "--in", "-", "--json"},
                              R"({"Term": 12, "LoanAmount": 1200, "AnnualRate": 6})");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json inputs = run.Json()["inputs"];
    EXPECT_EQ(inputs["OrigDate"], "2026-12-14");
    EXPECT_EQ(inputs["FirstPmtDate"], "2027-02-01");
    EXPECT_EQ(inputs["PaymentPeriod"], 6);
    EXPECT_EQ(inputs["CompoundingPeriod"], 6);
    EXPECT_EQ(inputs["PointsPaid"], 1);
    EXPECT_EQ(inputs["ShortInterestCalc"], 2);
    EXPECT_EQ(inputs["LastPeriodAdjust"], 1);
    EXPECT_EQ(inputs["OddInterestCalc"], 2);
    EXPECT_EQ(inputs["ForcePmtCalc"], true);
    EXPECT_EQ(inputs["OptimizePmts"], false);
}

}  // namespace
}  // namespace qv::test

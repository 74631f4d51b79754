/*
 * Runs the built quorvant-cli executable through popen and the shell, with standard input from a
 * scratch file and standard error sent to another. Its exit code and both streams are compared
 * with RunCli's in-process answer for the same arguments. Cases cover each exit code on its stream
 * and reading standard input for "--in -". They also cover a one-line message for an input file
 * that can't be read, and a copy of the program that finds auto.bin beside itself. Every file goes
 * in dir_ from CliScratchTest.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "core/advisors/auto_tables.h"
#include "core/base/program_folders.h"

namespace qv::test {
namespace {

// The built quorvant-cli program itself, started through the shell: what the other tests run
// in their own process, checked here once end to end, exit codes and streams included.
class CliProgramTest : public CliScratchTest {
  protected:
    CliRun RunProgram(const std::vector<std::string>& args, const std::string& input = "") const {
        // QUORVANT_CLI_PATH is the macro naming the built program.
        return RunProgramAt(QUORVANT_CLI_PATH, args, input);
    }

    // The same, for a copy of the program elsewhere.
    CliRun RunProgramAt(const std::filesystem::path& program, const std::vector<std::string>& args,
                        const std::string& input = "") const {
        // The input file is written even when empty, so the program never reads the test's own
        // standard input.
        const std::filesystem::path inPath = Write("stdin.txt", input);
        const std::filesystem::path errPath = dir_ / "stderr.txt";
        std::string command = ShellQuoted(program.string());
        for (const std::string& arg : args) {
            command += ' ' + ShellQuoted(arg);
        }
        // Standard output comes back through the pipe and standard error through a file, which
        // keeps the two streams apart.
        command += " <" + ShellQuoted(inPath.string()) + " 2>" + ShellQuoted(errPath.string());

        CliRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            throw std::runtime_error("cannot start " + command);
        }
        char buffer[4096];
        // Reads until fread returns 0 at end of output; this must finish before pclose, which
        // waits for the program to exit.
        for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            run.out.append(buffer, count);
        }
        const int status = pclose(pipe);
        // pclose returns a wait status; WEXITSTATUS is meaningful only after a normal exit, so
        // death by a signal is reported as -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ostringstream err;
        // Read after pclose, when the program has finished writing the file.
        err << std::ifstream(errPath, std::ios::binary).rdbuf();
        run.err = err.str();
        return run;
    }

  private:
    // Single quotes keep the shell from expanding anything. A quote inside closes the quoting,
    // adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    static std::string ShellQuoted(const std::string& word) {
        std::string quoted = "'";
        for (char c : word) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return quoted + "'";
    }
};

// The program answers as its entry point does: the same exit code, and the same text on the
// same stream, the other left empty.
void ExpectTheSameAnswer(const CliRun& program, const CliRun& inProcess) {
    EXPECT_EQ(program.exitCode, inProcess.exitCode);
    EXPECT_EQ(program.out, inProcess.out);
    EXPECT_EQ(program.err, inProcess.err);
}

TEST_F(CliProgramTest, EachExitCodeOnItsStream) {
    // Each case names the stream that must carry the answer and the text it begins with; the other
    // stream must stay empty. The same error goes to standard output as JSON with --json, and to
    // standard error as text without it.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        bool onStandardError;
        const char* begins;
    } cases[] = {
        {{"loan", "--amount", "100000", "--rate", "12", "--payments", "360"},
         0,
         false,
         "Amount of Loan?:                100000.00\n"},
        {{"loan", "--amount", "100000", "--rate", "12", "--json"},
         1,
         false,
         "{\n  \"error\": \"Too many unknowns."},
        {{"loan", "--amount", "100000", "--rate", "12"}, 1, true, "Too many unknowns."},
        {{"loan", "--colour", "red"}, 2, true, "quorvant-cli: unknown option --colour\nusage:"},
        {{"mortgage"}, 2, true, "quorvant-cli: unknown subcommand \"mortgage\"\nusage:"},
        {{}, 2, true, "usage: quorvant-cli <subcommand> [options]\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunProgram(c.args);
        SCOPED_TRACE(run.out + run.err);
        EXPECT_EQ(run.exitCode, c.exitCode);
        const std::string& answer = c.onStandardError ? run.err : run.out;
        const std::string& other = c.onStandardError ? run.out : run.err;
        // rfind with position 0 returns 0 only when the answer begins with the expected text.
        EXPECT_EQ(answer.rfind(c.begins, 0), 0u);
        EXPECT_EQ(other, "");
        ExpectTheSameAnswer(run, RunCli(c.args));
    }
}

TEST_F(CliProgramTest, ReadsItsStandardInputForADash) {
    // -1000 followed by 1100 a period later, one period a year, is a 10 % return.
    const std::string input =
        R"({"flows": [{"amount": -1000}, {"amount": 1100}], "periods_per_year": 1})";
    const std::vector<std::string> args = {"cashflow", "irr", "--in", "-", "--json"};
    const CliRun run = RunProgram(args, input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Json()["irr_percent"].get<double>(), 10.0);
    ExpectTheSameAnswer(run, RunCli(args, input));
}

TEST_F(CliProgramTest, AnUnreadableInputIsOneLineOnStandardError) {
    const std::string missing = (dir_ / "missing.json").string();
    const std::vector<std::string> args = {"amort", "--in", missing};
    const CliRun run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.rfind("quorvant-cli: cannot read input file \"" + missing + "\": ", 0), 0u)
        << run.err;
    // The first newline being the last character means the message is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.out, "");
    ExpectTheSameAnswer(run, RunCli(args));
}

// The program looks for its automobile tables beside itself: a copy of it in a folder of its
// own finds none there, and then the tables put beside it.
TEST_F(CliProgramTest, FindsTheAutomobileTablesBesideItself) {
    // A tables file in the installed data folder would be found instead, so the "missing" half
    // could not fail.
    if (std::filesystem::exists(InstalledDataFolder() / kAutoTablesFileName)) {
        GTEST_SKIP() << "an installed auto.bin would stand in for the missing one";
    }
    const std::filesystem::path folder = dir_ / "bin";
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / "quorvant-cli";
    // A fresh folder holds only the copy, with no tables beside it.
    std::filesystem::copy_file(QUORVANT_CLI_PATH, program);
    const std::string car =
        R"({"cost": 50000, "recovery_period": 5, "method": "200DB", "convention": "half-year",
            "placed_in_service": "2024-05-01", "auto_limits": true})";
    const std::vector<std::string> args = {"depreciation", "--in", "-", "--json"};

    const CliRun missing = RunProgramAt(program, args, car);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.Json()["error"], "auto.bin file is missing\nor it is corrupted.");

    // Limits of the test's own: 3,000 in the first year, 4,000, 2,000, then 1,000 a year.
    TAutoTables tables;
    // Every row of both tables gets the same values, so whichever year the lookup picks gives
    // these limits.
    for (TLimitRow& row : tables.AutoLimitTable) {
        row = {2024, 9000, 4000, 2000, 1000};
    }
    for (TFirstYearRow& row : tables.AutoFirstYearTable) {
        row = {0, 3000};
    }
    SaveAutoTables(folder / kAutoTablesFileName, tables);
    const CliRun found = RunProgramAt(program, args, car);
    ASSERT_EQ(found.exitCode, 0) << found.out << found.err;
    const nlohmann::json result = found.Json();
    EXPECT_EQ(result["rows"][0]["depreciation"], 3000.0);
    EXPECT_EQ(result["rows"][1]["depreciation"], 4000.0);
    EXPECT_EQ(result["rows"][2]["depreciation"], 2000.0);
    EXPECT_EQ(result["rows"][3]["depreciation"], 1000.0);
    EXPECT_EQ(result["extended_past_recovery"], true);
    // 3000, 4000 and 2000 leave 41000 of the 50000 cost, taken at 1000 a year over 41 more rows:
    // 44 rows in all.
    EXPECT_EQ(result["rows"].size(), 6u + 38u);
    EXPECT_EQ(result["total"], 50000.0);
}

}  // namespace
}  // namespace qv::test

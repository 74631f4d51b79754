#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Input that no command can use: every command that reads --in must answer it with a
// one-line problem, its usage and exit code 2, never a crash.
class BadInputCliTest : public CliScratchTest {
  protected:
};

// "quorvant-cli <words> --in <path>".
CliRun RunOn(const std::string& words, const std::string& path) {
    std::vector<std::string> args;
    std::istringstream split(words);
    for (std::string word; split >> word;) {
        args.push_back(word);
    }
    args.push_back("--in");
    args.push_back(path);
    return RunCli(args);
}

// The run ended with exit code 2, a first line "quorvant-cli: <problem>" holding `named`, and
// the command's usage after it.
void ExpectOneLineUsageError(const CliRun& run, const std::string& command,
                             const std::string& named) {
    EXPECT_EQ(run.exitCode, 2) << run.err;
    std::istringstream lines(run.err);
    std::string problem;
    std::string usage;
    std::getline(lines, problem);
    std::getline(lines, usage);
    EXPECT_EQ(problem.rfind("quorvant-cli: ", 0), 0u) << problem;
    EXPECT_NE(problem.find(named), std::string::npos) << problem;
    EXPECT_LT(problem.size(), 200u) << problem;
    EXPECT_EQ(usage.rfind("usage: quorvant-cli " + command, 0), 0u) << usage;
}

// The commands that read --in, as typed before it.
const char* const kCommands[] = {"amort", "apr", "cashflow irr"};

std::string CommandName(const std::string& words) {
    return words.substr(0, words.find(' '));
}

// Far deeper than the nesting at which a value written out recursively overflows the stack.
constexpr int kDeepLevels = 200000;

std::string DeepList() {
    return std::string(kDeepLevels, '[') + std::string(kDeepLevels, ']');
}

std::string DeepObject() {
    std::string text;
    for (int level = 0; level < kDeepLevels; ++level) {
        text += R"({"a":)";
    }
    return text + "0" + std::string(kDeepLevels, '}');
}

TEST_F(BadInputCliTest, DeeplyNestedValuesAreRefusedNamingTheirKey) {
    const struct {
        const char* words;
        const char* before;  // the input up to the nested value
        const char* after;   // and after it
        const char* named;
    } cases[] = {
        {"amort", R"({"FirstPmtDate": "2026-04-01", "OrigDate": )", "}", "OrigDate"},
        {"amort", R"({"OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01", "LoanAmount": )", "}",
         "LoanAmount"},
        {"amort",
         R"({"Term": 12, "OrigDate": "2026-03-01", "FirstPmtDate": "2026-04-01",
             "LoanAmount": 1000, "AnnualRate": 12, "adjustments": )",
         "}", "adjustments"},
        {"apr", R"({"advances": [{"amount": 1000, "date": )",
         R"(}], "payments": [{"amount": 1010, "date": "2026-02-01"}]})", "advances[0].date"},
        {"apr", R"({"advances": [{"date": "2026-01-01", "amount": )",
         R"(}], "payments": [{"amount": 1010, "date": "2026-02-01"}]})", "advances[0].amount"},
        {"apr", R"({"payments": [{"amount": 1010, "date": "2026-02-01"}], "advances": )", "}",
         "advances"},
        {"cashflow irr", R"({"flows": [{"amount": -1000, "date": )",
         R"(}, {"amount": 1100, "date": "2027-01-01"}]})", "flows[0].date"},
        {"cashflow npv", R"({"flows": [{"amount": -1000}, {"amount": 1100}],
                             "periods_per_year": 1, "rate": )",
         "}", "\"rate\""},
        {"cashflow irr", R"({"flows": )", "}", "flows"},
    };
    for (const auto& c : cases) {
        for (const std::string& nested : {DeepList(), DeepObject()}) {
            SCOPED_TRACE(std::string(c.words) + " " + c.named + " " + nested.substr(0, 5));
            const fs::path input = Write("input.json", c.before + nested + c.after);
            ExpectOneLineUsageError(RunOn(c.words, input.string()), CommandName(c.words), c.named);
        }
    }
}

TEST_F(BadInputCliTest, AnInputPathThatCannotBeReadIsAUsageError) {
    const fs::path file = Write("input.json", "{}");
    std::vector<std::string> paths = {
        dir_.string(),                     // a folder
        ".",                               // the working folder
        (dir_ / "missing.json").string(),  // no such file
        (file / "input.json").string(),    // a file taken for a folder
    };
    // Permissions do not stop the superuser from reading.
    if (::geteuid() != 0) {
        const fs::path locked = Write("locked.json", "{}");
        ::chmod(locked.c_str(), 0);
        paths.push_back(locked.string());
    }
    for (const char* words : kCommands) {
        for (const std::string& path : paths) {
            SCOPED_TRACE(std::string(words) + " --in " + path);
            // The usage would not help: one line is the whole of what is written.
            const CliRun run = RunOn(words, path);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.err.rfind("quorvant-cli: cannot read input file \"" + path + "\": ", 0),
                      0u)
                << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
}

}  // namespace
}  // namespace qv::test

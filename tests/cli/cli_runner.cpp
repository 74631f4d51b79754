/*
 * Calls the CLI entry point with string streams for standard input, output and error, and gives
 * each test a scratch folder named by process id, suite and test, so different tests and
 * concurrent test processes write to different folders.
 */
#include "cli_runner.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cli/quorvant_cli.h"

namespace qv::test {

CliRun RunCli(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.exitCode = RunQuorvantCli(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

void CliScratchTest::SetUp() {
    dir_ = std::filesystem::temp_directory_path() /
           ("quorvant-cli-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    in_ = dir_ / "input.json";
}

// Removing the folder after each test keeps in_ and Write's files from carrying into the next one.
void CliScratchTest::TearDown() {
    std::filesystem::remove_all(dir_);
}

std::filesystem::path CliScratchTest::Write(const std::string& name,
                                            const std::string& content) const {
    const std::filesystem::path file = dir_ / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    return file;
}

}  // namespace qv::test

#include "cli_runner.h"

#include <sys/wait.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv::test {

namespace {

std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ReadAll(FILE* stream) {
    std::string text;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        text.append(buffer, count);
    }
    return text;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args) {
    char errPath[] = "/tmp/quorvant-cli-err-XXXXXX";
    const int errFile = mkstemp(errPath);
    if (errFile < 0) {
        throw std::runtime_error("cannot create a file for the program's error output");
    }
    close(errFile);

    std::string command = ShellQuoted(QUORVANT_CLI_PATH);
    for (const std::string& arg : args) {
        command += ' ' + ShellQuoted(arg);
    }
    command += " 2>" + ShellQuoted(errPath);

    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot start " + command);
    }
    run.out = ReadAll(pipe);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    std::ifstream errStream(errPath, std::ios::binary);
    std::ostringstream errText;
    errText << errStream.rdbuf();
    run.err = errText.str();
    std::remove(errPath);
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

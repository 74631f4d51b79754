#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qv::test {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // stdout read as JSON (a parse failure fails the calling test through an exception).
    nlohmann::json Json() const { return nlohmann::json::parse(out); }
};

// Runs quorvant-cli in this process, through the entry point its program calls, with these
// arguments and `input` as its standard input, and collects what it wrote.
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = "");

// A folder of each test's own for the input files it writes, removed afterwards; in_ is the
// usual input file's path in it.
class CliScratchTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes `content` to the named file of the folder and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& content) const;

    std::filesystem::path dir_;
    std::filesystem::path in_;
};

}  // namespace qv::test

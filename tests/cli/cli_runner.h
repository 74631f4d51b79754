#pragma once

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

// Runs the built quorvant-cli with these arguments and collects what it wrote.
CliRun RunCli(const std::vector<std::string>& args);

}  // namespace qv::test

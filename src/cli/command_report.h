#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qv {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// True when the words ask for JSON output ("--json" anywhere).
bool WantsJson(const std::vector<std::string>& args);

void WriteJson(const nlohmann::json& result, std::ostream& out);

// Runs one subcommand: an error of the program's own families becomes exit 1 with its message
// ({"error": message} on `out` under --json, else the text on `err`); bad usage becomes exit 2
// with the problem and the usage line on `err`.
int RunReported(const std::vector<std::string>& args, const std::string& usage, std::ostream& out,
                std::ostream& err, const std::function<int()>& body);

}  // namespace qv

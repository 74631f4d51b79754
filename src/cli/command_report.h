#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qv {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// True when the words ask for JSON output ("--json" anywhere).
bool WantsJson(const std::vector<std::string>& args);

void WriteJson(const nlohmann::json& result, std::ostream& out);

// One line of a plain-text answer, laid out as the calculators' copy text: the label
// left-aligned in 24 characters, a blank, and the value right-aligned in 16.
void WriteLine(std::ostream& out, std::string_view label, std::string_view value);

// The number with `places` decimals, in full however long.
std::string FixedDecimals(double value, int places);

// Runs one subcommand: an error of the program's own families becomes exit 1 with its message
// ({"error": message} on `out` under --json, else the text on `err`); bad usage becomes exit 2
// with the problem and the usage line on `err`.
int RunReported(const std::vector<std::string>& args, const std::string& usage, std::ostream& out,
                std::ostream& err, const std::function<int()>& body);

}  // namespace qv

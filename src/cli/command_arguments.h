#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {

// Bad command-line usage: the program answers with its usage line and exit code 2.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& problem) : std::runtime_error(problem) {}
};

// An input file that cannot be read at all: reported in one line, without the usage, which
// would not help.
class UnreadableInput : public UsageError {
  public:
    using UsageError::UsageError;
};

// The "--name value" options and "--flag" switches of one subcommand, checked against the
// names it accepts. Words that do not start with "--" are kept in order as positionals.
class CommandArguments {
  public:
    CommandArguments(const std::vector<std::string>& args,
                     const std::set<std::string>& valueOptions, const std::set<std::string>& flags);

    bool HasFlag(const std::string& name) const { return flags_.count(name) > 0; }
    std::optional<std::string> Value(const std::string& name) const;
    // A finite decimal number, or `fallback` when the option was not given.
    double Number(const std::string& name, double fallback) const;
    const std::vector<std::string>& Positionals() const { return positionals_; }

  private:
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::vector<std::string> positionals_;
};

// A finite decimal number written in plain or exponent notation; anything else is bad usage.
double ParseNumber(const std::string& option, const std::string& text);

}  // namespace qv

/*
 * Splits a subcommand's words into positional words, switches and options that take exactly one
 * value. Any option or switch outside the names the subcommand passes in is refused. Option values
 * are parsed as plain decimal numbers, and every problem is thrown as a UsageError.
 */
#include "cli/command_arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace qv {

CommandArguments::CommandArguments(const std::vector<std::string>& args,
                                   const std::set<std::string>& valueOptions,
                                   const std::set<std::string>& flags) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& word = args[k];
        // Any word not starting with "--" is positional, including a lone "-" and a negative
        // number such as "-5".
        if (word.rfind("--", 0) != 0) {
            positionals_.push_back(word);
        } else if (flags.count(word) > 0) {
            flags_.insert(word);
        } else if (valueOptions.count(word) > 0) {
            // The next word is taken as the value even when it starts with "--", so "--in --json"
            // names a file called --json.
            if (k + 1 >= args.size()) {
                throw UsageError("option " + word + " needs a value");
            }
            // A repeated option is refused instead of being overwritten, while a repeated switch
            // just lands in the set again.
            if (!values_.emplace(word, args[k + 1]).second) {
                throw UsageError("option " + word + " given twice");
            }
            ++k;
        } else {
            throw UsageError("unknown option " + word);
        }
    }
}

std::optional<std::string> CommandArguments::Value(const std::string& name) const {
    auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

double CommandArguments::Number(const std::string& name, double fallback) const {
    auto text = Value(name);
    return text ? ParseNumber(name, *text) : fallback;
}

double ParseNumber(const std::string& option, const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // strtod also reads "nan", "inf" and hexadecimal forms; only plain decimals are figures.
    const bool plain =
        !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string::npos;
    const double value = std::strtod(begin, &end);
    // "1e999" passes the character check but overflows and is caught by ERANGE. "1.5.2" stops
    // strtod early and fails the end check.
    if (!plain || end != begin + text.size() || errno == ERANGE || !std::isfinite(value)) {
        throw UsageError("option " + option + " needs a number, not \"" + text + "\"");
    }
    return value;
}

}  // namespace qv

#include "cli/json_input.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>

#include "cli/command_arguments.h"

namespace qv {

namespace {

using Json = nlohmann::json;

// Characters of an input text that a message repeats at most.
constexpr std::size_t kLongestQuote = 40;

// The whole of `stream`, which has just been opened with errno cleared. A folder opens but
// then fails to read, so the state is checked after reading as well as after opening.
std::string ReadAll(std::istream& stream, const std::string& what) {
    std::string text;
    char buffer[65536];
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad() || !stream.eof()) {
        const int cause = errno;
        throw UnreadableInput("cannot read " + what +
                              (cause != 0 ? std::string(": ") + std::strerror(cause) : ""));
    }
    return text;
}

// What a value that is not of the kind asked for holds, in a few words: the value itself
// when it is short, else its kind (a list or an object may nest without end).
std::string Shown(const Json& value) {
    if (value.is_string()) {
        return Quoted(value.get<std::string>());
    }
    if (value.is_array()) {
        return "a list";
    }
    if (value.is_object()) {
        return "an object";
    }
    return value.dump();
}

Json ReadJsonInput(const std::string& source, std::istream& in) {
    std::string text;
    errno = 0;
    if (source == "-") {
        text = ReadAll(in, "the standard input");
    } else {
        std::ifstream file(source, std::ios::binary);
        text = ReadAll(file, "input file \"" + source + "\"");
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& problem) {
        // Syntax errors, and numbers too large for a double.
        throw UsageError(std::string("malformed JSON: ") + problem.what());
    }
}

}  // namespace

Json ReadInputObject(const CommandArguments& arguments, std::istream& in,
                     const std::string& holding) {
    const auto source = arguments.Value("--in");
    if (!source) {
        throw UsageError("option --in is needed");
    }
    Json input = ReadJsonInput(*source, in);
    if (!input.is_object()) {
        throw UsageError("the input needs " + holding);
    }
    return input;
}

double FiniteNumber(const Json& value, const std::string& name) {
    if (!value.is_number()) {
        throw UsageError("\"" + name + "\" needs a number");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
        throw UsageError("\"" + name + "\" needs a finite number");
    }
    return number;
}

TDayNumber ParseDate(const Json& value, const std::string& name) {
    TDayNumber date = kNoDate;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const auto digits = [&text](std::size_t from, std::size_t count) {
            int number = 0;
            for (std::size_t k = from; k < from + count; ++k) {
                if (text[k] < '0' || text[k] > '9') {
                    return -1;
                }
                number = number * 10 + (text[k] - '0');
            }
            return number;
        };
        if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
            date = DMYToDate(digits(8, 2), digits(5, 2), digits(0, 4));
        }
    }
    if (date == kNoDate) {
        throw UsageError("bad date in \"" + name + "\": " + Shown(value) +
                         "; a YYYY-MM-DD date from 1600 to 3999 is needed");
    }
    return date;
}

std::string FormatDate(TDayNumber date) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string Quoted(const std::string& text) {
    // Cut at a character boundary, so a UTF-8 sequence stays whole.
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++end) {
        const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (starts && characters++ == kLongestQuote) {
            break;
        }
    }
    const std::string quoted =
        Json(text.substr(0, end)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return end < text.size() ? quoted + "..." : quoted;
}

}  // namespace qv

#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "core/finance/day_number.h"

namespace qv {

class CommandArguments;

// The JSON object that "--in FILE" names, read from `in` for "-". No --in, input that cannot
// be read (a folder, a missing or unreadable file), malformed JSON and a document that is not
// an object are bad usage; the last says "the input needs " and `holding`.
nlohmann::json ReadInputObject(const CommandArguments& arguments, std::istream& in,
                               const std::string& holding);

// A finite number under `name`; anything else is bad usage naming it.
double FiniteNumber(const nlohmann::json& value, const std::string& name);

// "YYYY-MM-DD" within the calendar the program knows (years 1600 to 3999); anything else is bad
// usage naming `name`.
TDayNumber ParseDate(const nlohmann::json& value, const std::string& name);

// The date as "YYYY-MM-DD".
std::string FormatDate(TDayNumber date);

// Text from the input for a one-line message: quoted with JSON escapes, and cut short when long.
std::string Quoted(const std::string& text);

}  // namespace qv

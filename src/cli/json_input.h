#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "core/finance/day_number.h"

namespace qv {

// The JSON document in FILE, or in `in` for "-". Input that cannot be read (a folder, a
// missing or unreadable file) and malformed JSON are bad usage.
nlohmann::json ReadJsonInput(const std::string& source, std::istream& in);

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

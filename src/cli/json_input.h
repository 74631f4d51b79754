#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "finance/day_number.h"

namespace qv {

// The text of FILE, or of `in` for "-"; an unreadable file is bad usage.
std::string ReadInput(const std::string& source, std::istream& in);

// A finite number under `name`; anything else is bad usage naming it.
double FiniteNumber(const nlohmann::json& value, const std::string& name);

// "YYYY-MM-DD" within the calendar the program knows (years 1600 to 3999); anything else is bad
// usage naming `name`.
TDayNumber ParseDate(const nlohmann::json& value, const std::string& name);

// The date as "YYYY-MM-DD".
std::string FormatDate(TDayNumber date);

}  // namespace qv

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/finance/day_number.h"
#include "core/loandb/db_connection.h"
#include "core/loandb/loandb_schema.h"

namespace qv {

// The values of the loan database's columns. Written: a text trimmed of blanks at both ends and
// cut to its width in characters, NULL when nothing is left; a number rounded to its decimals
// (never cut to its width, so no value is lost); a date as "yyyy-mm-dd", NULL for no date; a
// logical as 0 or 1. Read back, each is checked: a value its column cannot hold raises the
// database error UnreadableValue.

std::string TrimmedText(std::string_view text);
// The first `width` characters of UTF-8 text.
std::string CutToWidth(std::string_view text, int width);
// Upper case for the letters of Latin-1 (a-z and à-þ but ÷), the rest as it is.
std::string UpperCased(std::string_view text);

TDbValue CharValue(std::string_view text, int width);
TDbValue NumericValue(long double value, int decimals);
TDbValue DateValue(TDayNumber date);
TDbValue LogicalValue(bool value);

// NULL reads as "", no number, no date and false.
std::string TextOf(const TDbValue& value, int width);
long double NumberOf(const TDbValue& value);
// A number that must be whole and lie in lo..hi.
std::int64_t WholeNumberOf(const TDbValue& value, std::int64_t lo, std::int64_t hi);
TDayNumber DateOf(const TDbValue& value);
bool LogicalOf(const TDbValue& value);

// A stored value as a grid of the table shows it: text as stored, a number with its column's
// decimals, a date "mm/dd/yyyy", a logical "T" or "F", NULL as nothing.
std::string ColumnText(const TDbValue& value, const TColumnDef& column);

}  // namespace qv

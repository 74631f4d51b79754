#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/text/locale_conventions.h"

namespace qv {

// One argument of FormatText: an integer, a real or a text.
class FormatArg {
  public:
    template <std::integral T>
    FormatArg(T value) : value_(static_cast<long long>(value)) {}
    template <std::floating_point T>
    FormatArg(T value) : value_(static_cast<long double>(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const char* value) : value_(std::string(value)) {}
    FormatArg(const std::string& value) : value_(value) {}

    const std::variant<long long, long double, std::string>& Value() const { return value_; }

  private:
    std::variant<long long, long double, std::string> value_;
};

// printf-style formatting for the program's copy texts and reports:
//   %[-][width][.precision]type with the types
//   s  text (precision cuts it),
//   d  integer (precision is the minimum number of digits),
//   f  fixed-point number, default 2 decimals,
//   n  number with thousands separators, default 2 decimals,
//   m  money: currency symbol, separators, negative values in parentheses,
//      default the locale's currency decimals;
// "%%" is a percent sign. Widths count characters, not bytes.
// A directive without a matching argument throws std::invalid_argument.
std::string FormatText(std::string_view format, std::span<const FormatArg> args,
                       const LocaleConventions& locale = UserLocale());
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args,
                       const LocaleConventions& locale = UserLocale());

std::string FormatMoney(long double value, int decimals,
                        const LocaleConventions& locale = UserLocale());
std::string FormatNumber(long double value, int decimals,
                         const LocaleConventions& locale = UserLocale());

}  // namespace qv

/*
 * Implements printf-like formatting. FormatText scans the format, parses each directive into a
 * Directive, converts the next argument with Convert and pads the result to a width counted in
 * characters. Numbers are rounded by RoundedMagnitude from the double's shortest decimal text,
 * then given the locale's separators by Localize; FormatMoney and FormatNumber reuse these two
 * steps. Arguments are used in order and surplus ones are ignored. A type mismatch, an unknown
 * type, a truncated directive, a missing argument or a non-finite number throws
 * std::invalid_argument.
 */
#include "core/text/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace qv {
namespace {

// A precision of -1 means none was given; a width of 0 means no padding.
struct Directive {
    bool leftAlign = false;
    int width = 0;
    int precision = -1;
    char type = 's';
};

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "é" counts as 1 although
// it is 2 bytes.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string Pad(std::string text, const Directive& directive) {
    const std::size_t length = CharacterCount(text);
    // Never truncates: a text already as wide as the width, or wider, comes back unchanged.
    if (directive.width <= 0 || length >= static_cast<std::size_t>(directive.width)) {
        return text;
    }
    const std::string fill(directive.width - length, ' ');
    return directive.leftAlign ? text + fill : fill + text;
}

std::string CutToCharacters(const std::string& text, int count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // seen++ == count is first true at the lead byte of code point count+1. Example: count 2
        // on "abc" cuts at i = 2 and returns "ab"; count 0 returns "".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == std::size_t(count)) {
            return text.substr(0, i);
        }
    }
    return text;
}

// |value| rounded to the given decimals, in fixed notation ("1234.50").
// Rounding works on the shortest decimal text of the double, halves away
// from zero, so 2.675 gives 2.68 as a user reading "2.675" expects.
std::string RoundedMagnitude(long double value, int decimals) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("The number cannot be formatted.");
    }
    char buffer[64];
    // Without a precision, scientific to_chars gives the shortest text that reads back to the same
    // double, e.g. 2.675 becomes "2.675e+00".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                      std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    // digits hold d1 d2 ... with the decimal point after wholeDigits of them.
    const int wholeDigits = std::stoi(text.substr(e + 1)) + 1;
    // With 2 decimals keep is 3; digits[3] is '5', so "267" is rounded up to "268".
    const int keep = wholeDigits + decimals;
    bool roundUp = false;
    // The value lies wholly below the last kept decimal. Example: 0.001 at 0 decimals is "1e-03",
    // so keep is -2 and the result becomes "0".
    if (keep < 0) {
        digits.clear();
    } else if (static_cast<int>(digits.size()) > keep) {
        roundUp = digits[keep] >= '5';
        digits.resize(keep);
    } else {
        digits.append(keep - digits.size(), '0');
    }
    // Carry: every '9' becomes '0' and passes the carry on, and the first other digit is
    // incremented, which ends the loop.
    for (auto it = digits.rbegin(); roundUp && it != digits.rend(); ++it) {
        roundUp = *it == '9';
        *it = roundUp ? '0' : static_cast<char>(*it + 1);
    }
    // The carry ran past the first digit. Example: 9.996 at 2 decimals gives "999", then "000",
    // then "1000", which is "10.00". Likewise 0.6 at 0 decimals has keep 0 and an empty digit
    // string, and becomes "1".
    if (roundUp) {
        digits.insert(digits.begin(), '1');
    }
    // Guarantees one whole digit. Example: 0.05 at 2 decimals leaves "5", which is padded to "005"
    // and printed as "0.05".
    if (static_cast<int>(digits.size()) <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    const std::size_t whole = digits.size() - decimals;
    // Drops leading zeros but keeps the units digit, so zero at 2 decimals prints "0.00".
    const std::size_t firstNonZero = std::min(digits.find_first_not_of('0'), whole - 1);
    std::string fixed = digits.substr(firstNonZero, whole - firstNonZero);
    if (decimals > 0) {
        fixed += "." + digits.substr(whole);
    }
    return fixed;
}

// The rounded magnitude, and whether the rounded value is negative (a value
// that rounds to zero is not).
std::string FixedMagnitude(long double value, int decimals, bool& negative) {
    std::string fixed = RoundedMagnitude(value, decimals);
    // -0.001 at 2 decimals rounds to "0.00", which has no nonzero digit, so it gets no minus sign.
    negative = value < 0 && fixed.find_first_not_of("0.") != std::string::npos;
    return fixed;
}

// "1234.50" -> "1,234.50" in the locale's separators.
std::string Localize(const std::string& fixed, bool grouped, const LocaleConventions& locale) {
    const std::size_t point = fixed.find('.');
    const std::string whole = fixed.substr(0, point);
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const std::size_t remaining = whole.size() - i;
        // A separator goes before each digit whose remaining count is a multiple of groupSize.
        // Example: "1234567" gets separators before the '2' (6 remaining) and the '5' (3), giving
        // "1,234,567".
        if (grouped && locale.groupSize > 0 && i > 0 && remaining % locale.groupSize == 0) {
            out += locale.groupSeparator;
        }
        out += whole[i];
    }
    // Text made with 0 decimals has no '.', so no decimal separator is added.
    if (point != std::string::npos) {
        out += locale.decimalSeparator;
        out += fixed.substr(point + 1);
    }
    return out;
}

long double RealArgument(const FormatArg& arg) {
    if (const auto* real = std::get_if<long double>(&arg.Value())) {
        return *real;
    }
    if (const auto* integer = std::get_if<long long>(&arg.Value())) {
        return static_cast<long double>(*integer);
    }
    throw std::invalid_argument("A number was expected for a numeric format.");
}

std::string Convert(const Directive& directive, const FormatArg& arg,
                    const LocaleConventions& locale) {
    switch (directive.type) {
        case 's': {
            const auto* text = std::get_if<std::string>(&arg.Value());
            if (text == nullptr) {
                throw std::invalid_argument("A text was expected for \"%s\".");
            }
            return directive.precision < 0 ? *text : CutToCharacters(*text, directive.precision);
        }
        case 'd': {
            const auto* integer = std::get_if<long long>(&arg.Value());
            if (integer == nullptr) {
                throw std::invalid_argument("An integer was expected for \"%d\".");
            }
            const auto bits = static_cast<unsigned long long>(*integer);
            // Negating through unsigned arithmetic gives the magnitude of the most negative long
            // long without signed overflow.
            std::string digits = std::to_string(*integer < 0 ? 0ULL - bits : bits);
            // The sign is not counted: -5 with "%.3d" gives "-005".
            if (directive.precision > static_cast<int>(digits.size())) {
                digits.insert(0, directive.precision - digits.size(), '0');
            }
            return *integer < 0 ? "-" + digits : digits;
        }
        case 'f':
        case 'n': {
            bool negative = false;
            // 'f' and 'n' round the same way; only 'n' adds group separators.
            const int decimals = directive.precision < 0 ? 2 : directive.precision;
            const std::string fixed = FixedMagnitude(RealArgument(arg), decimals, negative);
            return (negative ? "-" : "") + Localize(fixed, directive.type == 'n', locale);
        }
        case 'm': {
            const int decimals =
                directive.precision < 0 ? locale.currencyDecimals : directive.precision;
            // A negative amount comes back in parentheses with no minus sign, and any width pads
            // the whole bracketed text.
            return FormatMoney(RealArgument(arg), decimals, locale);
        }
        default:
            throw std::invalid_argument(std::string("Unknown format \"%") + directive.type + "\".");
    }
}

int ReadNumber(std::string_view format, std::size_t& pos) {
    int value = 0;
    // With no digit present this returns 0 and leaves pos where it was, so "%.s" gets precision 0
    // and prints an empty text.
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        value = value * 10 + (format[pos++] - '0');
    }
    return value;
}

}  // namespace

std::string FormatMoney(long double value, int decimals, const LocaleConventions& locale) {
    bool negative = false;
    const std::string amount = Localize(FixedMagnitude(value, decimals, negative), true, locale);
    const std::string space = locale.symbolSpaced ? " " : "";
    const std::string text = locale.symbolBefore ? locale.currencySymbol + space + amount
                                                 : amount + space + locale.currencySymbol;
    // Example in en_US: -1234.5 at 2 decimals gives "($1,234.50)"; with symbolBefore false and
    // symbolSpaced true it would be "(1,234.50 $)".
    return negative ? "(" + text + ")" : text;
}

std::string FormatNumber(long double value, int decimals, const LocaleConventions& locale) {
    bool negative = false;
    const std::string amount = Localize(FixedMagnitude(value, decimals, negative), true, locale);
    return negative ? "-" + amount : amount;
}

std::string FormatText(std::string_view format, std::span<const FormatArg> args,
                       const LocaleConventions& locale) {
    std::string out;
    std::size_t next = 0;
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos++];
        if (c != '%') {
            out += c;
            continue;
        }
        // "%%" writes one '%' and uses up no argument.
        if (pos < format.size() && format[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        Directive directive;
        // '-' is the only flag read; any other flag character such as '+' is taken as the type and
        // throws as unknown.
        if (pos < format.size() && format[pos] == '-') {
            directive.leftAlign = true;
            ++pos;
        }
        directive.width = ReadNumber(format, pos);
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            directive.precision = ReadNumber(format, pos);
        }
        // A format ending in "%" or "%-8" has no type character left.
        if (pos >= format.size()) {
            throw std::invalid_argument("The format ends inside a directive.");
        }
        directive.type = format[pos++];
        if (next >= args.size()) {
            throw std::invalid_argument("The format has more directives than arguments.");
        }
        // Padding comes after conversion, so the width also counts the sign, currency symbol,
        // separators and parentheses.
        out += Pad(Convert(directive, args[next++], locale), directive);
    }
    return out;
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args,
                       const LocaleConventions& locale) {
    // The span views the initializer list's array, which lives until the end of this call.
    return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()), locale);
}

}  // namespace qv

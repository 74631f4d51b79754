/*
 * Turns raw values into the forms the loan database stores, and checks stored values on the way
 * back. The writers trim, cut, round and format, and give NULL for blank text, no date or a year
 * out of range. The readers accept only the variant that a column kind holds and raise
 * UnreadableValue for any other. ColumnText builds display text through the readers, so a
 * malformed stored value raises there too.
 */
#include "core/loandb/column_values.h"

#include <cmath>
#include <cstdio>

#include "core/finance/rounding.h"
#include "core/loandb/loandb_errors.h"

namespace qv {

namespace {

// Only ASCII space, tab, CR and LF count as blank.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Used only on two- or four-digit fields that AllDigits has passed, so the int cannot overflow.
int DigitsValue(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// For example, "  ab \n" gives "ab", and text of blanks only gives "".
std::string TrimmedText(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return std::string(text.substr(first, last - first));
}

// Counts only lead bytes and cuts just before the lead byte of character width+1. For example,
// "héllo" with width 2 keeps h and both bytes of é and cuts at byte 3, giving "hé". Width 0 gives
// "", and a negative width keeps everything.
std::string CutToWidth(std::string_view text, int width) {
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i]) && characters++ == width) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

// Works on bytes: ASCII letters shift by 32, and after a C3 lead byte the second byte is handled
// and then skipped, so it is never read as a lead byte. For example, é (C3 A9) becomes É (C3 89).
std::string UpperCased(std::string_view text) {
    std::string upper(text);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        if (c >= 'a' && c <= 'z') {
            upper[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < upper.size()) {
            // U+00E0..U+00FE are C3 A0..C3 BE; their capitals are 0x20 below, ÷ (C3 B7) aside.
            const auto next = static_cast<unsigned char>(upper[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
                upper[i + 1] = static_cast<char>(next - 0x20);
            }
            ++i;
        }
    }
    return upper;
}

// Trimming comes before cutting, so leading blanks take up no width.
TDbValue CharValue(std::string_view text, int width) {
    std::string value = CutToWidth(TrimmedText(text), width);
    if (value.empty()) {
        return std::monostate{};
    }
    return value;
}

// Zero decimals give a whole number when it fits in int64, that is below about 9.2e18 in size;
// anything else is a real. For example, 360.0 with 0 decimals stores 360, while 12.345 with 2
// decimals stores a real rounded by RoundDecimalText.
TDbValue NumericValue(long double value, int decimals) {
    const long double rounded = RoundDecimalText(decimals, value);
    if (decimals == 0 && std::fabs(rounded) < 9.2e18L) {
        return static_cast<std::int64_t>(rounded);
    }
    return static_cast<double>(rounded);
}

// For example, day 15, month 1, year 2023 gives "2023-01-15".
TDbValue DateValue(TDayNumber date) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    if (date == kNoDate || year < kMinYear || year > kMaxYear) {
        return std::monostate{};
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return std::string(text);
}

TDbValue LogicalValue(bool value) {
    return std::int64_t{value ? 1 : 0};
}

std::string TextOf(const TDbValue& value, int width) {
    if (std::holds_alternative<std::monostate>(value)) {
        return {};
    }
    const auto* text = std::get_if<std::string>(&value);
    if (!text) {
        RaiseAmortDbError(AmortDbError::UnreadableValue);
    }
    return CutToWidth(TrimmedText(*text), width);
}

// A whole number is widened, a real must be finite, and text raises.
long double NumberOf(const TDbValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return 0.0L;
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return static_cast<long double>(*whole);
    }
    const auto* real = std::get_if<double>(&value);
    if (!real || !std::isfinite(*real)) {
        RaiseAmortDbError(AmortDbError::UnreadableValue);
    }
    return *real;
}

// For example, with lo 0 and hi 1, the value 1.0 gives 1, while 0.5 and 2 raise.
std::int64_t WholeNumberOf(const TDbValue& value, std::int64_t lo, std::int64_t hi) {
    const long double number = NumberOf(value);
    if (number != std::trunc(number) || number < static_cast<long double>(lo) ||
        number > static_cast<long double>(hi)) {
        RaiseAmortDbError(AmortDbError::UnreadableValue);
    }
    return static_cast<std::int64_t>(number);
}

// Accepts only the exact shape "yyyy-mm-dd" with digits in each part; a day that DMYToDate answers
// with kNoDate raises as well.
TDayNumber DateOf(const TDbValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return kNoDate;
    }
    const auto* text = std::get_if<std::string>(&value);
    if (!text || text->size() != 10 || (*text)[4] != '-' || (*text)[7] != '-') {
        RaiseAmortDbError(AmortDbError::UnreadableValue);
    }
    const std::string_view iso(*text);
    const std::string_view year = iso.substr(0, 4);
    const std::string_view month = iso.substr(5, 2);
    const std::string_view day = iso.substr(8, 2);
    if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) {
        RaiseAmortDbError(AmortDbError::UnreadableValue);
    }
    const TDayNumber date = DMYToDate(DigitsValue(day), DigitsValue(month), DigitsValue(year));
    if (date == kNoDate) {
        RaiseAmortDbError(AmortDbError::UnreadableValue);
    }
    return date;
}

// Only 0 and 1 are accepted; 2 or 0.5 raise.
bool LogicalOf(const TDbValue& value) {
    return WholeNumberOf(value, 0, 1) != 0;
}

std::string ColumnText(const TDbValue& value, const TColumnDef& column) {
    if (std::holds_alternative<std::monostate>(value)) {
        return {};
    }
    switch (column.Kind) {
        case TColumnKind::Character:
            return TextOf(value, column.Width);
        case TColumnKind::Numeric: {
            char text[64];
            // For example, 1234.5 in a column with 2 decimals shows as "1234.50".
            std::snprintf(text, sizeof text, "%.*Lf", column.Decimals, NumberOf(value));
            return text;
        }
        case TColumnKind::Date: {
            int day = 0;
            int month = 0;
            int year = 0;
            // Goes through DateOf, so stored text that is not in ISO form raises here.
            DateToDMY(DateOf(value), day, month, year);
            char text[16];
            std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year);
            return text;
        }
        case TColumnKind::Logical:
            return LogicalOf(value) ? "T" : "F";
    }
    // Reached only for a kind outside the four cases.
    return {};
}

}  // namespace qv

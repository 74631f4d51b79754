/*
 * Implements the picture mask. The constructor reads the picture once into flags and digit counts,
 * and Format, Parse and Accepts all branch on them. Dates walk runs of 'm', 'd' and 'y' and
 * convert through day numbers. Numbers are formatted with FormatMoney or FormatNumber, and are
 * read back by stripping currency symbols, separators, spaces and signs before from_chars. Accepts
 * only checks the shape of the edited text, so partial entries such as "12/" or "-" pass.
 */
#include "core/calculators/entry_mask.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/finance/day_number.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The search resumes where the erase happened, so a match formed by joining the remaining text is
// removed too. An empty part would be found at the same place forever, hence the guard.
void RemoveAll(std::string& text, std::string_view part) {
    if (part.empty()) {
        return;
    }
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

int CountDigits(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), IsDigit));
}

// The date fields of a picture in order: 'm', 'd' or 'y' with their widths.
struct DatePart {
    char field;
    int width;
};

// Groups equal neighbouring characters into runs and keeps the date ones: "mm/dd/yyyy" gives m2,
// d2, y4, and the separators are dropped.
std::vector<DatePart> DateParts(std::string_view picture) {
    std::vector<DatePart> parts;
    for (std::size_t pos = 0; pos < picture.size();) {
        const char c = picture[pos];
        std::size_t run = 1;
        while (pos + run < picture.size() && picture[pos + run] == c) {
            ++run;
        }
        if (c == 'm' || c == 'd' || c == 'y') {
            parts.push_back({c, static_cast<int>(run)});
        }
        pos += run;
    }
    return parts;
}

}  // namespace

// Any 'm', 'd' or 'y' makes a date picture, and the number flags and counts then stay false and 0.
// For "$###,###,###.##": currency, grouped, 9 integer digits and 2 decimals.
EntryMask::EntryMask(std::string_view picture) : picture_(picture) {
    date_ = picture.find_first_of("mdy") != std::string_view::npos;
    if (date_) {
        return;
    }
    currency_ = picture.find_first_of("$Cc") != std::string_view::npos;
    grouped_ = picture.find(',') != std::string_view::npos;
    const auto point = picture.find('.');
    const std::string_view whole = picture.substr(0, point);
    integerDigits_ = static_cast<int>(std::count_if(
        whole.begin(), whole.end(), [](char c) { return c == '#' || c == '9' || c == 'i'; }));
    if (point != std::string_view::npos) {
        const std::string_view fraction = picture.substr(point + 1);
        decimals_ = static_cast<int>(std::count_if(fraction.begin(), fraction.end(), [](char c) {
            return c == '#' || c == '9' || c == 'i';
        }));
    }
}

// For "$###,###,###.##": 10^9 − 10^-2 = 999,999,999.99. For "##.####": 100 − 0.0001 = 99.9999.
double EntryMask::Largest() const {
    return std::pow(10.0, integerDigits_) - std::pow(10.0, -decimals_);
}

std::string EntryMask::Format(double value, const LocaleConventions& locale) const {
    if (!std::isfinite(value)) {
        return {};
    }
    if (date_) {
        int day = 0;
        int month = 0;
        int year = 0;
        DateToDMY(static_cast<TDayNumber>(value), day, month, year);
        // A year of 0 marks a day number that is not a valid date; it shows as empty.
        if (year == 0) {
            return {};
        }
        std::string text;
        for (std::size_t pos = 0; pos < picture_.size();) {
            const char c = picture_[pos];
            std::size_t run = 1;
            while (pos + run < picture_.size() && picture_[pos + run] == c) {
                ++run;
            }
            if (c == 'm' || c == 'd' || c == 'y') {
                // A run shorter than four keeps the year's last two digits (2024 under "yy" gives
                // 24). Each number is formatted with the run's length as its precision. Other
                // characters are copied run times.
                const int number = c == 'm'   ? month
                                   : c == 'd' ? day
                                              : year % (run < 4 ? 100 : 10000);
                text += FormatText("%." + std::to_string(run) + "d", {number}, locale);
            } else {
                text.append(run, c);
            }
            pos += run;
        }
        return text;
    }
    if (currency_) {
        return FormatMoney(value, decimals_, locale);
    }
    // Works on a copy, so turning grouping off for an ungrouped picture leaves the caller's locale
    // alone.
    LocaleConventions plain = locale;
    if (!grouped_) {
        plain.groupSize = 0;
    }
    return FormatNumber(value, decimals_, plain);
}

std::optional<double> EntryMask::Parse(std::string_view text,
                                       const LocaleConventions& locale) const {
    if (date_) {
        std::vector<int> numbers;
        std::vector<int> widths;
        // Splits the text into digit runs of at most four digits each, and any non-digit separates
        // them. "12/31/2024" gives 12, 31, 2024 with widths 2, 2, 4. "12312024" gives only 1231
        // and 2024, so it is rejected below.
        for (std::size_t pos = 0; pos < text.size();) {
            if (!IsDigit(text[pos])) {
                ++pos;
                continue;
            }
            std::size_t end = pos;
            while (end < text.size() && IsDigit(text[end]) && end - pos < 4) {
                ++end;
            }
            int number = 0;
            std::from_chars(text.data() + pos, text.data() + end, number);
            numbers.push_back(number);
            widths.push_back(static_cast<int>(end - pos));
            pos = end;
        }
        const auto parts = DateParts(picture_);
        // Exactly three numbers for exactly three picture parts.
        if (numbers.size() != parts.size() || parts.size() != 3) {
            return std::nullopt;
        }
        int day = 0;
        int month = 0;
        int year = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            switch (parts[i].field) {
                case 'm':
                    month = numbers[i];
                    break;
                case 'd':
                    day = numbers[i];
                    break;
                default:
                    // The width is what was typed, not the picture's. So "05" goes through
                    // ResolveTwoDigitYear even under "yyyy", while "0024" stays the year 24.
                    year = widths[i] <= 2 ? ResolveTwoDigitYear(numbers[i]) : numbers[i];
            }
        }
        // An impossible combination such as February 30 comes back as kNoDate and is refused.
        const TDayNumber date = DMYToDate(day, month, year);
        if (date == kNoDate) {
            return std::nullopt;
        }
        return date;
    }
    std::string clean(text);
    // "$" is removed as well as the locale's symbol because pictures write the currency as '$'.
    if (currency_) {
        RemoveAll(clean, locale.currencySymbol);
        RemoveAll(clean, "$");
    }
    RemoveAll(clean, locale.groupSeparator);
    RemoveAll(clean, " ");
    bool negative = false;
    // Parentheses are read first, then a leading minus flips the sign. So "(-5)" reads as 5, while
    // "-(5)" keeps its parenthesis and fails the digit check.
    if (!clean.empty() && clean.front() == '(' && clean.back() == ')') {
        negative = true;
        clean = clean.substr(1, clean.size() - 2);
    }
    if (!clean.empty() && clean.front() == '-') {
        negative = !negative;
        clean.erase(0, 1);
    }
    if (locale.decimalSeparator != ".") {
        if (const auto at = clean.find(locale.decimalSeparator); at != std::string::npos) {
            clean.replace(at, locale.decimalSeparator.size(), ".");
        }
    }
    // A bare sign or a lone point, such as "-" or "(.)", reads as 0.
    if (clean.empty() || clean == ".") {
        return 0.0;
    }
    // from_chars also reads "inf", "infinity" and "nan"; the field's numbers are digits with
    // at most one decimal point, and one too large for a double is out of range.
    if (!std::all_of(clean.begin(), clean.end(), [](char c) { return IsDigit(c) || c == '.'; })) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::fixed);
    // A second point stops from_chars early, so "1.2.3" fails the end check.
    if (error != std::errc() || end != clean.data() + clean.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

bool EntryMask::Accepts(std::string_view before, std::string_view after,
                        const LocaleConventions& locale) const {
    return date_ ? AcceptsDate(after) : AcceptsNumber(before, std::string(after), locale);
}

// Allows digits and the picture's separator characters, up to the picture's length. The day, month
// and year values are not checked until Parse.
bool EntryMask::AcceptsDate(std::string_view after) const {
    const bool allowed = std::all_of(after.begin(), after.end(), [this](char c) {
        return IsDigit(c) ||
               (picture_.find(c) != std::string::npos && c != 'm' && c != 'd' && c != 'y');
    });
    return allowed && after.size() <= picture_.size();
}

// `after` is taken by value so it can be stripped in place.
bool EntryMask::AcceptsNumber(std::string_view before, std::string after,
                              const LocaleConventions& locale) const {
    if (currency_) {
        RemoveAll(after, locale.currencySymbol);
        RemoveAll(after, "$");
    }
    // Group separators are only stripped for a grouped picture, so "1,000" in "##.####" leaves a
    // ',' and fails the digit check.
    if (grouped_) {
        RemoveAll(after, locale.groupSeparator);
    }
    RemoveAll(after, " ");
    // The closing parenthesis is optional while an entry is still being typed.
    if (!after.empty() && after.front() == '(') {
        after.erase(0, 1);
        if (!after.empty() && after.back() == ')') {
            after.pop_back();
        }
    } else if (!after.empty() && after.front() == '-') {
        after.erase(0, 1);
    }
    const auto point = after.find(locale.decimalSeparator);
    std::string whole = after.substr(0, point);
    std::string fraction;
    if (point != std::string::npos) {
        // Any decimal separator is refused when the picture has no decimals.
        if (decimals_ == 0) {
            return false;
        }
        fraction = after.substr(point + locale.decimalSeparator.size());
    }
    const auto allDigits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), IsDigit);
    };
    if (!allDigits(whole) || !allDigits(fraction)) {
        return false;
    }
    if (static_cast<int>(fraction.size()) > decimals_) {
        return false;
    }
    const int wholeDigits = static_cast<int>(whole.size());
    std::string_view beforeWhole = before.substr(0, before.find(locale.decimalSeparator));
    // A text already wider than the picture (a loaded value) may keep its width but not grow. With
    // 2 integer digits and `before` "123.5", up to 3 whole digits still pass.
    return wholeDigits <= std::max(integerDigits_, CountDigits(beforeWhole));
}

}  // namespace qv

/*
 * Narrows a field value to what its kind stores and raises EFieldRange when it does not fit. The
 * FieldSpec overload checks the kind first, then the spec's own least/most range. Every message
 * names the field by its caption without the accelerator and the trailing colon. RaiseUnreadable
 * covers text that cannot be read, and RaiseBeyondPicture covers values wider than the entry
 * picture.
 */
#include "core/calculators/field_range_error.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/text/captions.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

// "Total Periods? (#)" from "&Total Periods? (#):".
std::string FieldName(std::string_view caption) {
    std::string name = StripAccelerator(caption);
    // Drops every trailing colon and space, so "Rate: " becomes "Rate".
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) {
        name.pop_back();
    }
    return name;
}

[[noreturn]] void RaiseRange(std::string_view caption, double value, double low, double high,
                             int boundDecimals = 0) {
    // Whole values show no decimals and others show two. NaN and infinities show as "?".
    const std::string shown =
        std::isfinite(value) ? FormatNumber(value, value == std::trunc(value) ? 0 : 2) : "?";
    throw EFieldRange(FieldName(caption) + ": " + shown + " is outside the range " +
                      FormatNumber(low, boundDecimals) + " to " +
                      FormatNumber(high, boundDecimals) + ".");
}

// Rounds to the nearest whole number before checking. A Count of 32767.6 rounds to 32768 and
// raises. NaN fails the negated comparison and raises too.
template <typename Int>
double CheckedInteger(std::string_view caption, double value) {
    const double low = std::numeric_limits<Int>::min();
    const double high = std::numeric_limits<Int>::max();
    const double whole = std::round(value);
    if (!(whole >= low && whole <= high)) {
        RaiseRange(caption, value, low, high);
    }
    return whole;
}

}  // namespace

double CheckedFieldValue(const FieldSpec& spec, double value) {
    const double kept = CheckedFieldValue(spec.caption, spec.kind, spec.items.size(), value);
    // Only applies when `most` is above `least`. The rounded or narrowed value is checked, but the
    // message shows the value as given.
    if (spec.most > spec.least && !(kept >= spec.least && kept <= spec.most)) {
        RaiseRange(spec.caption, value, spec.least, spec.most);
    }
    return kept;
}

void RaiseUnreadable(std::string_view caption, std::string_view text) {
    throw EFieldRange(FieldName(caption) + ": \"" + std::string(text) +
                      "\" is not a valid entry for this field.");
}

void RaiseBeyondPicture(std::string_view caption, double value, double largest, int decimals) {
    RaiseRange(caption, value, -largest, largest, decimals);
}

double CheckedFieldValue(std::string_view caption, FieldKind kind, std::size_t itemCount,
                         double value) {
    switch (kind) {
        case FieldKind::Money:
            // Any finite money value is kept as it is; the bounds appear only in the message.
            if (!std::isfinite(value)) {
                RaiseRange(caption, value,
                           static_cast<double>(std::numeric_limits<std::int64_t>::min()) / 10000.0,
                           static_cast<double>(std::numeric_limits<std::int64_t>::max()) / 10000.0);
            }
            return value;
        case FieldKind::Rate:
            // NaN fails this test. The value then comes back narrowed to float precision.
            if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
                RaiseRange(caption, value, std::numeric_limits<float>::lowest(),
                           std::numeric_limits<float>::max());
            }
            return static_cast<float>(value);
        case FieldKind::Count:
            return CheckedInteger<std::int16_t>(caption, value);
        case FieldKind::LongCount:
        // Dates are held as 32-bit day numbers.
        case FieldKind::Date:
            return CheckedInteger<std::int32_t>(caption, value);
        case FieldKind::Combo: {
            const double index = CheckedInteger<std::int32_t>(caption, value);
            // The index must lie in [0, itemCount). With no items every index raises, and the
            // message reads "0 to -1".
            if (index < 0 || index >= static_cast<double>(itemCount)) {
                RaiseRange(caption, value, 0, static_cast<double>(itemCount) - 1);
            }
            return index;
        }
        case FieldKind::Text:
        case FieldKind::Label:
            // Text and labels carry no number, so 0.
            return 0;
    }
    return value;
}

}  // namespace qv

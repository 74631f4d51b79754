#include "core/finance/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/finance/finance_errors.h"
#include "core/finance/money.h"

namespace qv {

namespace {

constexpr int kSignificantDigits = 18;
constexpr long double kPowersOfTen[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L};

// std::trunc without a rounding-mode switch: the library's truncl saves and restores the whole
// x87 environment around one, which cost a third of every schedule row. From 2^63 on every
// long double is a whole number; below it, adding and taking away 2^63 leaves a whole number
// next to |v| in any rounding mode, one too many when the addition rounded up.
long double TruncateExtended(long double v) {
    constexpr long double kWholeFrom = 9223372036854775808.0L;
    const long double magnitude = std::fabs(v);
    if (!(magnitude < kWholeFrom)) {
        return v;
    }
    long double whole = (magnitude + kWholeFrom) - kWholeFrom;
    if (whole > magnitude) {
        whole -= 1.0L;
    }
    return std::signbit(v) ? -whole : whole;
}

// Adds one to the decimal digit string at position `last`, carrying leftwards; returns false
// when the carry runs off the front (all nines).
bool IncrementDigits(std::string& digits, int last) {
    for (int k = last; k >= 0; --k) {
        if (digits[k] != '9') {
            ++digits[k];
            return true;
        }
        digits[k] = '0';
    }
    return false;
}

// The decision on the value's decimal text, for values whose kept and dropped parts are too
// close to a tie to read from the binary value.
long double RoundThroughText(int decimals, long double x) {
    // "d.ddddddddddddddddde+XX": the 18 significant digits and the decimal exponent.
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", kSignificantDigits - 1, std::fabs(x));
    std::string digits;
    digits += text[0];
    digits.append(text + 2, kSignificantDigits - 1);
    int exponent = std::atoi(text + kSignificantDigits + 2);

    // Digits kept: those up to `decimals` places after the point.
    const int kept = exponent + 1 + decimals;
    if (kept < 0) {
        return 0.0L;
    }
    if (kept < kSignificantDigits) {
        const bool roundUp = digits[kept] >= '5';
        digits.resize(kept);
        if (roundUp) {
            if (kept == 0 || !IncrementDigits(digits, kept - 1)) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    if (digits.empty()) {
        return 0.0L;
    }
    const std::string rounded =
        (x < 0 ? "-0." : "0.") + digits + "e" + std::to_string(exponent + 1);
    char* end = nullptr;
    const long double value = std::strtold(rounded.c_str(), &end);
    if (end != rounded.c_str() + rounded.size() || !std::isfinite(value)) {
        RaiseFinanceError(FinanceError::Rounding);
    }
    return value;
}

}  // namespace

long double RoundDecimalText(int decimals, long double x) {
    if (!std::isfinite(x)) {
        RaiseFinanceError(FinanceError::Rounding);
    }
    if (x == 0.0L) {
        return 0.0L;
    }
    // Writing the text is slow, and only a value within a few units of its 18th significant
    // digit of a tie can round differently on the text than on the binary value itself.
    constexpr long double kFastLimit = 1e15L;
    constexpr long double kTieMargin = 1e-16L;
    if (decimals >= 0 && decimals <= 6) {
        const long double scale = kPowersOfTen[decimals];
        const long double y = std::fabs(x) * scale;
        if (y < kFastLimit) {
            const long double kept = std::floor(y);
            const long double dropped = y - kept;
            if (std::fabs(dropped - 0.5L) > (y + 1.0L) * kTieMargin) {
                const long double rounded = (dropped > 0.5L ? kept + 1.0L : kept) / scale;
                return x < 0 ? -rounded : rounded;
            }
        }
    }
    return RoundThroughText(decimals, x);
}

long double RoundDigits(int k, bool roundHalfEven, long double x) {
    if (!std::isfinite(x)) {
        RaiseFinanceError(FinanceError::Rounding);
    }
    const long double scale = k >= 0 && k <= 6 ? kPowersOfTen[k] : std::pow(10.0L, k * 1.0L);
    const long double whole = k > 0 ? TruncateExtended(x) : 0.0L;
    const long double y = (x - whole) * scale;
    if (roundHalfEven) {
        return whole + RoundHalfEven(y) / scale;
    }
    const long double kept = TruncateExtended(y);
    const int step = AwayFromZeroStep(x, scale, y - kept);
    return whole + (step == 0 ? kept : kept + step) / scale;
}

}  // namespace qv

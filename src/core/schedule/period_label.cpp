/*
 * Assignment cuts text to kCapacity bytes on a UTF-8 character boundary, and SetPeriod writes a
 * period label in place through TDateMath. Each write zeroes the bytes after the text, which the
 * defaulted equality relies on.
 */
#include "core/schedule/period_label.h"

#include <algorithm>
#include <ostream>

#include "core/finance/date_math.h"

namespace qv {

namespace {

// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

}  // namespace

TPeriodLabel& TPeriodLabel::operator=(std::string_view text) {
    std::size_t length = std::min(text.size(), kCapacity);
    if (length < text.size()) {
        // Not into the middle of a character.
        while (length > 0 && IsContinuationByte(text[length])) {
            --length;
        }
    }
    text_.fill('\0');
    std::copy_n(text.data(), length, text_.data());
    size_ = static_cast<std::uint8_t>(length);
    return *this;
}

void TPeriodLabel::SetPeriod(int period, int year) {
    static_assert(kCapacity >= kLongestPeriodLabel);
    const std::size_t length = TDateMath::WritePeriodLabel(text_.data(), period, year);
    // Clears what a longer label left.
    std::fill(text_.begin() + static_cast<std::ptrdiff_t>(length),
              text_.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(size_, length)),
              '\0');
    size_ = static_cast<std::uint8_t>(length);
}

std::string operator+(const TPeriodLabel& label, std::string_view text) {
    std::string joined(label.View());
    joined += text;
    return joined;
}

std::string operator+(std::string_view text, const TPeriodLabel& label) {
    std::string joined(text);
    joined += label.View();
    return joined;
}

std::ostream& operator<<(std::ostream& out, const TPeriodLabel& label) {
    return out << label.View();
}

}  // namespace qv

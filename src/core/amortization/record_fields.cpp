/*
 * Holds the out-of-line text and date codecs for the fixed-size record fields. Text is converted
 * to Windows-1252, cut to capacity on write, and rejected on read when the stored length byte
 * exceeds capacity. Dates are read as plain numbers and then checked with IsStoredDate.
 */
#include "core/amortization/record_fields.h"

#include <algorithm>
#include <string_view>

#include "core/base/win1252.h"
#include "core/finance/stored_date.h"

namespace qv {

void TRecordWriter::Text(std::size_t offset, std::size_t capacity, const std::string& text) {
    std::string bytes = Utf8ToWin1252(text);
    // The cut counts converted bytes, so a capacity of 5 keeps five Windows-1252 characters.
    bytes.resize(std::min(bytes.size(), capacity));
    bytes_[offset] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + offset + 1);
}

void TRecordReader::Date(std::size_t offset, TDayNumber& date) {
    Number(offset, date);
    valid_ = valid_ && IsStoredDate(date);
}

void TRecordReader::Text(std::size_t offset, std::size_t capacity, std::string& text) {
    const std::size_t length = bytes_[offset];
    if (length > capacity) {
        valid_ = false;
        text.clear();
        return;
    }
    const auto* characters = reinterpret_cast<const char*>(bytes_.data() + offset + 1);
    text = Win1252ToUtf8(std::string_view(characters, length));
}

}  // namespace qv

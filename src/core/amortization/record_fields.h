#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "core/finance/day_number.h"

namespace qv {

// Fields of the amortization file's fixed-size records, each at its offset: little-endian
// integers, IEEE 754 reals, one-byte Booleans, day-number dates and texts of a length byte and
// Windows-1252 characters. A record's one list of fields is walked by the writer and the reader
// alike.

namespace record_fields_detail {

template <typename T>
auto BitsOf(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        return std::bit_cast<Bits>(value);
    } else {
        return static_cast<std::make_unsigned_t<T>>(value);
    }
}

}  // namespace record_fields_detail

class TRecordWriter {
  public:
    // Into bytes the caller has zeroed: what no field covers stays zero.
    explicit TRecordWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

    template <typename T>
    void Number(std::size_t offset, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            bytes_[offset] = value ? 1 : 0;
        } else {
            auto bits = record_fields_detail::BitsOf(value);
            for (std::size_t i = 0; i < sizeof(T); ++i) {
                bytes_[offset + i] = static_cast<std::uint8_t>(bits & 0xFFu);
                bits = static_cast<decltype(bits)>(bits >> 8);
            }
        }
    }
    void Date(std::size_t offset, const TDayNumber& date) { Number(offset, date); }
    // UTF-8 in; a text longer than the field keeps its first `capacity` characters.
    void Text(std::size_t offset, std::size_t capacity, const std::string& text);

  private:
    std::span<std::uint8_t> bytes_;
};

// Reads every field it is asked for; Valid() then tells whether all of them could be what the
// record says they are.
class TRecordReader {
  public:
    explicit TRecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Any byte but 0 is true; a real that is not finite makes the record invalid.
    template <typename T>
    void Number(std::size_t offset, T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            value = bytes_[offset] != 0;
        } else {
            decltype(record_fields_detail::BitsOf(value)) bits = 0;
            for (std::size_t i = sizeof(T); i-- > 0;) {
                bits = static_cast<decltype(bits)>((bits << 8) | bytes_[offset + i]);
            }
            if constexpr (std::is_floating_point_v<T>) {
                value = std::bit_cast<T>(bits);
                valid_ = valid_ && std::isfinite(value);
            } else {
                value = static_cast<T>(bits);
            }
        }
    }
    // Invalid unless "no date" or a day of the years 1600..3999.
    void Date(std::size_t offset, TDayNumber& date);
    // Invalid when the length byte is above the field's capacity.
    void Text(std::size_t offset, std::size_t capacity, std::string& text);

    bool Valid() const { return valid_; }

  private:
    std::span<const std::uint8_t> bytes_;
    bool valid_ = true;
};

}  // namespace qv

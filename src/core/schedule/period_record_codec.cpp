/*
 * Converts a TPeriodRecord to and from its block of kPeriodRecordSize bytes. One list of offsets
 * drives both TFieldWriter and TFieldReader, so both directions share one layout. Numbers are
 * stored little-endian and byte arrays are copied as they are. The label is written separately as
 * a length byte and up to eight Windows-1252 bytes. Decoding rejects a block of the wrong size, an
 * overlong label, out-of-range period codes, dates IsStoredDate refuses, and any non-finite real.
 */
#include "core/schedule/period_record_codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <type_traits>

#include "core/base/win1252.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/stored_date.h"

namespace qv {

namespace {

// The label takes a length byte at 12 and text at bytes 13 to 20, before EnteredDate at 24.
constexpr std::size_t kLabelOffset = 12;
constexpr std::size_t kLabelMaxLength = 8;

// Picks out the std::array<uint8_t, N> fields, which are copied byte for byte instead of as one
// number.
template <typename T>
constexpr bool kIsByteBlock = false;
template <std::size_t N>
constexpr bool kIsByteBlock<std::array<std::uint8_t, N>> = true;

// The one list of field offsets, walked by the writer and the reader alike. Everything not
// listed (the label aside) is a gap.
template <typename Record, typename Visitor>
void VisitFields(Record& r, Visitor& field) {
    field(0, r.YearNumber);
    field(4, r.Date);
    field(8, r.PeriodNumber);
    field(10, r.PaymentCount);
    field(24, r.EnteredDate);
    field(28, r.Reserved.Flag28);
    field(32, r.Reserved.Date32);
    field(36, r.Reserved.Flag36);
    field(40, r.Payment);
    field(48, r.CalcPayment);
    field(50, r.Reserved.Flag50);
    field(56, r.ExtraPayment);
    field(64, r.Advance);
    field(72, r.Principal);
    field(80, r.PrincipalFlag);
    field(88, r.Interest);
    field(96, r.AccruedInterest);
    field(104, r.Reserved.Flag104);
    field(112, r.Balance);
    field(120, r.Reserved.Word120);
    field(124, r.Days);
    field(128, r.Periods);
    field(136, r.Rate);
    field(144, r.RateChanged);
    field(152, r.AccrualRate);
    field(160, r.PeriodRate);
    field(168, r.DailyRate);
    field(176, r.Reserved.Flag176);
    field(184, r.Reserved.Block184);
    field(216, r.Reserved.Block216);
    field(240, r.RunningPayment);
    field(248, r.RunningExtra);
    field(256, r.RunningPrincipal);
    field(264, r.RunningInterest);
    field(272, r.RunningAccrued);
    field(280, r.PaymentPeriod);
    field(281, r.Compounding);
    field(282, r.Reserved.Flag282);
    field(284, r.Reserved.Byte284);
    field(288, r.Reserved.Word288);
    field(292, r.Reserved.UserIdText);
    field(303, r.Reserved.ClientRefText);
    field(312, r.Reserved.CommentText);
}

// Integers and reals as their little-endian bytes; reals by their IEEE 754 bits.
template <typename T>
auto BitsOf(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::bit_cast<std::uint64_t>(value);
    } else {
        // Integers go to their unsigned type, so right shifts bring in zeros and two's-complement
        // bytes are kept; an int16 of -1 becomes 0xFFFF and writes FF FF.
        return static_cast<std::make_unsigned_t<T>>(value);
    }
}

class TFieldWriter {
  public:
    explicit TFieldWriter(TPeriodRecordBytes& bytes) : bytes_(bytes) {}

    template <typename T>
    void operator()(std::size_t offset, const T& value) {
        if constexpr (kIsByteBlock<T>) {
            std::copy(value.begin(), value.end(), bytes_.begin() + offset);
        } else {
            auto bits = BitsOf(value);
            // Lowest byte first: an int16 of 0x0102 at offset 8 writes bytes[8] = 0x02 and
            // bytes[9] = 0x01.
            for (std::size_t i = 0; i < sizeof(T); ++i) {
                bytes_[offset + i] = static_cast<std::uint8_t>(bits & 0xFFu);
                bits = static_cast<decltype(bits)>(bits >> 8);
            }
        }
    }

  private:
    TPeriodRecordBytes& bytes_;
};

class TFieldReader {
  public:
    explicit TFieldReader(std::span<const std::uint8_t, kPeriodRecordSize> bytes) : bytes_(bytes) {}

    template <typename T>
    void operator()(std::size_t offset, T& value) {
        if constexpr (kIsByteBlock<T>) {
            std::copy_n(bytes_.begin() + offset, value.size(), value.begin());
        } else {
            decltype(BitsOf(value)) bits = 0;
            // Walks from the highest byte down, shifting each into the bottom, which rebuilds the
            // value the writer split.
            for (std::size_t i = sizeof(T); i-- > 0;) {
                bits = static_cast<decltype(bits)>((bits << 8) | bytes_[offset + i]);
            }
            if constexpr (std::is_floating_point_v<T>) {
                value = std::bit_cast<T>(bits);
                // A single non-finite real makes the whole record fail AllFinite.
                allFinite_ = allFinite_ && std::isfinite(value);
            } else {
                value = static_cast<T>(bits);
            }
        }
    }

    bool AllFinite() const { return allFinite_; }

  private:
    std::span<const std::uint8_t, kPeriodRecordSize> bytes_;
    bool allFinite_ = true;
};

}  // namespace

TPeriodRecordBytes EncodePeriodRecord(const TPeriodRecord& record) {
    // Zeroed first, so gaps between fields and unused label bytes are written as zero.
    TPeriodRecordBytes bytes{};
    TFieldWriter writer(bytes);
    VisitFields(record, writer);
    std::string label = Utf8ToWin1252(record.Label.View());
    // Cut after conversion, so the limit is eight Windows-1252 bytes, each of which is one
    // character.
    label.resize(std::min(label.size(), kLabelMaxLength));
    bytes[kLabelOffset] = static_cast<std::uint8_t>(label.size());
    std::copy(label.begin(), label.end(), bytes.begin() + kLabelOffset + 1);
    return bytes;
}

std::optional<TPeriodRecord> DecodePeriodRecord(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kPeriodRecordSize) {
        return std::nullopt;
    }
    const std::span<const std::uint8_t, kPeriodRecordSize> block(bytes.data(), kPeriodRecordSize);
    TPeriodRecord record;
    TFieldReader reader(block);
    VisitFields(record, reader);
    const std::size_t labelLength = block[kLabelOffset];
    // A length above eight would read beyond the label's text bytes.
    if (labelLength > kLabelMaxLength) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(block.data() + kLabelOffset + 1);
    record.Label = Win1252ToUtf8(std::string_view(text, labelLength));
    // Compounding is unsigned, so only its upper bound needs checking.
    const bool codesValid = record.PaymentPeriod >= kFirstPaymentFrequency &&
                            record.PaymentPeriod <= kLastPaymentFrequency &&
                            record.Compounding <= kLastCompounding;
    const bool datesValid = IsStoredDate(record.Date) && IsStoredDate(record.EnteredDate) &&
                            IsStoredDate(record.Reserved.Date32);
    if (!codesValid || !datesValid || !reader.AllFinite()) {
        return std::nullopt;
    }
    return record;
}

}  // namespace qv

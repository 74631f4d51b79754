/*
 * Checks the saved account-info and loan-header records byte by byte, against offsets written out
 * here and through helpers that never call the encoder. Each text field is a length byte followed
 * by its capacity in Windows-1252 characters. kAccountTexts and kHeaderTexts list these fields,
 * and CheckTextFields sends both record types through encode and then decode, once with too-long
 * texts and once with one-character texts. Numeric fields are read back at fixed little-endian
 * offsets. The unused header ranges in kHeaderReserved must be written as zero and ignored on
 * reading. The refusal tests damage one field of a freshly encoded record per case and expect
 * decoding to fail or succeed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "amortization_test_values.h"
#include "core/amortization/account_info.h"
#include "core/amortization/loan_header.h"
#include "core/finance/day_number.h"
#include "core/schedule/flex_amort.h"

namespace qv {
namespace {

using test::DoubleAt;
using test::FullAccount;
using test::FullHeader;
using test::Int32At;
using test::PutDouble;
using test::PutInt32;
using test::SingleAt;
using test::TextAt;
using test::UnsignedAt;

// One text field of a record. Offset is where its length byte sits, Capacity is how many character
// bytes follow it, and Member is the string it fills, so each field spans Capacity + 1 bytes.
template <typename Record>
struct TTextField {
    std::size_t Offset;
    std::size_t Capacity;
    std::string Record::*Member;
};

// Listed in record order, and the first test checks that each field starts right after the
// previous one ends. For example, AccountNumber at 0 with capacity 20 ends at 20, so FirstName
// starts at 21. State ends at 330, so the test expects kAccountInfoSize to be 331.
const TTextField<TAccountInfo> kAccountTexts[] = {
    {0, 20, &TAccountInfo::AccountNumber},
    {21, 25, &TAccountInfo::FirstName},
    {47, 1, &TAccountInfo::MiddleInitial},
    {49, 25, &TAccountInfo::LastName},
    {75, 40, &TAccountInfo::Business},
    {116, 40, &TAccountInfo::Address1},
    {157, 40, &TAccountInfo::Address2},
    {198, 40, &TAccountInfo::City},
    {239, 10, &TAccountInfo::Zip},
    {250, 40, &TAccountInfo::Country},
    {291, 12, &TAccountInfo::Phone1},
    {304, 12, &TAccountInfo::Phone2},
    {317, 10, &TAccountInfo::Phone2Extension},
    {328, 2, &TAccountInfo::State},
};

// Text fields of the loan header in offset order, two to a row; the numeric fields and settings
// sit in the gaps between them.
const TTextField<TLoanHeader> kHeaderTexts[] = {
    {0, 9, &TLoanHeader::LoanNumber},         {147, 25, &TLoanHeader::Collateral},
    {173, 8, &TLoanHeader::BlockNumber},      {182, 8, &TLoanHeader::LotNumber},
    {191, 40, &TLoanHeader::PropertyAddress}, {232, 40, &TLoanHeader::PropertyCity},
    {273, 2, &TLoanHeader::PropertyState},    {276, 10, &TLoanHeader::PropertyZip},
    {287, 40, &TLoanHeader::PropertyCountry}, {328, 50, &TLoanHeader::OtherCollateral},
};

// Bytes of the loan header that no field covers.
const std::pair<std::size_t, std::size_t> kHeaderReserved[] = {
    {10, 6}, {26, 2}, {50, 2}, {70, 2}, {100, 4}, {379, 5}, {396, 4},
};

// "é" then `length` - 1 times `letter`, as UTF-8 and as the Windows-1252 bytes kept.
std::string Utf8Text(std::size_t length, char letter) {
    // length must be at least 1, since length - 1 would wrap for 0. The "é" takes two bytes here,
    // so the text has length characters but length + 1 bytes.
    return "\xC3\xA9" + std::string(length - 1, letter);
}
std::string StoredText(std::size_t length, char letter) {
    // One byte per character, so StoredText(kept) is exactly the bytes a field holds after its
    // length byte.
    return "\xE9" + std::string(length - 1, letter);
}

// Every text field at its offset: a text longer than the field keeps its first characters, a
// shorter one leaves the rest of its field zero, and both read back.
template <typename Record, typename Encode, typename Decode>
void CheckTextFields(std::span<const TTextField<Record>> fields, Encode encode, Decode decode) {
    // Two passes. In the first, every text is three characters over its capacity, which checks
    // truncation. In the second, every text is a single character, which checks the zero fill
    // after it.
    for (const bool tooLong : {true, false}) {
        Record record;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::size_t length = tooLong ? fields[i].Capacity + 3 : 1;
            // Each field gets its own letter, 'A' for the first, so a text that lands at another
            // field's offset shows up as a wrong letter.
            record.*fields[i].Member = Utf8Text(length, static_cast<char>('A' + i));
        }
        const auto bytes = encode(record);
        const auto decoded = decode(bytes);
        ASSERT_TRUE(decoded.has_value());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const TTextField<Record>& f = fields[i];
            SCOPED_TRACE("text at " + std::to_string(f.Offset) + (tooLong ? ", too long" : ""));
            // A too-long text keeps exactly Capacity characters; for example, a 20-character field
            // written with 23 characters holds "é" and 19 letters.
            const std::size_t kept = tooLong ? f.Capacity : 1;
            const char letter = static_cast<char>('A' + i);
            EXPECT_EQ(TextAt(bytes, f.Offset), StoredText(kept, letter));
            EXPECT_EQ((*decoded).*f.Member, Utf8Text(kept, letter));
            // Bytes from just after the kept characters to the field's last byte must be zero.
            // When a text fills its field the range is empty, so only the short pass checks
            // anything here.
            for (std::size_t b = f.Offset + 1 + kept; b <= f.Offset + f.Capacity; ++b) {
                EXPECT_EQ(bytes[b], 0) << b;
            }
        }
    }
}

TEST(AccountInfoRecord, TextsSitAtTheirOffsetsAndKeepWhatFits) {
    // The fields follow one another and fill the record.
    std::size_t next = 0;
    for (const auto& f : kAccountTexts) {
        EXPECT_EQ(f.Offset, next);
        next = f.Offset + f.Capacity + 1;
    }
    // The last field must end at the record size, so no bytes are left over or missing.
    EXPECT_EQ(next, kAccountInfoSize);
    CheckTextFields<TAccountInfo>(kAccountTexts, EncodeAccountInfo,
                                  [](const TAccountInfoBytes& b) { return DecodeAccountInfo(b); });
}

TEST(AccountInfoRecord, ReadsBackWhatItWroteAndRefusesALengthAboveItsField) {
    const TAccountInfoBytes bytes = EncodeAccountInfo(FullAccount());
    EXPECT_EQ(DecodeAccountInfo(bytes), FullAccount());
    // Windows-1252 characters; one the code page lacks is kept as '?'.
    TAccountInfo polish;
    polish.City =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA";  // "Łódź"
    EXPECT_EQ(TextAt(EncodeAccountInfo(polish), 198),
              "?\xF3"
              "d?");

    // A length byte equal to the field's capacity is accepted and one more is refused, so each
    // length is checked against its own field rather than against the whole record.
    for (const auto& f : kAccountTexts) {
        SCOPED_TRACE("text at " + std::to_string(f.Offset));
        TAccountInfoBytes damaged = bytes;
        damaged[f.Offset] = static_cast<std::uint8_t>(f.Capacity);
        EXPECT_TRUE(DecodeAccountInfo(damaged).has_value());
        damaged[f.Offset] = static_cast<std::uint8_t>(f.Capacity + 1);
        EXPECT_FALSE(DecodeAccountInfo(damaged).has_value());
    }
    // A span one byte short of the record size is refused as well.
    EXPECT_FALSE(DecodeAccountInfo(std::span(bytes).first(kAccountInfoSize - 1)).has_value());
}

TEST(LoanHeaderRecord, FieldsSitAtTheirOffsets) {
    const TLoanHeaderBytes b = EncodeLoanHeader(FullHeader());
    // Each expected value is the matching FullHeader field read back at its offset. For example,
    // InitialPeriods 360 is two unsigned bytes at 24, and the annual rate is a four-byte float at
    // 28.
    EXPECT_EQ(DoubleAt(b, 16), 200000.0);
    EXPECT_EQ(UnsignedAt(b, 24, 2), 360u);
    EXPECT_EQ(SingleAt(b, 28), 6.125f);
    EXPECT_EQ(DoubleAt(b, 32), 1215.22);
    EXPECT_EQ(Int32At(b, 40), DMYToDate(20, 2, 2026));
    EXPECT_EQ(Int32At(b, 44), DMYToDate(1, 4, 2026));
    EXPECT_EQ(SingleAt(b, 52), 1.5f);
    // PaymentPeriod and Compounding are single bytes at 48 and 49.
    EXPECT_EQ(b[48], 6);
    EXPECT_EQ(b[49], 6);
    // The one-byte settings and flags from offset 56, then two reserved bytes.
    const std::vector<std::uint8_t> settings(b.begin() + 56, b.begin() + 72);
    const std::vector<std::uint8_t> expectedSettings = {0x82, 3, 1, 2, 3, 4, 5, 7,
                                                        1,    9, 3, 5, 2, 3, 0, 0};
    EXPECT_EQ(settings, expectedSettings);
    EXPECT_EQ(DoubleAt(b, 72), 437479.2);
    EXPECT_EQ(DoubleAt(b, 80), 367.12);
    EXPECT_EQ(Int32At(b, 88), 9);
    EXPECT_EQ(Int32At(b, 92), 12);
    EXPECT_EQ(Int32At(b, 96), 120);
    EXPECT_EQ(DoubleAt(b, 104), 1295.5);
    EXPECT_EQ(DoubleAt(b, 112), 3000.0);
    EXPECT_EQ(Int32At(b, 120), 40);
    EXPECT_EQ(Int32At(b, 124), 1);
    EXPECT_EQ(DoubleAt(b, 128), 0.3);
    EXPECT_EQ(Int32At(b, 136), 10997);
    EXPECT_EQ(Int32At(b, 140), -17);
    // The three flags at 144 to 146 take one byte each, with false as 0 and true as 1.
    EXPECT_EQ(b[144], 0);
    EXPECT_EQ(b[145], 1);
    EXPECT_EQ(b[146], 1);
    // FinalBalloonAmount and RecordCount come after the last text, which ends at 378.
    EXPECT_EQ(DoubleAt(b, 384), 25000.75);
    EXPECT_EQ(Int32At(b, 392), 361);
    // Every byte listed in kHeaderReserved must be written as zero.
    for (const auto& [offset, size] : kHeaderReserved) {
        for (std::size_t i = offset; i < offset + size; ++i) {
            EXPECT_EQ(b[i], 0) << i;
        }
    }
    CheckTextFields<TLoanHeader>(kHeaderTexts, EncodeLoanHeader,
                                 [](const TLoanHeaderBytes& b) { return DecodeLoanHeader(b); });
}

TEST(LoanHeaderRecord, ReadsBackWhatItWroteWhateverTheBytesNoFieldUses) {
    TLoanHeaderBytes bytes = EncodeLoanHeader(FullHeader());
    EXPECT_EQ(DecodeLoanHeader(bytes), FullHeader());
    // A pattern in the reserved bytes and in the unused tail of a text must not change the decoded
    // header. Re-encoding writes those bytes back as zeros, so equal headers always encode to
    // equal bytes.
    for (const auto& [offset, size] : kHeaderReserved) {
        std::fill_n(bytes.begin() + offset, size, 0xA5);
    }
    // Past the used length of the loan number "L-0042".
    std::fill_n(bytes.begin() + 7, 3, 0xA5);
    // Any byte but 0 is true.
    bytes[64] = 0x40;
    // Offset 64 holds a flag that FullHeader sets to true (1 in the expected settings), so 0x40
    // there must decode to the same header.
    const auto decoded = DecodeLoanHeader(bytes);
    EXPECT_EQ(decoded, FullHeader());
    EXPECT_EQ(EncodeLoanHeader(*decoded), EncodeLoanHeader(FullHeader()));
}

TEST(LoanHeaderRecord, BytesThatCannotBeAHeaderAreRefused) {
    // A named damage applied to a fresh copy of a good header, and whether decoding should still
    // succeed afterwards.
    struct TCase {
        std::string What;
        std::function<void(TLoanHeaderBytes&)> Damage;
        bool Accepted;
    };
    std::vector<TCase> cases;
    for (const auto& f : kHeaderTexts) {
        const auto at = std::to_string(f.Offset);
        cases.push_back({"full text at " + at,
                         [f](auto& b) { b[f.Offset] = static_cast<std::uint8_t>(f.Capacity); },
                         true});
        cases.push_back({"text too long at " + at,
                         [f](auto& b) { b[f.Offset] = static_cast<std::uint8_t>(f.Capacity + 1); },
                         false});
    }
    // These are the double fields; a quiet NaN or negative infinity in any of them makes the
    // header invalid.
    for (const std::size_t offset : {16, 32, 72, 80, 104, 112, 128, 384}) {
        const auto at = std::to_string(offset);
        cases.push_back(
            {"NaN at " + at,
             [offset](auto& b) { PutDouble(b, offset, std::numeric_limits<double>::quiet_NaN()); },
             false});
        cases.push_back(
            {"infinity at " + at,
             [offset](auto& b) { PutDouble(b, offset, -std::numeric_limits<double>::infinity()); },
             false});
    }
    for (const std::size_t offset : {28, 52}) {
        // The float NaN's bit pattern goes in through PutInt32, which writes the same four
        // little-endian bytes that a float field holds.
        const auto nan = std::bit_cast<std::int32_t>(std::numeric_limits<float>::quiet_NaN());
        cases.push_back({"single NaN at " + std::to_string(offset),
                         [offset, nan](auto& b) { PutInt32(b, offset, nan); }, false});
    }
    const TDayNumber lastDay = DMYToDate(31, 12, 3999);
    for (const std::size_t offset : {40, 44}) {
        const auto at = std::to_string(offset);
        // kNoDate, 0 and 31 December 3999 are accepted. The day after that, kNoDate - 1 and the
        // lowest int32 are refused, at both date offsets.
        const std::pair<TDayNumber, bool> dates[] = {
            {kNoDate, true},      {0, true},
            {lastDay, true},      {lastDay + 1, false},
            {kNoDate - 1, false}, {std::numeric_limits<TDayNumber>::min(), false},
        };
        for (const auto& [date, accepted] : dates) {
            cases.push_back({"date " + std::to_string(date) + " at " + at,
                             [offset, date](auto& b) { PutInt32(b, offset, date); }, accepted});
        }
    }
    // RecordCount at 392 is tested at both edges: 0 and kMostScheduledPayments + 1 are accepted,
    // while -1 and kMostScheduledPayments + 2 are refused.
    const std::pair<std::int32_t, bool> counts[] = {{0, true},
                                                    {kMostScheduledPayments + 1, true},
                                                    {-1, false},
                                                    {kMostScheduledPayments + 2, false}};
    for (const auto& [count, accepted] : counts) {
        cases.push_back({"record count " + std::to_string(count),
                         [count](auto& b) { PutInt32(b, 392, count); }, accepted});
    }

    const TLoanHeaderBytes good = EncodeLoanHeader(FullHeader());
    // Each case starts from an unmodified copy, so only its own damage decides the outcome.
    for (const TCase& c : cases) {
        TLoanHeaderBytes bytes = good;
        c.Damage(bytes);
        EXPECT_EQ(DecodeLoanHeader(bytes).has_value(), c.Accepted) << c.What;
    }
    // A span one byte shorter than a header is refused.
    EXPECT_FALSE(DecodeLoanHeader(std::span(good).first(kLoanHeaderSize - 1)).has_value());
}

}  // namespace
}  // namespace qv

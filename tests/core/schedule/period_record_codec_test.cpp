/*
 * Checks the fixed-size byte form of a schedule row, which EncodePeriodRecord writes and
 * DecodePeriodRecord reads back. LittleEndianAt, RealAt and PutInt32 read and write integers and
 * doubles at byte offsets, so the tests can pin each field's place, the zero gaps between fields
 * and the exact record length of 344 bytes. Round trips must keep every field and every byte,
 * including reserved areas and length-prefixed texts. The parameterized cases damage one field at
 * a time and expect the decoder to refuse the block. A seeded random run feeds arbitrary blocks to
 * the decoder and checks that whatever it accepts survives a second round trip.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string_view>

#include "core/finance/day_number.h"
#include "core/schedule/period_record_codec.h"

namespace qv {
namespace {

// Builds an unsigned value from `size` bytes starting at `offset`, least significant byte first.
// The loop walks from the last byte down, shifting each one in below the bytes already read, so
// {0x01, 0x00} at size 2 gives 1. Sizes above 8 would push bits out of the 64-bit result.
std::uint64_t LittleEndianAt(const TPeriodRecordBytes& bytes, std::size_t offset,
                             std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | bytes[offset + i];
    }
    return value;
}

double RealAt(const TPeriodRecordBytes& bytes, std::size_t offset) {
    // Reinterprets the eight stored bytes as the bit pattern of a double, so the test compares
    // exactly what the encoder wrote.
    return std::bit_cast<double>(LittleEndianAt(bytes, offset, 8));
}

// Row 0 of a loan made on 15 March 2026, with every field set to something distinct.
TPeriodRecord OriginRow() {
    TPeriodRecord row;
    row.YearNumber = 1;
    row.Date = DMYToDate(15, 3, 2026);
    row.Label = "Init/1";
    row.EnteredDate = row.Date;
    row.Reserved.Date32 = row.Date;
    row.Payment = 0.0;
    row.Advance = 250000.0;
    row.Interest = 12.5;
    row.Balance = 250012.5;
    row.Days = 30;
    row.Rate = 6.75;
    row.AccrualRate = 6.75;
    row.PeriodRate = 0.005625;
    row.DailyRate = 0.000191;
    row.RunningPayment = 1621.5;
    row.RunningExtra = 10.0;
    row.RunningPrincipal = 1200.25;
    row.RunningInterest = 421.25;
    row.RunningAccrued = 3.5;
    row.PaymentPeriod = kPeriodBiWeekly;
    row.Compounding = 11;
    return row;
}

TEST(PeriodRecordCodec, FieldsSitAtTheirOffsets) {
    const TPeriodRecordBytes bytes = EncodePeriodRecord(OriginRow());
    EXPECT_EQ(LittleEndianAt(bytes, 0, 2), 1u);
    EXPECT_EQ(static_cast<TDayNumber>(LittleEndianAt(bytes, 4, 4)), DMYToDate(15, 3, 2026));
    // Byte 12 is the label length, 6 for "Init/1", and the label's bytes start at 13.
    EXPECT_EQ(bytes[12], 6);
    EXPECT_EQ(std::memcmp(&bytes[13], "Init/1", 6), 0);
    // The values at offsets 28, 48, 128 and 284 are pinned exactly as the encoder writes them for
    // this row.
    EXPECT_EQ(LittleEndianAt(bytes, 28, 2), 0xFFFFu);
    EXPECT_EQ(LittleEndianAt(bytes, 48, 2), 0xFFFFu);
    EXPECT_DOUBLE_EQ(RealAt(bytes, 64), 250000.0);
    EXPECT_DOUBLE_EQ(RealAt(bytes, 88), 12.5);
    EXPECT_DOUBLE_EQ(RealAt(bytes, 112), 250012.5);
    EXPECT_EQ(LittleEndianAt(bytes, 124, 2), 30u);
    EXPECT_DOUBLE_EQ(RealAt(bytes, 128), 1.0);
    EXPECT_DOUBLE_EQ(RealAt(bytes, 240), 1621.5);
    EXPECT_DOUBLE_EQ(RealAt(bytes, 272), 3.5);
    EXPECT_EQ(bytes[280], kPeriodBiWeekly);
    EXPECT_EQ(bytes[281], 11);
    EXPECT_EQ(bytes[284], 1);
}

TEST(PeriodRecordCodec, GapsAreWrittenAsZero) {
    TPeriodRecord row = OriginRow();
    row.Label = "1/26";
    const TPeriodRecordBytes bytes = EncodePeriodRecord(row);
    // Pairs of offset and length. With the label cut to four bytes, bytes 17 to 23 after it must
    // be zero as well.
    const std::pair<std::size_t, std::size_t> gaps[] = {
        {2, 2},   {17, 7},  {30, 2},  {38, 2},  {52, 4},   {82, 6},  {106, 6}, {126, 2},
        {146, 6}, {178, 6}, {210, 6}, {285, 3}, {293, 10}, {304, 8}, {313, 31}};
    for (const auto& [offset, size] : gaps) {
        // LittleEndianAt reads at most eight bytes, so a longer gap is checked only over its first
        // eight. The last byte of the 31-byte gap at 313, which is the last byte of the record, is
        // checked separately below.
        EXPECT_EQ(LittleEndianAt(bytes, offset, std::min<std::size_t>(size, 8)), 0u) << offset;
    }
    EXPECT_EQ(bytes[313 + 30], 0);
}

TEST(PeriodRecordCodec, RoundTripKeepsEveryFieldAndByte) {
    TPeriodRecord row = OriginRow();
    row.Label = "Caf\u00E9 12";
    row.Reserved.Word120 = 0xDEADBEEF;
    row.Reserved.Block184[25] = 7;
    row.Reserved.Block216[0] = 9;
    row.Reserved.CommentText[0] = 4;
    const TPeriodRecordBytes bytes = EncodePeriodRecord(row);
    EXPECT_EQ(bytes[12], 7);
    // Seven characters give length 7, and é sits alone at byte 16 as 0xE9, so the label is stored
    // one byte per character rather than as UTF-8.
    EXPECT_EQ(bytes[16], 0xE9);
    const std::optional<TPeriodRecord> back = DecodePeriodRecord(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, row);
    // Re-encoding the decoded row must reproduce the whole block byte for byte, not only the named
    // fields.
    EXPECT_EQ(EncodePeriodRecord(*back), bytes);
}

TEST(PeriodRecordCodec, ReservedBytesFromAFileAreKept) {
    // Bytes changed at scattered offsets that the earlier tests leave unchecked must come back
    // unchanged after a decode and a re-encode.
    TPeriodRecordBytes bytes = EncodePeriodRecord(OriginRow());
    bytes[36] = 0x12;
    bytes[120] = 0x34;
    bytes[200] = 0x56;
    bytes[230] = 0x78;
    bytes[290] = 0x9A;
    bytes[303] = 0xBC;
    const std::optional<TPeriodRecord> row = DecodePeriodRecord(bytes);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(EncodePeriodRecord(*row), bytes);
}

// The user id, client reference and comment a row brings from the database travel with it
// whole, characters and all.
TEST(PeriodRecordCodec, TheDatabaseTextsOfARowAreKept) {
    TPeriodRecordBytes bytes = EncodePeriodRecord(OriginRow());
    // Writes a length byte at `offset` and the text right after it, the form these texts take in
    // the block.
    const auto put = [&bytes](std::size_t offset, std::string_view text) {
        bytes[offset] = static_cast<std::uint8_t>(text.size());
        std::memcpy(&bytes[offset + 1], text.data(), text.size());
    };
    put(292, "ann");
    put(303, "REF-7");
    // The literal is split after \x80 because a hex escape runs on over hex digits, so \x8025
    // would be read as a single escape. The text is 21 bytes (14 + 1 + 6), and a lone 0x80 is not
    // valid UTF-8, so keeping it shows the bytes pass through unchanged.
    put(312,
        "Paid by wire, \x80"
        "25 fee");
    const std::optional<TPeriodRecord> row = DecodePeriodRecord(bytes);
    ASSERT_TRUE(row.has_value());
    const TPeriodRecordBytes again = EncodePeriodRecord(*row);
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(std::memcmp(&again[313], "Paid by wire", 12), 0);
    EXPECT_EQ(again[312], 21);
}

TEST(PeriodRecordCodec, ALongLabelKeepsItsFirstEightCharacters) {
    TPeriodRecord row = OriginRow();
    row.Label = "123456789";
    const TPeriodRecordBytes bytes = EncodePeriodRecord(row);
    // Nine characters are cut to eight, the largest length byte the decoder accepts.
    EXPECT_EQ(bytes[12], 8);
    EXPECT_EQ(DecodePeriodRecord(bytes)->Label, "12345678");
}

struct DamageCase {
    const char* name;
    // Spoils one field of an encoded block in place.
    void (*damage)(TPeriodRecordBytes&);
};

class PeriodRecordRefused : public ::testing::TestWithParam<DamageCase> {};

// Writes `value` as four little-endian bytes of its two's-complement form, so -2 becomes FE FF FF
// FF.
void PutInt32(TPeriodRecordBytes& bytes, std::size_t offset, std::int32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

TEST_P(PeriodRecordRefused, DamagedBytesAreNotARecord) {
    TPeriodRecordBytes bytes = EncodePeriodRecord(OriginRow());
    // The block must decode before the damage, so a refusal afterwards comes from the damage
    // alone.
    ASSERT_TRUE(DecodePeriodRecord(bytes).has_value());
    GetParam().damage(bytes);
    EXPECT_FALSE(DecodePeriodRecord(bytes).has_value());
}

// Payment periods 0 and 11 lie just outside 1 to 10. Compounding 12 is refused, so the random
// run's range of 0 to 12 sometimes draws a refused code.
INSTANTIATE_TEST_SUITE_P(
    Damage, PeriodRecordRefused,
    ::testing::Values(
        DamageCase{"LabelLongerThanEight", [](TPeriodRecordBytes& b) { b[12] = 9; }},
        DamageCase{"LabelLengthByteFull", [](TPeriodRecordBytes& b) { b[12] = 255; }},
        DamageCase{"PaymentPeriodZero", [](TPeriodRecordBytes& b) { b[280] = 0; }},
        DamageCase{"PaymentPeriodEleven", [](TPeriodRecordBytes& b) { b[280] = 11; }},
        DamageCase{"CompoundingTwelve", [](TPeriodRecordBytes& b) { b[281] = 12; }},
        DamageCase{"DateBeyond3999",
                   [](TPeriodRecordBytes& b) { PutInt32(b, 4, DMYToDate(31, 12, 3999) + 1); }},
        DamageCase{"NegativeDate", [](TPeriodRecordBytes& b) { PutInt32(b, 4, -2); }},
        DamageCase{"EnteredDateHuge", [](TPeriodRecordBytes& b) { PutInt32(b, 24, 0x7FFFFFFF); }},
        DamageCase{"ReservedDateNegative", [](TPeriodRecordBytes& b) { PutInt32(b, 32, -5); }},
        DamageCase{"BalanceNotANumber",
                   [](TPeriodRecordBytes& b) {
                       // Writes the bit pattern of a quiet NaN into the balance at offset 112, low
                       // byte first.
                       const auto bits =
                           std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
                       for (std::size_t i = 0; i < 8; ++i) {
                           b[112 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
                       }
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PeriodRecordCodec, OnlyWholeRecordsAreRead) {
    const TPeriodRecordBytes bytes = EncodePeriodRecord(OriginRow());
    // Both 343 and 345 bytes are refused, so a record must be exactly 344 bytes long.
    EXPECT_FALSE(DecodePeriodRecord(std::span(bytes).first(343)).has_value());
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    longer.push_back(0);
    EXPECT_FALSE(DecodePeriodRecord(longer).has_value());
}

// Random blocks, half of them with plausible codes, dates and label lengths so that the
// decoder gets past its first checks. Whatever it accepts must survive a round trip.
TEST(PeriodRecordCodec, RandomBlocksNeverCrashTheDecoder) {
    // A fixed seed keeps every run on the same blocks, so a failure repeats.
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> byte(0, 255);
    int accepted = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        TPeriodRecordBytes bytes;
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(byte(random));
        }
        if (trial % 2 == 0) {
            // Label lengths run from 0 to 9, so the length check alone refuses about one in ten of
            // these blocks.
            bytes[12] = static_cast<std::uint8_t>(byte(random) % 10);
            bytes[280] = static_cast<std::uint8_t>(1 + byte(random) % 10);
            bytes[281] = static_cast<std::uint8_t>(byte(random) % 13);
            PutInt32(bytes, 4, byte(random) * 3000);
            // The entered date is set to kNoDate, while the other two dates get multiples of 3000
            // up to 765000.
            PutInt32(bytes, 24, kNoDate);
            PutInt32(bytes, 32, byte(random) * 3000);
            for (const std::size_t real :
                 {40, 56, 64, 72, 88, 96, 112, 128, 136, 152, 160, 168, 240, 248, 256, 264, 272}) {
                bytes[real + 7] &= 0x3F;  // exponent well below the all-ones of NaN and infinity
            }
        }
        const std::optional<TPeriodRecord> row = DecodePeriodRecord(bytes);
        if (row) {
            ++accepted;
            const std::optional<TPeriodRecord> again = DecodePeriodRecord(EncodePeriodRecord(*row));
            ASSERT_TRUE(again.has_value());
            EXPECT_EQ(*again, *row);
        }
    }
    // More than 1000 of 20000 accepted shows that the plausible half gets past the checks, so the
    // round trip is really exercised.
    EXPECT_GT(accepted, 1000);
}

}  // namespace
}  // namespace qv

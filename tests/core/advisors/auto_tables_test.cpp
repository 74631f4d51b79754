/*
 * Tests the fixed binary image of TAutoTables. EncodeAutoTables writes 3384 bytes, header first,
 * then eight float tables little-endian at fixed offsets. DecodeAutoTables reverses that, and
 * SaveAutoTables and LoadAutoTables do the same through a file. NumberedTables gives every float
 * its own value, so a block written or read at the wrong place shows up as a wrong number.
 * Decoding and loading must refuse any other length, any NaN and any unreadable path by returning
 * an empty optional. The folder fixture gives each test its own temporary directory.
 */
#include "core/advisors/auto_tables.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace qv {
namespace {

// Every value of the tables distinct, so a value read from the wrong place shows.
TAutoTables NumberedTables() {
    // The blocks take 3352 bytes after the 32-byte header, which is 838 floats. They run from 1 up
    // to 210.25 in quarter steps, and every such value is exact in float, so the tests can compare
    // with EXPECT_EQ.
    TAutoTables tables;
    float next = 1;
    const auto fill = [&next](auto& rows) {
        for (auto& row : rows) {
            for (float& value : row) {
                value = next;
                next += 0.25f;
            }
        }
    };
    fill(tables.AutoInclusionTable);
    fill(tables.ElectricInclusionTable);
    fill(tables.AutoLimitTable);
    fill(tables.ElectricLimitTable);
    fill(tables.AutoFirstYearTable);
    fill(tables.ElectricFirstYearTable);
    fill(tables.ListedInclusionTableA);
    fill(tables.ListedInclusionTableB);
    // A distinct first header byte lets the layout test see that the header is copied to byte 0.
    tables.Header[0] = 'Q';
    return tables;
}

// Reassembles a float from four little-endian bytes independently of the encoder, so a byte-order
// mistake in EncodeAutoTables cannot cancel itself out.
float SingleAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    const std::uint32_t bits =
        std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
        std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
    return std::bit_cast<float>(bits);
}

TEST(AutoTablesFile, KeepsEachBlockAtItsOffsetLittleEndian) {
    const TAutoTables tables = NumberedTables();
    const std::vector<std::uint8_t> bytes = EncodeAutoTables(tables);
    ASSERT_EQ(bytes.size(), 3384u);
    EXPECT_EQ(bytes[0], 'Q');
    // The first value of each block, then a value inside each: block offset + (row x width +
    // column) x 4.
    struct Place {
        std::size_t offset;
        float expected;
    };
    // Example: AutoInclusionTable[75][5] sits at 32 + (75 × 6 + 5) × 4 = 1852. That is the last
    // float before 1856, so 76 rows of 6 floats exactly fill the first block.
    const Place places[] = {
        {32, tables.AutoInclusionTable[0][0]},
        {32 + (75 * 6 + 5) * 4, tables.AutoInclusionTable[75][5]},
        {1856, tables.ElectricInclusionTable[0][0]},
        {1856 + (32 * 6 + 1) * 4, tables.ElectricInclusionTable[32][1]},
        {2648, tables.AutoLimitTable[0][0]},
        {2648 + (7 * 5 + 4) * 4, tables.AutoLimitTable[7][4]},
        {2808, tables.ElectricLimitTable[0][0]},
        {2808 + (3 * 5 + 2) * 4, tables.ElectricLimitTable[3][2]},
        {2968, tables.AutoFirstYearTable[0][0]},
        {2968 + (5 * 2 + 1) * 4, tables.AutoFirstYearTable[5][1]},
        {3032, tables.ElectricFirstYearTable[0][0]},
        {3032 + (7 * 2 + 1) * 4, tables.ElectricFirstYearTable[7][1]},
        {3096, tables.ListedInclusionTableA[0][0]},
        {3096 + (1 * 12 + 11) * 4, tables.ListedInclusionTableA[1][11]},
        {3240, tables.ListedInclusionTableB[0][0]},
        {3240 + (2 * 12 + 11) * 4, tables.ListedInclusionTableB[2][11]},
    };
    for (const Place& place : places) {
        EXPECT_EQ(SingleAt(bytes, place.offset), place.expected) << "offset " << place.offset;
    }
    // The last block is 3 rows of 12 floats, 144 bytes, so it ends exactly at the file size.
    EXPECT_EQ(3240 + 144, 3384);
}

TEST(AutoTablesFile, DecodesWhatItEncodes) {
    const TAutoTables tables = NumberedTables();
    const std::optional<TAutoTables> decoded = DecodeAutoTables(EncodeAutoTables(tables));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, tables);
}

TEST(AutoTablesFile, RefusesAnyOtherSizeAndValuesThatAreNotNumbers) {
    std::vector<std::uint8_t> bytes = EncodeAutoTables(NumberedTables());
    // Sizes tried: empty, header only, one float short, one byte short, one byte over, and much
    // larger.
    for (const std::size_t size : {std::size_t{0}, std::size_t{32}, std::size_t{3380},
                                   std::size_t{3383}, std::size_t{3385}, std::size_t{4096}}) {
        std::vector<std::uint8_t> resized = bytes;
        resized.resize(size);
        EXPECT_FALSE(DecodeAutoTables(resized).has_value()) << size << " bytes";
    }
    // Only one value is spoiled, AutoLimitTable[0][1] at 2648 + 4, and the size stays correct, so
    // this refusal comes from the NaN check alone.
    const std::uint32_t nan = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN());
    for (std::size_t k = 0; k < 4; ++k) {
        bytes[2648 + 4 + k] = static_cast<std::uint8_t>(nan >> (8 * k));
    }
    EXPECT_FALSE(DecodeAutoTables(bytes).has_value());
}

class AutoTablesFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id plus the test name keep concurrent runs and separate tests from sharing
        // or deleting each other's directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("quorvant-auto-tables-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // remove_all runs after every test, even a failed one, and takes the directory's contents with
    // it.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(AutoTablesFolder, LoadsASavedFileAndNothingElse) {
    const std::filesystem::path file = dir_ / "auto.bin";
    SaveAutoTables(file, NumberedTables());
    EXPECT_EQ(std::filesystem::file_size(file), 3384u);
    const std::optional<TAutoTables> loaded = LoadAutoTables(file);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, NumberedTables());

    // A file cut short by one value, or grown by a byte, is not loaded.
    std::filesystem::resize_file(file, 3380);
    EXPECT_FALSE(LoadAutoTables(file).has_value());
    // The file is saved again before the extra byte is appended, so the second refusal is due only
    // to the 3385th byte.
    SaveAutoTables(file, NumberedTables());
    std::ofstream(file, std::ios::binary | std::ios::app) << 'x';
    EXPECT_FALSE(LoadAutoTables(file).has_value());

    // A missing file, a directory and an empty path must each give an empty optional rather than
    // an exception.
    EXPECT_FALSE(LoadAutoTables(dir_ / "missing.bin").has_value());
    EXPECT_FALSE(LoadAutoTables(dir_).has_value());
    EXPECT_FALSE(LoadAutoTables({}).has_value());
}

}  // namespace
}  // namespace qv

/*
 * Converts the automobile tables between their fixed-size binary form and TAutoTables, and loads,
 * saves and locates the file. Decode and encode copy the 32-byte header unchanged and share one
 * walk over the eight value blocks, so both agree on every offset; the blocks hold 838 values, and
 * 32 + 838 × 4 gives the 3,384-byte size.
 */
#include "core/advisors/auto_tables.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/amortization/record_fields.h"
#include "core/base/atomic_file.h"
#include "core/base/program_folders.h"

namespace qv {

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kValueSize = 4;

// Visits every value of the file at its offset, block after block in the order the file keeps
// them; the writer and the reader walk the same list.
template <typename Tables, typename Visit>
void WalkValues(Tables& tables, Visit&& visit) {
    // The first value sits at offset 32, the second at 36, and so on to the last at 3,380.
    std::size_t offset = kHeaderSize;
    const auto block = [&](auto& rows) {
        for (auto& row : rows) {
            for (auto& value : row) {
                visit(offset, value);
                offset += kValueSize;
            }
        }
    };
    // Reordering or dropping any of these calls shifts the offset of every later value, for
    // reading and writing alike.
    block(tables.AutoInclusionTable);
    block(tables.ElectricInclusionTable);
    block(tables.AutoLimitTable);
    block(tables.ElectricLimitTable);
    block(tables.AutoFirstYearTable);
    block(tables.ElectricFirstYearTable);
    block(tables.ListedInclusionTableA);
    block(tables.ListedInclusionTableB);
}

}  // namespace

std::optional<TAutoTables> DecodeAutoTables(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kAutoTablesFileSize) {
        return std::nullopt;
    }
    TAutoTables tables;
    std::copy_n(bytes.begin(), kHeaderSize, tables.Header.begin());
    TRecordReader reader(bytes);
    // Reader failures are not checked per value; the reader's validity is tested once, after the
    // whole walk.
    WalkValues(tables, [&](std::size_t offset, float& value) { reader.Number(offset, value); });
    if (!reader.Valid()) {
        return std::nullopt;
    }
    return tables;
}

std::vector<std::uint8_t> EncodeAutoTables(const TAutoTables& tables) {
    // Zero-filled to the full size first, so every offset the walk writes lies inside the buffer.
    std::vector<std::uint8_t> bytes(kAutoTablesFileSize);
    std::copy(tables.Header.begin(), tables.Header.end(), bytes.begin());
    TRecordWriter writer(bytes);
    WalkValues(tables,
               [&](std::size_t offset, const float& value) { writer.Number(offset, value); });
    return bytes;
}

std::optional<TAutoTables> LoadAutoTables(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // One byte more than a whole file, so that a longer file shows.
    std::vector<std::uint8_t> bytes(kAutoTablesFileSize + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Only a hard read error fails here; a short file sets eof and fail but still reaches the size
    // check.
    if (in.bad()) {
        return std::nullopt;
    }
    // gcount gives the bytes actually read, so the decode's exact-size test rejects short files as
    // well.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return DecodeAutoTables(bytes);
}

void SaveAutoTables(const std::filesystem::path& path, const TAutoTables& tables) {
    ReplaceFileAtomically(path, EncodeAutoTables(tables), "Cannot save the tables");
}

std::filesystem::path FindAutoTables() {
    for (const std::filesystem::path& folder : {ExecutableFolder(), InstalledDataFolder()}) {
        // An empty folder is skipped rather than joined, which would leave a bare relative file
        // name.
        if (folder.empty()) {
            continue;
        }
        const std::filesystem::path candidate = folder / kAutoTablesFileName;
        // The error_code overload makes a missing or unreachable path count as not found instead
        // of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace qv

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// The automobile depreciation limits, the lease inclusion amounts and the listed-property
// inclusion percentages the depreciation calculator looks up: the read-only file "auto.bin",
// 3,384 bytes of little-endian 4-byte IEEE singles laid out block by block.
inline constexpr std::size_t kAutoTablesFileSize = 3384;
inline constexpr char kAutoTablesFileName[] = "auto.bin";

inline constexpr std::size_t kAutoInclusionRows = 76;
inline constexpr std::size_t kElectricInclusionRows = 33;
inline constexpr std::size_t kLimitRows = 8;
inline constexpr std::size_t kListedClasses = 3;
inline constexpr std::size_t kListedLeaseYears = 12;

// The lower bound of a fair-market-value bracket, then the inclusion amount of lease years 1,
// 2, 3, 4 and 5-and-later.
using TInclusionRow = std::array<float, 6>;
// The tax year placed in service, then the limit of recovery years 1, 2, 3 and 4-and-later
// (year 1 as it stands when the special allowance is taken).
using TLimitRow = std::array<float, 5>;
// A value nobody reads, then the year-1 limit without the special allowance.
using TFirstYearRow = std::array<float, 2>;
// A percentage per recovery class (under 7 years, 7 to under 10, 10 and over) and lease year
// 1 to 12 (index 0 is lease year 1).
using TListedTable = std::array<std::array<float, kListedLeaseYears>, kListedClasses>;

struct TAutoTables {
    std::array<std::uint8_t, 32> Header{};  // not interpreted
    std::array<TInclusionRow, kAutoInclusionRows> AutoInclusionTable{};
    std::array<TInclusionRow, kElectricInclusionRows> ElectricInclusionTable{};
    std::array<TLimitRow, kLimitRows> AutoLimitTable{};
    std::array<TLimitRow, kLimitRows> ElectricLimitTable{};
    std::array<TFirstYearRow, kLimitRows> AutoFirstYearTable{};
    std::array<TFirstYearRow, kLimitRows> ElectricFirstYearTable{};
    TListedTable ListedInclusionTableA{};
    TListedTable ListedInclusionTableB{};

    friend bool operator==(const TAutoTables&, const TAutoTables&) = default;
};

// The tables of exactly kAutoTablesFileSize bytes whose every value is a finite number; nothing
// for anything else.
std::optional<TAutoTables> DecodeAutoTables(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeAutoTables(const TAutoTables& tables);

// The tables of a file, or nothing when it cannot be read or is not a whole, sound table file.
std::optional<TAutoTables> LoadAutoTables(const std::filesystem::path& path);
// Creates or replaces the file through a temporary file renamed over it. A file-system failure
// raises std::filesystem::filesystem_error naming the file.
void SaveAutoTables(const std::filesystem::path& path, const TAutoTables& tables);

// Where the program's "auto.bin" is: beside the running executable, else in the installed data
// folder; empty when neither holds one.
std::filesystem::path FindAutoTables();

}  // namespace qv

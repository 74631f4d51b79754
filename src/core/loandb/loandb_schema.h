#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace qv {

// How a column stores its value: C text of its width, N a number of its width and decimals,
// D a calendar date, L a logical.
enum class TColumnKind : char { Character = 'C', Numeric = 'N', Date = 'D', Logical = 'L' };

struct TColumnDef {
    std::string_view Name;
    TColumnKind Kind;
    int Width;
    int Decimals = 0;
};

// An index tag: its name and the column it keys, upper-cased or as stored.
struct TIndexDef {
    std::string_view Tag;
    std::string_view Column;
    bool UpperCased;
};

struct TTableDef {
    std::string_view Name;
    std::span<const TColumnDef> Columns;
    std::span<const TIndexDef> Indexes;

    // The column's position, or nothing for a name the table lacks.
    std::optional<int> ColumnIndex(std::string_view column) const;
    const TColumnDef& Column(std::string_view column) const;
};

// The tables of the loan database, each with its columns in their order and its index tags.
const TTableDef& AccntsTable();
const TTableDef& LoansTable();
const TTableDef& TransTable();
const TTableDef& XrefTable();
const TTableDef& SysinfoTable();
// The final balloon amount of a loan, which the loan table has no column for.
const TTableDef& BalloonTable();

// All six, in the order they are created.
std::span<const TTableDef* const> LoanDbTables();

}  // namespace qv

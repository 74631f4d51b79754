#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/loandb/db_connection.h"

namespace qv {

// A column of a dBASE table: its name, type letter (C, N, D, L, ...), width and decimals.
struct TDbfField {
    std::string Name;
    char Type = 'C';
    int Width = 0;
    int Decimals = 0;
};

// A dBASE (DBF) table read whole into memory, for taking over the tables of an earlier version
// of the loan database. Rows marked deleted are left out. Values come as the loan database's
// own columns hold them: text in UTF-8 without its padding, numbers, dates as "yyyy-mm-dd",
// logicals as 0 or 1, and NULL for a blank field (or a date or logical that is none).
class TDbfTable {
  public:
    // The database error NotVersion1Table when the file is not a table that can be read
    // whole; std::filesystem::filesystem_error when it cannot be opened.
    static TDbfTable Read(const std::filesystem::path& file);

    const std::vector<TDbfField>& Fields() const { return fields_; }
    bool Has(std::string_view field) const;
    std::size_t RowCount() const { return rows_.size(); }
    // NULL for a field the table lacks.
    TDbValue Value(std::size_t row, std::string_view field) const;

  private:
    std::vector<TDbfField> fields_;
    // Each field's offset in a row's bytes.
    std::vector<std::size_t> offsets_;
    std::vector<std::string> rows_;
};

}  // namespace qv

/*
 * Reads a dBASE table file whole into memory and decodes its fields on demand. Read checks the
 * header sizes and builds the field list with each field's byte offset inside a row. It keeps the
 * rows that are not marked deleted as raw bytes, and any layout it cannot follow raises
 * NotVersion1Table through Refuse. Value finds a field by name, converts its bytes from
 * Windows-1252 to UTF-8, trims them, and turns them into a number, date, logical or text by field
 * type.
 */
#include "core/loandb/dbf_table.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/base/win1252.h"
#include "core/finance/day_number.h"
#include "core/loandb/column_values.h"
#include "core/loandb/loandb_errors.h"

namespace qv {

namespace {

// A fixed header comes first, then 32-byte field descriptors, each starting with an 11-byte
// NUL-padded name; a 0x0D byte ends the list.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFieldDescriptorSize = 32;
constexpr std::size_t kFieldNameSize = 11;
constexpr char kFieldsEnd = 0x0D;
// The first byte of each row; this mark drops the row.
constexpr char kDeletedMark = '*';

[[noreturn]] void Refuse() {
    RaiseAmortDbError(AmortDbError::NotVersion1Table);
}

// For example, bytes 10 01 00 00 at offset 4 give 0x110, a row count of 272.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// The whole text must parse: "12.50" gives 12.5, while "1,5" or "abc" refuses the table rather
// than reading as NULL.
TDbValue NumberValue(const std::string& text) {
    if (text.empty()) {
        return std::monostate{};
    }
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc{} || stop != end || !std::isfinite(number)) {
        Refuse();
    }
    return number;
}

// Takes eight digits as yyyymmdd; any other length or a non-digit gives NULL, so a blank date
// reads as no date.
TDbValue DateFieldValue(const std::string& text) {
    if (text.size() != 8) {
        return std::monostate{};
    }
    int parts[3] = {0, 0, 0};
    const std::size_t sizes[3] = {4, 2, 2};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const auto [stop, error] =
            std::from_chars(text.data() + at, text.data() + at + sizes[i], parts[i]);
        if (error != std::errc{} || stop != text.data() + at + sizes[i]) {
            return std::monostate{};
        }
        at += sizes[i];
    }
    return DateValue(DMYToDate(parts[2], parts[1], parts[0]));
}

// Any other letter, such as "?", gives NULL.
TDbValue LogicalFieldValue(const std::string& text) {
    if (text.size() != 1) {
        return std::monostate{};
    }
    switch (text[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return LogicalValue(true);
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return LogicalValue(false);
        default:
            return std::monostate{};
    }
}

}  // namespace

// Only a file that cannot be opened raises filesystem_error; every structural check raises
// NotVersion1Table.
TDbfTable TDbfTable::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::filesystem::filesystem_error(
            "The table cannot be opened", file,
            std::make_error_code(std::errc::no_such_file_or_directory));
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kHeaderSize + 1) {
        Refuse();
    }
    const std::size_t rowCount = LittleEndian(bytes, 4, 4);
    const std::size_t headerSize = LittleEndian(bytes, 8, 2);
    const std::size_t rowSize = LittleEndian(bytes, 10, 2);
    // The division checks that all rows fit after the header without computing rowCount * rowSize,
    // which could overflow.
    if (headerSize > bytes.size() || rowSize == 0 ||
        (bytes.size() - headerSize) / rowSize < rowCount) {
        Refuse();
    }
    TDbfTable table;
    // Byte 0 of each row is the deletion mark, so fields start at offset 1.
    std::size_t offset = 1;
    for (std::size_t at = kHeaderSize;; at += kFieldDescriptorSize) {
        // A descriptor list that runs to the end of the header without 0x0D is refused.
        if (at >= headerSize) {
            Refuse();
        }
        if (bytes[at] == kFieldsEnd) {
            break;
        }
        if (at + kFieldDescriptorSize > headerSize) {
            Refuse();
        }
        TDbfField field;
        const std::string name = bytes.substr(at, kFieldNameSize);
        field.Name = name.substr(0, name.find('\0'));
        field.Type = bytes[at + 11];
        field.Width = static_cast<unsigned char>(bytes[at + 16]);
        field.Decimals = static_cast<unsigned char>(bytes[at + 17]);
        table.fields_.push_back(field);
        table.offsets_.push_back(offset);
        offset += static_cast<std::size_t>(field.Width);
    }
    // The field widths plus the mark byte must fill the row exactly.
    if (offset != rowSize) {
        Refuse();
    }
    for (std::size_t r = 0; r < rowCount; ++r) {
        std::string row = bytes.substr(headerSize + r * rowSize, rowSize);
        // Row numbers in Value count only the rows kept here.
        if (row[0] != kDeletedMark) {
            table.rows_.push_back(std::move(row));
        }
    }
    return table;
}

// Names match exactly, case included.
bool TDbfTable::Has(std::string_view field) const {
    for (const TDbfField& f : fields_) {
        if (f.Name == field) {
            return true;
        }
    }
    return false;
}

// A name that no field has gives NULL; a row past the kept rows makes at throw std::out_of_range.
TDbValue TDbfTable::Value(std::size_t row, std::string_view field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].Name != field) {
            continue;
        }
        const std::string& bytes = rows_.at(row);
        const std::string text = TrimmedText(Win1252ToUtf8(std::string_view(bytes).substr(
            offsets_[i], static_cast<std::size_t>(fields_[i].Width))));
        switch (fields_[i].Type) {
            case 'N':
            case 'F':
                return NumberValue(text);
            case 'D':
                return DateFieldValue(text);
            case 'L':
                return LogicalFieldValue(text);
            // Character fields and any other types stay text, and read as NULL when blank.
            default:
                if (text.empty()) {
                    return std::monostate{};
                }
                return text;
        }
    }
    return std::monostate{};
}

}  // namespace qv

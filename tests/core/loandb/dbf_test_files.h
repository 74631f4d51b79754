/*
 * Builds dBASE III table files byte by byte, so tests can hand-make version-1 tables, damaged ones
 * included. DbfBytes lays out the header, one 32-byte descriptor per column, the 0x0D end mark,
 * the rows and the 0x1A end byte. WriteDbf writes that string to disk, replacing any existing
 * file.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// dBASE III tables written byte by byte from the file format, for the tests that take over a
// version-1 loan database.
namespace qv::test {

// Type is the one-letter dBASE field type; DbfBytes right-aligns N values and left-aligns all
// others.
struct DbfColumn {
    std::string Name;
    char Type;
    int Width;
    int Decimals = 0;
};

struct DbfRow {
    // One text per column as the file holds it: C left-aligned, N right-aligned, D
    // "yyyymmdd", L one letter; each is padded to its width here.
    std::vector<std::string> Fields;
    // A deleted row gets '*' as its flag byte, and TDbfTable leaves such rows out.
    bool Deleted = false;
};

// Writes the low size bytes of value at offset, least significant first; the string must already
// reach that far.
inline void PutLittleEndian(std::string& bytes, std::size_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

inline std::string DbfBytes(const std::vector<DbfColumn>& columns,
                            const std::vector<DbfRow>& rows) {
    // The header is 32 bytes plus 32 per column plus the 0x0D mark; a row is one flag byte plus
    // every column's width.
    const std::size_t headerSize = 32 + 32 * columns.size() + 1;
    std::size_t rowSize = 1;
    for (const DbfColumn& column : columns) {
        rowSize += static_cast<std::size_t>(column.Width);
    }
    std::string bytes(headerSize, '\0');
    // 0x03 is the dBASE III version byte.
    bytes[0] = 0x03;
    bytes[1] = 98;
    bytes[2] = 6;
    bytes[3] = 30;
    // Row count sits at 4 (four bytes), header size at 8 and row size at 10 (two bytes each).
    PutLittleEndian(bytes, 4, static_cast<std::uint32_t>(rows.size()), 4);
    PutLittleEndian(bytes, 8, static_cast<std::uint32_t>(headerSize), 2);
    PutLittleEndian(bytes, 10, static_cast<std::uint32_t>(rowSize), 2);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::size_t at = 32 + 32 * i;
        // The name starts the descriptor; bytes 11, 16 and 17 hold type, width and decimals.
        bytes.replace(at, columns[i].Name.size(), columns[i].Name);
        bytes[at + 11] = columns[i].Type;
        bytes[at + 16] = static_cast<char>(columns[i].Width);
        bytes[at + 17] = static_cast<char>(columns[i].Decimals);
    }
    bytes[headerSize - 1] = 0x0D;
    for (const DbfRow& row : rows) {
        bytes += row.Deleted ? '*' : ' ';
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // A missing field becomes blank; longer text is cut to the width, and every field is
            // padded to exactly its width.
            const std::string text = i < row.Fields.size() ? row.Fields[i] : "";
            const std::size_t width = static_cast<std::size_t>(columns[i].Width);
            const std::string cut = text.substr(0, width);
            const std::string padding(width - cut.size(), ' ');
            bytes += columns[i].Type == 'N' ? padding + cut : cut + padding;
        }
    }
    bytes += '\x1A';
    return bytes;
}

inline void WriteDbf(const std::filesystem::path& file, const std::vector<DbfColumn>& columns,
                     const std::vector<DbfRow>& rows) {
    const std::string bytes = DbfBytes(columns, rows);
    // Truncates any existing file, so a rewritten table keeps none of its old bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qv::test

/*
 * Reads and writes advisor data files: a fixed 19-byte header followed by the advisor's record
 * bytes, unchanged. Writing builds the whole image in memory, then replaces the file through
 * ReplaceFileAtomically. Reading takes at most one byte more than the expected size. A short
 * header, another signature, an unaccepted version or a wrong length are all reported as
 * VersionMismatch. The writer and reader classes share one method set, so one layout can drive
 * either direction. The reader stores every value it takes and flags out-of-range ones through
 * Valid() instead of throwing.
 */
#include "core/advisors/advisor_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "core/advisors/advisor_errors.h"
#include "core/base/atomic_file.h"

namespace qv {

namespace {

// A length byte plus 16 characters fills bytes 0 to 16, so the major version sits at 17 and the
// minor at 18.
constexpr std::size_t kSignatureCapacity = 16;
// Its default members make version 1.0, the only version the three-argument ReadAdvisorFile
// accepts.
constexpr AdvisorFileVersion kFirstVersion = {};
constexpr std::size_t kListTextOffset = 4;

// Reports the errno the failed stream call left. ReadAdvisorFile clears errno first, so an earlier
// value is not reported.
[[noreturn]] void RaiseFileError(const char* what, const std::filesystem::path& path) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(errno, std::generic_category()));
}

}  // namespace

void WriteAdvisorFile(const std::filesystem::path& path, std::string_view signature,
                      std::span<const std::uint8_t> record, AdvisorFileVersion version) {
    // The header starts as 19 zero bytes, and each field is written into its place.
    std::vector<std::uint8_t> image(kAdvisorFileHeaderSize);
    TRecordWriter header(image);
    header.Text(0, kSignatureCapacity, std::string(signature));
    header.Number(17, version.major);
    header.Number(18, version.minor);
    image.insert(image.end(), record.begin(), record.end());
    ReplaceFileAtomically(path, image, "Cannot save the file");
}

std::vector<std::uint8_t> ReadAdvisorFile(const std::filesystem::path& path,
                                          std::string_view signature, std::size_t recordSize) {
    AdvisorFileVersion found;
    return ReadAdvisorFile(path, signature, recordSize, std::span(&kFirstVersion, 1), found);
}

std::vector<std::uint8_t> ReadAdvisorFile(const std::filesystem::path& path,
                                          std::string_view signature, std::size_t recordSize,
                                          std::span<const AdvisorFileVersion> accepted,
                                          AdvisorFileVersion& found) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        RaiseFileError("Cannot open the file", path);
    }
    // One byte more than a whole file, so that a longer file shows.
    const std::size_t wanted = kAdvisorFileHeaderSize + recordSize + 1;
    std::vector<std::uint8_t> bytes(wanted);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(wanted));
    if (in.bad()) {
        RaiseFileError("Cannot read the file", path);
    }
    // Keeps only the bytes that arrived, so a short file leaves fewer than wanted.
    bytes.resize(static_cast<std::size_t>(in.gcount()));

    // Too few bytes for a header counts as a file of another kind, not a read failure.
    if (bytes.size() < kAdvisorFileHeaderSize) {
        RaiseAdvisorError(AdvisorError::VersionMismatch);
    }
    TRecordReader header(std::span<const std::uint8_t>(bytes).first(kAdvisorFileHeaderSize));
    std::string foundSignature;
    AdvisorFileVersion version{0, 0};
    header.Text(0, kSignatureCapacity, foundSignature);
    header.Number(17, version.major);
    header.Number(18, version.minor);
    // Any one of these failures gives the same error, and `found` is then left unchanged.
    if (!header.Valid() || foundSignature != signature ||
        std::find(accepted.begin(), accepted.end(), version) == accepted.end() ||
        bytes.size() != kAdvisorFileHeaderSize + recordSize) {
        RaiseAdvisorError(AdvisorError::VersionMismatch);
    }
    found = version;
    return {bytes.begin() + kAdvisorFileHeaderSize, bytes.end()};
}

void TTransferWriter::Caption(std::size_t offset, int field) {
    // A 256-byte place holds a length byte and up to 255 characters.
    writer_.Text(offset, kRecordTextSize - 1, record_.fields.at(field).caption);
}

void TTransferWriter::Text(std::size_t offset, std::size_t capacity, int field) {
    writer_.Text(offset, capacity, record_.fields.at(field).text);
}

void TTransferWriter::Count(std::size_t offset, int field) {
    // The double is cast to a 16-bit integer, which drops any fraction.
    writer_.Number(offset, static_cast<std::int16_t>(record_.Value(field)));
}

void TTransferWriter::Single(std::size_t offset, int field) {
    writer_.Number(offset, static_cast<float>(record_.Value(field)));
}

void TTransferWriter::Real(std::size_t offset, int field) {
    writer_.Number(offset, record_.Value(field));
}

void TTransferWriter::List(std::size_t offset, int field, std::span<const std::string_view> items) {
    const int index = record_.Index(field);
    // An index outside the list still goes out as a number, but no text is written after it.
    writer_.Number(offset, static_cast<std::int32_t>(index));
    if (index >= 0 && index < static_cast<int>(items.size())) {
        // The item text starts 4 bytes after the 32-bit index.
        writer_.Text(offset + kListTextOffset, kRecordTextSize - 1, std::string(items[index]));
    }
}

void TTransferWriter::Flag(std::size_t offset, int field) {
    // Any index other than 1 is stored as 0.
    writer_.Number(offset, static_cast<std::uint8_t>(record_.Index(field) == 1 ? 1 : 0));
}

void TTransferWriter::Index(std::size_t offset, int field, std::span<const std::string_view>) {
    writer_.Number(offset, static_cast<std::int32_t>(record_.Index(field)));
}

void TTransferWriter::Byte(std::size_t offset, int field) {
    writer_.Number(offset, static_cast<std::uint8_t>(record_.Index(field)));
}

void TTransferReader::Caption(std::size_t offset, int field) {
    reader_.Text(offset, kRecordTextSize - 1, record_.fields.at(field).caption);
}

void TTransferReader::Text(std::size_t offset, std::size_t capacity, int field) {
    reader_.Text(offset, capacity, record_.fields.at(field).text);
}

void TTransferReader::Count(std::size_t offset, int field) {
    // Read unsigned, so that a stored value above 32,767 shows. It is stored anyway, and only
    // Valid() reports it.
    std::uint16_t count = 0;
    reader_.Number(offset, count);
    valid_ = valid_ && count <= std::numeric_limits<std::int16_t>::max();
    record_.fields.at(field).value = count;
}

void TTransferReader::Single(std::size_t offset, int field) {
    float value = 0;
    reader_.Number(offset, value);
    record_.fields.at(field).value = value;
}

void TTransferReader::Real(std::size_t offset, int field) {
    reader_.Number(offset, record_.fields.at(field).value);
}

// The list's own items stay the window's; only the index is taken.
void TTransferReader::List(std::size_t offset, int field, std::span<const std::string_view> items) {
    std::int32_t index = 0;
    reader_.Number(offset, index);
    // An index outside the list is still put into the field. Callers check Valid() before using
    // the record.
    valid_ = valid_ && index >= 0 && index < static_cast<std::int32_t>(items.size());
    record_.fields.at(field).value = index;
}

void TTransferReader::Flag(std::size_t offset, int field) {
    std::uint8_t flag = 0;
    reader_.Number(offset, flag);
    // Any byte above 1 marks the record invalid, though the value is still stored.
    valid_ = valid_ && flag <= 1;
    record_.fields.at(field).value = flag;
}

// A list's reader takes only the index anyway.
void TTransferReader::Index(std::size_t offset, int field,
                            std::span<const std::string_view> items) {
    List(offset, field, items);
}

void TTransferReader::Byte(std::size_t offset, int field) {
    // Any value from 0 to 255 is taken without a range check.
    std::uint8_t value = 0;
    reader_.Number(offset, value);
    record_.fields.at(field).value = value;
}

}  // namespace qv

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/amortization/record_fields.h"
#include "core/calculators/transfer_record.h"

namespace qv {

// The advisors' data files: a 19-byte header (a signature of up to 16 characters after its
// length byte, the major version 1 and the minor version 0) followed by the advisor's record.
inline constexpr std::size_t kAdvisorFileHeaderSize = 19;

// Creates or replaces the file through a temporary file beside it, flushed and renamed over
// it. A file-system failure raises std::filesystem::filesystem_error naming the file.
struct AdvisorFileVersion {
    std::uint8_t major = 1;
    std::uint8_t minor = 0;

    friend bool operator==(const AdvisorFileVersion&, const AdvisorFileVersion&) = default;
};

void WriteAdvisorFile(const std::filesystem::path& path, std::string_view signature,
                      std::span<const std::uint8_t> record, AdvisorFileVersion version = {});

// The record of a file that is exactly a header with this signature and version 1.0 followed by
// `recordSize` bytes; anything else raises AdvisorError::VersionMismatch. A file that cannot be
// opened or read raises std::filesystem::filesystem_error naming it.
std::vector<std::uint8_t> ReadAdvisorFile(const std::filesystem::path& path,
                                          std::string_view signature, std::size_t recordSize);

// As above, for a format read in any of the `accepted` versions; the version found is put in
// `found`.
std::vector<std::uint8_t> ReadAdvisorFile(const std::filesystem::path& path,
                                          std::string_view signature, std::size_t recordSize,
                                          std::span<const AdvisorFileVersion> accepted,
                                          AdvisorFileVersion& found);

// Texts in an advisor record: a length byte and up to 255 characters.
inline constexpr std::size_t kRecordTextSize = 256;
// A list in an advisor record: the item index (32-bit), the item's text, and 4 bytes that held
// the list object and are neither written nor read.
inline constexpr std::size_t kRecordListSize = 264;

// Moves the fields of a transfer record to their places in a file record. A record layout is
// one function template that names each field's place to a writer or a reader alike.
class TTransferWriter {
  public:
    TTransferWriter(std::span<std::uint8_t> bytes, const TransferRecord& record)
        : writer_(bytes), record_(record) {}

    void Caption(std::size_t offset, int field);
    void Text(std::size_t offset, std::size_t capacity, int field);
    void Count(std::size_t offset, int field);
    void Single(std::size_t offset, int field);
    void Real(std::size_t offset, int field);
    void List(std::size_t offset, int field, std::span<const std::string_view> items);
    // A "No"/"Yes" list as one byte, 0 or 1.
    void Flag(std::size_t offset, int field);
    // A list's item index alone, 32-bit.
    void Index(std::size_t offset, int field, std::span<const std::string_view> items);
    // A whole number of one byte.
    void Byte(std::size_t offset, int field);

  private:
    TRecordWriter writer_;
    const TransferRecord& record_;
};

// Takes the fields of a file record into a transfer record. Valid() is false when any of them
// is out of range: a text longer than its place, a count above 32,767, a real that is not
// finite, a list index outside its list, a flag byte other than 0 and 1.
class TTransferReader {
  public:
    TTransferReader(std::span<const std::uint8_t> bytes, TransferRecord& record)
        : reader_(bytes), record_(record) {}

    void Caption(std::size_t offset, int field);
    void Text(std::size_t offset, std::size_t capacity, int field);
    void Count(std::size_t offset, int field);
    void Single(std::size_t offset, int field);
    void Real(std::size_t offset, int field);
    void List(std::size_t offset, int field, std::span<const std::string_view> items);
    // A "No"/"Yes" list as one byte, 0 or 1.
    void Flag(std::size_t offset, int field);
    // A list's item index alone, 32-bit.
    void Index(std::size_t offset, int field, std::span<const std::string_view> items);
    // A whole number of one byte.
    void Byte(std::size_t offset, int field);

    bool Valid() const { return valid_ && reader_.Valid(); }

  private:
    TRecordReader reader_;
    TransferRecord& record_;
    bool valid_ = true;
};

}  // namespace qv

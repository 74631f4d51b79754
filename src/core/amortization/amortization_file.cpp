/*
 * Reads and writes the amortization file as four fixed-size parts in sequence: the file header
 * with signature and version, the account info, the loan header, and RecordCount period records.
 * Writing builds the whole image in memory and hands it to ReplaceFileAtomically. Reading uses
 * POSIX read and checks the file header before decoding anything else. Each block goes through a
 * codec that returns an optional. A short block, a failed decode or a trailing byte is refused
 * with UnsupportedFileVersion. On writing, RecordCount is set from the vector size; on reading, it
 * alone decides how many record bytes are read.
 */
#include "core/amortization/amortization_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/amortization/record_fields.h"
#include "core/base/atomic_file.h"
#include "core/finance/finance_errors.h"
#include "core/schedule/period_record_codec.h"

namespace qv {

namespace {

// The signature sits in a 16-byte text field at offset 0, and the version bytes sit at offsets 17
// and 18; the rest of the 752-byte header is written as zeros.
constexpr char kSignature[] = "Amt";
constexpr std::size_t kSignatureCapacity = 16;
constexpr std::uint8_t kVersionMajor = 1;
constexpr std::uint8_t kVersionMinor = 0;
constexpr char kCannotSave[] = "Cannot save the amortization file";

using TBytes = std::vector<std::uint8_t>;

// One layout description serves both the reader and the writer, so the offsets used to read always
// match those written.
template <typename Header, typename Fields>
void VisitFileHeader(Header& h, Fields& field) {
    field.Text(0, kSignatureCapacity, h.Signature);
    field.Number(17, h.Major);
    field.Number(18, h.Minor);
}

// The defaults are exactly what this program writes and the only values it accepts.
struct TFileHeader {
    std::string Signature = kSignature;
    std::uint8_t Major = kVersionMajor;
    std::uint8_t Minor = kVersionMinor;
};

// Used for any content this program cannot read, not only a wrong version.
[[noreturn]] void RefuseFile() {
    RaiseFinanceError(FinanceError::UnsupportedFileVersion);
}

// Wraps an errno value so the exception names the path.
[[noreturn]] void RaiseFileError(const char* what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(error, std::generic_category()));
}

// Closes the descriptor when it leaves scope, including when an exception is thrown. Copying is
// deleted so it is never closed twice, and a failed open (-1) is not closed.
class TFileDescriptor {
  public:
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const { return fd_; }

  private:
    int fd_;
};

// Up to `count` bytes, fewer only at the end of the file.
TBytes ReadUpTo(const TFileDescriptor& file, std::size_t count, const std::filesystem::path& path) {
    // Retries on EINTR and keeps partial reads. For example, a 752-byte request may arrive as 500
    // and then 252 bytes; end of file (0) stops early.
    TBytes bytes(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(file.Get(), bytes.data() + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            RaiseFileError("Cannot read the amortization file", path, errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Shrunk to what was read, so callers find a short file by its size.
    bytes.resize(done);
    return bytes;
}

// A short block is treated as a foreign file, not as an I/O error.
TBytes ReadBlock(const TFileDescriptor& file, std::size_t size, const std::filesystem::path& path) {
    TBytes bytes = ReadUpTo(file, size, path);
    if (bytes.size() != size) {
        RefuseFile();
    }
    return bytes;
}

// An empty optional means the block did not decode, and the file is refused.
template <typename T>
T Decoded(std::optional<T> value) {
    if (!value) {
        RefuseFile();
    }
    return std::move(*value);
}

// The version must match exactly, so 1.1 is rejected as well as 2.0.
bool IsOurFileHeader(std::span<const std::uint8_t> bytes) {
    TFileHeader header;
    TRecordReader reader(bytes);
    VisitFileHeader(header, reader);
    return reader.Valid() && header.Signature == kSignature && header.Major == kVersionMajor &&
           header.Minor == kVersionMinor;
}

template <std::size_t N>
void Append(TBytes& image, const std::array<std::uint8_t, N>& block) {
    image.insert(image.end(), block.begin(), block.end());
}

TBytes FileImage(const TAmortizationFile& file) {
    // Value-initialized, so bytes the visitor does not write stay zero.
    std::array<std::uint8_t, kAmortizationFileHeaderSize> fileHeader{};
    TRecordWriter writer(fileHeader);
    const TFileHeader ours;
    VisitFileHeader(ours, writer);
    // A copy, so the caller's header keeps its own RecordCount.
    TLoanHeader header = file.Header;
    // Cannot overflow here, because WriteAmortizationFile checks the count against
    // kMostPeriodRecords first.
    header.RecordCount = static_cast<std::int32_t>(file.Records.size());

    TBytes image;
    // Reserves the exact final size, so appending never reallocates.
    image.reserve(kAmortizationFileHeaderSize + kAccountInfoSize + kLoanHeaderSize +
                  file.Records.size() * kPeriodRecordSize);
    Append(image, fileHeader);
    Append(image, EncodeAccountInfo(file.AccountInfo));
    Append(image, EncodeLoanHeader(header));
    for (const TPeriodRecord& record : file.Records) {
        Append(image, EncodePeriodRecord(record));
    }
    return image;
}

}  // namespace

void WriteAmortizationFile(const std::filesystem::path& path, const TAmortizationFile& file) {
    // Checked before the image is built, so nothing is written when there are too many records.
    if (file.Records.size() > static_cast<std::size_t>(kMostPeriodRecords)) {
        throw std::length_error("An amortization file holds at most " +
                                std::to_string(kMostPeriodRecords) + " period records.");
    }
    const TBytes image = FileImage(file);
    ReplaceFileAtomically(path, image, kCannotSave);
}

TAmortizationFile ReadAmortizationFile(const std::filesystem::path& path) {
    const TFileDescriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        RaiseFileError("Cannot open the amortization file", path, errno);
    }
    // The header is checked before any other block is decoded.
    if (!IsOurFileHeader(ReadBlock(in, kAmortizationFileHeaderSize, path))) {
        RefuseFile();
    }
    TAmortizationFile file;
    file.AccountInfo = Decoded(DecodeAccountInfo(ReadBlock(in, kAccountInfoSize, path)));
    file.Header = Decoded(DecodeLoanHeader(ReadBlock(in, kLoanHeaderSize, path)));
    // For example, 360 records need 360 × kPeriodRecordSize bytes, and ReadBlock refuses a file
    // that ends sooner.
    const auto count = static_cast<std::size_t>(file.Header.RecordCount);
    const TBytes records = ReadBlock(in, count * kPeriodRecordSize, path);
    file.Records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::span<const std::uint8_t> bytes(records.data() + i * kPeriodRecordSize,
                                                  kPeriodRecordSize);
        file.Records.push_back(Decoded(DecodePeriodRecord(bytes)));
    }
    // A one-byte probe: any byte past the counted records makes the file foreign.
    if (!ReadUpTo(in, 1, path).empty()) {
        RefuseFile();
    }
    return file;
}

}  // namespace qv

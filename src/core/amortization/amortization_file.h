#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/amortization/account_info.h"
#include "core/amortization/loan_header.h"
#include "core/schedule/period_record.h"

namespace qv {

// The amortization data file (".amo"): a 752-byte file header (the signature "Amt" and version
// 1.0), the borrower's details, the loan header and the loan's period records.
inline constexpr std::size_t kAmortizationFileHeaderSize = 752;

// Everything one file holds.
struct TAmortizationFile {
    TAccountInfo AccountInfo;
    // Its RecordCount is written as the number of records.
    TLoanHeader Header;
    std::vector<TPeriodRecord> Records;

    friend bool operator==(const TAmortizationFile&, const TAmortizationFile&) = default;
};

// Creates or replaces the file through a temporary file beside it, flushed and then renamed
// over it, so that a failure leaves the old file as it was. A file-system failure raises
// std::filesystem::filesystem_error naming the file; more records than a loan header can count
// raise std::length_error before anything is written.
void WriteAmortizationFile(const std::filesystem::path& path, const TAmortizationFile& file);

// The whole file, or finance error 412 when it is not one this program can read: a signature
// other than "Amt" or a version other than 1.0 (checked before anything else is read), a file
// that ends inside a block or inside the records its header counts, a block that does not
// decode, or bytes after the last record. A file that cannot be opened or read raises
// std::filesystem::filesystem_error naming it.
TAmortizationFile ReadAmortizationFile(const std::filesystem::path& path);

}  // namespace qv

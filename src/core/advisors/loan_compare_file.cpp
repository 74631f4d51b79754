/*
 * Saves and loads the loan comparison inputs as one fixed-size record after the advisor file
 * header. A single visitor lists every field with its byte offset and kind. The writer and the
 * reader both walk it, so the two always agree on the layout. Loading fills a copy of CalcRecord
 * and commits it only if the reader stays valid. After that, captions kept once for both loans are
 * copied to the loan 2 fields.
 */
#include <array>

#include "core/advisors/advisor_errors.h"
#include "core/advisors/advisor_file.h"
#include "core/advisors/loan_compare_buffer.h"

namespace qv {

namespace {

using B = TbufLoanCompare;

// The rows whose caption the file holds once, for both loans.
constexpr std::array<int, 7> kPairedRows = {B::kPV1,     B::kNumPmts1, B::kRate1,     B::kPYR1,
                                            B::kCmpPYR1, B::kPoints1,  B::kPointsHow1};

// The record after the file header, field by field at its offset. Its first 4 bytes held the
// narrative list and are neither written nor read.
template <typename Fields>
void VisitLoanCompareRecord(Fields& f, const TbufLoanCompare& buffer) {
    const auto items = [&buffer](int field) { return buffer.Field(field).items; };
    // Captions take 256 bytes each: 4, 260, 516 and so on, up to 2820 + 256 = 3076.
    f.Caption(4, B::kHeading1);
    f.Caption(260, B::kHeading2);
    f.Caption(516, B::kPV1);
    f.Caption(772, B::kNumPmts1);
    f.Caption(1028, B::kRate1);
    f.Caption(1284, B::kPoints1);
    f.Caption(1540, B::kPointsHow1);
    f.Caption(1796, B::kSoldAfter);
    f.Caption(2052, B::kPageText1);
    f.Caption(2308, B::kPageText2);
    f.Caption(2564, B::kPageText3);
    f.Caption(2820, B::kPageIndicator);
    // Reals take 8 bytes, counts 2 and singles 4. For example, 3076 + 8 = 3084 and 3092 + 2 =
    // 3094.
    f.Real(3076, B::kPV1);
    f.Real(3084, B::kPV2);
    f.Count(3092, B::kNumPmts1);
    f.Count(3094, B::kNumPmts2);
    f.Single(3096, B::kRate1);
    f.Single(3100, B::kRate2);
    f.Single(3104, B::kPoints1);
    f.Single(3108, B::kPoints2);
    // Lists take 264 bytes each (3112 + 264 = 3376), and they are passed the field's item texts.
    f.List(3112, B::kPointsHow1, items(B::kPointsHow1));
    f.List(3376, B::kPointsHow2, items(B::kPointsHow2));
    f.Count(3640, B::kSoldAfter);
    f.Caption(3642, B::kPYR1);
    f.List(3898, B::kPYR1, items(B::kPYR1));
    f.Caption(4162, B::kCmpPYR1);
    f.List(4418, B::kCmpPYR1, items(B::kCmpPYR1));
    f.List(4682, B::kPYR2, items(B::kPYR2));
    f.List(4946, B::kCmpPYR2, items(B::kCmpPYR2));
}

}  // namespace

void TbufLoanCompare::SaveToFile(const std::filesystem::path& path) const {
    // The record starts zeroed, so the first 4 bytes and any bytes no field writes are saved as
    // zero.
    std::array<std::uint8_t, kRecordSize> record{};
    TTransferWriter writer(record, CalcRecord);
    VisitLoanCompareRecord(writer, *this);
    WriteAdvisorFile(path, kFileSignature, record);
}

void TbufLoanCompare::LoadFromFile(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadAdvisorFile(path, kFileSignature, kRecordSize);
    // Reading into a copy keeps CalcRecord unchanged when the record turns out to be invalid.
    TransferRecord loaded = CalcRecord;
    TTransferReader reader(bytes, loaded);
    VisitLoanCompareRecord(reader, *this);
    if (!reader.Valid()) {
        RaiseAdvisorError(AdvisorError::VersionMismatch);
    }
    for (int field : kPairedRows) {
        // This relies on each loan 2 field coming exactly one after its loan 1 field.
        loaded.fields[field + 1].caption = loaded.fields[field].caption;
    }
    CalcRecord = std::move(loaded);
}

}  // namespace qv

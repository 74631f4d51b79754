/*
 * Saves and loads the refinance advisor's fixed-size record through one field list that both the
 * writer and the reader walk, so each field has the same offset on save and load.
 * VisitRefinanceRecord lays out three pages in turn, each with its captions first and then its
 * inputs at fixed byte offsets. Saving fills a zeroed record from CalcRecord. Loading decodes into
 * a copy of CalcRecord and raises VersionMismatch when the reader finds the bytes unreadable.
 */
#include <array>

#include "core/advisors/advisor_errors.h"
#include "core/advisors/advisor_file.h"
#include "core/advisors/refinance_buffer.h"

namespace qv {

namespace {

using B = TbufRefinance;

// The page texts and captions of a page lie together, in the order of the fields.
template <typename Fields>
void PageCaptions(Fields& f, std::size_t offset, int firstField, int lastField) {
    // Each caption's slot lies kRecordTextSize bytes after the one before it, counted from the
    // page's first field, so the fields from firstField to lastField must be numbered in the order
    // they lie.
    for (int field = firstField; field <= lastField; ++field) {
        f.Caption(offset + static_cast<std::size_t>(field - firstField) * kRecordTextSize, field);
    }
}

// The record after the file header, field by field at its offset.
template <typename Fields>
void VisitRefinanceRecord(Fields& f, const TbufRefinance& buffer) {
    // The list fields' item counts come from the buffer's own field table, not from the file.
    const auto items = [&buffer](int field) { return buffer.Field(field).items; };
    PageCaptions(f, 0, B::kGeneralText1, B::kInvestDifference);
    // Each offset follows the one before by that field kind's width: a text of 30 takes 31 bytes
    // (2816 to 2847), a list 264, a count 2 (3375 to 3377), a single 4 (3377 to 3381) and a real 8
    // (5472 to 5480).
    f.Text(2816, kRefinanceTextLength, B::kAsset);
    f.List(2847, B::kDeductible, items(B::kDeductible));
    f.List(3111, B::kPointsAre, items(B::kPointsAre));
    f.Count(3375, B::kSoldAfter);
    f.Single(3377, B::kTaxBracket);
    f.Single(3381, B::kDiscountRate);
    f.List(3385, B::kInvestDifference, items(B::kInvestDifference));

    PageCaptions(f, 3649, B::kCurrentText1, B::kCurrentPYR);
    f.Text(5441, kRefinanceTextLength, B::kCurrentLender);
    f.Real(5472, B::kCurrentBalance);
    f.Count(5480, B::kPeriodsRemaining);
    f.Single(5482, B::kCurrentRate);
    f.List(5486, B::kCurrentPYR, items(B::kCurrentPYR));

    PageCaptions(f, 5750, B::kPossibleText1, B::kPenalty);
    f.Text(8310, kRefinanceTextLength, B::kPossibleLender);
    f.Real(8341, B::kNewPV);
    f.Count(8349, B::kNumPmts);
    f.Single(8351, B::kPossibleRate);
    f.List(8355, B::kPossiblePYR, items(B::kPossiblePYR));
    f.Single(8619, B::kPoints);
    f.Real(8623, B::kMisc);
    f.Real(8631, B::kPenalty);
}

}  // namespace

void TbufRefinance::SaveToFile(const std::filesystem::path& path) const {
    // Bytes that no field covers stay zero in the written record.
    std::array<std::uint8_t, kRecordSize> record{};
    TTransferWriter writer(record, CalcRecord);
    VisitRefinanceRecord(writer, *this);
    WriteAdvisorFile(path, kFileSignature, record);
}

void TbufRefinance::LoadFromFile(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadAdvisorFile(path, kFileSignature, kRecordSize);
    // Decoding goes into a copy, and CalcRecord is assigned only at the end, after the validity
    // check.
    TransferRecord loaded = CalcRecord;
    TTransferReader reader(bytes, loaded);
    VisitRefinanceRecord(reader, *this);
    if (!reader.Valid()) {
        RaiseAdvisorError(AdvisorError::VersionMismatch);
    }
    CalcRecord = std::move(loaded);
}

}  // namespace qv

/*
 * Saves and loads the lease-versus-buy inputs as one fixed-size record inside an advisor file. One
 * visitor template lists every stored field with its byte offset and encoding, so the writer and
 * the reader walk the same layout in the same order. Saving always writes version 1.2 with the two
 * texts. Loading accepts 1.2 or 1.1 and reads into a copy of the record. It raises a
 * version-mismatch error if the reader reports failure or any value falls outside what its field
 * allows, and only then assigns the copy to CalcRecord.
 */
#include <array>

#include "core/advisors/advisor_errors.h"
#include "core/advisors/advisor_file.h"
#include "core/advisors/lease_buy_buffer.h"
#include "core/calculators/field_range_error.h"

namespace qv {

namespace {

using B = TbufLeaseBuy;

// Saving always stamps this version, and kReadVersions lists every version LoadFromFile accepts.
constexpr AdvisorFileVersion kWrittenVersion = {1, 2};
// Version 1.1 has the same record; its texts are not taken.
constexpr AdvisorFileVersion kTextlessVersion = {1, 1};
constexpr std::array<AdvisorFileVersion, 2> kReadVersions = {kWrittenVersion, kTextlessVersion};

// The record after the file header, field by field at its offset. The Liberty Zone and
// electric answers are not part of it.
template <typename Fields>
void VisitLeaseBuyRecord(Fields& f, const TbufLeaseBuy& buffer, bool withTexts) {
    // Each Index entry gets its field's item list from the buffer's layout, so the encoder knows
    // that combo's choices.
    const auto items = [&buffer](int field) { return buffer.Field(field).items; };
    // The offsets follow from the widths: a Flag or Byte takes 1 byte, a Single or Index 4, a
    // Count 2 and a Real 8, so kSection179 at 9 ends at 17, where kAcqCostsWhen starts.
    f.Flag(0, B::kDepreciate);
    f.Single(1, B::kLife);
    f.Index(5, B::kDepMethod, items(B::kDepMethod));
    f.Real(9, B::kSection179);
    f.Index(17, B::kAcqCostsWhen, items(B::kAcqCostsWhen));
    f.Index(21, B::kSalesTaxWhen, items(B::kSalesTaxWhen));
    f.Flag(25, B::kAuto);
    f.Flag(26, B::kListed);
    f.Real(27, B::kLeasePmt);
    f.Count(35, B::kLeaseNumPmts);
    f.Index(37, B::kLeasePYR, items(B::kLeasePYR));
    f.Single(41, B::kLeaseSalesTax);
    f.Real(45, B::kLeaseDeposit);
    f.Real(53, B::kAcquisitionCosts);
    f.Real(61, B::kLeaseMiscExpense);
    f.Real(69, B::kLeaseEndExpense);
    f.Real(77, B::kLeaseEndValue);
    f.Flag(85, B::kOverrideEndLease);
    f.Real(86, B::kOptionPrice);
    f.Real(94, B::kPrice);
    f.Single(102, B::kPurchaseSalesTax);
    f.Flag(106, B::kTaxFinanced);
    f.Real(107, B::kPurchaseDeposit);
    f.Single(115, B::kPurchaseRate);
    f.Count(119, B::kPurchaseNumPmts);
    f.Index(121, B::kPurchasePYR, items(B::kPurchasePYR));
    f.Flag(125, B::kOverrideEndPurchase);
    f.Real(126, B::kPurchaseEndValue);
    f.Single(134, B::kDeductiblePercent);
    f.Single(138, B::kDiscountRate);
    f.Byte(142, B::kBusinessUse);
    f.Single(143, B::kTaxRate);
    f.Single(147, B::kTaxRateSale);
    f.Single(151, B::kTaxRateProperty);
    f.Flag(155, B::kPropTaxOnPurchase);
    f.Flag(156, B::kPropTaxOnLease);
    // Only 1.2 records are read with texts; a 1.1 load leaves the asset and buyer texts as they
    // stood in the copied record.
    if (withTexts) {
        f.Text(157, B::kTextLength, B::kAsset);
        f.Text(188, B::kTextLength, B::kBuyerLessee);
    }
}

}  // namespace

void TbufLeaseBuy::SaveToFile(const std::filesystem::path& path) const {
    // The record starts zeroed, so any byte no field writes is saved as zero.
    std::array<std::uint8_t, kRecordSize> record{};
    TTransferWriter writer(record, CalcRecord);
    VisitLeaseBuyRecord(writer, *this, true);
    WriteAdvisorFile(path, kFileSignature, record, kWrittenVersion);
}

void TbufLeaseBuy::LoadFromFile(const std::filesystem::path& path) {
    AdvisorFileVersion version;
    const std::vector<std::uint8_t> bytes =
        ReadAdvisorFile(path, kFileSignature, kRecordSize, kReadVersions, version);
    // The reader fills a copy, and CalcRecord is assigned only on the last line, after both
    // checks.
    TransferRecord loaded = CalcRecord;
    TTransferReader reader(bytes, loaded);
    VisitLeaseBuyRecord(reader, *this, version == kWrittenVersion);
    if (!reader.Valid()) {
        RaiseAdvisorError(AdvisorError::VersionMismatch);
    }
    // Every value must also be one its field could have been given by hand.
    try {
        for (int field = 0; field < FieldCount(); ++field) {
            // Text and label fields are not range-checked; every other value goes through
            // CheckedFieldValue, and its EFieldRange is reported as a version mismatch.
            if (Field(field).kind != FieldKind::Text && Field(field).kind != FieldKind::Label) {
                loaded.fields[field].value = CheckedFieldValue(Field(field), loaded.Value(field));
            }
        }
    } catch (const EFieldRange&) {
        RaiseAdvisorError(AdvisorError::VersionMismatch);
    }
    CalcRecord = std::move(loaded);
}

}  // namespace qv

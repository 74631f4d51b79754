/*
 * Encodes and decodes the borrower record through one field list that both the writer and the
 * reader walk, so the layout is written once. Each text sits at its offset with room for a length
 * byte and its characters, so the next offset is offset + length + 1. For example, 0 + 20 + 1 = 21
 * and 21 + 25 + 1 = 47. The last field ends at 328 + 2 + 1 = 331, the record size.
 */
#include "core/amortization/account_info.h"

#include "core/amortization/record_fields.h"

namespace qv {

namespace {

template <typename Info, typename Fields>
void VisitFields(Info& info, Fields& field) {
    field.Text(0, 20, info.AccountNumber);
    field.Text(21, 25, info.FirstName);
    field.Text(47, 1, info.MiddleInitial);
    field.Text(49, 25, info.LastName);
    field.Text(75, 40, info.Business);
    field.Text(116, 40, info.Address1);
    field.Text(157, 40, info.Address2);
    field.Text(198, 40, info.City);
    field.Text(239, 10, info.Zip);
    field.Text(250, 40, info.Country);
    field.Text(291, 12, info.Phone1);
    field.Text(304, 12, info.Phone2);
    field.Text(317, 10, info.Phone2Extension);
    field.Text(328, 2, info.State);
}

}  // namespace

TAccountInfoBytes EncodeAccountInfo(const TAccountInfo& info) {
    TAccountInfoBytes bytes{};
    TRecordWriter writer(bytes);
    VisitFields(info, writer);
    return bytes;
}

std::optional<TAccountInfo> DecodeAccountInfo(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kAccountInfoSize) {
        return std::nullopt;
    }
    TAccountInfo info;
    TRecordReader reader(bytes);
    VisitFields(info, reader);
    // A bad text length in any field makes the whole record unreadable rather than partly filled.
    if (!reader.Valid()) {
        return std::nullopt;
    }
    return info;
}

}  // namespace qv

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/schedule/period_record.h"

namespace qv {

// The period record as files and the database keep it: 344 bytes, little-endian, the label as
// a length byte and up to 8 Windows-1252 characters.
inline constexpr std::size_t kPeriodRecordSize = 344;
using TPeriodRecordBytes = std::array<std::uint8_t, kPeriodRecordSize>;

// Gaps between fields are written as zero; a label longer than 8 characters keeps its first 8.
TPeriodRecordBytes EncodePeriodRecord(const TPeriodRecord& record);

// The record, or nothing when the bytes cannot be one: a size other than 344, a label length
// above 8, a payment period outside 1..10 or compounding outside 0..11, a date that is neither
// "no date" nor in the years 1600..3999, or a real that is not finite. The caller refuses the
// file with its own format error.
std::optional<TPeriodRecord> DecodePeriodRecord(std::span<const std::uint8_t> bytes);

}  // namespace qv

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qv {

// The borrower's details, shared by every window that shows them and saved with a loan. Texts
// in UTF-8; the record keeps at most the number of characters noted on each.
struct TAccountInfo {
    // Set when the account was read from the loan database.
    std::string AccountNumber;    // 20
    std::string FirstName;        // 25
    std::string MiddleInitial;    // 1
    std::string LastName;         // 25
    std::string Business;         // 40
    std::string Address1;         // 40
    std::string Address2;         // 40
    std::string City;             // 40
    std::string Zip;              // 10
    std::string Country;          // 40
    std::string Phone1;           // 12
    std::string Phone2;           // 12
    std::string Phone2Extension;  // 10
    std::string State;            // 2

    friend bool operator==(const TAccountInfo&, const TAccountInfo&) = default;
};

// The record as files keep it: 331 bytes, each text a length byte and its Windows-1252
// characters.
inline constexpr std::size_t kAccountInfoSize = 331;
using TAccountInfoBytes = std::array<std::uint8_t, kAccountInfoSize>;

// A text longer than its field keeps its first characters; unused bytes are zero.
TAccountInfoBytes EncodeAccountInfo(const TAccountInfo& info);

// The record, or nothing when the bytes cannot be one: a size other than 331 or a text length
// above its field's.
std::optional<TAccountInfo> DecodeAccountInfo(std::span<const std::uint8_t> bytes);

}  // namespace qv

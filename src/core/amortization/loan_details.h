#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/amortization/account_info.h"
#include "core/amortization/loan_header.h"

namespace qv {

class TStRegIniEx;

// One of the loan's collateral texts: its caption in the details dialog, the settings value
// the last one typed is remembered under, and the characters the loan header keeps.
struct TCollateralField {
    std::string_view Caption;
    std::string_view ValueName;
    std::string TLoanHeader::*Text;
    std::size_t MaxLength;
};

extern const std::array<TCollateralField, 9> kCollateralFields;

// One of the borrower's details: its caption and the characters the record keeps.
struct TAccountField {
    std::string_view Caption;
    std::string TAccountInfo::*Text;
    std::size_t MaxLength;
};

extern const std::array<TAccountField, 13> kAccountFields;

bool CollateralBlank(const TLoanHeader& header);
// A loan without collateral of its own starts from the collateral typed last; a loan that has
// some keeps it.
void PrefillCollateral(TLoanHeader& header, const TStRegIniEx& regIni);
void RememberCollateral(const TLoanHeader& header, TStRegIniEx& regIni);

// "" when the borrower's details can be taken, else the message that says why.
std::string AccountInfoProblem(const TAccountInfo& info);

// True when a phone holds something besides its mask's dashes and blanks.
bool PhoneEntered(std::string_view phone);

}  // namespace qv

/*
 * Defines the caption, settings value name and width tables for the loan's collateral texts and
 * the borrower's details, together with helpers over them. Collateral counts as blank when every
 * text is empty or only spaces. PrefillCollateral fills a blank loan from the texts that
 * RememberCollateral last stored, keyed by each field's ValueName. AccountInfoProblem and
 * PhoneEntered check what the borrower entered.
 */
#include "core/amortization/loan_details.h"

#include <algorithm>

#include "core/settings/program_settings.h"

namespace qv {

// The widths match the text lengths that the loan header record gives these fields.
const std::array<TCollateralField, 9> kCollateralFields = {{
    {"Collateral:", "Loan Collateral", &TLoanHeader::Collateral, 25},
    {"Block No.:", "Loan Block No", &TLoanHeader::BlockNumber, 8},
    {"Lot No.:", "Loan Lot No", &TLoanHeader::LotNumber, 8},
    {"Address:", "Loan Prop Address", &TLoanHeader::PropertyAddress, 40},
    {"City:", "Loan City", &TLoanHeader::PropertyCity, 40},
    {"State:", "Loan State", &TLoanHeader::PropertyState, 2},
    {"Zip:", "Loan ZIP", &TLoanHeader::PropertyZip, 10},
    {"Country:", "Loan Country", &TLoanHeader::PropertyCountry, 40},
    {"Other Collateral:", "Loan Other Collateral", &TLoanHeader::OtherCollateral, 50},
}};

const std::array<TAccountField, 13> kAccountFields = {{
    {"&First Name:", &TAccountInfo::FirstName, 25},
    {"&MI", &TAccountInfo::MiddleInitial, 1},
    {"&Last Name:", &TAccountInfo::LastName, 25},
    {"&Business:", &TAccountInfo::Business, 40},
    {"&Address1:", &TAccountInfo::Address1, 40},
    {"A&ddress2:", &TAccountInfo::Address2, 40},
    {"Ci&ty:", &TAccountInfo::City, 40},
    {"&State:", &TAccountInfo::State, 2},
    {"&Zip:", &TAccountInfo::Zip, 10},
    {"&Country", &TAccountInfo::Country, 40},
    {"P&hone1:", &TAccountInfo::Phone1, 12},
    {"Ph&one2:", &TAccountInfo::Phone2, 12},
    {"E&xt:", &TAccountInfo::Phone2Extension, 4},
}};

// An empty text counts as blank, just like one that holds only spaces such as "   ".
bool CollateralBlank(const TLoanHeader& header) {
    return std::all_of(kCollateralFields.begin(), kCollateralFields.end(),
                       [&](const TCollateralField& f) {
                           const std::string& text = header.*f.Text;
                           return text.find_first_not_of(' ') == std::string::npos;
                       });
}

void PrefillCollateral(TLoanHeader& header, const TStRegIniEx& regIni) {
    // A single non-blank field leaves all nine texts untouched.
    if (!CollateralBlank(header)) {
        return;
    }
    for (const TCollateralField& f : kCollateralFields) {
        header.*f.Text = regIni.DefaultText(f.ValueName);
    }
}

void RememberCollateral(const TLoanHeader& header, TStRegIniEx& regIni) {
    // oneWrite spans all nine writes.
    SettingsStore::DeferredSave oneWrite(regIni.Store());
    for (const TCollateralField& f : kCollateralFields) {
        regIni.SetDefaultText(f.ValueName, header.*f.Text);
    }
}

std::string AccountInfoProblem(const TAccountInfo& info) {
    // Only the first name is required, and one that holds only spaces counts as missing.
    if (info.FirstName.find_first_not_of(' ') == std::string::npos) {
        return "First Name is Required";
    }
    return {};
}

bool PhoneEntered(std::string_view phone) {
    // For example, "   -   -    " holds only mask characters and gives false, while "555" gives
    // true.
    return phone.find_first_not_of("- ") != std::string_view::npos;
}

}  // namespace qv

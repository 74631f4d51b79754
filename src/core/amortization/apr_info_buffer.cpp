/*
 * Holds the working copy of the disclosure dialog (Block) for one borrower's account record and
 * the program's settings. Load fills the borrower fields from the record and the creditor fields
 * from settings defaults, walking member-pointer tables, and clears the accepted flag.
 * ResetBorrower clears only Block. Accept validates Block, and only when it passes writes the
 * borrower fields back to the record and the creditor fields to the settings.
 */
#include "core/amortization/apr_info_buffer.h"

#include "core/amortization/loan_details.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

bool Blank(const std::string& text) {
    // True for an empty string or one of spaces only; any other character, including a tab, counts
    // as content.
    return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// Both Load and Accept walk this table, so an entry added here is loaded and saved with no other
// change.
const std::array<TCreditorField, 11> kCreditorFields = {{
    {"Creditor", "Creditor", &TCreditorInfo::Name, 35},
    {"Loan Officer: ", "Creditor Loan Officer", &TCreditorInfo::LoanOfficer, 35},
    {"&Address1:", "Creditor Address 1", &TCreditorInfo::Address1, 40},
    {"A&ddress2:", "Creditor Address 2", &TCreditorInfo::Address2, 40},
    {"Ci&ty:", "Creditor City", &TCreditorInfo::City, 30},
    {"Ph&one2:", "Creditor Phone 2", &TCreditorInfo::Phone2, 12},
    {"P&hone1:", "Creditor Phone 1", &TCreditorInfo::Phone1, 12},
    {"E&xt:", "Creditor Ext", &TCreditorInfo::Extension, 4},
    {"&Country", "Creditor Country", &TCreditorInfo::Country, 30},
    {"&State:", "Creditor State", &TCreditorInfo::State, 2},
    {"&Zip:", "Creditor ZIP", &TCreditorInfo::Zip, 10},
}};

const std::array<std::string_view, 6> kAprRequirementCaptions = {
    "Filing fees ",
    "Non-filing insurance ",
    "$",
    "Security:",
    "Desire itemization of amount financed : ",
    "Insurance"};

std::string_view LateChargeSymbol(int kind) {
    // Any kind other than percent of payment, including an out-of-range value, gives "$".
    return kind == kLateChargePercentOfPayment ? "%" : "$";
}

TbufAprInfo::TbufAprInfo(TAccountInfo& account, TStRegIniEx& regIni)
    : account_(account), regIni_(regIni) {}

void TbufAprInfo::Load() {
    // Starting from a fresh block puts the requirements at their member initializers, with Credit
    // Life chosen.
    Block = TAprInfoBlock{};
    for (const TAccountField& f : kAccountFields) {
        Block.Borrower.*f.Text = account_.*f.Text;
    }
    for (const TCreditorField& f : kCreditorFields) {
        Block.Creditor.*f.Text = regIni_.DefaultText(f.ValueName);
    }
    accepted_ = false;
}

void TbufAprInfo::ResetBorrower() {
    for (const TAccountField& f : kAccountFields) {
        (Block.Borrower.*f.Text).clear();
    }
}

TAprInfoCheck TbufAprInfo::Accept() {
    const TCreditorRequirements& r = Block.Requirements;
    // The checks run in order and the first failure returns at once, before the record or the
    // settings are touched.
    if (Blank(Block.Borrower.FirstName)) {
        return {"First Name is Required", TAprInfoFocus::FirstName};
    }
    if (!Blank(r.PropertyInsurancePremium) && !r.CreditLife && !r.CreditDisability &&
        !r.CreditLifeAndDisability) {
        return {"Premium should be checked ", TAprInfoFocus::CreditLife};
    }
    for (const TAccountField& f : kAccountFields) {
        account_.*f.Text = Block.Borrower.*f.Text;
    }
    // oneWrite lives until Accept returns, so it spans all eleven SetDefaultText calls.
    SettingsStore::DeferredSave oneWrite(regIni_.Store());
    for (const TCreditorField& f : kCreditorFields) {
        regIni_.SetDefaultText(f.ValueName, Block.Creditor.*f.Text);
    }
    // Set only once both writes are done.
    accepted_ = true;
    return {};
}

}  // namespace qv

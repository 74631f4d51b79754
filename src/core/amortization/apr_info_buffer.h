#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/amortization/account_info.h"

namespace qv {

class TStRegIniEx;

// The "Late Charge" radio group.
enum TLateChargeKind : std::uint8_t {
    kLateChargeFixedAmount = 0,
    kLateChargePercentOfPayment = 1,
};
inline constexpr std::array<std::string_view, 2> kLateChargeItems = {"Fixed Amount",
                                                                     "% of Payment"};
// The symbol beside the late-charge field: "%" for "% of Payment", "$" otherwise.
std::string_view LateChargeSymbol(int kind);

// The creditor as the disclosure names it; remembered in the settings between loans.
struct TCreditorInfo {
    std::string Name;
    std::string LoanOfficer;
    std::string Address1;
    std::string Address2;
    std::string City;
    std::string Phone2;
    std::string Phone1;
    std::string Extension;
    std::string Country;
    std::string State;
    std::string Zip;

    friend bool operator==(const TCreditorInfo&, const TCreditorInfo&) = default;
};

// One creditor field: its caption in the dialog, the settings value it is kept under and the
// characters the field takes.
struct TCreditorField {
    std::string_view Caption;
    std::string_view ValueName;
    std::string TCreditorInfo::*Text;
    std::size_t MaxLength;
};
extern const std::array<TCreditorField, 11> kCreditorFields;

// The captions of the requirements group: "Filing fees ", "Non-filing insurance ", the
// late-charge symbol "$", "Security:", "Desire itemization of amount financed : ",
// "Insurance".
extern const std::array<std::string_view, 6> kAprRequirementCaptions;

// What the creditor asks of the loan; not kept beyond the statement.
struct TCreditorRequirements {
    double FilingFees = 0.0;
    double NonFilingInsurance = 0.0;
    double LateCharge = 0.0;
    std::uint8_t LateChargeKind = kLateChargeFixedAmount;
    bool SecurityPurchasedGoods = false;
    bool SecurityOther = false;
    std::string OtherSecurity;  // 25
    // One of the three insurance kinds is chosen.
    bool CreditLife = true;
    bool CreditDisability = false;
    bool CreditLifeAndDisability = false;
    std::string PropertyInsurancePremium;  // 40
    bool ItemizationNo = false;
    bool ItemizationYes = false;
    bool PrepaymentPenalty = false;
    bool PrepaymentRefund = false;

    friend bool operator==(const TCreditorRequirements&, const TCreditorRequirements&) = default;
};

// The "APR Disclosure Information" dialog's values: the borrower (the fields of the account
// information record; its account number is not shown), the creditor and the requirements.
struct TAprInfoBlock {
    TAccountInfo Borrower;
    TCreditorInfo Creditor;
    TCreditorRequirements Requirements;

    friend bool operator==(const TAprInfoBlock&, const TAprInfoBlock&) = default;
};

// The field a refused OK puts the focus on.
enum class TAprInfoFocus { None, FirstName, CreditLife };

struct TAprInfoCheck {
    std::string Message;
    TAprInfoFocus Focus = TAprInfoFocus::None;

    bool Passed() const { return Message.empty(); }
};

// The data behind the disclosure dialog. Block is what the controls show; the borrower's
// record and the creditor's settings change only when OK is accepted.
class TbufAprInfo {
  public:
    TbufAprInfo(TAccountInfo& account, TStRegIniEx& regIni);

    // The borrower from the account information record, the creditor from its settings
    // values, the requirements at their first values.
    void Load();
    // "Reset": empties the borrower fields shown; the record keeps its values.
    void ResetBorrower();
    // OK with Block as the controls hold it: "First Name is Required" for an empty first name,
    // "Premium should be checked " for a premium without an insurance kind; else the borrower
    // fields go into the account information record and the creditor fields into the
    // settings, and the block is accepted.
    TAprInfoCheck Accept();
    bool Accepted() const { return accepted_; }

    TAprInfoBlock Block;

  private:
    TAccountInfo& account_;
    TStRegIniEx& regIni_;
    bool accepted_ = false;
};

}  // namespace qv

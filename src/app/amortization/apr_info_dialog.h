#pragma once

#include <QDialog>
#include <array>

#include "core/amortization/apr_info_buffer.h"
#include "core/amortization/loan_details.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qv {

class EntryField;

// "APR Disclosure Information": the borrower, the creditor and what the creditor requires,
// asked before a Truth-in-Lending statement is printed. The borrower comes from the account
// information record and the creditor from the settings; both are stored back only when OK
// is accepted. The requirements live for one statement.
class TfrmAprInfo : public QDialog {
    Q_OBJECT

  public:
    TfrmAprInfo(TAccountInfo& account, TStRegIniEx& regIni, QWidget* owner = nullptr);

    // The block as accepted by OK (the late-charge kind in its requirements).
    const TAprInfoBlock& Block() const { return info_.Block; }

    QLineEdit* BorrowerEdit(std::size_t field) const { return borrowerEdits_.at(field); }
    QLineEdit* CreditorEdit(std::size_t field) const { return creditorEdits_.at(field); }
    EntryField* FilingFeesField() const { return filingFees_; }
    EntryField* NonFilingField() const { return nonFiling_; }
    EntryField* LateChargeField() const { return lateCharge_; }
    QRadioButton* LateChargeKind(int kind) const {
        return lateChargeKinds_.at(static_cast<std::size_t>(kind));
    }
    QLabel* LateChargeSymbol() const { return lateChargeSymbol_; }
    QCheckBox* SecurityPurchased() const { return securityPurchased_; }
    QCheckBox* SecurityOther() const { return securityOther_; }
    QLineEdit* OtherSecurityEdit() const { return otherSecurity_; }
    // Credit life, credit disability, both.
    QCheckBox* InsuranceKind(int kind) const {
        return insuranceKinds_.at(static_cast<std::size_t>(kind));
    }
    QLineEdit* PremiumEdit() const { return premium_; }
    QRadioButton* ItemizationYes() const { return itemizationYes_; }
    QRadioButton* ItemizationNo() const { return itemizationNo_; }
    QCheckBox* PrepaymentPenalty() const { return prepaymentPenalty_; }
    QCheckBox* PrepaymentRefund() const { return prepaymentRefund_; }

    void btnOkClick();
    void btnResetClick();
    void rgLateChargeClick();

  private:
    QWidget* BuildBorrowerGroup();
    QWidget* BuildCreditorGroup();
    QWidget* BuildRequirementsGroup();
    void ShowBlock();
    void ShowBorrower();
    void TakeBlock();

    TbufAprInfo info_;
    std::array<QLineEdit*, kAccountFields.size()> borrowerEdits_{};
    std::array<QLineEdit*, kCreditorFields.size()> creditorEdits_{};
    EntryField* filingFees_ = nullptr;
    EntryField* nonFiling_ = nullptr;
    EntryField* lateCharge_ = nullptr;
    std::array<QRadioButton*, 2> lateChargeKinds_{};
    QLabel* lateChargeSymbol_ = nullptr;
    QCheckBox* securityPurchased_ = nullptr;
    QCheckBox* securityOther_ = nullptr;
    QLineEdit* otherSecurity_ = nullptr;
    std::array<QCheckBox*, 3> insuranceKinds_{};
    QLineEdit* premium_ = nullptr;
    QRadioButton* itemizationYes_ = nullptr;
    QRadioButton* itemizationNo_ = nullptr;
    QCheckBox* prepaymentPenalty_ = nullptr;
    QCheckBox* prepaymentRefund_ = nullptr;
};

}  // namespace qv

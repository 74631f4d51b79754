#pragma once

#include <QDialog>
#include <array>

#include "core/amortization/account_info.h"
#include "core/amortization/loan_details.h"
#include "core/amortization/loan_header.h"

class QLineEdit;

namespace qv {

class TStRegIniEx;

// "Non Financial Account and Loan Details": the borrower's details and the loan's collateral,
// edited before a loan is saved or printed. A loan without collateral of its own starts from
// the collateral typed last. OK stores both into their records and remembers the collateral;
// any other close changes neither.
class TfrmAmortDetails : public QDialog {
    Q_OBJECT

  public:
    TfrmAmortDetails(QWidget* owner, TAccountInfo& account, TLoanHeader& header,
                     TStRegIniEx& regIni);

    // Shows the dialog modally; true when it closed with OK.
    static bool Edit(QWidget* owner, TAccountInfo& account, TLoanHeader& header,
                     TStRegIniEx& regIni);

    QLineEdit* AccountEdit(std::size_t field) const { return accountEdits_.at(field); }
    QLineEdit* CollateralEdit(std::size_t field) const { return collateralEdits_.at(field); }

    void btnOkClick();
    void btnClearClick();

  private:
    TAccountInfo& account_;
    TLoanHeader& header_;
    TStRegIniEx& regIni_;
    std::array<QLineEdit*, kAccountFields.size()> accountEdits_{};
    std::array<QLineEdit*, kCollateralFields.size()> collateralEdits_{};
};

}  // namespace qv

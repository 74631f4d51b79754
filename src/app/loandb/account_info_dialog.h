#pragma once

#include <QDialog>
#include <array>

#include "core/amortization/account_info.h"
#include "core/amortization/loan_details.h"

class QLineEdit;

namespace qv {

// "Account Information": the borrower's details of the application's account information
// record. OK stores them (a first name is required) and marks the record confirmed, so the
// settings keep it; "Skip" leaves the record and clears the mark.
class TfrmAccountInfo : public QDialog {
    Q_OBJECT

  public:
    // Phones take the mask "999-999-9999" with the standard masks (country 1), any twelve
    // characters elsewhere.
    TfrmAccountInfo(QWidget* owner, TAccountInfo& account, bool standardMasks);

    bool Confirmed() const { return confirmed_; }
    QLineEdit* Edit(std::size_t field) const { return edits_.at(field); }

    void btnOKClick();
    void btnSkipClick();

  private:
    TAccountInfo& account_;
    bool confirmed_ = false;
    std::array<QLineEdit*, kAccountFields.size()> edits_{};
};

}  // namespace qv

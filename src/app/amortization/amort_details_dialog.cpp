/*
 * A modal dialog for editing a borrower's account details and a loan's collateral text. Both field
 * sets are driven by tables (kAccountFields, kCollateralFields) that give each field's caption,
 * maximum length and the std::string member it edits. The edits start from the caller's records,
 * with the collateral taken from a copy of the header that PrefillCollateral has filled from
 * regIni. Only btnOkClick writes back, and only after AccountInfoProblem finds nothing: it writes
 * the account record, then the collateral, then calls RememberCollateral. Cancel leaves both
 * records as they were.
 */
#include "app/amortization/amort_details_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/help/help_window.h"
#include "app/shell/message_box.h"
#include "app/widgets/qt_text.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

constexpr int kHelpTopic = 350;
constexpr std::size_t kPhone1 = 10;
constexpr std::size_t kPhone2 = 11;
constexpr char kPhoneMask[] = "999-999-9999;_";

// Leading and trailing blanks are dropped before saving, so "  Smith " is stored as "Smith".
std::string Utf8(const QLineEdit* edit) {
    return edit->text().trimmed().toStdString();
}

// The label is the edit's buddy, so an & mnemonic in the caption moves focus to the edit. addRow
// reparents both widgets into the form's widget.
QLineEdit* AddField(QFormLayout* form, std::string_view caption, std::size_t maxLength,
                    const std::string& value) {
    auto* edit = new QLineEdit(ToQString(value));
    edit->setMaxLength(static_cast<int>(maxLength));
    auto* label = new QLabel(ToQString(caption));
    label->setBuddy(edit);
    form->addRow(label, edit);
    return edit;
}

}  // namespace

TfrmAmortDetails::TfrmAmortDetails(QWidget* owner, TAccountInfo& account, TLoanHeader& header,
                                   TStRegIniEx& regIni)
    : QDialog(owner), account_(account), header_(header), regIni_(regIni) {
    setObjectName("frmAmortDetails");
    setWindowTitle("Non Financial Account and Loan Details");

    // The prefill works on a copy, so Cancel leaves the caller's header untouched. The prefilled
    // values reach header_ only through the edits when OK is pressed.
    TLoanHeader shown = header_;
    PrefillCollateral(shown, regIni_);

    auto* borrower = new QGroupBox(" Information about the borrower (Account Information): ");
    auto* borrowerForm = new QFormLayout(borrower);
    // Each table entry holds a pointer to a std::string member, so one loop serves every field,
    // and accountEdits_[i] matches kAccountFields[i].
    for (std::size_t i = 0; i < kAccountFields.size(); ++i) {
        const TAccountField& f = kAccountFields[i];
        accountEdits_[i] = AddField(borrowerForm, f.Caption, f.MaxLength, account_.*f.Text);
    }
    // The text is read before the mask is set and put back afterwards, so the stored number is
    // re-entered through the mask.
    for (std::size_t phone : {kPhone1, kPhone2}) {
        const QString typed = accountEdits_[phone]->text();
        accountEdits_[phone]->setInputMask(kPhoneMask);
        accountEdits_[phone]->setText(typed);
    }

    auto* loan = new QGroupBox(" Other loan details: ");
    auto* loanForm = new QFormLayout(loan);
    for (std::size_t i = 0; i < kCollateralFields.size(); ++i) {
        const TCollateralField& f = kCollateralFields[i];
        collateralEdits_[i] = AddField(loanForm, f.Caption, f.MaxLength, shown.*f.Text);
    }

    auto* buttons = new QDialogButtonBox;
    auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    auto* clear = buttons->addButton("Clear", QDialogButtonBox::ResetRole);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    auto* help = buttons->addButton("Help", QDialogButtonBox::HelpRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmAmortDetails::btnOkClick);
    connect(clear, &QPushButton::clicked, this, &TfrmAmortDetails::btnClearClick);
    // This fires for the RejectRole button (Cancel). The Clear and Help buttons have their own
    // connections.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpContext(this, kHelpTopic); });

    auto* groups = new QHBoxLayout;
    groups->addWidget(borrower);
    groups->addWidget(loan, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    accountEdits_[0]->setFocus();
}

bool TfrmAmortDetails::Edit(QWidget* owner, TAccountInfo& account, TLoanHeader& header,
                            TStRegIniEx& regIni) {
    TfrmAmortDetails dialog(owner, account, header, regIni);
    return dialog.exec() == QDialog::Accepted;
}

// The account is checked on a copy, so a failed check changes neither record, and the collateral
// is written only after the check passes.
void TfrmAmortDetails::btnOkClick() {
    TAccountInfo account = account_;
    for (std::size_t i = 0; i < kAccountFields.size(); ++i) {
        account.*kAccountFields[i].Text = Utf8(accountEdits_[i]);
    }
    if (const std::string problem = AccountInfoProblem(account); !problem.empty()) {
        // The dialog stays open after the message so the user can correct the fields.
        ShowMessage(this, QMessageBox::Critical, ToQString(problem));
        accountEdits_[0]->setFocus();
        return;
    }
    account_ = account;
    for (std::size_t i = 0; i < kCollateralFields.size(); ++i) {
        header_.*kCollateralFields[i].Text = Utf8(collateralEdits_[i]);
    }
    // The collateral is stored through regIni, so a later dialog can prefill from it.
    RememberCollateral(header_, regIni_);
    accept();
}

// Clear empties the edits only. The records change only if OK follows.
void TfrmAmortDetails::btnClearClick() {
    for (QLineEdit* edit : accountEdits_) {
        edit->clear();
    }
    for (QLineEdit* edit : collateralEdits_) {
        edit->clear();
    }
}

}  // namespace qv

/*
 * Shows a dialog that edits a TAccountInfo held by reference, with one line edit per entry of
 * kAccountFields. Each edit is read from and written back through the entry's member pointer Text.
 * OK copies the edits into a copy of the record and checks it with AccountInfoProblem. Only when
 * no problem is reported does it overwrite the referenced record and set confirmed_. Skip clears
 * confirmed_ and leaves the record as it was.
 */
#include "app/loandb/account_info_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/calculators/calculator_form.h"
#include "app/help/help_window.h"
#include "app/shell/message_box.h"
#include "app/widgets/qt_text.h"

namespace qv {

namespace {

// The help context number that the dialog's Help button opens through ShowHelpContext.
constexpr int kHelpTopic = 350;
// These two numbers are attached to the OK and Help buttons through
// CalculatorForm::SetHelpContext.
constexpr int kOkHelp = 348;
constexpr int kHelpButtonHelp = 18;
// These are indexes into kAccountFields: the first name, and the two phones that take the standard
// mask.
constexpr std::size_t kFirstName = 0;
constexpr std::size_t kPhone1 = 10;
constexpr std::size_t kPhone2 = 11;

}  // namespace

TfrmAccountInfo::TfrmAccountInfo(QWidget* owner, TAccountInfo& account, bool standardMasks)
    : QDialog(owner), account_(account) {
    setObjectName(QStringLiteral("frmAccountInfo"));
    setWindowTitle(QStringLiteral("Account Information"));

    // The record fills the dialog only once it names someone.
    const bool takeRecord = !account_.FirstName.empty();
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < kAccountFields.size(); ++i) {
        const TAccountField& f = kAccountFields[i];
        auto* edit = new QLineEdit;
        edit->setMaxLength(static_cast<int>(f.MaxLength));
        if (takeRecord) {
            edit->setText(ToQString(account_.*f.Text));
        }
        if ((i == kPhone1 || i == kPhone2) && standardMasks) {
            // The text is read before the mask goes on and set again afterwards, so the stored
            // number is entered through the mask.
            const QString typed = edit->text();
            edit->setInputMask(QStringLiteral("999-999-9999;_"));
            edit->setText(typed);
        }
        auto* label = new QLabel(ToQString(f.Caption));
        label->setBuddy(edit);
        form->addRow(label, edit);
        edits_[i] = edit;
    }

    auto* buttons = new QDialogButtonBox;
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    CalculatorForm::SetHelpContext(ok, kOkHelp);
    auto* skip = buttons->addButton(QStringLiteral("Skip"), QDialogButtonBox::RejectRole);
    skip->setObjectName(QStringLiteral("btnSkip"));
    auto* help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    CalculatorForm::SetHelpContext(help, kHelpButtonHelp);
    connect(ok, &QPushButton::clicked, this, &TfrmAccountInfo::btnOKClick);
    connect(skip, &QPushButton::clicked, this, &TfrmAccountInfo::btnSkipClick);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpContext(this, kHelpTopic); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Focus starts on the first name, which is the field OK requires.
    edits_[kFirstName]->setFocus();
}

void TfrmAccountInfo::btnOKClick() {
    // Working on a copy means a rejected record leaves account_ untouched, and members outside
    // kAccountFields keep their values.
    TAccountInfo account = account_;
    for (std::size_t i = 0; i < kAccountFields.size(); ++i) {
        // Each field is trimmed before it is stored.
        account.*kAccountFields[i].Text = edits_[i]->text().trimmed().toStdString();
    }
    if (const std::string problem = AccountInfoProblem(account); !problem.empty()) {
        ShowError(this, ToQString(problem));
        edits_[kFirstName]->setFocus();
        return;
    }
    // The referenced record changes only here, after the check has passed.
    account_ = account;
    confirmed_ = true;
    accept();
}

void TfrmAccountInfo::btnSkipClick() {
    confirmed_ = false;
    reject();
}

}  // namespace qv

/*
 * Collects the borrower, creditor and creditor requirements for an APR disclosure into the block
 * held by a TbufAprInfo. The constructor builds three groups of controls, sets the phone and ZIP
 * input rules by country, loads the buffer and copies its block into the controls with ShowBlock.
 * OK reverses that with TakeBlock and then lets info_.Accept check the block; when the check
 * fails, the dialog stays open with a message and a focused control. Reset calls ResetBorrower and
 * redisplays only the borrower fields. The late-charge kind chosen decides the symbol shown beside
 * the late-charge amount.
 */
#include "app/amortization/apr_info_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/calculators/field_values.h"
#include "app/help/help_window.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/widgets/entry_field.h"
#include "app/widgets/qt_text.h"
#include "core/calculators/masks.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

constexpr int kHelpContext = 350;
// A QLineEdit input mask: each 9 requires a digit, the dashes are fixed, and the part after the
// semicolon makes underscore the blank character.
constexpr char kPhoneMask[] = "999-999-9999;_";
// Any twelve characters, for phones written the way of another country.
constexpr char kAnyPhoneMask[] = "!!!!!!!!!!!!";
constexpr char kLateChargeMask[] = "###,###.##";
// Maximum lengths of the other-security description and of the premium edit.
constexpr std::size_t kOtherSecurityLength = 25;
constexpr std::size_t kPremiumLength = 40;

// Where a field stands in its group's grid: row, label column, and the columns its edit spans.
struct Place {
    int row;
    int column;
    // The number of grid columns the edit covers, starting just right of its label. A span of 5
    // from column 0 reaches column 5, a full row. A span of 1 from column 0, 2 or 4 leaves the
    // next column free for the following label, as in the three-field rows.
    int span;
};

// Borrower fields in the order of kAccountFields: first name, MI, last name, business,
// address 1 and 2, city, state, ZIP, country, phones and extension.
constexpr std::array<Place, 13> kBorrowerPlaces = {{{0, 0, 1},
                                                    {0, 2, 1},
                                                    {0, 4, 1},
                                                    {1, 0, 5},
                                                    {2, 0, 5},
                                                    {3, 0, 5},
                                                    {4, 0, 1},
                                                    {4, 2, 1},
                                                    {4, 4, 1},
                                                    {5, 0, 5},
                                                    {6, 0, 1},
                                                    {6, 2, 1},
                                                    {6, 4, 1}}};
// Creditor fields in the order of kCreditorFields: name, loan officer, address 1 and 2, city,
// phone 2, phone 1, extension, country, state, ZIP.
constexpr std::array<Place, 11> kCreditorPlaces = {{{0, 0, 5},
                                                    {1, 0, 5},
                                                    {2, 0, 5},
                                                    {3, 0, 5},
                                                    {4, 0, 1},
                                                    {6, 2, 1},
                                                    {6, 0, 1},
                                                    {6, 4, 1},
                                                    {5, 0, 5},
                                                    {4, 2, 1},
                                                    {4, 4, 1}}};
// Indices into borrowerEdits_ and creditorEdits_, which follow the order of kAccountFields and
// kCreditorFields. They must stay in step with those lists and with the place tables above.
constexpr std::size_t kBorrowerPhone1 = 10;
constexpr std::size_t kBorrowerPhone2 = 11;
constexpr std::size_t kCreditorPhone2 = 5;
constexpr std::size_t kCreditorPhone1 = 6;
constexpr std::size_t kCreditorZip = 10;

// A phone field's text, or nothing when only its mask's dashes and blanks are left.
std::string Typed(const QLineEdit* edit) {
    // The text is trimmed before PhoneEntered judges it, and the trimmed text is what is kept.
    const std::string text = edit->text().trimmed().toStdString();
    return PhoneEntered(text) ? text : std::string();
}

// The label and edit are made without a parent. Adding them to the grid reparents them to the
// group box that owns the grid. maxLength caps the number of characters the user can type.
QLineEdit* PlaceField(QGridLayout* grid, const Place& place, std::string_view caption,
                      std::size_t maxLength) {
    auto* edit = new QLineEdit;
    edit->setMaxLength(static_cast<int>(maxLength));
    auto* label = new QLabel(ToQString(caption));
    label->setBuddy(edit);
    grid->addWidget(label, place.row, place.column);
    grid->addWidget(edit, place.row, place.column + 1, 1, place.span);
    return edit;
}

// The text is read before the mask is set and written back after, so whatever the field already
// held is refitted to the new mask rather than lost.
void SetPhoneMask(QLineEdit* edit, const char* mask) {
    const QString typed = edit->text();
    edit->setInputMask(QString::fromLatin1(mask));
    edit->setText(typed);
}

}  // namespace

TfrmAprInfo::TfrmAprInfo(TAccountInfo& account, TStRegIniEx& regIni, QWidget* owner)
    : QDialog(owner), info_(account, regIni) {
    setObjectName(QStringLiteral("frmAprInfo"));
    setWindowTitle(QStringLiteral("APR Disclosure Information"));

    auto* parties = new QHBoxLayout;
    parties->addWidget(BuildBorrowerGroup());
    parties->addWidget(BuildCreditorGroup());

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* reset = buttons->addButton(QStringLiteral("Reset"), QDialogButtonBox::ResetRole);
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    reset->setObjectName(QStringLiteral("btnReset"));
    ok->setDefault(true);
    // OK runs btnOkClick rather than the box's accepted signal, so the dialog closes only after
    // the block passes its check. Cancel goes through rejected to reject.
    connect(ok, &QPushButton::clicked, this, &TfrmAprInfo::btnOkClick);
    connect(reset, &QPushButton::clicked, this, &TfrmAprInfo::btnResetClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpContext(this, kHelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(parties);
    layout->addWidget(BuildRequirementsGroup());
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Outside the United States the fees are in the country's currency and the creditor's ZIP
    // and phones are written as the country writes them.
    if (AppObjects().Masks().CountryCode() != 1) {
        SetPhoneMask(creditorEdits_[kCreditorPhone1], kAnyPhoneMask);
        SetPhoneMask(creditorEdits_[kCreditorPhone2], kAnyPhoneMask);
    } else {
        SetPhoneMask(creditorEdits_[kCreditorPhone1], kPhoneMask);
        SetPhoneMask(creditorEdits_[kCreditorPhone2], kPhoneMask);
        // The creditor ZIP is held to digits, spaces and dashes only for the United States;
        // elsewhere it takes any characters up to its maximum length. The validator is parented to
        // the edit and goes with it.
        creditorEdits_[kCreditorZip]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9 -]*")), creditorEdits_[kCreditorZip]));
    }
    // The borrower's phones take the US mask whatever the country.
    SetPhoneMask(borrowerEdits_[kBorrowerPhone1], kPhoneMask);
    SetPhoneMask(borrowerEdits_[kBorrowerPhone2], kPhoneMask);

    // ShowBlock reads info_.Block, so it must follow Load.
    info_.Load();
    ShowBlock();
    borrowerEdits_[0]->setFocus();
}

QWidget* TfrmAprInfo::BuildBorrowerGroup() {
    auto* group = new QGroupBox(QStringLiteral(" Account Details "), this);
    auto* grid = new QGridLayout(group);
    // kBorrowerPlaces has 13 entries and is indexed by position in kAccountFields, so the list and
    // the table must be the same length.
    for (std::size_t i = 0; i < kAccountFields.size(); ++i) {
        const TAccountField& f = kAccountFields[i];
        borrowerEdits_[i] = PlaceField(grid, kBorrowerPlaces[i], f.Caption, f.MaxLength);
    }
    // Rows 0 to 6 hold the fields. Stretching row 7 keeps them together at the top when the group
    // is taller than they need, and the creditor group does the same.
    grid->setRowStretch(7, 1);
    return group;
}

QWidget* TfrmAprInfo::BuildCreditorGroup() {
    auto* group = new QGroupBox(QStringLiteral(" Creditor's Information "), this);
    auto* grid = new QGridLayout(group);
    for (std::size_t i = 0; i < kCreditorFields.size(); ++i) {
        const TCreditorField& f = kCreditorFields[i];
        creditorEdits_[i] = PlaceField(grid, kCreditorPlaces[i], f.Caption, f.MaxLength);
    }
    grid->setRowStretch(7, 1);
    return group;
}

QWidget* TfrmAprInfo::BuildRequirementsGroup() {
    const TMasks& masks = AppObjects().Masks();
    auto* group = new QGroupBox(QStringLiteral(" Creditor's Requirements "), this);
    auto* grid = new QGridLayout(group);

    const auto label = [group](std::string_view caption, QWidget* buddy) {
        auto* l = new QLabel(ToQString(caption), group);
        l->setBuddy(buddy);
        return l;
    };
    filingFees_ = new EntryField(masks.MoneyFieldMask(), group);
    nonFiling_ = new EntryField(masks.MoneyFieldMask(), group);
    lateCharge_ = new EntryField(kLateChargeMask, group);
    grid->addWidget(label(kAprRequirementCaptions[0], filingFees_), 0, 0);
    grid->addWidget(filingFees_, 0, 1);
    grid->addWidget(label(kAprRequirementCaptions[1], nonFiling_), 1, 0);
    grid->addWidget(nonFiling_, 1, 1);

    auto* lateGroup = new QGroupBox(QStringLiteral("Late Charge"), group);
    auto* lateBox = new QGridLayout(lateGroup);
    auto* lateKinds = new QButtonGroup(lateGroup);
    // Each button's id is its kind index. ShowBlock and TakeBlock treat index 1 as percent of
    // payment and any other as a fixed amount.
    for (std::size_t kind = 0; kind < kLateChargeItems.size(); ++kind) {
        lateChargeKinds_[kind] = new QRadioButton(ToQString(kLateChargeItems[kind]), lateGroup);
        lateKinds->addButton(lateChargeKinds_[kind], static_cast<int>(kind));
        lateBox->addWidget(lateChargeKinds_[kind], static_cast<int>(kind), 0);
    }
    lateChargeSymbol_ = new QLabel(ToQString(kAprRequirementCaptions[2]), lateGroup);
    lateChargeSymbol_->setBuddy(lateCharge_);
    // The symbol and the amount sit beside the radio buttons and span both of their rows.
    lateBox->addWidget(lateChargeSymbol_, 0, 1, 2, 1, Qt::AlignRight);
    lateBox->addWidget(lateCharge_, 0, 2, 2, 1);
    connect(lateKinds, &QButtonGroup::idClicked, this, &TfrmAprInfo::rgLateChargeClick);
    grid->addWidget(lateGroup, 2, 0, 1, 2);

    auto* security = new QGroupBox(ToQString(kAprRequirementCaptions[3]), group);
    auto* securityBox = new QGridLayout(security);
    // These are made without a parent and are reparented to the security group when added to its
    // grid.
    securityPurchased_ = new QCheckBox(QStringLiteral("the goods or property being purchased."));
    securityOther_ = new QCheckBox;
    securityOther_->setAccessibleName(QStringLiteral("Other security"));
    otherSecurity_ = new QLineEdit;
    otherSecurity_->setMaxLength(static_cast<int>(kOtherSecurityLength));
    otherSecurity_->setAccessibleName(QStringLiteral("Other security"));
    // Describing other security is asking for it.
    connect(otherSecurity_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires only for the user's typing, not for ShowBlock's setText, so a stored
        // description does not tick the box. Clearing the text does not untick it.
        if (!text.trimmed().isEmpty()) {
            securityOther_->setChecked(true);
        }
    });
    securityBox->addWidget(securityPurchased_, 0, 0, 1, 2);
    securityBox->addWidget(securityOther_, 1, 0);
    securityBox->addWidget(otherSecurity_, 1, 1);
    securityBox->setColumnStretch(1, 1);
    grid->addWidget(security, 0, 2, 2, 1);

    auto* itemization = new QHBoxLayout;
    itemizationYes_ = new QRadioButton(QStringLiteral("Yes"), group);
    itemizationNo_ = new QRadioButton(QStringLiteral(" No"), group);
    // The button group makes Yes and No exclusive. Each is stored on its own, so a block may have
    // neither set.
    auto* itemizationChoice = new QButtonGroup(group);
    itemizationChoice->addButton(itemizationYes_);
    itemizationChoice->addButton(itemizationNo_);
    itemization->addWidget(new QLabel(ToQString(kAprRequirementCaptions[4]), group));
    itemization->addWidget(itemizationYes_);
    itemization->addWidget(itemizationNo_);
    itemization->addStretch();
    grid->addLayout(itemization, 2, 2);

    auto* insurance = new QGroupBox(ToQString(kAprRequirementCaptions[5]), group);
    auto* insuranceBox = new QGridLayout(insurance);
    const std::array<const char*, 3> kinds = {"Credit Life", "Credit Disability",
                                              "Credit Life && Disability"};
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        insuranceKinds_[kind] = new QCheckBox(QString::fromLatin1(kinds[kind]), insurance);
        insuranceBox->addWidget(insuranceKinds_[kind], 0, static_cast<int>(kind));
        // One kind at most: choosing one lets go of the others; none may be chosen.
        connect(insuranceKinds_[kind], &QCheckBox::toggled, this, [this, kind](bool checked) {
            // Unchecking another box from the loop below re-enters this handler with checked
            // false, which stops here, so the handlers do not chain.
            if (!checked) {
                return;
            }
            for (std::size_t other = 0; other < insuranceKinds_.size(); ++other) {
                if (other != kind) {
                    insuranceKinds_[other]->setChecked(false);
                }
            }
        });
    }
    premium_ = new QLineEdit(insurance);
    premium_->setMaxLength(static_cast<int>(kPremiumLength));
    auto* premiumLabel = new QLabel(QStringLiteral("P&remium:"), insurance);
    premiumLabel->setBuddy(premium_);
    insuranceBox->addWidget(premiumLabel, 1, 0);
    insuranceBox->addWidget(premium_, 1, 1, 1, 2);
    grid->addWidget(insurance, 3, 0, 1, 2);

    auto* prepayment = new QGroupBox(QStringLiteral("Prepayment :"), group);
    auto* prepaymentBox = new QVBoxLayout(prepayment);
    prepaymentPenalty_ = new QCheckBox(QStringLiteral("May have to pay a penalty."), prepayment);
    prepaymentRefund_ = new QCheckBox(QStringLiteral("May be entitled to a refund. "), prepayment);
    prepaymentBox->addWidget(prepaymentPenalty_);
    prepaymentBox->addWidget(prepaymentRefund_);
    grid->addWidget(prepayment, 3, 2);
    return group;
}

void TfrmAprInfo::ShowBorrower() {
    for (std::size_t i = 0; i < kAccountFields.size(); ++i) {
        // Each field's Text is a pointer to a member of the borrower record, so the same loop
        // serves every field.
        borrowerEdits_[i]->setText(ToQString(info_.Block.Borrower.*kAccountFields[i].Text));
    }
}

void TfrmAprInfo::ShowBlock() {
    ShowBorrower();
    for (std::size_t i = 0; i < kCreditorFields.size(); ++i) {
        creditorEdits_[i]->setText(ToQString(info_.Block.Creditor.*kCreditorFields[i].Text));
    }
    const TCreditorRequirements& r = info_.Block.Requirements;
    filingFees_->SetValue(r.FilingFees);
    nonFiling_->SetValue(r.NonFilingInsurance);
    lateCharge_->SetValue(r.LateCharge);
    // Any kind other than percent of payment shows as button 0, fixed amount. The symbol is set
    // directly because setChecked from code does not emit the button group's idClicked.
    lateChargeKinds_[r.LateChargeKind == kLateChargePercentOfPayment ? 1 : 0]->setChecked(true);
    lateChargeSymbol_->setText(ToQString(qv::LateChargeSymbol(r.LateChargeKind)));
    securityPurchased_->setChecked(r.SecurityPurchasedGoods);
    securityOther_->setChecked(r.SecurityOther);
    otherSecurity_->setText(ToQString(r.OtherSecurity));
    // These setChecked calls fire the exclusive toggled handlers. If more than one flag is true,
    // the last one set wins: life and disability both true leaves only disability checked.
    insuranceKinds_[0]->setChecked(r.CreditLife);
    insuranceKinds_[1]->setChecked(r.CreditDisability);
    insuranceKinds_[2]->setChecked(r.CreditLifeAndDisability);
    premium_->setText(ToQString(r.PropertyInsurancePremium));
    itemizationYes_->setChecked(r.ItemizationYes);
    itemizationNo_->setChecked(r.ItemizationNo);
    prepaymentPenalty_->setChecked(r.PrepaymentPenalty);
    prepaymentRefund_->setChecked(r.PrepaymentRefund);
}

// Writes every control back into info_.Block in the same order ShowBlock reads them. The text
// fields are written before the three amounts are read, so if a ReadValue call ends this early,
// the borrower and creditor in the block are already replaced by what was typed.
void TfrmAprInfo::TakeBlock() {
    TAprInfoBlock& block = info_.Block;
    for (std::size_t i = 0; i < kAccountFields.size(); ++i) {
        // Only the phone fields go through Typed; every other edit is stored trimmed.
        const bool phone = i == kBorrowerPhone1 || i == kBorrowerPhone2;
        block.Borrower.*kAccountFields[i].Text =
            phone ? Typed(borrowerEdits_[i]) : borrowerEdits_[i]->text().trimmed().toStdString();
    }
    for (std::size_t i = 0; i < kCreditorFields.size(); ++i) {
        const bool phone = i == kCreditorPhone1 || i == kCreditorPhone2;
        block.Creditor.*kCreditorFields[i].Text =
            phone ? Typed(creditorEdits_[i]) : creditorEdits_[i]->text().trimmed().toStdString();
    }
    TCreditorRequirements& r = block.Requirements;
    r.FilingFees = ReadValue(filingFees_, kAprRequirementCaptions[0]);
    r.NonFilingInsurance = ReadValue(nonFiling_, kAprRequirementCaptions[1]);
    // The name given for this value is the group's title, because caption 2 labels the symbol
    // beside the field.
    r.LateCharge = ReadValue(lateCharge_, "Late Charge");
    r.LateChargeKind =
        lateChargeKinds_[1]->isChecked() ? kLateChargePercentOfPayment : kLateChargeFixedAmount;
    r.SecurityPurchasedGoods = securityPurchased_->isChecked();
    r.SecurityOther = securityOther_->isChecked();
    r.OtherSecurity = otherSecurity_->text().trimmed().toStdString();
    r.CreditLife = insuranceKinds_[0]->isChecked();
    r.CreditDisability = insuranceKinds_[1]->isChecked();
    r.CreditLifeAndDisability = insuranceKinds_[2]->isChecked();
    r.PropertyInsurancePremium = premium_->text().trimmed().toStdString();
    r.ItemizationYes = itemizationYes_->isChecked();
    r.ItemizationNo = itemizationNo_->isChecked();
    r.PrepaymentPenalty = prepaymentPenalty_->isChecked();
    r.PrepaymentRefund = prepaymentRefund_->isChecked();
}

void TfrmAprInfo::btnOkClick() {
    // taken becomes true only when TakeBlock returns normally inside RunGuarded. Otherwise the
    // dialog stays open and the block is not checked.
    bool taken = false;
    RunGuarded(this, [this, &taken] {
        TakeBlock();
        taken = true;
    });
    if (!taken) {
        return;
    }
    // On failure the message is shown and the dialog stays open. Focus goes to the first insurance
    // box when the check names credit life, and to the first borrower field for any other failure.
    const TAprInfoCheck check = info_.Accept();
    if (!check.Passed()) {
        ShowMessage(this, QMessageBox::Critical, ToQString(check.Message));
        if (check.Focus == TAprInfoFocus::CreditLife) {
            insuranceKinds_[0]->setFocus();
        } else {
            borrowerEdits_[0]->setFocus();
        }
        return;
    }
    accept();
}

void TfrmAprInfo::btnResetClick() {
    // Only the borrower is reset and redisplayed; the creditor and requirements keep what was
    // typed.
    info_.ResetBorrower();
    ShowBorrower();
    borrowerEdits_[0]->setFocus();
}

void TfrmAprInfo::rgLateChargeClick() {
    // Reads the checked button rather than the clicked id, by the same rule TakeBlock uses to
    // store the kind.
    lateChargeSymbol_->setText(ToQString(qv::LateChargeSymbol(
        lateChargeKinds_[1]->isChecked() ? kLateChargePercentOfPayment : kLateChargeFixedAmount)));
}

}  // namespace qv

/*
 * Builds the Global Settings dialog from bindings that tie each control to a member of a private
 * settings record. The constructor builds three tabbed pages through AddCombo, AddNumber and
 * AddText, each of which records its control's binding. It then loads the record from the store
 * and copies it into the controls with RecordToControls. OK copies the controls back with
 * ControlsToRecord and stores the record. Defaults only resets the record and the controls, and
 * Cancel leaves the store untouched. Folder browsing goes through a chooser that can be replaced.
 */
#include "app/settings/global_settings_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/widgets/qt_text.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

// What each kind of number field accepts, after the picture masks "##.####",
// "iii", "iii,iii,iii" and the currency mask.
constexpr char kRatePattern[] = R"(\d{0,2}(\.\d{0,4})?)";
// Up to three digits with no point. The validator matches the whole text, so "" through "999" are
// accepted while typing.
constexpr char kPercentPattern[] = R"(\d{0,3})";
// Up to nine digits, with no fraction.
constexpr char kCountPattern[] = R"(\d{0,9})";
// Up to nine whole digits and up to two decimal places.
constexpr char kMoneyPattern[] = R"(\d{0,9}(\.\d{0,2})?)";

// This is the default folder chooser. Qt returns an empty text on cancel, which BrowseFolder
// ignores.
QString BrowseWithFileDialog(QWidget* parent, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Browse for Folder"),
                                             startFolder);
}

}  // namespace

TfrmGlobalSettings::TfrmGlobalSettings(TStRegIniEx& regIni, QWidget* parent)
    : QDialog(parent), regIni_(regIni), chooseFolder_(BrowseWithFileDialog) {
    setObjectName(QStringLiteral("frmGlobalSettings"));
    setWindowTitle(QStringLiteral("Global Settings"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgcGlobalSettings"));
    BuildPage1();
    BuildPage2();
    BuildPage3();

    auto* publisher = new QPushButton(QStringLiteral("Defaults"), this);
    publisher->setObjectName(QStringLiteral("btnPublisher"));
    publisher->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // OK is the only default button, and the other buttons are not auto-default, so Enter in a
    // field triggers OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnClose"));
    cancel->setAutoDefault(false);
    connect(publisher, &QPushButton::clicked, this, &TfrmGlobalSettings::PublisherClick);
    connect(ok, &QPushButton::clicked, this, &TfrmGlobalSettings::OKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(publisher);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    // The dialog takes the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The record is loaded only after every page is built, because RecordToControls fills only the
    // controls already bound.
    record_ = LoadGlobalSettings(regIni_);
    RecordToControls();
}

void TfrmGlobalSettings::showEvent(QShowEvent* event) {
    // This runs on every show, so the dialog always opens on the first tab with tabs 2 and 3
    // hidden.
    pages_->setCurrentIndex(0);
    pages_->setTabVisible(1, false);
    pages_->setTabVisible(2, false);
    QDialog::showEvent(event);
}

QFormLayout* TfrmGlobalSettings::AddPage(const QString& title) {
    auto* page = new QWidget;
    // Object names use the title without blanks: "Page 1" gives "pgPage1".
    page->setObjectName(QStringLiteral("pg") + QString(title).remove(QLatin1Char(' ')));
    auto* group = new QGroupBox(QStringLiteral(" Global Default Values "), page);
    auto* form = new QFormLayout(group);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    pages_->addTab(page, title);
    // Callers add their rows to the returned form, which sits inside the page's group box.
    return form;
}

void TfrmGlobalSettings::BuildPage1() {
    QFormLayout* form = AddPage(QStringLiteral("Page 1"));
    // Rate fields show four decimals, percent and count fields show none, and money fields show
    // two.
    AddNumber(form, "oedDefaultRate", kRatePattern, 4, &Record::defaultRate);
    AddNumber(form, "oedDefaultPoints", kRatePattern, 4, &Record::defaultPoints);
    AddCombo(form, "cbxDefaultPointsAre", &Record::pointsAre);
    AddCombo(form, "cbxDefaultCmpPYR", &Record::compoundingPeriod);
    AddCombo(form, "cbxDefaultAmortMthd", &Record::amortizingMethod);
    AddCombo(form, "cbxDefaultRateBasis", &Record::rateBasis);
    AddCombo(form, "cbxUSRule", &Record::applyUSRule);
    AddCombo(form, "cbxDefaultDaysPerYear", &Record::daysPerYearIndex);
    AddText(form, "oedDataPath", "Default Data File Path?:", kFolderPathMaxLength,
            &Record::dataPath, "btnDataFileBrowse");
    AddText(form, "oedPreparedBy", "Prepared By:", kPreparedByMaxLength, &Record::preparedBy);
    AddText(form, "oedDatabasePath", "Database Path?:", kFolderPathMaxLength, &Record::databasePath,
            "btnDatabaseBrowse");
    AddCombo(form, "cbxDefaultPYR", &Record::paymentPeriod);
}

void TfrmGlobalSettings::BuildPage2() {
    QFormLayout* form = AddPage(QStringLiteral("Page 2"));
    AddCombo(form, "cbxDefaultAccelMthd", &Record::accelerationMethod);
    AddNumber(form, "oedDefaultAccelPct", kPercentPattern, 0, &Record::accelerationPercentage);
    AddNumber(form, "oedDefaultUnitLotSize", kCountPattern, 0, &Record::priceIsPerUnits);

    // Kept for the layout of the page; it never holds a setting.
    auto* rateType = new QComboBox(this);
    rateType->setObjectName(QStringLiteral("cbxDefaultRateType"));
    rateType->setEnabled(false);
    AddLabelled(form, kValueReserved, rateType, rateType);

    AddCombo(form, "cbxDefaultStartingDate", &Record::startingDate);
    AddCombo(form, "cbxDefaultTwiceMonthly", &Record::twiceMonthlyDays);
    AddCombo(form, "cbxDefaultLongInterestPmtMthd", &Record::oddDaysInterestPaidWhen);
    AddCombo(form, "cbxDefaultLongInterestCalcMthd", &Record::oddDaysInterestCalculation);
    AddCombo(form, "cbxDefaultShortInterestPmtMthd", &Record::shortPeriodInterestPaidHow);
    AddCombo(form, "cbxDefaultShortInterestCalcMthd", &Record::shortPeriodInterestCalculation);
    AddCombo(form, "cbxDefaultPmtMthd", &Record::paymentMethod);
}

void TfrmGlobalSettings::BuildPage3() {
    QFormLayout* form = AddPage(QStringLiteral("Page 3"));
    AddNumber(form, "oedDefaultBusinessUsePct", kPercentPattern, 0, &Record::businessUse);
    AddCombo(form, "cbxDefaultDepreciationMthd", &Record::depreciationMethod);
    AddCombo(form, "cbxDefaultIRSConvention", &Record::irsConvention);
    AddNumber(form, "oedDefaultPV", kMoneyPattern, 2, &Record::amountOfLoan);
    AddCombo(form, "cbxDefaultTaxEffect", &Record::taxEffect);
    AddNumber(form, "oedDefaultFIR", kRatePattern, 4, &Record::firstInterestRate);
    AddNumber(form, "oedDefaultSIR", kRatePattern, 4, &Record::secondInterestRate);
    AddCombo(form, "cbxDefaultDeduct", &Record::interestAndPointsAre);
    AddNumber(form, "oedDefaultDiscountRate", kRatePattern, 4, &Record::discountRate);
    AddNumber(form, "oedDefaultPrice", kMoneyPattern, 2, &Record::purchasePrice);
    AddNumber(form, "oedDefaultMarginalTaxRate", kRatePattern, 4, &Record::marginalTaxRate);
    AddNumber(form, "oedDefaultInflationRate", kRatePattern, 4, &Record::inflationRate);
}

void TfrmGlobalSettings::AddLabelled(QFormLayout* form, const char* caption, QWidget* field,
                                     QWidget* row) {
    // Captions use '&' for the accelerator and "&&" for an ampersand, as Qt does.
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    // The buddy is the edit itself even when the row is a wider widget, so the accelerator focuses
    // the edit rather than its browse button.
    label->setBuddy(field);
    form->addRow(label, row);
}

void TfrmGlobalSettings::AddCombo(QFormLayout* form, const char* objectName,
                                  int GlobalDefaults::*value) {
    const GlobalSetting& setting = GlobalSettingOf(value);
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(objectName));
    for (std::string_view item : setting.items) {
        box->addItem(ToQString(item));
    }
    // Showing as many rows as there are items keeps the drop-down list from scrolling.
    box->setMaxVisibleItems(box->count());
    AddLabelled(form, setting.valueName, box, box);
    // The box's current index is the value kept in the bound member.
    combos_.push_back({box, value});
}

void TfrmGlobalSettings::AddNumber(QFormLayout* form, const char* objectName, const char* pattern,
                                   int decimals, GlobalDefaultField value) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setAlignment(Qt::AlignRight);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), edit));
    // The validator is parented to the edit, so it is destroyed along with it.
    AddLabelled(form, GlobalSettingOf(value).valueName, edit, edit);
    numbers_.push_back({edit, value, decimals});
}

void TfrmGlobalSettings::AddText(QFormLayout* form, const char* objectName, const char* caption,
                                 std::size_t maxLength, std::string Record::*value,
                                 const char* browseButtonName) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    // Text typed past the limit is refused, and a longer stored text is cut at the limit when set.
    edit->setMaxLength(static_cast<int>(maxLength));
    // The binding is added before the branch, so fields with and without a browse button are both
    // copied to and from the record.
    texts_.push_back({edit, value});
    if (browseButtonName == nullptr) {
        AddLabelled(form, caption, edit, edit);
        return;
    }
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QString::fromLatin1(browseButtonName));
    browse->setToolTip(QStringLiteral("Browse for the folder"));
    browse->setAutoDefault(false);
    // The browse button stays narrow, at four times the width of "...", while the edit gets room
    // for about forty characters.
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(browse->text()) * 4);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
    // The lambda captures its own edit, so each browse button fills only its own field.
    connect(browse, &QPushButton::clicked, this, [this, edit] { BrowseFolder(edit); });
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(edit, 1);
    rowLayout->addWidget(browse);
    AddLabelled(form, caption, edit, row);
}

void TfrmGlobalSettings::RecordToControls() {
    for (const ComboBinding& binding : combos_) {
        // Signals are blocked so that filling a control does not fire handlers as if the user had
        // changed it.
        const QSignalBlocker blocker(binding.box);
        binding.box->setCurrentIndex(record_.*binding.value);
    }
    for (const NumberBinding& binding : numbers_) {
        // The visit reads whichever member type the field is bound to and widens it to double for
        // formatting. For example, 7.5 with four decimals shows as "7.5000".
        const double number =
            std::visit([this](auto member) { return double(record_.*member); }, binding.value);
        const QSignalBlocker blocker(binding.edit);
        // setText also clears the edit's modified flag, which ControlsToRecord relies on.
        binding.edit->setText(QString::number(number, 'f', binding.decimals));
    }
    for (const TextBinding& binding : texts_) {
        const QSignalBlocker blocker(binding.edit);
        binding.edit->setText(QString::fromStdString(record_.*binding.value));
    }
}

void TfrmGlobalSettings::ControlsToRecord() {
    for (const ComboBinding& binding : combos_) {
        record_.*binding.value = binding.box->currentIndex();
    }
    // A number is taken back only when the user typed in it, so a value held
    // more precisely than the field shows is not rounded by "OK".
    for (const NumberBinding& binding : numbers_) {
        // A field not typed in since the last fill keeps the record's value, including the values
        // just reset by Defaults.
        if (!binding.edit->isModified()) {
            continue;
        }
        // An empty field reads as 0. The cast to an integer member drops any fraction.
        const double number = binding.edit->text().toDouble();
        std::visit(
            [this, number](auto member) {
                using Value = std::remove_reference_t<decltype(record_.*member)>;
                record_.*member = static_cast<Value>(number);
            },
            binding.value);
    }
    for (const TextBinding& binding : texts_) {
        // Text fields are always taken back, whether or not the user typed in them.
        record_.*binding.value = binding.edit->text().toStdString();
    }
}

void TfrmGlobalSettings::PublisherClick() {
    // Only the record and the controls are reset; nothing reaches the store unless OK follows.
    record_ = Record{};
    RecordToControls();
}

void TfrmGlobalSettings::OKClick() {
    // The controls go back into the record before it is stored, and the dialog closes only after
    // storing.
    ControlsToRecord();
    StoreGlobalSettings(record_, regIni_);
    accept();
}

void TfrmGlobalSettings::BrowseFolder(QLineEdit* field) {
    // The field's current text is the start folder. An empty result, as on cancel, leaves the
    // field as it was.
    const QString folder = chooseFolder_(this, field->text());
    if (!folder.isEmpty()) {
        field->setText(folder);
    }
}

}  // namespace qv

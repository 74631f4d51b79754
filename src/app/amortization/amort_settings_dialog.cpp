/*
 * A modal dialog over a TbufAmortSettings buffer that shows the loan settings as one grid row per
 * field. Rows for combo fields get a caption and a drop-down list. The other rows become bold
 * headings that span both columns. SetSettings loads the buffer and fills the lists, and showing
 * the dialog refreshes them and clears the Changed flag. A user's change of any list sets the flag
 * again. OK copies the lists into the buffer, while Cancel, Esc and the close box clear the flag.
 * EditLoanSettings returns new settings only when the dialog was accepted and the flag is still
 * set.
 */
#include "app/amortization/amort_settings_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/help/help_window.h"
#include "app/widgets/qt_text.h"

namespace qv {

namespace {

// This help context is opened by the Help button.
constexpr int kLoanSettingsHelpContext = 330;

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

TfrmAmortSettings::TfrmAmortSettings(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAmortSettings"));
    setWindowTitle(QStringLiteral("Amortization Schedule Settings"));
    // These flags give a title bar, a system menu and a close box, with no minimize or maximize
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* group = new QGroupBox(QStringLiteral(" Calculation Settings "), this);
    group->setObjectName(QStringLiteral("gbxSettings"));
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(4);
    const auto fields = TbufAmortSettings::Fields();
    for (int field = 0; field < TbufAmortSettings::kFieldCount; ++field) {
        const FieldSpec& spec = fields[field];
        auto* label = new QLabel(ToQString(spec.caption), group);
        label->setObjectName(ToQString(spec.label));
        // labels_ gets an entry for every field, but combos_ only for combo fields. The heading
        // rows leave a null slot, which RecordToControls and ControlsToRecord test for.
        labels_[field] = label;
        if (!TbufAmortSettings::IsCombo(field)) {
            // The headings of the first-period settings stand out above their rows.
            QFont heading = label->font();
            heading.setBold(true);
            label->setFont(heading);
            // A heading spans column 0 and column 1 of its row, so it sits above the caption and
            // list columns.
            grid->addWidget(label, field, 0, 1, 2);
            continue;
        }
        auto* combo = new QComboBox(group);
        combo->setObjectName(ToQString(spec.control));
        for (std::string_view item : spec.items) {
            combo->addItem(ToQString(item));
        }
        // The list opens showing all its items, with no scrolling.
        combo->setMaxVisibleItems(combo->count());
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        label->setBuddy(combo);
        // Every index change reaches this slot. Loading values in RecordToControls blocks signals,
        // so only user choices set Changed.
        connect(combo, &QComboBox::currentIndexChanged, this,
                &TfrmAmortSettings::cbxRateBasisChange);
        combos_[field] = combo;
        grid->addWidget(label, field, 0);
        grid->addWidget(combo, field, 1);
    }
    grid->setColumnStretch(1, 1);

    QPushButton* ok = Button("btnClose", "OK", this);
    ok->setDefault(true);
    QPushButton* help = Button("btnHelp", "Help", this);
    QPushButton* cancel = Button("btnCancel", "Cancel", this);
    connect(ok, &QPushButton::clicked, this, &TfrmAmortSettings::btnCloseClick);
    connect(help, &QPushButton::clicked, this, &TfrmAmortSettings::btnHelpClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmAmortSettings::btnCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, help, cancel}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* box = new QVBoxLayout(this);
    box->addWidget(group);
    box->addLayout(buttons);
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized.
    box->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

TfrmAmortSettings::~TfrmAmortSettings() = default;

void TfrmAmortSettings::SetSettings(const TLoanSettings& settings) {
    buffer_.SetSettings(settings);
    RecordToControls();
    // Reading the lists straight back makes the buffer hold exactly the indices the lists show.
    ControlsToRecord();
}

void TfrmAmortSettings::RecordToControls() {
    for (int field = 0; field < TbufAmortSettings::kFieldCount; ++field) {
        // The label text comes from the buffer's record at the time of the call, not from the
        // caption given at construction.
        labels_[field]->setText(QString::fromStdString(buffer_.Record.fields[field].caption));
        if (QComboBox* combo = combos_[field]) {
            // Without the blocker, setting the index would run cbxRateBasisChange and mark a
            // change the user never made.
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(buffer_.Index(field));
        }
    }
}

void TfrmAmortSettings::ControlsToRecord() {
    for (int field = 0; field < TbufAmortSettings::kFieldCount; ++field) {
        if (const QComboBox* combo = combos_[field]) {
            buffer_.SetIndex(field, combo->currentIndex());
        }
    }
}

void TfrmAmortSettings::showEvent(QShowEvent* event) {
    // The lists are refreshed on each show, and Changed is reset after that refresh, so only
    // choices made while the dialog is visible count.
    RecordToControls();
    buffer_.Changed = false;
    QDialog::showEvent(event);
}

void TfrmAmortSettings::cbxRateBasisChange() {
    buffer_.Changed = true;
}

void TfrmAmortSettings::btnCloseClick() {
    // OK copies the lists into the buffer and leaves Changed as it is.
    ControlsToRecord();
    accept();
}

void TfrmAmortSettings::btnCancelClick() {
    reject();
}

void TfrmAmortSettings::reject() {
    // Cancel, Esc and the close box all end here, so a dismissed dialog never reports a change.
    buffer_.Changed = false;
    QDialog::reject();
}

void TfrmAmortSettings::btnHelpClick() {
    ShowHelpContext(this, kLoanSettingsHelpContext);
}

std::optional<TLoanSettings> EditLoanSettings(QWidget* owner, const TLoanSettings& settings) {
    TfrmAmortSettings dialog(owner);
    dialog.SetSettings(settings);
    // For example, OK pressed without touching a list returns nothing. Picking a value and then
    // picking the old value back still counts as a change, because Changed is never cleared by a
    // later choice.
    if (dialog.exec() != QDialog::Accepted || !dialog.Buffer().Changed) {
        return std::nullopt;
    }
    // The buffer's choices are applied to a copy of the settings passed in.
    return dialog.Buffer().ApplyTo(settings);
}

}  // namespace qv

/*
 * Builds the options page from three group boxes and moves its choices and local default values
 * between the controls and the buffer's options record. Enter loads the record from the settings
 * and shows it. Leave reads the controls back and saves them. Show fills the controls before
 * enabling groups, because the enabling reads the radio buttons. The local default controls sit in
 * a vector indexed like the layout's default fields, with null for caption-only fields, and every
 * loop over that vector skips the nulls.
 */
#include "app/calculators/calculator_options_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "app/calculators/field_values.h"
#include "app/widgets/qt_text.h"

namespace qv {

namespace {

// The button is made without a parent. Adding it to the layout parents it to the layout's widget,
// so buttons in the same group box are auto-exclusive with each other but not with the other box's
// buttons.
QRadioButton* AddRadio(const char* name, const char* caption, QLayout* into) {
    auto* button = new QRadioButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    into->addWidget(button);
    return button;
}

}  // namespace

CalculatorOptionsPage::CalculatorOptionsPage(TbufCalculator& buffer,
                                             const QString& localDefaultsCaption,
                                             const ControlFactory& makeControl)
    : buffer_(buffer) {
    setObjectName(QStringLiteral("pgOptions"));
    row_ = new QHBoxLayout(this);
    auto* box = new QVBoxLayout;
    row_->addLayout(box);

    auto* gbxWhen = new QGroupBox(QStringLiteral(" &When calculator opens use : "));
    gbxWhen->setObjectName(QStringLiteral("gbxWhen"));
    auto* whenBox = new QVBoxLayout(gbxWhen);
    rbLastCalc_ = AddRadio("rbLastCalc", "Last entered calculation", whenBox);
    rbDefaults_ = AddRadio("rbDefaults", "Defaults", whenBox);
    box->addWidget(gbxWhen);

    gbxDefaults_ = new QGroupBox(QStringLiteral(" &Defaults are : "));
    gbxDefaults_->setObjectName(QStringLiteral("gbxDefaults"));
    auto* defaultsBox = new QHBoxLayout(gbxDefaults_);
    rbLocal_ = AddRadio("rbLocal", "Local", defaultsBox);
    rbGlobal_ = AddRadio("rbGlobal", "Global", defaultsBox);
    rbPublisher_ = AddRadio("rbPublisher", "Publisher's", defaultsBox);
    box->addWidget(gbxDefaults_);

    gbxLocalDefaults_ = new QGroupBox(localDefaultsCaption);
    gbxLocalDefaults_->setObjectName(QStringLiteral("gbxLocalDefaults"));
    auto* grid = new QGridLayout(gbxLocalDefaults_);
    const CalculatorLayout& layout = buffer_.Layout();
    for (int field = 0; field < buffer_.DefaultCount(); ++field) {
        const DefaultFieldSpec& spec = layout.defaults[field];
        auto* label = new QLabel(ToQString(spec.caption));
        label->setObjectName(ToQString(spec.label));
        if (spec.kind == FieldKind::Label) {
            grid->addWidget(label, field, 0, 1, 2);
            // A null entry keeps defaultControls_ aligned with the field indices that
            // ControlsToRecord and RecordToControls use.
            defaultControls_.push_back(nullptr);
            continue;
        }
        QWidget* control = makeControl(spec);
        // The buddy lets the caption's accelerator move focus to this control.
        label->setBuddy(control);
        grid->addWidget(label, field, 0);
        grid->addWidget(control, field, 1);
        defaultControls_.push_back(control);
    }
    // Only the control column takes the spare width.
    grid->setColumnStretch(1, 1);
    box->addWidget(gbxLocalDefaults_);
    box->addStretch();

    // Clicking any choice updates which groups are enabled at once, without waiting for Show.
    for (QRadioButton* button : {rbLastCalc_, rbDefaults_, rbLocal_, rbGlobal_, rbPublisher_}) {
        connect(button, &QRadioButton::clicked, this, &CalculatorOptionsPage::EnableGroups);
    }
}

bool CalculatorOptionsPage::LastCalcChosen() const {
    return rbLastCalc_->isChecked();
}

void CalculatorOptionsPage::ControlsToRecord() {
    for (int field = 0; field < buffer_.DefaultCount(); ++field) {
        // ReadValue can raise EFieldRange, which leaves the loop before the radio states below are
        // written; fields read before it are already set.
        if (defaultControls_[field] != nullptr) {
            buffer_.SetDefaultInput(field, ReadValue(defaultControls_[field],
                                                     buffer_.Layout().defaults[field].caption));
        }
    }
    OptionStates& states = buffer_.OptionsRecord.states;
    states.lastCalc = rbLastCalc_->isChecked();
    states.defaults = rbDefaults_->isChecked();
    states.local = rbLocal_->isChecked();
    states.global = rbGlobal_->isChecked();
    states.publisher = rbPublisher_->isChecked();
}

void CalculatorOptionsPage::RecordToControls() {
    for (int field = 0; field < buffer_.DefaultCount(); ++field) {
        if (defaultControls_[field] != nullptr) {
            ShowValue(defaultControls_[field], buffer_.OptionsRecord.fields[field]);
        }
    }
    const OptionStates& states = buffer_.OptionsRecord.states;
    const std::array<std::pair<QRadioButton*, bool>, 5> radios = {
        {{rbLastCalc_, states.lastCalc},
         {rbDefaults_, states.defaults},
         {rbLocal_, states.local},
         {rbGlobal_, states.global},
         {rbPublisher_, states.publisher}}};
    // Only the true states are set, because checking one auto-exclusive button clears the others
    // in its box; a box with no true state keeps its current choice. The blocker holds back the
    // toggled signal.
    for (const auto& [button, checked] : radios) {
        const QSignalBlocker blocker(button);
        if (checked) {
            button->setChecked(true);
        }
    }
}

void CalculatorOptionsPage::Show() {
    // The controls are filled first, so EnableGroups reads the radio buttons as the record has
    // them.
    RecordToControls();
    EnableGroups();
}

void CalculatorOptionsPage::Leave(TStRegIniEx& regIni) {
    // If reading a control raises, SaveOptions is never reached and the settings keep their
    // earlier values.
    ControlsToRecord();
    buffer_.SaveOptions(regIni);
}

void CalculatorOptionsPage::Enter(TStRegIniEx& regIni) {
    buffer_.LoadOptions(regIni);
    Show();
}

void CalculatorOptionsPage::EnableGroups() {
    const bool defaults = rbDefaults_->isChecked();
    gbxDefaults_->setEnabled(defaults);
    // Example: with Defaults and Global checked, the defaults box is enabled but the local
    // defaults are not; with Last entered calculation checked, both boxes are disabled.
    gbxLocalDefaults_->setEnabled(defaults && rbLocal_->isChecked());
}

}  // namespace qv

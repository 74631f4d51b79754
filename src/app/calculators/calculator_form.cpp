/*
 * Builds a calculator window from its buffer's layout table and moves values between the controls
 * and the buffer. labels_, controls_ and asterisks_ are indexed by field number, with null entries
 * for caption-only fields, and every loop relies on that. The first showing runs Start, which
 * loads the options and starting values and then fills the controls. A user edit sets
 * inputsEdited_ and turns the asterisk red. Calculate reads the controls, runs the buffer, shows
 * the record and turns the asterisk green. Copy and print refuse while edits are pending, and
 * closing saves the last calculation when the options ask for it.
 */
#include "app/calculators/calculator_form.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "app/calculators/calculator_options_page.h"
#include "app/calculators/field_values.h"
#include "app/help/help_window.h"
#include "app/printing/shared_printer.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/widgets/entry_field.h"
#include "app/widgets/qt_text.h"
#include "core/calculators/field_range_error.h"
#include "core/calculators/last_calculated.h"
#include "core/calculators/masks.h"
#include "core/settings/printer_font.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

// Set on the window, on every control and on every button. HelpContextOfFocus reads it up the
// parent chain, and 0 counts as no topic.
const char kHelpContextProperty[] = "helpContext";

struct ButtonSpec {
    const char* name;
    const char* caption;
    const char* hint;
    int helpContext;
};

// In the order they sit and are tabbed through.
constexpr std::array<ButtonSpec, 7> kButtons = {{
    {"btnCalc", "&Calc", "Calculate [Alt][C]", 118},
    {"btnCopy", "Cop&y", "Copy to clipboard.", 27},
    {"btnPrint", "&Print", "Print schedule [Ctrl][P]", 20},
    {"btnHelp", "&Help", "Help [F1]", 18},
    {"btnReset", "R&eset", "Set to application's defaults.", 129},
    {"btnUndo", "&Undo", "Undo changes since last calculation.", 29},
    {"btnClose", "Close", "Close [Esc]", 381},
}};

// The picture of a field: the table's own, or the user's country's mask of its kind. Date
// fields keep the designed picture everywhere, as their printouts do.
std::string FieldMask(FieldKind kind, std::string_view mask) {
    // A picture given in the field table always wins; only an empty one falls back to the country
    // masks.
    if (!mask.empty()) {
        return std::string(mask);
    }
    const TMasks& masks = AppObjects().Masks();
    switch (kind) {
        case FieldKind::Money:
            return masks.MoneyFieldMask();
        case FieldKind::Rate:
            return masks.RateFieldMask();
        case FieldKind::Count:
            return masks.CountFieldMask();
        case FieldKind::LongCount:
            // Only when CountryCode() returns 1 do long counts get the fixed grouped picture;
            // every other country uses the plain integer mask.
            return masks.CountryCode() == 1 ? "iii,iii" : TMasks::IntegerMask();
        case FieldKind::Date:
            return std::string(kDesignedDatePicture);
        // Any other kind gets an empty picture.
        default:
            return {};
    }
}

}  // namespace

// Default Parts: the seven buttons are built, and caption-only fields are placed in the grid.
CalculatorForm::CalculatorForm(std::unique_ptr<TbufCalculator> buffer, QWidget* owner)
    : CalculatorForm(std::move(buffer), owner, Parts{}) {}

CalculatorForm::CalculatorForm(std::unique_ptr<TbufCalculator> buffer, QWidget* owner,
                               const Parts& parts)
    : CalculatorWindow(ToQString(buffer->Layout().name), owner,
                       ToQString(buffer->Layout().captionStem)),
      buffer_(std::move(buffer)),
      parts_(parts) {
    const CalculatorLayout& layout = buffer_->Layout();
    setObjectName(ToQString(layout.windowClass));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The same topic HelpContextOfFocus falls back to, since its walk stops before reaching the
    // window itself.
    setProperty(kHelpContextProperty, layout.helpContext);
    buffer_->DatePicture = AppObjects().Masks().DatePicture(true);
    buffer_->SetTitle(windowTitle().toStdString());

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl"));
    // The Calculator page is index 0 and Options is index 1; PageChanged, Start and keyPressEvent
    // all test for index 0.
    pages_->addTab(BuildCalculatorPage(), QStringLiteral("Calculator"));
    pages_->addTab(BuildOptionsPage(), QStringLiteral("Options"));
    // Connected only after both pages are added, so adding the tabs does not run PageChanged.
    connect(pages_, &QTabWidget::currentChanged, this, &CalculatorForm::PageChanged);
    windowBox_ = new QVBoxLayout(this);
    windowBox_->setContentsMargins(4, 4, 4, 4);
    windowBox_->addWidget(pages_);
    // The fixed size comes from the layout table, which matches the fixed-size dialog hint in the
    // flags above.
    setFixedSize(layout.clientWidth, layout.clientHeight);

    // Before each print the saved printer is selected; the drawing itself is left to the buffer,
    // using the configured printer font.
    report_.SetOnBeforePrint([] { SelectSavedPrinter(AppObjects().RegIni()); });
    report_.SetOnPrint([this](ReportCanvas& canvas) {
        buffer_->Print(canvas, AppObjects().PrinterFont().Font());
    });
    // Ctrl+P belongs with the Print button, so windows built without the buttons have no print
    // shortcut.
    if (parts_.buttons) {
        auto* print = new QShortcut(QKeySequence::Print, this);
        connect(print, &QShortcut::activated, this, &CalculatorForm::btnPrintClick);
    }
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this,
            [this] { ShowHelpContext(this, HelpContextOfFocus()); });
}

CalculatorForm::~CalculatorForm() = default;

QWidget* CalculatorForm::MakeControl(FieldKind kind, std::string_view mask,
                                     std::span<const std::string_view> items, bool output) {
    QWidget* control = nullptr;
    if (kind == FieldKind::Combo) {
        auto* combo = new QComboBox;
        for (std::string_view item : items) {
            combo->addItem(ToQString(item));
        }
        // Every item shows at once, so the list never needs to scroll.
        combo->setMaxVisibleItems(combo->count());
        control = combo;
    } else if (kind == FieldKind::Text) {
        control = new QLineEdit;
    } else {
        control = new EntryField(FieldMask(kind, mask));
    }
    // Output fields take focus only from a click. That keeps them out of the Tab chain built in
    // BuildCalculatorPage and out of Start's search for the first control.
    if (output) {
        if (auto* line = qobject_cast<QLineEdit*>(control)) {
            line->setReadOnly(true);
            // Results sit on the window's colour so they read as answers, not entries.
            QPalette palette = line->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            line->setPalette(palette);
        }
        control->setFocusPolicy(Qt::ClickFocus);
    }
    return control;
}

QPushButton* CalculatorForm::MakeButton(const char* name, const QString& caption, int helpContext) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty(kHelpContextProperty, helpContext);
    buttons_.push_back(button);
    return button;
}

// Grid row N holds field N, so a field's label, control and asterisk share its field number in
// both the grid and the three vectors.
QWidget* CalculatorForm::BuildCalculatorPage() {
    const CalculatorLayout& layout = buffer_->Layout();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgCalculator"));
    auto* box = new QVBoxLayout(page);
    if (!layout.instruction.empty()) {
        auto* instruction = new QLabel(ToQString(layout.instruction));
        instruction->setObjectName(QStringLiteral("lInstruction"));
        box->addWidget(instruction);
    }

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    for (int field = 0; field < buffer_->FieldCount(); ++field) {
        const FieldSpec& spec = buffer_->Field(field);
        auto* label = new QLabel(ToQString(spec.caption), page);
        label->setObjectName(ToQString(spec.label));
        labels_.push_back(label);
        // The null entries keep controls_ and asterisks_ in step with the field numbers. Without
        // them, Control(field) and MarkUnknown would hit the wrong field.
        if (spec.kind == FieldKind::Label) {
            controls_.push_back(nullptr);
            asterisks_.push_back(nullptr);
            if (parts_.placeLabels) {
                grid->addWidget(label, field, 0, 1, 3);
            }
            continue;
        }
        QWidget* control = MakeControl(spec.kind, spec.mask, spec.items, spec.output);
        control->setObjectName(ToQString(spec.control));
        control->setProperty(kHelpContextProperty, spec.helpContext);
        // Only input fields get a buddy, so a label's mnemonic never moves focus into a read-only
        // result.
        if (!spec.output) {
            label->setBuddy(control);
        }
        // Each control gets a label in column 2, even one with no asterisk name, so every grid row
        // has the same three cells. Only named ones ever show the star.
        auto* asterisk = new QLabel;
        if (!spec.asterisk.empty()) {
            asterisk->setText(QStringLiteral("*"));
            asterisk->setObjectName(ToQString(spec.asterisk));
            // Its place stays when it is hidden, so that nothing beside the fields moves.
            QSizePolicy policy = asterisk->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            asterisk->setSizePolicy(policy);
            asterisk->hide();
        }
        if (!spec.output) {
            // Only the user's changes: filling the controls from the record blocks them.
            if (auto* combo = qobject_cast<QComboBox*>(control)) {
                connect(combo, &QComboBox::currentIndexChanged, this,
                        &CalculatorForm::InputChanged);
            } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
                // textEdited fires for typing but not for setText, so filling the field from the
                // record does not count as an edit.
                connect(line, &QLineEdit::textEdited, this, &CalculatorForm::InputChanged);
            }
        }
        grid->addWidget(label, field, 0);
        grid->addWidget(control, field, 1);
        grid->addWidget(asterisk, field, 2);
        controls_.push_back(control);
        asterisks_.push_back(asterisk);
    }
    grid->setColumnStretch(1, 1);
    // Column 2 keeps room for the asterisk even while every star is hidden.
    grid->setColumnMinimumWidth(2, 10);
    auto* fieldColumn = new QVBoxLayout;
    fieldColumn->addLayout(grid);
    // The stretch below the grid keeps the fields at the top of the page.
    fieldColumn->addStretch();
    calculatorRow_ = new QHBoxLayout;
    calculatorRow_->addLayout(fieldColumn);
    box->addLayout(calculatorRow_, 1);

    QWidget* previous = nullptr;
    for (QWidget* control : controls_) {
        // Tab order follows field order and skips caption-only fields and click-only outputs.
        if (control != nullptr && (control->focusPolicy() & Qt::TabFocus)) {
            if (previous != nullptr) {
                setTabOrder(previous, control);
            }
            previous = control;
        }
    }
    if (parts_.buttons) {
        AddButtons(box);
        for (QPushButton* button : buttons_) {
            // The buttons come after the last field in the Tab chain, in their kButtons order.
            setTabOrder(previous, button);
            previous = button;
        }
    }
    return page;
}

void CalculatorForm::AddButtons(QBoxLayout* box) {
    auto* buttonGrid = new QGridLayout;
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonSpec& spec = kButtons[i];
        QPushButton* button =
            MakeButton(spec.name, QString::fromLatin1(spec.caption), spec.helpContext);
        // Four buttons to a row: index 4 (Reset) starts row 1, and Close at index 6 sits in row 1,
        // column 2.
        buttonGrid->addWidget(button, static_cast<int>(i / 4), static_cast<int>(i % 4));
    }
    box->addLayout(buttonGrid);

    // These positions follow kButtons; ApplyButtonHints also pairs buttons_[i] with kButtons[i],
    // so both lists must keep the same order.
    btnCalc_ = buttons_[0];
    connect(btnCalc_, &QPushButton::clicked, this, &CalculatorForm::btnCalcClick);
    connect(buttons_[1], &QPushButton::clicked, this, &CalculatorForm::btnCopyClick);
    connect(buttons_[2], &QPushButton::clicked, this, &CalculatorForm::btnPrintClick);
    connect(buttons_[3], &QPushButton::clicked, this, &CalculatorForm::btnHelpClick);
    connect(buttons_[4], &QPushButton::clicked, this, &CalculatorForm::btnResetClick);
    connect(buttons_[5], &QPushButton::clicked, this, &CalculatorForm::btnUndoClick);
    // Close goes through close(), so closeEvent still saves the last calculation.
    connect(buttons_[6], &QPushButton::clicked, this, &QWidget::close);
}

QBoxLayout* CalculatorForm::OptionsRow() const {
    return options_->Row();
}

QWidget* CalculatorForm::BuildOptionsPage() {
    options_ = new CalculatorOptionsPage(
        *buffer_, QStringLiteral("Local Defaults"), [this](const DefaultFieldSpec& spec) {
            // Option controls are always built as inputs, with output set to false.
            QWidget* control = MakeControl(spec.kind, spec.mask, spec.items, false);
            control->setObjectName(ToQString(spec.control));
            control->setProperty(kHelpContextProperty, spec.helpContext);
            return control;
        });
    return options_;
}

void CalculatorForm::ControlsToCalcRecord() {
    for (int field = 0; field < buffer_->FieldCount(); ++field) {
        const FieldSpec& spec = buffer_->Field(field);
        // Results and captions have nothing to read; text fields go in as text, and every other
        // kind goes in as a number.
        if (spec.output || spec.kind == FieldKind::Label) {
            continue;
        }
        if (spec.kind == FieldKind::Text) {
            buffer_->SetInputText(field,
                                  qobject_cast<QLineEdit*>(controls_[field])->text().toStdString());
        } else {
            buffer_->SetInput(field, ReadValue(controls_[field], spec.caption));
        }
    }
}

void CalculatorForm::CalcRecordToControls() {
    const auto& fields = buffer_->CalcRecord.fields;
    for (int field = 0; field < buffer_->FieldCount(); ++field) {
        // Captions come back from the record too, so a caption changed with SetCaption survives
        // Undo and Reset.
        labels_[field]->setText(QString::fromStdString(fields[field].caption));
        if (controls_[field] != nullptr) {
            ShowValue(controls_[field], fields[field]);
        }
    }
    // Clearing this lets copy and print run again; calculated_ is left as it was.
    inputsEdited_ = false;
}

void CalculatorForm::SetCaption(int field, const QString& caption) {
    buffer_->CalcRecord.fields.at(field).caption = caption.toStdString();
    labels_.at(field)->setText(caption);
}

void CalculatorForm::InputChanged() {
    inputsEdited_ = true;
    SetCalculated(false);
}

void CalculatorForm::SetCalculated(bool calculated) {
    // Each change of state also redraws the asterisk in the matching colour.
    calculated_ = calculated;
    MarkUnknown();
}

int CalculatorForm::SolvedField() const {
    return buffer_->SolvedField();
}

void CalculatorForm::MarkUnknown() {
    const int solved = SolvedField();
    const QString style = calculated_ ? QStringLiteral("color: green; font-weight: bold;")
                                      : QStringLiteral("color: red; font-weight: bold;");
    for (int field = 0; field < buffer_->FieldCount(); ++field) {
        if (QLabel* asterisk = asterisks_[field]) {
            asterisk->setStyleSheet(style);
            // With SolvedField at -1 no index matches, so every star hides.
            asterisk->setVisible(field == solved && !buffer_->Field(field).asterisk.empty());
        }
    }
}

void CalculatorForm::SetHelpContext(QObject* object, int context) {
    object->setProperty(kHelpContextProperty, context);
}

bool CalculatorForm::InputsMatchFigures() {
    if (inputsEdited_) {
        // Refuses while any input differs from the record the figures came from. Undo, Reset or a
        // calculation clears the flag.
        ShowMessage(this, QMessageBox::Information, QStringLiteral("Recalculate first"));
        return false;
    }
    return true;
}

void CalculatorForm::showEvent(QShowEvent* event) {
    CalculatorWindow::showEvent(event);
    // started_ makes Start run on the first showing only; later showings skip it.
    if (!started_) {
        started_ = true;
        Start();
    }
}

// The first showing: the options, then the values the window starts with.
void CalculatorForm::Start() {
    // The title is set again here, just before the first showing.
    buffer_->SetTitle(windowTitle().toStdString());
    {
        // Blocked so that selecting the Calculator page does not call PageChanged and
        // options_->Leave.
        const QSignalBlocker blocker(pages_);
        pages_->setCurrentIndex(0);
    }
    // An error in either load is shown by RunGuarded, and the controls are still filled from
    // whatever the record holds.
    RunGuarded(this, [this] {
        TStRegIniEx& regIni = AppObjects().RegIni();
        buffer_->LoadOptions(regIni);
        buffer_->ChooseStartingValues(regIni);
    });
    options_->Show();
    CalcRecordToControls();
    ApplyButtonHints();
    // Focus goes to the first field that takes Tab focus; if there is none, focus stays where it
    // was.
    auto first = std::find_if(controls_.begin(), controls_.end(), [](QWidget* c) {
        return c != nullptr && (c->focusPolicy() & Qt::TabFocus);
    });
    if (first != controls_.end()) {
        (*first)->setFocus();
    }
}

void CalculatorForm::ApplyButtonHints() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setToolTip(Flags().buttonHints ? QString::fromLatin1(kButtons[i].hint)
                                                    : QString());
    }
}

void CalculatorForm::closeEvent(QCloseEvent* event) {
    RunGuarded(this, [this] {
        // The record is saved only when the Options page chose to start from the last calculation.
        if (options_->LastCalcChosen()) {
            buffer_->SaveLastCalc(AppObjects().RegIni());
        }
    });
    ClearLastCalculated(buffer_->Layout().name, buffer_->CalcRecord);
    CalculatorWindow::closeEvent(event);
}

void CalculatorForm::keyPressEvent(QKeyEvent* event) {
    // Only a plain Enter is handled here; Enter with any modifier goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // A focused button is clicked, so Enter on Close closes the window instead of calculating.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
        if (btnCalc_ != nullptr) {
            // On the Options page Enter is swallowed; it neither calculates nor reaches the base
            // class.
            if (pages_->currentIndex() == 0) {
                btnCalc_->click();
            }
            return;
        }
    }
    CalculatorWindow::keyPressEvent(event);
}

void CalculatorForm::PageChanged(int index) {
    RunGuarded(this, [this, index] {
        TStRegIniEx& regIni = AppObjects().RegIni();
        // Index 0 means the user has just left Options, so Leave runs; any other index means
        // Options was entered.
        if (index == 0) {
            options_->Leave(regIni);
        } else {
            options_->Enter(regIni);
        }
    });
}

bool CalculatorForm::Calculate(const std::function<void()>& compute) {
    bool done = false;
    // done turns true only if every step finishes. An error in compute skips the rest, so the
    // controls, the last-calculated record and the asterisk stay as they were.
    RunGuarded(this, [this, &compute, &done] {
        ControlsToCalcRecord();
        compute();
        CalcRecordToControls();
        // Done after the controls are filled and before the asterisk turns green.
        buffer_->MarkLastCalculated();
        SetCalculated(true);
        done = true;
    });
    return done;
}

void CalculatorForm::btnCalcClick() {
    Calculate([this] { buffer_->Calc(); });
}

void CalculatorForm::btnUndoClick() {
    // Undo shows the record again, which still holds the inputs of the last calculation or load,
    // and clears the edited flag.
    CalcRecordToControls();
}

void CalculatorForm::btnResetClick() {
    RunGuarded(this, [this] {
        // The buffer resets first, then the options page and the controls show the new values.
        buffer_->Reset(AppObjects().RegIni());
        options_->Show();
        CalcRecordToControls();
    });
}

// The record holds the inputs the figures were calculated (or loaded) with, and the controls
// show them until the user edits one.
void CalculatorForm::btnCopyClick() {
    if (!InputsMatchFigures()) {
        return;
    }
    RunGuarded(this, [this] {
        // Copies only after the check above, so the text always matches the inputs on show.
        QApplication::clipboard()->setText(QString::fromStdString(buffer_->CopyText()));
    });
}

void CalculatorForm::btnPrintClick() {
    if (!InputsMatchFigures()) {
        return;
    }
    RunGuarded(this, [this] { report_.Execute(this); });
}

void CalculatorForm::btnHelpClick() {
    ShowHelpContext(this, buffer_->Layout().helpContext);
}

int CalculatorForm::HelpContextOfFocus() const {
    // The walk goes from the focused widget up its parents and stops before the window. The first
    // nonzero context wins, so a control's own topic beats anything above it.
    for (const QWidget* widget = focusWidget(); widget != nullptr && widget != this;
         widget = widget->parentWidget()) {
        const int context = widget->property(kHelpContextProperty).toInt();
        if (context != 0) {
            return context;
        }
    }
    return buffer_->Layout().helpContext;
}

}  // namespace qv

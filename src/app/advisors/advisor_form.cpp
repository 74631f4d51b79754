/*
 * Builds and runs a fixed-size advisor window over a TbufAdvisor buffer that holds the fields,
 * calculation and narrative. The constructor makes one control per non-label field, indexed like
 * the buffer's fields, plus the File menu and shortcuts. Input pages are then added with
 * AddInputPage, and Finish appends the results and options tabs and the button row, so tabs run
 * inputs, results, options. Start runs on the first showing. Each action moves values the same
 * way: ControlsToCalcRecord feeds the buffer, the buffer acts, and CalcRecordToControls shows its
 * CalcRecord again, inside RunGuarded.
 */
#include "app/advisors/advisor_form.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <filesystem>

#include "app/calculators/calculator_options_page.h"
#include "app/calculators/field_values.h"
#include "app/help/help_window.h"
#include "app/printing/shared_printer.h"
#include "app/settings/file_dialogs.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/shell/wait_cursor.h"
#include "app/widgets/entry_field.h"
#include "app/widgets/qt_text.h"
#include "core/advisors/advisor_report.h"
#include "core/advisors/refinance_equation.h"
#include "core/calculators/last_calculated.h"
#include "core/calculators/masks.h"
#include "core/settings/printer_font.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

// Property name under which controls, buttons and the options page keep a help context;
// HelpContextOfFocus reads it back.
const char kHelpContextProperty[] = "helpContext";

// Help contexts of the button row, stored on each button by BuildButtons.
constexpr int kPrintHelp = 20;
constexpr int kCopyHelp = 27;
constexpr int kResetHelp = 129;
constexpr int kUndoHelp = 29;
constexpr int kPriorHelp = 174;
constexpr int kNextHelp = 21;
constexpr int kHelpHelp = 18;
constexpr int kCloseHelp = 381;

// The advisors keep their designed pictures in the country they were made for; elsewhere every
// money, rate and count field takes the country's mask of its kind.
std::string FieldMask(FieldKind kind, std::string_view designed) {
    const TMasks& masks = AppObjects().Masks();
    // An empty designed picture falls through to the country mask even in country 1; every kind
    // but Money and Rate gets the count mask.
    if (masks.CountryCode() == 1 && !designed.empty()) {
        return std::string(designed);
    }
    switch (kind) {
        case FieldKind::Money:
            return masks.MoneyFieldMask();
        case FieldKind::Rate:
            return masks.RateFieldMask();
        default:
            return masks.CountFieldMask();
    }
}

void RememberDataFolder(const std::string& file) {
    // The folder of a file just loaded or saved becomes the data path that the next file dialog
    // opens in.
    AppObjects().RegIni().SetDataPath(std::filesystem::path(file).parent_path().string());
}

}  // namespace

// The base class reads the title through the buffer parameter, which has not yet been moved into
// buffer_; members are initialised after the base, so the move comes later.
AdvisorForm::AdvisorForm(std::unique_ptr<TbufAdvisor> buffer, const Spec& spec, QWidget* owner)
    : CalculatorWindow(ToQString(buffer->Layout().name), owner),
      buffer_(std::move(buffer)),
      spec_(spec) {
    const CalculatorLayout& layout = buffer_->Layout();
    setObjectName(ToQString(layout.windowClass));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setProperty(kHelpContextProperty, layout.helpContext);
    // Start sets the title again on the first showing, taking any title set since.
    buffer_->SetTitle(windowTitle().toStdString());

    menuBar_ = new QMenuBar(this);
    BuildFileMenu();
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl"));

    // Labels start empty and are made on demand by Label; controls_ holds a null for each
    // Label-kind field so both vectors share the buffer's field numbers.
    labels_.assign(buffer_->FieldCount(), nullptr);
    for (int field = 0; field < buffer_->FieldCount(); ++field) {
        const FieldSpec& fieldSpec = buffer_->Field(field);
        controls_.push_back(fieldSpec.kind == FieldKind::Label ? nullptr : MakeControl(fieldSpec));
    }

    report_.Setup().margins = kAdvisorReportMargins;
    // The saved printer is chosen before every print, and the buffer draws the page with the
    // program's printer font.
    report_.SetOnBeforePrint([] { SelectSavedPrinter(AppObjects().RegIni()); });
    report_.SetOnPrint([this](ReportCanvas& canvas) {
        buffer_->Print(canvas, AppObjects().PrinterFont().Font());
    });
    auto* print = new QShortcut(QKeySequence::Print, this);
    connect(print, &QShortcut::activated, this, &AdvisorForm::btnPrintClick);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    // The help key opens help for the focused widget or its nearest ancestor with a context.
    connect(help, &QShortcut::activated, this,
            [this] { ShowHelpContext(this, HelpContextOfFocus()); });
}

AdvisorForm::~AdvisorForm() = default;

QWidget* AdvisorForm::MakeControl(const FieldSpec& spec) {
    QWidget* control = nullptr;
    if (spec.kind == FieldKind::Combo) {
        auto* combo = new QComboBox(this);
        for (std::string_view item : spec.items) {
            combo->addItem(ToQString(item));
        }
        // Every item is visible without scrolling the drop-down list.
        combo->setMaxVisibleItems(combo->count());
        control = combo;
    } else if (spec.kind == FieldKind::Text) {
        auto* line = new QLineEdit(this);
        line->setMaxLength(kRefinanceTextLength);
        control = line;
    } else {
        // Money, rate, count and any other kinds become masked entry fields.
        control = new EntryField(FieldMask(spec.kind, spec.mask), this);
    }
    control->setObjectName(ToQString(spec.control));
    control->setProperty(kHelpContextProperty, spec.helpContext);
    return control;
}

QLabel* AdvisorForm::Label(int field) {
    // at() throws for a field number outside the buffer's range; the reference lets the new label
    // be stored in place.
    QLabel*& label = labels_.at(field);
    if (label == nullptr) {
        const FieldSpec& spec = buffer_->Field(field);
        label = new QLabel(ToQString(spec.caption), this);
        label->setObjectName(ToQString(spec.label));
        // Label-kind fields have no control, so their label has no buddy for its mnemonic.
        if (controls_[field] != nullptr) {
            label->setBuddy(controls_[field]);
        }
    }
    return label;
}

// Calls must come before Finish so input tabs precede results and options; the order of
// inputPages_ is the tab order FocusFirstField relies on.
void AdvisorForm::AddInputPage(QWidget* page, const QString& title) {
    inputPages_.push_back(page);
    pages_->addTab(page, title);
}

void AdvisorForm::BuildFileMenu() {
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* load = file->addAction(QStringLiteral("&Load"), this, &AdvisorForm::ChooseLoadFile);
    load->setObjectName(QStringLiteral("mnuLoad"));
    QAction* save = file->addAction(QStringLiteral("&Save"), this, &AdvisorForm::ChooseSaveFile);
    save->setObjectName(QStringLiteral("mnuSave"));
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuExit"));
}

QWidget* AdvisorForm::BuildResultsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgResults"));
    auto* box = new QVBoxLayout(page);
    auto* group = new QGroupBox(QString::fromLatin1(spec_.resultsGroup));
    group->setObjectName(QStringLiteral("gbxResults"));
    auto* groupBox = new QVBoxLayout(group);
    memo_ = new QPlainTextEdit;
    memo_->setObjectName(QStringLiteral("memResults"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A narrative line of 85 characters fits without scrolling sideways.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    memo_->setFont(fixed);
    // Room for 88 characters plus the always-on scroll bar, a little more than the 85 the line
    // needs.
    memo_->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(88, QLatin1Char('x'))) +
                           memo_->verticalScrollBar()->sizeHint().width());
    groupBox->addWidget(memo_);
    box->addWidget(group);
    return page;
}

QWidget* AdvisorForm::BuildOptionsPage() {
    // Option controls come from MakeControl, so they get the same masks, object names and help
    // properties as the input controls.
    options_ = new CalculatorOptionsPage(*buffer_, QStringLiteral(" &Local Defaults "),
                                         [this](const DefaultFieldSpec& spec) {
                                             return MakeControl({.control = spec.control,
                                                                 .kind = spec.kind,
                                                                 .items = spec.items,
                                                                 .helpContext = spec.helpContext,
                                                                 .mask = spec.mask});
                                         });
    options_->setProperty(kHelpContextProperty, spec_.optionsHelpContext);
    return options_;
}

void AdvisorForm::BuildButtons() {
    struct ButtonSpec {
        QPushButton** button;
        const char* name;
        const char* caption;
        int helpContext;
    };
    const std::array<ButtonSpec, 8> buttons = {{
        {&btnPrint_, "btnPrint", "&Print", kPrintHelp},
        {&btnCopy_, "btnCopy", "Cop&y", kCopyHelp},
        {&btnReset_, "btnReset", "R&eset", kResetHelp},
        {&btnUndo_, "btnUndo", "&Undo", kUndoHelp},
        {&btnPrior_, "btnPrior", "Pr&ior", kPriorHelp},
        {&btnNext_, spec_.nextName, spec_.nextCaption, kNextHelp},
        {&btnHelp_, "btnHelp", "&Help", kHelpHelp},
        {&btnClose_, "btnClose", "Close", kCloseHelp},
    }};
    auto* row = new QHBoxLayout;
    for (const ButtonSpec& spec : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(spec.caption), this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setProperty(kHelpContextProperty, spec.helpContext);
        // No button is auto-default, so Enter reaches keyPressEvent instead of pressing a default
        // button.
        button->setAutoDefault(false);
        row->addWidget(button);
        *spec.button = button;
    }
    connect(btnPrint_, &QPushButton::clicked, this, &AdvisorForm::btnPrintClick);
    connect(btnCopy_, &QPushButton::clicked, this, &AdvisorForm::btnCopyClick);
    connect(btnReset_, &QPushButton::clicked, this, &AdvisorForm::btnResetClick);
    connect(btnUndo_, &QPushButton::clicked, this, &AdvisorForm::btnUndoClick);
    connect(btnPrior_, &QPushButton::clicked, this, &AdvisorForm::btnPriorClick);
    connect(btnNext_, &QPushButton::clicked, this, &AdvisorForm::btnNextClick);
    connect(btnHelp_, &QPushButton::clicked, this, &AdvisorForm::btnHelpClick);
    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    // Assumes the window's layout is the QVBoxLayout made in Finish, so BuildButtons runs only
    // after it.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void AdvisorForm::Finish() {
    pages_->addTab(BuildResultsPage(), QString::fromLatin1(spec_.resultsPage));
    pages_->addTab(BuildOptionsPage(), QStringLiteral("Options"));
    // Connected after both tabs are added so the currentChanged signals from addTab never reach
    // PageChanged before the form is complete.
    connect(pages_, &QTabWidget::currentChanged, this, &AdvisorForm::PageChanged);

    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(QStringLiteral("&Contents"), this, &AdvisorForm::btnHelpClick)
        ->setObjectName(QStringLiteral("mnuHelpContents"));

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    box->setMenuBar(menuBar_);
    box->addWidget(pages_);
    BuildButtons();
    // The window is fixed at the size its finished contents ask for.
    setFixedSize(sizeHint());
}

void AdvisorForm::showEvent(QShowEvent* event) {
    CalculatorWindow::showEvent(event);
    // Start runs once; later showings after a hide skip it.
    if (!started_) {
        started_ = true;
        Start();
    }
}

// The first showing: the options, then the values the window starts with.
void AdvisorForm::Start() {
    buffer_->SetTitle(windowTitle().toStdString());
    {
        // Blocking signals keeps PageChanged, with its options Leave and Enter calls, from running
        // before the options are loaded.
        const QSignalBlocker blocker(pages_);
        pages_->setCurrentIndex(0);
    }
    shownPage_ = 0;
    // Options load before the starting values, which take the same settings object; a throw from
    // LoadOptions also skips ChooseStartingValues.
    RunGuarded(this, [this] {
        TStRegIniEx& regIni = AppObjects().RegIni();
        buffer_->LoadOptions(regIni);
        buffer_->ChooseStartingValues(regIni);
    });
    options_->Show();
    CalcRecordToControls();
    const bool hints = Flags().buttonHints;
    const std::array<std::pair<QPushButton*, const char*>, 8> tips = {{
        {btnPrint_, "Print schedule [Ctrl][P]"},
        {btnCopy_, "Copy to clipboard."},
        {btnReset_, "Set to application's defaults."},
        {btnUndo_, "Undo changes since last calculation."},
        {btnPrior_, "Prior step"},
        {btnNext_, "Next step"},
        {btnHelp_, "Help [F1]"},
        {btnClose_, "Close [Esc]"},
    }};
    for (const auto& [button, tip] : tips) {
        // With hints off the tip text is empty, which removes the tooltip.
        button->setToolTip(hints ? QString::fromLatin1(tip) : QString());
    }
    UpdateButtons();
    FocusFirstField(0);
}

void AdvisorForm::closeEvent(QCloseEvent* event) {
    RunGuarded(this, [this] {
        // The last calculation is saved only when the options page has it chosen;
        // ClearLastCalculated runs whether or not saving failed.
        if (options_->LastCalcChosen()) {
            buffer_->SaveLastCalc(AppObjects().RegIni());
        }
    });
    ClearLastCalculated(buffer_->Layout().name, buffer_->CalcRecord);
    CalculatorWindow::closeEvent(event);
}

void AdvisorForm::keyPressEvent(QKeyEvent* event) {
    // Enter with no modifier presses a focused button, or moves on (or calculates) from an input
    // page; on the results and options pages it is swallowed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else if (pages_->currentIndex() < InputPageCount()) {
            btnNextClick();
        }
        return;
    }
    CalculatorWindow::keyPressEvent(event);
}

void AdvisorForm::ShowPage(int index) {
    pages_->setCurrentIndex(index);
}

void AdvisorForm::PageChanged(int index) {
    RunGuarded(this, [this, index] {
        TStRegIniEx& regIni = AppObjects().RegIni();
        // Leaving the options page is handled before entering one, judged by the page shown until
        // now; shownPage_ and the buttons update even if either call throws.
        if (shownPage_ == OptionsPage()) {
            options_->Leave(regIni);
        }
        if (index == OptionsPage()) {
            options_->Enter(regIni);
        }
    });
    shownPage_ = index;
    UpdateButtons();
    FocusFirstField(index);
}

void AdvisorForm::UpdateButtons() {
    const int page = pages_->currentIndex();
    const bool locked = spec_.optionsLockButtons && page == OptionsPage();
    for (QPushButton* button : {btnPrint_, btnCopy_, btnReset_, btnUndo_}) {
        button->setEnabled(!locked);
    }
    // With InputPageCount() of 2, page 0 shows the spec's Next caption, page 1 shows &Calc, and
    // pages 2 and 3, results and options, disable Next.
    btnPrior_->setEnabled(page > 0 && !locked);
    btnNext_->setEnabled(page < InputPageCount());
    btnNext_->setText(page == InputPageCount() - 1 ? QStringLiteral("&Calc")
                                                   : QString::fromLatin1(spec_.nextCaption));
}

void AdvisorForm::FocusFirstField(int page) {
    // Results and options pages have no field to focus; on an input page the first field in buffer
    // order that sits on it gets focus.
    if (page >= InputPageCount()) {
        return;
    }
    for (QWidget* control : controls_) {
        if (control != nullptr && inputPages_[page]->isAncestorOf(control)) {
            control->setFocus();
            return;
        }
    }
}

void AdvisorForm::btnPriorClick() {
    if (pages_->currentIndex() > 0) {
        ShowPage(pages_->currentIndex() - 1);
    }
}

void AdvisorForm::btnNextClick() {
    const int page = pages_->currentIndex();
    // Next steps through the input pages and, on the last, runs the analysis; beyond them it does
    // nothing.
    if (page < InputPageCount() - 1) {
        ShowPage(page + 1);
    } else if (page == InputPageCount() - 1) {
        Analyse();
    }
}

// An error leaves the page, the inputs and the narrative as they were.
void AdvisorForm::Analyse() {
    RunGuarded(this, [this] {
        // Controls are read first, so an entry that fails to read stops before Calc; calculated_
        // and the jump to results happen only when every step succeeds.
        ControlsToCalcRecord();
        buffer_->Calc();
        // The controls are refilled from CalcRecord after Calc, showing any values or captions it
        // changed.
        CalcRecordToControls();
        ShowNarrative();
        buffer_->MarkLastCalculated();
        calculated_ = true;
        ShowPage(ResultsPage());
    });
}

void AdvisorForm::ShowNarrative() {
    QStringList lines;
    for (const std::string& line : buffer_->Narrative()) {
        lines << QString::fromStdString(line);
    }
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
}

void AdvisorForm::ControlsToCalcRecord() {
    for (int field = 0; field < buffer_->FieldCount(); ++field) {
        QWidget* control = controls_[field];
        // Label fields have no control and give no input.
        if (control == nullptr) {
            continue;
        }
        if (buffer_->Field(field).kind == FieldKind::Text) {
            buffer_->SetInputText(field, qobject_cast<QLineEdit*>(control)->text().toStdString());
        } else {
            buffer_->SetInput(field, ReadValue(control, buffer_->Field(field).caption));
        }
    }
}

void AdvisorForm::CalcRecordToControls() {
    const auto& fields = buffer_->CalcRecord.fields;
    for (int field = 0; field < buffer_->FieldCount(); ++field) {
        // Captions come from CalcRecord too, but only labels already made by Label are updated.
        if (labels_[field] != nullptr) {
            labels_[field]->setText(QString::fromStdString(fields[field].caption));
        }
        if (controls_[field] != nullptr) {
            ShowValue(controls_[field], fields[field]);
        }
    }
}

void AdvisorForm::btnUndoClick() {
    // Undo only redisplays CalcRecord, discarding edits made in the controls since it was last
    // filled.
    CalcRecordToControls();
}

void AdvisorForm::btnResetClick() {
    RunGuarded(this, [this] {
        // The buffer resets with the settings object, then the options page and controls show the
        // result.
        buffer_->Reset(AppObjects().RegIni());
        options_->Show();
        CalcRecordToControls();
    });
}

void AdvisorForm::btnCopyClick() {
    RunGuarded(this, [this] {
        // Controls go into the record first so the copied text reflects the current entries.
        ControlsToCalcRecord();
        QApplication::clipboard()->setText(QString::fromStdString(buffer_->CopyText()));
    });
}

void AdvisorForm::btnPrintClick() {
    RunGuarded(this, [this] {
        // Printing likewise draws from the record as the controls now stand.
        ControlsToCalcRecord();
        report_.Execute(this);
    });
}

void AdvisorForm::btnHelpClick() {
    // The options page uses its own help context only when the spec gives a nonzero one.
    const bool options = pages_->currentIndex() == OptionsPage() && spec_.optionsHelpContext != 0;
    ShowHelpContext(this, options ? spec_.optionsHelpContext : buffer_->Layout().helpContext);
}

int AdvisorForm::HelpContextOfFocus() const {
    // Walks from the focused widget up to, not including, the window; the first nonzero context
    // wins, else the window's layout context.
    for (const QWidget* widget = focusWidget(); widget != nullptr && widget != this;
         widget = widget->parentWidget()) {
        const int context = widget->property(kHelpContextProperty).toInt();
        if (context != 0) {
            return context;
        }
    }
    return buffer_->Layout().helpContext;
}

void AdvisorForm::ChooseLoadFile() {
    const std::string path = OpenFileDialog(spec_.fileExtension, spec_.loadDescription,
                                            AppObjects().RegIni().DataPath(), this);
    // An empty path loads nothing.
    if (!path.empty()) {
        LoadFile(path);
    }
}

void AdvisorForm::ChooseSaveFile() {
    bool taken = false;
    // Inputs are read before the dialog, so an entry that fails to read stops the save before any
    // path is asked for.
    RunGuarded(this, [this, &taken] {
        ControlsToCalcRecord();
        taken = true;
    });
    if (!taken) {
        return;
    }
    const std::string path = SaveFileDialog(spec_.fileExtension, spec_.saveFilter,
                                            AppObjects().RegIni().DataPath(), this);
    if (!path.empty()) {
        SaveFile(path);
    }
}

void AdvisorForm::LoadFile(const std::string& path) {
    RunGuarded(this, [this, &path] {
        {
            // The busy cursor covers only the file read; its scope ends before the controls are
            // filled, and unwinding ends it too if the read throws.
            const WaitCursor busy;
            buffer_->LoadFromFile(path);
        }
        CalcRecordToControls();
        // The data folder is remembered only after a successful load.
        RememberDataFolder(path);
    });
}

void AdvisorForm::SaveFile(const std::string& path) {
    RunGuarded(this, [this, &path] {
        // The current entries go into the record before it is written.
        ControlsToCalcRecord();
        {
            const WaitCursor busy;
            buffer_->SaveToFile(path);
        }
        RememberDataFolder(path);
    });
}

}  // namespace qv

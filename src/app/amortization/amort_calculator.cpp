/*
 * Builds and drives the amortization schedule window on top of CalculatorForm: the inputs in the
 * calculator's fields, a speed-button bar, menus, year tabs over a grid model of the schedule, a
 * totals panel and a status bar. Calc or a load produces a schedule in the TbufFlexAmort buffer.
 * ShowSchedule then builds the year tabs and shows all records, and YearsChange narrows the grid
 * and totals to one fiscal year. The resultsShown_ and onOptionsPage_ flags, with the buffer's
 * HasSchedule, decide through ApplyEnabling which commands work. An input change or new loan
 * settings drop the schedule through DropSchedule, and the QuickSaveAndLoad preference decides
 * whether saving and loading use a file or the loan database.
 */
#include "app/amortization/amort_calculator.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/amortization/amort_details_dialog.h"
#include "app/amortization/amort_settings_dialog.h"
#include "app/amortization/amort_summary_window.h"
#include "app/amortization/apr_detail_window.h"
#include "app/amortization/apr_disclosure_print.h"
#include "app/amortization/charts_window.h"
#include "app/amortization/schedule_grid_model.h"
#include "app/amortization/year_tab_bar.h"
#include "app/help/help_window.h"
#include "app/loandb/amort_database_commands.h"
#include "app/printing/shared_printer.h"
#include "app/settings/file_dialogs.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/shell/wait_cursor.h"
#include "app/widgets/entry_field.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/amortization/schedule_csv.h"
#include "core/amortization/schedule_report.h"
#include "core/base/atomic_file.h"
#include "core/finance/day_number.h"
#include "core/settings/program_settings.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

using B = TbufFlexAmort;

// Help topics for the window and for its options page.
constexpr int kWindowHelp = 110;
constexpr int kOptionsHelp = 301;
// The amortization method index, named by the messages shown for it, at which adjusting is refused
// and ReCalc is disabled.
constexpr int kRuleOf78s = 5;

// Status panel 0 text while no schedule is on show; kFieldStatus replaces it while a watched input
// field has focus.
const QString kSimpleStatus = QStringLiteral("Enter a Zero for the unknown value.");
const QString kFieldStatus = QStringLiteral("Enter '0' (Zero) if this is an unknown value.");
// The marks of the grid's first column, explained in the last status panel.
const QString kMarksStatus = QStringLiteral("Extra Pmt: \u2020 Rate Change: \u2021");

const char kFileExtension[] = "amo";
const char kOpenDescription[] = "AMORT (*.amo)";
const char kSaveFilter[] = "AMORT (*.amo)|*.amo|All files (*.*)|*.*";
const char kCsvExtension[] = "csv";
const char kCsvFilter[] = "CSV (*.csv)|*.csv|All files (*.*)|*.*";

// The Options page's note.
const QStringList kNoteLines = {
    "Please note: Like", "all option pages,", "these setting",  "control the",
    "calculator's",      "STARTING values",   "only. So after", "making a change",
    "here, you'll have", "to close the",      "calculator and", "restart it. If you",
    "want to change a",  "setting for the",   "CURRENT",        "calculation, then",
    "please go to",      "menu choice",       "{Preferences}",  "{Loan Settings}."};

// Column widths of the grid; the totals panel lines its figures up under them.
constexpr std::array<int, ScheduleGridModel::kColumns> kColumnWidths = {72, 84, 104, 104, 104, 112};

// Formats to the totals' fixed-width money format and trims the padding, since the totals labels
// align right themselves.
QString Money16(double value) {
    return QString::fromStdString(FormatText("%16.2m", {value})).trimmed();
}

// The grid's money picture; its dates are shown as the date fields show them.
constexpr char kGridMoneyPicture[] = "###,###,###.##";

// Speed buttons never take focus, so a click leaves the focus, and the status text tied to it, on
// the field being edited.
QToolButton* MakeSpeedButton(const char* name, const QString& caption, QLayout* into) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    into->addWidget(button);
    return button;
}

}  // namespace

// The Parts turn off the base form's own buttons and label placement; this window adds its own
// button bar.
TcalcAmort::TcalcAmort(QWidget* owner)
    : CalculatorForm(std::make_unique<TbufFlexAmort>(), owner,
                     Parts{.buttons = false, .placeLabels = false}),
      report_(ScheduleReportPageSetup()) {
    setObjectName(QStringLiteral("TcalcAmort"));
    SetHelpContext(this, kWindowHelp);
    // Page 1 is the options page, as PageChanged also assumes.
    SetHelpContext(Pages()->widget(1), kOptionsHelp);

    menus_ = BuildAmortMenus(this);
    WindowBox()->setMenuBar(menus_.bar);
    buttonBar_ = BuildButtonBar();
    WindowBox()->insertWidget(0, buttonBar_);
    CalculatorRow()->addWidget(BuildSchedulePanel(), 1);
    BuildStatusBar();
    BuildNoteMemo();
    // Retitles the base form's local defaults group so its caption carries an accelerator.
    findChild<QGroupBox*>(QStringLiteral("gbxLocalDefaults"))
        ->setTitle(QStringLiteral(" &Local Defaults "));
    ConnectCommands();

    // The schedule needs room: the window takes the size it was designed for and may grow.
    setMinimumSize(980, 600);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The designed size, above the minimum set just before.
    resize(1010, 640);

    // The four solvable inputs get the filter that swaps the status text on focus.
    for (const int field : {B::kPV, B::kNumPmts, B::kRate, B::kPmt}) {
        Control(field)->installEventFilter(this);
    }
    // Each print first selects the printer saved in the settings, then draws the schedule with the
    // current fonts and masks.
    report_.SetOnBeforePrint([] { SelectSavedPrinter(AppObjects().RegIni()); });
    report_.SetOnPrint([this](ReportCanvas& canvas) {
        ApplicationObjects& objects = AppObjects();
        PrintAmortizationSchedule(
            canvas, Amort(),
            CurrentScheduleReportContext(objects.RegIni(), objects.PrinterFont(), objects.Masks()));
    });
    // Starts with the schedule widgets hidden and the status and enabling set for no results.
    ShowResults(false);
}

// The base form owns the buffer made in the constructor, always a TbufFlexAmort, which the static
// cast relies on.
TbufFlexAmort& TcalcAmort::Amort() {
    return static_cast<TbufFlexAmort&>(Buffer());
}

const TbufFlexAmort& TcalcAmort::Amort() const {
    return static_cast<const TbufFlexAmort&>(Buffer());
}

QWidget* TcalcAmort::BuildButtonBar() {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("ButtonBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* box = new QHBoxLayout(bar);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(1);
    btnFirst_ = MakeSpeedButton("btnFirst", QStringLiteral("|<"), box);
    btnPrev_ = MakeSpeedButton("btnPrev", QStringLiteral("<"), box);
    btnNext_ = MakeSpeedButton("btnNext", QStringLiteral(">"), box);
    btnLast_ = MakeSpeedButton("btnLast", QStringLiteral(">|"), box);
    box->addSpacing(8);
    btnCalc_ = MakeSpeedButton("btnCalc", QStringLiteral("Calc"), box);
    btnReCalc_ = MakeSpeedButton("btnReCalc", QStringLiteral("R"), box);
    box->addSpacing(8);
    btnSave_ = MakeSpeedButton("btnSave", QStringLiteral("Save"), box);
    btnOpen_ = MakeSpeedButton("btnOpen", QStringLiteral("Open"), box);
    btnPrint_ = MakeSpeedButton("btnPrint", QStringLiteral("Print"), box);
    btnCopy_ = MakeSpeedButton("btnCopy", QStringLiteral("Copy"), box);
    box->addSpacing(8);
    btnReset_ = MakeSpeedButton("btnReset", QStringLiteral("Reset"), box);
    btnUndo_ = MakeSpeedButton("btnUndo", QStringLiteral("Undo"), box);
    btnChart_ = MakeSpeedButton("btnChart", QStringLiteral("Chart"), box);
    box->addSpacing(8);
    btnHelp_ = MakeSpeedButton("btnHelp", QStringLiteral("Help"), box);
    btnClose_ = MakeSpeedButton("btnClose", QStringLiteral("Close"), box);
    box->addStretch();
    // ReCalc has its own help topic.
    SetHelpContext(btnReCalc_, 406);
    return bar;
}

QWidget* TcalcAmort::BuildSchedulePanel() {
    auto* panel = new QWidget;
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    years_ = new YearTabBar;
    box->addWidget(years_);

    model_ = new ScheduleGridModel(
        Amort(), kGridMoneyPicture,
        static_cast<const EntryField*>(Control(B::kOrgDate))->Mask().Picture(), this);
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("grdTrans"));
    grid_->setModel(model_);
    // The grid is read-only; changes go through the period details dialog and the adjust forms.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(false);
    grid_->setCornerButtonEnabled(false);
    grid_->verticalHeader()->hide();
    // Rows of one height are laid out without asking the model for each.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    QHeaderView* heading = grid_->horizontalHeader();
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setHighlightSections(false);
    for (int column = 0; column < ScheduleGridModel::kColumns; ++column) {
        grid_->setColumnWidth(column, kColumnWidths[column]);
    }
    // The last column takes the width left over.
    heading->setStretchLastSection(true);
    box->addWidget(grid_, 1);

    totalPanel_ = BuildTotalPanel();
    box->addWidget(totalPanel_);
    return panel;
}

QWidget* TcalcAmort::BuildTotalPanel() {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("TotalPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setHorizontalSpacing(0);
    const std::array<std::array<int, 4>, 2> rows = {
        {{B::kAnnualTotals, B::kTotalPmt, B::kTotalPrincipal, B::kTotalInterest},
         {B::kRunningTotals, B::kRunningTotalPmt, B::kRunningTotalPrincipal,
          B::kRunningTotalInterest}}};
    // Row 0 shows the year's totals and row 1 the running totals; column 0 is the caption label,
    // as wide as the grid's first two columns together.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            QLabel* label = Label(rows[row][column]);
            if (column == 0) {
                label->setFixedWidth(kColumnWidths[0] + kColumnWidths[1]);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                // Figure column c lines up under grid column c + 1: payment under 2, principal
                // under 3, interest under 4.
                label->setFixedWidth(kColumnWidths[column + 1]);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                label->setContentsMargins(0, 0, 4, 0);
            }
            grid->addWidget(label, row, column);
        }
    }
    // Column 4 takes the spare width so the figures stay packed under the grid's columns.
    grid->setColumnStretch(4, 1);
    return panel;
}

void TcalcAmort::BuildStatusBar() {
    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    // The designed widths, widened where this font needs more for the longest text.
    const std::array<std::pair<int, QString>, 3> panels = {{
        {245, kFieldStatus},
        {150, QStringLiteral("Prepaid Principal method.")},
        {70, QStringLiteral("Last: 32767")},
    }};
    // Panels past the first three stretch over the remaining width.
    for (std::size_t panel = 0; panel < status_.size(); ++panel) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (panel < panels.size()) {
            const auto& [designed, longest] = panels[panel];
            // Example: if the longest text measures 260 pixels, panel 0 gets 272 instead of 245.
            label->setFixedWidth(
                std::max(designed, label->fontMetrics().horizontalAdvance(longest) + 12));
            bar->addWidget(label);
        } else {
            bar->addWidget(label, 1);
        }
        status_[panel] = label;
    }
    WindowBox()->addWidget(bar);
}

void TcalcAmort::BuildNoteMemo() {
    auto* memo = new QPlainTextEdit(kNoteLines.join(QLatin1Char('\n')));
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setFixedWidth(170);
    OptionsRow()->addWidget(memo);
}

void TcalcAmort::ConnectCommands() {
    connect(btnFirst_, &QToolButton::clicked, this, &TcalcAmort::btnFirstClick);
    connect(btnPrev_, &QToolButton::clicked, this, &TcalcAmort::btnPrevClick);
    connect(btnNext_, &QToolButton::clicked, this, &TcalcAmort::btnNextClick);
    connect(btnLast_, &QToolButton::clicked, this, &TcalcAmort::btnLastClick);
    connect(btnCalc_, &QToolButton::clicked, this, &TcalcAmort::btnCalcClick);
    connect(btnReCalc_, &QToolButton::clicked, this, &TcalcAmort::btnReCalcClick);
    connect(btnSave_, &QToolButton::clicked, this, &TcalcAmort::btnSaveClick);
    connect(btnOpen_, &QToolButton::clicked, this, &TcalcAmort::mnuLoadClick);
    connect(btnPrint_, &QToolButton::clicked, this, &TcalcAmort::btnPrintClick);
    connect(btnCopy_, &QToolButton::clicked, this, &TcalcAmort::btnCopyClick);
    connect(btnReset_, &QToolButton::clicked, this, &TcalcAmort::btnResetClick);
    connect(btnUndo_, &QToolButton::clicked, this, &TcalcAmort::btnUndoClick);
    connect(btnHelp_, &QToolButton::clicked, this, &TcalcAmort::btnHelpClick);
    connect(btnClose_, &QToolButton::clicked, this, &QWidget::close);

    connect(menus_.load, &QAction::triggered, this, &TcalcAmort::mnuLoadClick);
    connect(menus_.save, &QAction::triggered, this, &TcalcAmort::mnuSaveClick);
    connect(menus_.print, &QAction::triggered, this, &TcalcAmort::btnPrintClick);
    connect(menus_.exportCsv, &QAction::triggered, this, &TcalcAmort::mnuExportCsvClick);
    connect(menus_.databasePath, &QAction::triggered, this, [this] { ChooseDatabaseFolder(this); });
    connect(menus_.packDatabase, &QAction::triggered, this, [this] { PackDatabase(this); });
    connect(menus_.exit, &QAction::triggered, this, &QWidget::close);
    connect(menus_.copy, &QAction::triggered, this, &TcalcAmort::btnCopyClick);
    connect(menus_.reset, &QAction::triggered, this, &TcalcAmort::btnResetClick);
    connect(menus_.undo, &QAction::triggered, this, &TcalcAmort::btnUndoClick);
    connect(menus_.calc, &QAction::triggered, this, &TcalcAmort::btnCalcClick);
    connect(menus_.reCalc, &QAction::triggered, this, &TcalcAmort::btnReCalcClick);
    connect(menus_.aprDetail, &QAction::triggered, this, &TcalcAmort::mnuAprDetailClick);
    connect(menus_.summary, &QAction::triggered, this, [this] { ShowAmortSummary(this, Amort()); });
    connect(menus_.aprDisclosure, &QAction::triggered, this,
            [this] { RunAprDisclosure(this, Amort()); });
    // The charts get the periods and payments per year, and show hints only when both hint flags
    // are on.
    const auto charts = [this] {
        ShowAmortCharts(this, Amort().Periods(), Amort().PaymentsPerYear(),
                        Flags().buttonHints && Flags().toolbarHints);
    };
    connect(menus_.charts, &QAction::triggered, this, charts);
    connect(btnChart_, &QToolButton::clicked, this, charts);
    connect(menus_.loanSettings, &QAction::triggered, this, &TcalcAmort::mnuLoanSettingsClick);
    // These checks write the preference straight into the buffer; ShowPreferences blocks their
    // signals when it sets them from the buffer.
    connect(menus_.forcePayment, &QAction::toggled, this,
            [this](bool checked) { Amort().Preferences.ForcePaymentCalc = checked; });
    connect(menus_.optimizePayments, &QAction::toggled, this,
            [this](bool checked) { Amort().Preferences.OptimizePayments = checked; });
    connect(menus_.recalcPayment, &QAction::toggled, this,
            [this](bool checked) { Amort().Preferences.RecalcPmtAfterZero = checked; });
    connect(menus_.quickSave, &QAction::triggered, this, &TcalcAmort::mnuQuickSaveClick);
    // Each month item carries its month number as its data.
    connect(menus_.yearEnding, &QActionGroup::triggered, this,
            [this](QAction* item) { mnuYearEndingClick(item->data().toInt()); });
    connect(menus_.help, &QAction::triggered, this, &TcalcAmort::btnHelpClick);

    connect(years_, &QTabBar::currentChanged, this, &TcalcAmort::YearsChange);
    connect(Pages(), &QTabWidget::currentChanged, this, &TcalcAmort::PageChanged);
    ConnectAdjustCommands();

    // The form's key preview: the year tabs step round while they are on show.
    priorYear_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    nextYear_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    // The shortcuts wrap past either end; ApplyEnabling turns them off while no results are on
    // show.
    connect(priorYear_, &QShortcut::activated, this, [this] { StepTabWrapped(-1); });
    connect(nextYear_, &QShortcut::activated, this, [this] { StepTabWrapped(1); });
}

void TcalcAmort::ApplyHints() {
    const CalculatorFlags& flags = Flags();
    // The speed buttons' tooltips need both hint flags, while the year tabs' tooltip follows
    // showHints alone.
    const bool buttonHints = flags.buttonHints && flags.toolbarHints;
    const std::array<std::pair<QToolButton*, const char*>, 15> hints = {{
        {btnCalc_, "Calculate [F9]"},
        {btnReCalc_, "ReCalc"},
        {btnSave_, "Save data [Ctrl][S]"},
        {btnOpen_, "Load data from disk [Ctrl][L]"},
        {btnPrint_, "Print schedule [Ctrl][P]"},
        {btnCopy_, "Copy to clipboard."},
        {btnReset_, "Set to application's defaults."},
        {btnUndo_, "Undo changes since last calculation."},
        {btnChart_, "Charting module"},
        {btnHelp_, "Help [F1]"},
        {btnClose_, "Close [Esc]"},
        {btnFirst_, "First Year or All"},
        {btnPrev_, "Goto Prior Year [Ctrl][PgUp]"},
        {btnNext_, "Goto Next Year [Ctrl][PgDn]"},
        {btnLast_, "Goto Last Year"},
    }};
    for (const auto& [button, hint] : hints) {
        button->setToolTip(buttonHints ? QString::fromLatin1(hint) : QString());
    }
    years_->setToolTip(flags.showHints ? QStringLiteral("Select fiscal year ending.") : QString());
    const QString current = QStringLiteral("Current value %1");
    // These hints show the events' current values, so they are reapplied after the balloon and
    // interest-only dialogs.
    menus_.balloon->setToolTip(current.arg(Amort().Events.BalloonPeriod));
    menus_.interestOnly->setToolTip(current.arg(Amort().Events.InterestOnlyPeriods));
}

void TcalcAmort::showEvent(QShowEvent* event) {
    CalculatorForm::showEvent(event);
    // On the first show only: the menus and buttons exist by now, so the preferences, balloon rule
    // and hints are applied and the window starts uncalculated.
    if (!shown_) {
        shown_ = true;
        ShowPreferences();
        ApplyBalloonRule();
        ApplyHints();
        ShowResults(false);
        SetCalculated(false);
    }
}

void TcalcAmort::ShowInputs() {
    // Reloads the controls from the calc record, then the menu checks and balloon rule that depend
    // on the buffer.
    CalcRecordToControls();
    ShowPreferences();
    ApplyBalloonRule();
}

void TcalcAmort::ShowPreferences() {
    const TAmortPreferences& preferences = Amort().Preferences;
    const std::array<std::pair<QAction*, bool>, 4> checks = {
        {{menus_.forcePayment, preferences.ForcePaymentCalc},
         {menus_.optimizePayments, preferences.OptimizePayments},
         {menus_.quickSave, preferences.QuickSaveAndLoad},
         {menus_.recalcPayment, preferences.RecalcPmtAfterZero}}};
    for (const auto& [item, checked] : checks) {
        // Blocked so the toggled slots don't fire while the checks are being set from the buffer.
        const QSignalBlocker blocker(item);
        item->setChecked(checked);
    }
    // A month outside 1 to 12 is shown as the nearer end, while the preference itself keeps its
    // value.
    const int month = std::clamp(preferences.YearEndingMonth, 1, 12);
    menus_.months[month - 1]->setChecked(true);
    ApplyEnabling();
}

void TcalcAmort::ApplyBalloonRule() {
    const TScheduleEvents& events = Amort().Events;
    // The number of payments can be entered only when there is neither a balloon period nor a
    // final balloon amount of at least a cent.
    const bool periodsGiven = events.BalloonPeriod == 0 && events.FinalBalloonAmount < 0.01;
    Control(B::kNumPmts)->setEnabled(periodsGiven);
    Label(B::kNumPmts)->setEnabled(periodsGiven);
}

// Maps the buffer's solved-for unknown to its field, or -1 when nothing was solved.
int TcalcAmort::SolvedField() const {
    switch (Amort().SolvedFor()) {
        case TAmortUnknown::Amount:
            return B::kPV;
        case TAmortUnknown::Periods:
            return B::kNumPmts;
        case TAmortUnknown::Rate:
            return B::kRate;
        case TAmortUnknown::Payment:
            return B::kPmt;
        case TAmortUnknown::None:
            break;
    }
    return -1;
}

void TcalcAmort::InputChanged() {
    CalculatorForm::InputChanged();
    // Any edited input makes the schedule on show stale, so it is dropped.
    DropSchedule();
}

void TcalcAmort::DropSchedule() {
    // The model is emptied before the buffer clears the schedule the model reads from.
    model_->ShowNothing();
    Amort().ClearSchedule();
    ShowResults(false);
}

void TcalcAmort::ShowResults(bool shown) {
    resultsShown_ = shown;
    years_->setVisible(shown);
    grid_->setVisible(shown);
    totalPanel_->setVisible(shown);
    // Hiding also empties the model; showing leaves the filling to YearsChange.
    if (!shown) {
        model_->ShowNothing();
    }
    ShowStatus();
    ApplyEnabling();
}

void TcalcAmort::ShowSchedule() {
    // The tabs are rebuilt before the 'All' tab is selected, and the widgets are shown last.
    BuildYearTabs();
    SelectAllRecords();
    ShowResults(true);
}

void TcalcAmort::ShowStatus() {
    if (!resultsShown_) {
        status_[0]->setText(kSimpleStatus);
        for (std::size_t panel = 1; panel < status_.size(); ++panel) {
            status_[panel]->clear();
        }
        return;
    }
    // With results, panel 0 gives the rate basis, 1 the acceleration method, 2 the last payment
    // number and 3 the grid's marks.
    status_[0]->setText(QString::fromStdString(Amort().RateBasisText()));
    status_[1]->setText(QString::fromStdString(Amort().AccelMethodText()) +
                        QStringLiteral(" method."));
    status_[2]->setText(QStringLiteral("Last: %1").arg(Amort().Results().LastPaymentNumber));
    status_[3]->setText(kMarksStatus);
}

void TcalcAmort::RestoreFieldStatus() {
    // Runs when a watched field loses focus and puts back whichever text panel 0 showed before.
    status_[0]->setText(resultsShown_ ? QString::fromStdString(Amort().RateBasisText())
                                      : kSimpleStatus);
}

bool TcalcAmort::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_) {
        // Only key presses are examined; other grid events go to the base filter.
        const auto* key =
            event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // Enter with a modifier is left to the grid.
        if (key != nullptr && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // Enter on a schedule row opens its details, as a double click does.
            grdTransDblClick();
            return true;
        }
        return CalculatorForm::eventFilter(watched, event);
    }
    // For the other watched objects, the input fields, focus in shows the unknown-value hint and
    // focus out restores the panel.
    if (event->type() == QEvent::FocusIn) {
        status_[0]->setText(kFieldStatus);
    } else if (event->type() == QEvent::FocusOut) {
        RestoreFieldStatus();
    }
    return CalculatorForm::eventFilter(watched, event);
}

void TcalcAmort::BuildYearTabs() {
    const auto& periods = Amort().Periods();
    // Without periods the tabs are left as they were.
    if (periods.empty()) {
        return;
    }
    const int month = Amort().Preferences.YearEndingMonth;
    // The first fiscal year comes from the loan's original date and the last from the final
    // period's date. A last year before the first is raised to the first.
    const int first =
        FiscalYearOf(static_cast<TDayNumber>(Amort().CalcRecord.Value(B::kOrgDate)), month);
    const int last = FiscalYearOf(periods.back().Date, month);
    years_->ShowYears(first, std::max(first, last));
}

void TcalcAmort::SelectAllRecords() {
    SelectTab(0);
    // SelectTab blocks the tab signal, so YearsChange is called here once by hand.
    YearsChange(0);
}

void TcalcAmort::SelectTab(int index) {
    // Blocking keeps currentChanged from running YearsChange; callers run it themselves when they
    // need it.
    const QSignalBlocker blocker(years_);
    years_->setCurrentIndex(index);
}

void TcalcAmort::YearsChange(int index) {
    if (!Amort().HasSchedule()) {
        return;
    }
    // Index 0, or no tab, means 'All': the whole schedule, with the year and running totals both
    // taken from the schedule's totals.
    if (index <= 0) {
        const TYearRange& range = Amort().ResetYearRange();
        model_->ShowRange(range.First, range.Last);
        const TFlexScheduleResults& results = Amort().Results();
        const double payments = results.TotalPayments.ToDouble();
        const double principal = results.TotalPrincipal.ToDouble();
        const double interest = results.TotalInterest.ToDouble();
        ShowTotals(payments, principal, interest, payments, principal, interest);
        return;
    }
    // Any other tab is one fiscal year, turned into its start month and year for the buffer, which
    // returns the record range and both sets of totals.
    const FiscalYearStart start =
        StartOfFiscalYear(years_->FiscalYear(index), Amort().Preferences.YearEndingMonth);
    const TYearRange& range = Amort().YearTotals(start.month, start.year);
    model_->ShowRange(range.First, range.Last);
    ShowTotals(range.Payments, range.Principal, range.Interest, range.RunningPayments,
               range.RunningPrincipal, range.RunningInterest);
}

void TcalcAmort::ShowTotals(double payments, double principal, double interest,
                            double runningPayments, double runningPrincipal,
                            double runningInterest) {
    SetCaption(B::kTotalPmt, Money16(payments));
    SetCaption(B::kTotalPrincipal, Money16(principal));
    SetCaption(B::kTotalInterest, Money16(interest));
    SetCaption(B::kRunningTotalPmt, Money16(runningPayments));
    SetCaption(B::kRunningTotalPrincipal, Money16(runningPrincipal));
    SetCaption(B::kRunningTotalInterest, Money16(runningInterest));
}

void TcalcAmort::btnFirstClick() {
    // First toggles between the first year, tab 1, and 'All', tab 0.
    years_->setCurrentIndex(years_->currentIndex() != 1 ? 1 : 0);
}

void TcalcAmort::btnPrevClick() {
    // Prev stops at 'All' and Next at the last tab; unlike the Ctrl+PageUp and Ctrl+PageDown
    // shortcuts, neither wraps.
    years_->setCurrentIndex(std::max(0, years_->currentIndex() - 1));
}

void TcalcAmort::btnNextClick() {
    years_->setCurrentIndex(std::min(years_->LastIndex(), years_->currentIndex() + 1));
}

void TcalcAmort::btnLastClick() {
    years_->setCurrentIndex(years_->LastIndex());
}

void TcalcAmort::StepTabWrapped(int step) {
    if (!resultsShown_ || years_->count() == 0) {
        return;
    }
    const int count = years_->count();
    // Example: with 5 tabs, stepping -1 from tab 0 gives (0 - 1 + 5) % 5 = 4, the last tab.
    years_->setCurrentIndex((years_->currentIndex() + step + count) % count);
}

void TcalcAmort::mnuYearEndingClick(int month) {
    // Choosing the month already in use does nothing.
    if (month == Amort().Preferences.YearEndingMonth) {
        return;
    }
    menus_.months[month - 1]->setChecked(true);
    Amort().Preferences.YearEndingMonth = month;
    if (resultsShown_) {
        const int previous = years_->currentIndex();
        BuildYearTabs();
        // The tab count can change with the year end, so the previous tab is kept only if it still
        // exists.
        const int index = std::min(previous, years_->LastIndex());
        SelectTab(index);
        YearsChange(index);
    }
}

void TcalcAmort::btnCalcClick() {
    // Calc works only while no schedule is on show; after that ReCalc recomputes.
    if (resultsShown_) {
        return;
    }
    const WaitCursor wait;
    // The schedule is shown only when Calculate reports success.
    if (Calculate([this] { Amort().Calc(); })) {
        ShowSchedule();
    }
}

void TcalcAmort::btnReCalcClick() {
    if (!Amort().HasSchedule()) {
        return;
    }
    const WaitCursor wait;
    RecalculateShown();
}

// A recalculation that fails leaves the schedule on show as it was.
bool TcalcAmort::RecalculateShown() {
    if (Calculate([this] { Amort().ReCalc(); })) {
        ShowSchedule();
        return true;
    }
    // On failure the grid and totals are refilled from the buffer if results are on show.
    if (resultsShown_) {
        YearsChange(years_->currentIndex());
    }
    return false;
}

void TcalcAmort::btnResetClick() {
    DropSchedule();
    SetCalculated(false);
    // The schedule is dropped before the base reset, then the menu checks and balloon rule are
    // refreshed from the reset buffer.
    CalculatorForm::btnResetClick();
    ShowPreferences();
    ApplyBalloonRule();
}

void TcalcAmort::btnUndoClick() {
    ShowInputs();
}

void TcalcAmort::btnHelpClick() {
    ShowHelpContext(this, onOptionsPage_ ? kOptionsHelp : kWindowHelp);
}

void TcalcAmort::mnuLoadClick() {
    if (Amort().HasSchedule()) {
        const auto answer = ShowMessage(
            this, QMessageBox::Warning,
            QStringLiteral("There is an active unsaved loan.\r\rDo you want to save it?\r\r"),
            QMessageBox::Yes | QMessageBox::No);
        // Answering Yes and then failing to save cancels the load; answering No discards the
        // schedule.
        if (answer == QMessageBox::Yes && !btnSaveClick()) {
            return;
        }
    }
    // The old schedule goes before the load, whatever the load's outcome.
    DropSchedule();
    SetCalculated(false);
    if (!LoadFile()) {
        // What a failed load or recalculation left behind is not a schedule.
        DropSchedule();
    }
}

bool TcalcAmort::LoadFile() {
    if (!Amort().Preferences.QuickSaveAndLoad) {
        if (!LoadLoanFromDatabase(this, Amort())) {
            // A false from the database load returns true, so mnuLoadClick has nothing more to
            // drop.
            return true;
        }
        ShowInputs();
        return RecalculateShown();
    }
    TStRegIniEx& regIni = AppObjects().RegIni();
    const std::string chosen =
        OpenFileDialog(kFileExtension, kOpenDescription, regIni.DataPath(), this);
    if (chosen.empty()) {
        // A cancelled file choice counts as success for the same reason.
        return true;
    }
    const WaitCursor wait;
    bool loaded = false;
    RunGuarded(this, [&] {
        const std::filesystem::path path(chosen);
        Amort().LoadFromFile(path);
        // The data folder is remembered only once the file has loaded, since this follows the load
        // inside the guard.
        regIni.SetDataPath(path.parent_path().string());
        loaded = true;
    });
    if (!loaded) {
        return false;
    }
    ShowInputs();
    // The loaded inputs are shown and then recalculated; a failed recalculation makes LoadFile
    // return false.
    return RecalculateShown();
}

bool TcalcAmort::btnSaveClick() {
    if (!Amort().HasSchedule()) {
        return false;
    }
    // Saving needs inputs that read into the calc record.
    if (!TakeInputs()) {
        return false;
    }
    // Results are hidden during the save, which empties the grid; afterwards they are shown again
    // and refilled from the current tab.
    ShowResults(false);
    const bool saved =
        Amort().Preferences.QuickSaveAndLoad ? SaveFile() : SaveLoanToDatabase(this, Amort());
    // The schedule is still the one of the inputs on screen, saved or not.
    ShowResults(true);
    YearsChange(years_->currentIndex());
    SetCalculated(true);
    return saved;
}

bool TcalcAmort::SaveFile() {
    // The account details are edited before the file name is asked for.
    EditDetails();
    TStRegIniEx& regIni = AppObjects().RegIni();
    const std::string chosen = SaveFileDialog(kFileExtension, kSaveFilter, regIni.DataPath(), this);
    bool saved = false;
    if (chosen.empty()) {
        // A cancelled dialog is reported as an invalid name and returns false.
        ShowMessage(this, QMessageBox::Information,
                    QStringLiteral("Invalid file name.\r\rSchedule not saved."));
    } else {
        const WaitCursor wait;
        RunGuarded(this, [&] {
            const std::filesystem::path path(chosen);
            // The data folder is updated before the write, so it changes even when SaveToFile
            // fails.
            regIni.SetDataPath(path.parent_path().string());
            Amort().SaveToFile(path);
            saved = true;
        });
    }
    return saved;
}

void TcalcAmort::mnuSaveClick() {
    if (!Amort().HasSchedule()) {
        return;
    }
    bool recalculated = false;
    {
        const WaitCursor wait;
        // The wait cursor is scoped to the recalculation, so it is gone before the save dialogs
        // open.
        recalculated = RecalculateShown();
    }
    // Only a schedule recalculated from the current inputs is saved.
    if (recalculated) {
        btnSaveClick();
    }
}

bool TcalcAmort::TakeInputs() {
    bool taken = false;
    RunGuarded(this, [this, &taken] {
        // Reads the controls into the calc record; taken stays false if that fails.
        ControlsToCalcRecord();
        taken = true;
    });
    return taken;
}

bool TcalcAmort::EditDetails() {
    return TfrmAmortDetails::Edit(this, Amort().AccountInfo(), Amort().LoanHeader(),
                                  AppObjects().RegIni());
}

void TcalcAmort::btnCopyClick() {
    if (!Amort().HasSchedule()) {
        return;
    }
    // Inputs are taken first so the copied text matches the fields.
    if (TakeInputs()) {
        QApplication::clipboard()->setText(QString::fromStdString(Amort().CopyText()));
    }
}

void TcalcAmort::btnPrintClick() {
    if (!Amort().HasSchedule()) {
        return;
    }
    if (!TakeInputs()) {
        return;
    }
    // The details dialog's answer decides whether the printout includes the account details.
    Amort().PrintDetails = EditDetails();
    RunGuarded(this, [this] { report_.Execute(this); });
}

void TcalcAmort::mnuExportCsvClick() {
    if (!Amort().HasSchedule()) {
        return;
    }
    const std::string chosen =
        SaveFileDialog(kCsvExtension, kCsvFilter, AppObjects().RegIni().DataPath(), this);
    if (chosen.empty()) {
        return;
    }
    const WaitCursor wait;
    RunGuarded(this, [this, &chosen] {
        // The export covers the buffer's year range, from its first to its last record.
        const TYearRange& range = Amort().YearRange();
        const std::string text = ScheduleCsv(Amort(), range.First, range.Last);
        // The string's bytes are passed as they are, with the message to use if the write fails.
        ReplaceFileAtomically(std::filesystem::path(chosen),
                              {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                              "The schedule could not be exported");
    });
}

void TcalcAmort::mnuQuickSaveClick(bool checked) {
    // The check has already flipped when the warning shows. Cancel and Help put it back with
    // signals blocked, so no slot runs again.
    const auto answer = ShowMessage(
        this, QMessageBox::Warning,
        QStringLiteral("Making a change to this setting impacts\r\rhow an amortization schedule "
                       "is saved.\r\rThe 'Quick Save && Load' is good for 90%\r\rplus of this "
                       "program's users. See 'Help'\r\rfor more details.\r\rNote: If a loan is "
                       "saved to the database\r\rit can't be retrieved using the 'Quick'\r\r"
                       "method and visa versa.\r\rClick 'OK' to change. 'Cancel' to leave "
                       "unchanged"),
        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help);
    if (answer == QMessageBox::Ok) {
        Amort().Preferences.QuickSaveAndLoad = checked;
    } else {
        const QSignalBlocker blocker(menus_.quickSave);
        menus_.quickSave->setChecked(!checked);
        if (answer == QMessageBox::Help) {
            ShowHelpContext(this, kWindowHelp);
        }
    }
    // Quick save decides whether the database menu items are enabled.
    ApplyEnabling();
}

// New settings make a new loan: the schedule on show no longer belongs to it.
void TcalcAmort::mnuLoanSettingsClick() {
    const std::optional<TLoanSettings> changed = EditLoanSettings(this, Amort().Settings);
    // A cancelled dialog leaves both the settings and the schedule alone.
    if (!changed) {
        return;
    }
    Amort().Settings = *changed;
    DropSchedule();
    SetCalculated(false);
}

void TcalcAmort::mnuAprDetailClick() {
    if (!Amort().HasSchedule()) {
        return;
    }
    RunGuarded(this, [this] {
        // The APR is computed only on request, right before its window opens.
        Amort().ComputeAPR();
        ShowAprDetail(this, Amort().AprDetail());
    });
}

QString TcalcAmort::AdjustRefusal(int item) const {
    if (!Amort().HasSchedule()) {
        return QStringLiteral("Loan is not calculated.");
    }
    if (Amort().CalcRecord.Index(B::kAmortMthd) == kRuleOf78s) {
        // The extra payments' annual item has always spelt the method with its apostrophe.
        constexpr int kExtraAnnual = 3;
        return item == kExtraAnnual ? QStringLiteral(
                                          "Payments and rates cannot be adjusted\r\r"
                                          "when Rule-of-78's is selected")
                                    : QStringLiteral(
                                          "Payments and rates cannot be adjusted\r\r"
                                          "when Rule-of-78s is selected");
    }
    return {};
}

void TcalcAmort::ApplyEnabling() {
    const bool shown = resultsShown_;
    const bool options = onOptionsPage_;
    // ReCalc and the schedule-dependent reports and adjust menus need results on show and a method
    // other than kRuleOf78s.
    const bool reCalc = shown && Amort().CalcRecord.Index(B::kAmortMthd) != kRuleOf78s;
    const bool files = Amort().Preferences.QuickSaveAndLoad;

    for (QToolButton* button : {btnFirst_, btnPrev_, btnNext_, btnLast_}) {
        button->setEnabled(shown);
    }
    btnCalc_->setEnabled(!shown);
    btnReCalc_->setEnabled(reCalc);
    btnSave_->setEnabled(shown);
    btnOpen_->setEnabled(true);
    btnPrint_->setEnabled(shown);
    btnCopy_->setEnabled(shown);
    btnChart_->setEnabled(shown);

    for (QAction* menu : menus_.topLevel) {
        // While the options page is shown, every top-level menu but Help is disabled, and the
        // enable helper keeps every item below off as well.
        menu->setEnabled(!options || menu == menus_.help);
    }
    const auto enable = [options](QAction* item, bool enabled) {
        item->setEnabled(enabled && !options);
    };
    enable(menus_.load, true);
    // Save also needs the form's calculated flag, which btnSaveClick sets and a reset or new loan
    // settings clear.
    enable(menus_.save, shown && Calculated());
    // These items follow their buttons, which were set above, so the buttons must be set first.
    enable(menus_.print, btnPrint_->isEnabled());
    enable(menus_.exportCsv, shown);
    // The database folder and pack items are enabled only when loans are saved to the database.
    enable(menus_.databasePath, !files);
    enable(menus_.packDatabase, !files);
    enable(menus_.exit, true);
    enable(menus_.copy, btnCopy_->isEnabled());
    enable(menus_.reset, true);
    enable(menus_.undo, true);
    enable(menus_.calc, !shown);
    enable(menus_.reCalc, reCalc);
    enable(menus_.aprDetail, reCalc);
    enable(menus_.schedule, reCalc);
    enable(menus_.summary, reCalc);
    enable(menus_.aprDisclosure, reCalc);
    enable(menus_.charts, btnChart_->isEnabled());
    enable(menus_.loanSettings, true);
    for (QAction* item :
         {menus_.forcePayment, menus_.optimizePayments, menus_.quickSave, menus_.recalcPayment}) {
        enable(item, true);
    }
    for (QAction* item : menus_.months) {
        enable(item, true);
    }
    for (QAction* item : menus_.adjust) {
        enable(item, reCalc);
    }
    enable(menus_.payments->menuAction(), reCalc);
    enable(menus_.rates->menuAction(), reCalc);
    for (QAction* item : {menus_.balloon, menus_.fees, menus_.interestOnly}) {
        enable(item, true);
    }
    priorYear_->setEnabled(shown);
    nextYear_->setEnabled(shown);
}

void TcalcAmort::PageChanged(int index) {
    // Page 1 is the options page.
    onOptionsPage_ = index == 1;
    ApplyEnabling();
}

void TcalcAmort::keyPressEvent(QKeyEvent* event) {
    // Plain Enter outside the options page is taken as Calc, and is swallowed even while Calc is
    // disabled.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && !onOptionsPage_) {
        if (btnCalc_->isEnabled()) {
            btnCalcClick();
        }
        return;
    }
    CalculatorForm::keyPressEvent(event);
}

}  // namespace qv

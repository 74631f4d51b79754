/*
 * Builds the fixed-size main window: menus, three groups of launch buttons and a two-panel status
 * bar, over a background painted as blue bands or the plain window colour. Each menu item and
 * button opens a calculator kind through its registered factory into one of two slots for that
 * kind. The window stays in its slot and in the Windows menu until it closes. The Preferences
 * check marks write to the settings as soon as they change and are copied into each new window as
 * its flags. On the first run the constructor packs the loan database, and the first activation
 * may bring up the tip of the day.
 */
#include "app/shell/quorvant_main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "app/help/help_topics.h"
#include "app/help/help_window.h"
#include "app/shell/about_box.h"
#include "app/shell/app_objects.h"
#include "app/shell/background_painter.h"
#include "app/shell/contact_addresses.h"
#include "app/shell/message_box.h"
#include "app/shell/product_texts.h"
#include "app/shell/progress_window.h"
#include "app/shell/settings_dialogs.h"
#include "app/shell/support_mail.h"
#include "app/shell/tip_dialog.h"
#include "app/shell/url_opener.h"
#include "app/shell/wait_cursor.h"
#include "app/shell/window_position.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

// Tooltip for menu items and buttons whose kind has no factory in this build.
const QString kNotAvailable = QStringLiteral("Not available yet");
// The client area below the menu bar; the constructor adds the menu bar's height to the fixed
// height.
constexpr int kClientWidth = 592;
constexpr int kClientHeight = 326;

// Its order must match the launch menus array in BuildMenus, which is indexed by the enum's value.
enum class LaunchMenu { Calculators, Schedules, Advisors };

struct MenuLaunch {
    CalculatorKind kind;
    LaunchMenu menu;
    const char* name;
    const char* caption;
};

// The order of items within each menu follows this table, not the enum order of the kinds.
constexpr MenuLaunch kMenuLaunches[] = {
    {CalculatorKind::AccPmt, LaunchMenu::Calculators, "mnuAccelPmt", "Accelerated Payment..."},
    {CalculatorKind::AffHse, LaunchMenu::Calculators, "mnuAffordableHse", "Affordable House..."},
    {CalculatorKind::BallPmt, LaunchMenu::Calculators, "mnuBalloonPmt", "Balloon Payment..."},
    {CalculatorKind::Interest, LaunchMenu::Calculators, "mnuCmpSimpleInt",
     "Compound/Simple Interest..."},
    {CalculatorKind::Loan, LaunchMenu::Calculators, "mnuLoan", "Loan Calculator..."},
    {CalculatorKind::RemBal, LaunchMenu::Calculators, "mnuRemainingBal", "Remaining Balance..."},
    {CalculatorKind::Amort, LaunchMenu::Schedules, "mnuAmortSchedule", "Amortization Schedule..."},
    {CalculatorKind::LeaseBuy, LaunchMenu::Advisors, "mnuLeaseBuy", "Lease v. Buy..."},
    {CalculatorKind::LoanComp, LaunchMenu::Advisors, "mnuLoanCompare", "Loan Cost Comparison..."},
    {CalculatorKind::Refinance, LaunchMenu::Advisors, "mnuRefinance", "Refinance..."},
};

// Indexes the groups array in BuildLaunchButtons, so the order is Loan, Schedules, Advisors.
enum class LaunchGroup { Loan, Schedules, Advisors };

struct ButtonLaunch {
    CalculatorKind kind;
    LaunchGroup group;
    const char* name;
    const char* caption;
    const char* hint;  // "\n" breaks the line
};

// Table order fixes each button's place in its group's grid, and the captions' leading spaces and
// & mnemonics show as written. An empty hint, as on the interest button, leaves no tooltip even
// with hints on.
constexpr ButtonLaunch kButtonLaunches[] = {
    {CalculatorKind::AccPmt, LaunchGroup::Loan, "btnAccPay", "Accelerated Pmt",
     "Calculates the effect of regular\nextra payments on a loan."},
    {CalculatorKind::AffHse, LaunchGroup::Loan, "btnAffHse", " Affordable House",
     "Calculate your affordable house."},
    {CalculatorKind::BallPmt, LaunchGroup::Loan, "btnBallPmt", " Balloon Payment",
     "Calculate for the unknown value which results\nin specified balloon balance."},
    {CalculatorKind::Loan, LaunchGroup::Loan, "btnLoan", "       &Loan",
     "Solve for any unknown\namount of loan, rate, term or payment amount."},
    {CalculatorKind::RemBal, LaunchGroup::Loan, "btnRemBal", " &Remaining Balance",
     "Calculate the balloon or\nbalance of a loan."},
    {CalculatorKind::Interest, LaunchGroup::Loan, "btnCompSimpInt", "Comp/&Simple Int", ""},
    {CalculatorKind::Amort, LaunchGroup::Schedules, "btnAmortization", "  Amorti&zation",
     "Create a flexible amortization schedule."},
    {CalculatorKind::LeaseBuy, LaunchGroup::Advisors, "btnLeaseBuy", "   Lease vs Buy",
     "Is it better to\nlease or buy an asset?"},
    {CalculatorKind::LoanComp, LaunchGroup::Advisors, "btnLoanComp", "Loan Comparison",
     "Compare two loans side-by-side."},
    {CalculatorKind::Refinance, LaunchGroup::Advisors, "btnRefinance", "      Refinance",
     "Does it pay to refinance a loan?"},
};

// Group titles are bold italic; the buttons inside set their own plain font because children take
// their parent's font.
QGroupBox* MakeGroupBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setItalic(true);
    box->setFont(font);
    return box;
}

}  // namespace

// The window flags give a title bar with minimize and close buttons but no maximize button.
TfrmQuorvantMain::TfrmQuorvantMain(QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                             Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmQuorvantMain"));
    setWindowTitle(kProductName);
    // Menus come first because BuildLaunchButtons ends in UpdateGroupTitles, which reads the Color
    // Background check mark.
    BuildMenus();
    BuildLaunchButtons();
    BuildStatusBar();
    // Example: a 20-pixel menu bar gives a window 592 wide and 346 high.
    setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
    move(72, 72);
    // The help key opens the main window's help topic from anywhere in the window.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this,
            [this] { ShowHelpContext(this, kMainWindowHelpContext); });

    // Runs before the window is shown, so on a first run the progress dialog appears on its own.
    RunFirstRunUpkeep();
    update();
    // Set only now, so changeEvent ignores any activation that comes before construction is done.
    firstActivation_ = true;
}

void TfrmQuorvantMain::BuildMenus() {
    // Read once for the starting states of the check marks; later changes go through the toggles.
    auto& regIni = AppObjects().RegIni();

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* printerSetup = file->addAction(QStringLiteral("Printer setup..."));
    printerSetup->setObjectName(QStringLiteral("mnuPrinterSetup"));
    // Wrapped in RunGuarded, like the other items that open dialogs.
    connect(printerSetup, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { ShowPrinterSetup(this); }); });
    QAction* exit = file->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    // Exit just closes the window, so it goes through closeEvent and saves the position as the
    // close button does.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // Alt+S belongs to the "Comp/&Simple Int" button.
    QMenu* launchMenus[] = {menuBar()->addMenu(QStringLiteral("&Calculators")),
                            menuBar()->addMenu(QStringLiteral("Sch&edules")),
                            menuBar()->addMenu(QStringLiteral("&Advisors"))};
    launchMenus[0]->setObjectName(QStringLiteral("mnuCalculators"));
    launchMenus[1]->setObjectName(QStringLiteral("mnuSchedules"));
    launchMenus[2]->setObjectName(QStringLiteral("mnuAdvisors"));
    for (QMenu* menu : launchMenus) {
        // Menu tooltips stay hidden unless turned on, and the disabled items carry the
        // not-available tip.
        menu->setToolTipsVisible(true);
    }
    for (const MenuLaunch& launch : kMenuLaunches) {
        // The enum value picks the menu: 0 is Calculators, 1 is Schedules, 2 is Advisors.
        QAction* item = launchMenus[static_cast<int>(launch.menu)]->addAction(
            QString::fromUtf8(launch.caption));
        item->setObjectName(QString::fromLatin1(launch.name));
        // A kind without a factory gets a disabled item with the not-available tooltip, so its
        // triggered connection does not fire.
        const bool available = IsAvailable(launch.kind);
        item->setEnabled(available);
        item->setToolTip(available ? QString() : kNotAvailable);
        // The kind is copied into the lambda, so each item opens its own kind.
        connect(item, &QAction::triggered, this,
                [this, kind = launch.kind] { OpenCalculator(kind); });
    }

    QMenu* preferences = menuBar()->addMenu(QStringLiteral("&Preferences"));
    preferences->setObjectName(QStringLiteral("mnuPreferences"));
    QAction* globalOptions = preferences->addAction(QStringLiteral("Global Options..."));
    globalOptions->setObjectName(QStringLiteral("mnuGlobalOptions"));
    connect(globalOptions, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { ShowGlobalOptions(this); }); });
    // Each toggle writes its setting as soon as it changes; the stored member is read later by
    // CurrentFlags and by the paint and hint code.
    mnuShowHints_ = AddToggle(preferences, "mnuShowHints", QStringLiteral("Show Hints"),
                              regIni.ShowHints(), &TStRegIniEx::SetShowHints);
    mnuShowButtonHints_ =
        AddToggle(preferences, "mnuShowButtonHints", QStringLiteral("Show Button Hints"),
                  regIni.ShowButtonHints(), &TStRegIniEx::SetShowButtonHints);
    // Connected after AddToggle's own connection, so the setting is written before the button
    // hints are redone.
    connect(mnuShowButtonHints_, &QAction::toggled, this, &TfrmQuorvantMain::UpdateButtonHints);
    mnuShowToolbarHints_ =
        AddToggle(preferences, "mnuShowToolbarHints", QStringLiteral("Show Toolbar Hints"),
                  regIni.ShowToolbarHints(), &TStRegIniEx::SetShowToolbarHints);
    mnuSavePositions_ = AddToggle(preferences, "mnuSavePositions", QStringLiteral("Save Positions"),
                                  regIni.SavePositions(), &TStRegIniEx::SetSavePositions);
    mnuRestorePositions_ =
        AddToggle(preferences, "mnuRestorePositions", QStringLiteral("Restore Positions"),
                  regIni.RestorePositions(), &TStRegIniEx::SetRestorePositions);
    mnuColorBkgrnd_ = AddToggle(preferences, "mnuColorBkgrnd", QStringLiteral("Color Background"),
                                regIni.ColorBackground(), &TStRegIniEx::SetColorBackground);
    // The titles change colour with the background, and update() repaints either the bands or the
    // plain fill.
    connect(mnuColorBkgrnd_, &QAction::toggled, this, [this] {
        UpdateGroupTitles();
        update();
    });
    QAction* printerFont = preferences->addAction(QStringLiteral("Printer Font"));
    printerFont->setObjectName(QStringLiteral("mnuPrinterFont"));
    connect(printerFont, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { ChoosePrinterFont(this); }); });

    mnuWindows_ = menuBar()->addMenu(QStringLiteral("&Windows"));
    mnuWindows_->setObjectName(QStringLiteral("mnuWindows"));
    // An empty pop-up, once opened, never opens again on X11 even after items are added, so
    // the menu is only offered while it lists a window.
    mnuWindows_->installEventFilter(this);
    // Starts disabled, since no calculator window has added an item yet.
    UpdateWindowsMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // A generic lambda, so the handler may be a function pointer or a lambda; it is called with
    // this main window inside RunGuarded.
    const auto addHelpItem = [this, help](const char* name, const QString& caption, auto handler) {
        QAction* item = help->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this,
                [this, handler] { RunGuarded(this, [this, handler] { handler(this); }); });
    };
    addHelpItem("mnuContents", QStringLiteral("Contents"), &ShowHelpContents);
    addHelpItem("mnuTopicSearch", QStringLiteral("Topic Search"), &ShowHelpSearch);
    addHelpItem("mnuHelpOnHelp", QStringLiteral("Help on Help"),
                [](QWidget* from) { ShowHelpContext(from, kHelpOnHelpContext); });
    help->addSeparator();
    // The addresses are read when the item is clicked, so a changed setting applies without a
    // restart.
    addHelpItem("mnuVelmora", QStringLiteral("Velmora Software's Homepage"), [](QWidget* from) {
        OpenUrl(QUrl(ReadContactAddresses().publisherHomepage), from);
    });
    addHelpItem("mnuQuorvantHomepge", QStringLiteral("Quorvant!'s Homepage"),
                [](QWidget* from) { OpenUrl(QUrl(ReadContactAddresses().productHomepage), from); });
    addHelpItem("mnuSupportGroups", QStringLiteral("Support Groups Homepage..."),
                [](QWidget* from) { OpenUrl(QUrl(ReadContactAddresses().supportForum), from); });
    addHelpItem("mnuEmailSupport", QStringLiteral("Prepare an e-mail to support group..."),
                &EmailSupport);
    addHelpItem("mnuWhatsNew", QStringLiteral("What's new via email..."), &WhatsNewByEmail);
    help->addSeparator();
    // ShowTips is a member, so this handler ignores the window argument.
    addHelpItem("mnuTips", QStringLiteral("Tips..."), [this](QWidget*) { ShowTips(); });
    help->addSeparator();
    // A modal box on the stack, freed when exec returns.
    addHelpItem("mnuAbout", QStringLiteral("About..."), [](QWidget* from) {
        TAboutBox about(from);
        about.exec();
    });
}

// Creates a checkable item with its starting state and the settings setter it calls on each
// toggle.
QAction* TfrmQuorvantMain::AddToggle(QMenu* menu, const char* name, const QString& caption,
                                     bool checked, void (TStRegIniEx::*setter)(bool)) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(true);
    // Checked before connecting, so setting the starting state writes nothing back to the
    // settings.
    item->setChecked(checked);
    connect(item, &QAction::toggled, this,
            [setter](bool on) { (AppObjects().RegIni().*setter)(on); });
    return item;
}

void TfrmQuorvantMain::BuildLaunchButtons() {
    // A plain widget serves as the central widget, so the main window's painted background shows
    // around the groups.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("pnlClient"));
    QGroupBox* groups[] = {
        MakeGroupBox(QStringLiteral(" Loan "), "gbxLoan", client),
        MakeGroupBox(QStringLiteral(" Schedules - Cash Flows"), "gbxSchedules", client),
        MakeGroupBox(QStringLiteral(" Advisors "), "gbxAdvisors", client)};
    QGridLayout* groupLayouts[3];
    for (int index = 0; index < 3; ++index) {
        groupLayouts[index] = new QGridLayout(groups[index]);
        groupLayouts[index]->setSpacing(8);
    }
    int countInGroup[3] = {0, 0, 0};
    for (const ButtonLaunch& launch : kButtonLaunches) {
        const int group = static_cast<int>(launch.group);
        auto* button = new QPushButton(QString::fromUtf8(launch.caption), groups[group]);
        button->setObjectName(QString::fromLatin1(launch.name));
        QFont font(QStringLiteral("Arial"));
        font.setBold(false);
        font.setItalic(false);
        button->setFont(font);
        // Every button is 151 by 39, whatever the length of its caption.
        button->setFixedSize(151, 39);
        // An unavailable kind gets a disabled button, and UpdateButtonHints later gives it the
        // not-available tooltip.
        button->setEnabled(IsAvailable(launch.kind));
        connect(button, &QPushButton::clicked, this,
                [this, kind = launch.kind] { OpenCalculator(kind); });
        // The loan group holds two columns of three.
        const int position = countInGroup[group]++;
        // Example: Loan is the fourth loan button, at position 3, so it lands in row 0, column 1.
        // Schedules and Advisors hold three buttons or fewer, so they stay in one column.
        groupLayouts[group]->addWidget(button, position % 3, position / 3);
    }

    auto* layout = new QGridLayout(client);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(12);
    // Loan fills the top left, Schedules sits under it and Advisors takes the top right; the
    // stretch on row 1 puts any spare height below Schedules.
    layout->addWidget(groups[0], 0, 0);
    layout->addWidget(groups[1], 1, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(groups[2], 0, 1, Qt::AlignTop);
    layout->setRowStretch(1, 1);
    setCentralWidget(client);
    UpdateGroupTitles();
}

// White reads on the blue background; on the plain window colour the titles take the
// palette's own text colour.
void TfrmQuorvantMain::UpdateGroupTitles() {
    // Worked out once, then set on each group box's own palette, so only that box's WindowText
    // parts change.
    const QColor title = mnuColorBkgrnd_->isChecked()
                             ? QColor(Qt::white)
                             : QApplication::palette().color(QPalette::WindowText);
    // All three group boxes are found as descendants of the central widget.
    for (QGroupBox* box : centralWidget()->findChildren<QGroupBox*>()) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, title);
        box->setPalette(palette);
    }
}

void TfrmQuorvantMain::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // The panels keep their own face over the painted background.
    bar->setAutoFillBackground(true);
    statusVersion_ = new QLabel(bar);
    statusVersion_->setObjectName(QStringLiteral("StatusPanel0"));
    // 160 pixels, or wider when the desktop font needs it to show the text whole.
    statusVersion_->setFixedWidth(
        std::max(160, statusVersion_->fontMetrics().horizontalAdvance(kVersionPanel) + 12));
    statusVersion_->setAlignment(Qt::AlignCenter);
    statusNotice_ = new QLabel(bar);
    statusNotice_->setObjectName(QStringLiteral("StatusPanel1"));
    statusNotice_->setAlignment(Qt::AlignCenter);
    // The version panel keeps its fixed width, and the notice panel stretches over the rest.
    bar->addWidget(statusVersion_);
    bar->addWidget(statusNotice_, 1);
    setStatusBar(bar);
}

// Runs only while the settings count no finished run: on the very first run, or when no earlier
// run has ended cleanly.
void TfrmQuorvantMain::RunFirstRunUpkeep() {
    if (AppObjects().RegIni().RunCount() != 0) {
        return;
    }
    // Any std::exception from the upkeep is shown as an error, and the main window is still built.
    try {
        // The wait cursor and the dialog are destroyed at the end of the try block, even when it
        // throws.
        const WaitCursor wait;
        TfrmProgress progress(this);
        // Shown modeless; its own event pumping keeps it painted while the work runs on this
        // thread.
        progress.show();
        progress.RunFirstRunUpkeep();
    } catch (const std::exception& error) {
        ShowError(this, QString::fromStdString(error.what()));
    }
}

// A snapshot of the Preferences check marks for a new window; later changes to the marks do not
// reach windows already open.
CalculatorFlags TfrmQuorvantMain::CurrentFlags() const {
    CalculatorFlags flags;
    flags.buttonHints = mnuShowButtonHints_->isChecked();
    flags.restorePositions = mnuRestorePositions_->isChecked();
    flags.savePositions = mnuSavePositions_->isChecked();
    flags.showHints = mnuShowHints_->isChecked();
    flags.toolbarHints = mnuShowToolbarHints_->isChecked();
    return flags;
}

// Opens the first free of the kind's two slots, numbers the window 1 or 2 to match, and fills the
// slot.
void TfrmQuorvantMain::OpenCalculator(CalculatorKind kind) {
    const CalculatorKindInfo& info = KindInfo(kind);
    const CalculatorFactory& factory = FactoryFor(kind);
    // A kind without a factory does nothing; its menu item and button are disabled anyway.
    if (!factory) {
        return;
    }
    int number = 0;
    // Example: for Loan, whose first slot is 29, copy 1 uses slot 29 and copy 2 uses slot 30. With
    // 29 taken and 30 free, number becomes 2.
    for (int candidate = 1; candidate <= 2 && number == 0; ++candidate) {
        if (slots_.at(info.firstSlot + candidate - 1) == nullptr) {
            number = candidate;
        }
    }
    if (number == 0) {
        ShowMessage(this, QMessageBox::Information,
                    QStringLiteral("Maximum number of this calculator displayed."));
        return;
    }
    // A reference into slots_ that is passed to the window, which clears it in its closeEvent if
    // it still points at that window.
    qv::CalculatorSlot& slot = slots_.at(info.firstSlot + number - 1);
    RunGuarded(this, [&] {
        CalculatorWindow* window = factory(this);
        // Filled before InitCalculator, which takes the slot and shows the window.
        slot = window;
        try {
            window->InitCalculator(number, slot, CurrentFlags());
            window->AddToWindowsMenu(mnuWindows_);
        } catch (...) {
            // Emptied before the delete so the slot never points at a freed window; the rethrow
            // lets RunGuarded show the error.
            slot = nullptr;
            delete window;
            throw;
        }
    });
}

// Watches the Windows menu for items that calculator windows add or remove, and keeps the menu
// enabled only while it lists one.
bool TfrmQuorvantMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mnuWindows_ &&
        (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)) {
        UpdateWindowsMenu();
    }
    // The event is not consumed; it goes on to the menu.
    return QMainWindow::eventFilter(watched, event);
}

void TfrmQuorvantMain::UpdateWindowsMenu() {
    // Example: the first calculator's item enables the menu, and closing the last calculator
    // disables it again.
    mnuWindows_->menuAction()->setEnabled(!mnuWindows_->actions().isEmpty());
}

// Unavailable kinds always show the not-available tooltip; the others show their hint only while
// Show Button Hints is checked.
void TfrmQuorvantMain::UpdateButtonHints() {
    const bool showHints = mnuShowButtonHints_->isChecked();
    for (const ButtonLaunch& launch : kButtonLaunches) {
        // Buttons are found by the object names given them from the same table that built them.
        auto* button = findChild<QPushButton*>(QString::fromLatin1(launch.name));
        if (!IsAvailable(launch.kind)) {
            button->setToolTip(kNotAvailable);
        } else {
            button->setToolTip(showHints ? QString::fromUtf8(launch.hint) : QString());
        }
    }
}

// The starting tip rotates with the run count: with 7 finished runs and 5 tips, tip 2 opens first.
void TfrmQuorvantMain::ShowTips() {
    auto& regIni = AppObjects().RegIni();
    const int count = static_cast<int>(TipDialog::Tips().size());
    TipDialog tips(regIni.RunCount() % count, regIni.ShowTips(), this);
    tips.exec();
    // The dialog's show-at-startup box is written back, so unticking it stops the tip at start-up.
    regIni.SetShowTips(tips.ShowAtStartup());
}

void TfrmQuorvantMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only a change to active while the first-activation flag is set goes further.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !firstActivation_) {
        return;
    }
    // The tip of the day comes with the first activation only; later ones
    // (a calculator closing, say) leave it alone.
    firstActivation_ = false;
    if (AppObjects().RegIni().ShowTips()) {
        // Deferred through the event loop, so the dialog opens after the activation change has
        // been handled, not during it.
        QTimer::singleShot(0, this, &TfrmQuorvantMain::ShowTips);
    }
}

void TfrmQuorvantMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimized; only the
    // program's own show() runs the setup below.
    if (event->spontaneous()) {
        return;
    }
    setWindowTitle(kProductName);
    if (mnuRestorePositions_->isChecked()) {
        // The main window's position is stored directly under the main key, not in a calculator
        // subkey.
        RestoreWindowPosition(*this, TStRegIniEx::MainKey);
    }
    statusVersion_->setText(kVersionPanel);
    statusNotice_->setText(kPublisherNotice);
    // Hints are set when the window is shown, as the constructor does not call UpdateButtonHints.
    UpdateButtonHints();
}

// The close is never refused; Closed is emitted after any position save.
void TfrmQuorvantMain::closeEvent(QCloseEvent* event) {
    if (mnuSavePositions_->isChecked()) {
        SaveWindowPosition(*this, TStRegIniEx::MainKey);
    }
    event->accept();
    emit Closed();
}

void TfrmQuorvantMain::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The painted area starts below the menu bar. Example: a menu bar from y 0 to 19 gives a top
    // of 20.
    const int top = menuWidget() != nullptr ? menuWidget()->geometry().bottom() + 1 : 0;
    const QRect client(0, top, width(), height() - top);
    if (mnuColorBkgrnd_->isChecked()) {
        // The display depth picks the shades: 128 at 8 bits or fewer, 256 above that.
        PaintBackground(painter, client, ShadeSettingsForDepth(depth()));
    } else {
        painter.fillRect(client, palette().window());
    }
}

}  // namespace qv

/*
 * Builds the Amortization Schedule window's menu bar and returns pointers to its menus and items
 * in an AmortMenus value. Small helpers create each menu or action with a Latin-1 object name, a
 * UTF-8 caption, an optional shortcut and a help context. Submenu pairs of periodic and annual
 * adjustments fill the adjust array two slots at a time. The year-ending months form an exclusive
 * action group whose data is the month number. topLevel lists the bar's entries in the order they
 * appear on the bar.
 */
#include "app/amortization/amort_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "app/calculators/calculator_form.h"

namespace qv {

namespace {

// A helpContext of 0 means no help context, and SetHelpContext is not called. The default shortcut
// is an empty sequence.
QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                 const QKeySequence& shortcut = {}, int helpContext = 0) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    if (helpContext != 0) {
        CalculatorForm::SetHelpContext(item, helpContext);
    }
    return item;
}

// Check items take no shortcut. The caller sets whether they are checked.
QAction* AddCheckItem(QMenu* menu, const char* name, const char* caption, int helpContext = 0) {
    QAction* item = AddItem(menu, name, caption, {}, helpContext);
    item->setCheckable(true);
    return item;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Captions are read as UTF-8 and object names as Latin-1.
QMenu* AddSubmenu(QMenu* menu, const char* name, const char* caption) {
    QMenu* submenu = menu->addMenu(QString::fromUtf8(caption));
    submenu->setObjectName(QString::fromLatin1(name));
    return submenu;
}

// "Periodic Adjust" and "Annual Adjust" under a submenu of `menu`; the items go into `into`.
void AddAdjustPair(QMenu* menu, const char* submenuName, const char* caption,
                   const char* periodicName, const char* annualName, QAction** into) {
    // `into` must point to two free slots. The periodic item goes into into[0] and the annual item
    // into into[1].
    QMenu* submenu = AddSubmenu(menu, submenuName, caption);
    into[0] = AddItem(submenu, periodicName, "Periodic Adjust");
    into[1] = AddItem(submenu, annualName, "Annual Adjust");
}

// kMonthCaptions and kMonthNames are parallel arrays indexed by month from 0. The & in each
// caption marks its accelerator, and the twelve accelerator letters all differ.
constexpr std::array<const char*, 12> kMonthCaptions = {
    "&January", "&February", "&March",     "&April",   "Ma&y",      "J&une",
    "Ju&ly",    "Augu&st",   "S&eptember", "&October", "&November", "&December"};
constexpr std::array<const char*, 12> kMonthNames = {"mnuJan", "mnuFeb", "mnuMar", "mnuApr",
                                                     "mnuMay", "mnuJun", "mnuJul", "mnuAug",
                                                     "mnuSep", "mnuOct", "mnuNov", "mnuDec"};

}  // namespace

AmortMenus BuildAmortMenus(QWidget* window) {
    AmortMenus m;
    m.bar = new QMenuBar(window);
    m.bar->setObjectName(QStringLiteral("mnuAmort"));

    QMenu* file = AddMenu(m.bar, "mnuFile", "&File");
    m.load = AddItem(file, "mnuLoad", "&Load...", QKeySequence(Qt::CTRL | Qt::Key_L));
    m.save = AddItem(file, "mnuSave", "&Save...", QKeySequence(Qt::CTRL | Qt::Key_S));
    m.print = AddItem(file, "mnuPrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P));
    m.exportCsv = AddItem(file, "mnuExportCsv", "Export CSV...");
    file->addSeparator();
    m.databasePath = AddItem(file, "mnuDatabasePath", "Set database path...");
    // In Qt action text "&&" shows a literal ampersand rather than marking an accelerator.
    m.packDatabase = AddItem(file, "mnuPackDatabase", "Pack && Reindex database...");
    file->addSeparator();
    // Exit is bound to Esc, with no Ctrl modifier.
    m.exit = AddItem(file, "mnuExit", "E&xit", QKeySequence(Qt::Key_Escape));

    QMenu* edit = AddMenu(m.bar, "mnuEdit", "Edit");
    m.copy = AddItem(edit, "mnuCopy", "Copy");
    m.reset = AddItem(edit, "mnuReset", "Reset");
    m.undo = AddItem(edit, "mnuUndo", "Undo");

    QMenu* calc = AddMenu(m.bar, "mnuCalcMenu", "&Calc");
    m.calc = AddItem(calc, "mnuCalc", "&Calc", QKeySequence(Qt::Key_F9));
    // Items whose help context is not 0 register it through CalculatorForm::SetHelpContext.
    m.reCalc = AddItem(calc, "mnuReCalc", "&Recalc", QKeySequence(Qt::CTRL | Qt::Key_F9), 406);
    m.aprDetail = AddItem(calc, "mnuAprDetail", "APR Detail", {}, 343);
    m.summary = AddItem(calc, "mnuSummary", "Summary");

    QMenu* adjustments = AddMenu(m.bar, "mnuAdjustments", "Adj&ustments");
    m.payments = AddSubmenu(adjustments, "mnuPayments", "Payments...");
    // Slots 0 and 1 hold regular payments and 2 and 3 extra payments. The rates calls below fill 4
    // and 5 for regular rates and 6 and 7 for accrual rates. For example, &m.adjust[2] puts the
    // extra periodic item in adjust[2] and the extra annual item in adjust[3].
    AddAdjustPair(m.payments, "mnuRegularPayments", "Regular", "mnuRegularPeriodic",
                  "mnuRegularAnnual", &m.adjust[0]);
    AddAdjustPair(m.payments, "mnuExtraPayments", "Extra", "mnuExtraPeriodic", "mnuExtraAnnual",
                  &m.adjust[2]);
    m.rates = AddSubmenu(adjustments, "mnuRates", "Rates...");
    AddAdjustPair(m.rates, "mnuRegularRates", "Regular", "mnuRatePeriodic", "mnuRateAnnual",
                  &m.adjust[4]);
    AddAdjustPair(m.rates, "mnuAccrualRates", "Accrual Rate", "mnuAccrualPeriodic",
                  "mnuAccrualAnnual", &m.adjust[6]);
    m.balloon = AddItem(adjustments, "mnuBalloon", "Balloon Details...", {}, 328);
    m.fees = AddItem(adjustments, "mnuFees", "One Time Fees...", {}, 342);
    m.interestOnly = AddItem(adjustments, "mnuInterestOnly", "Intial Interest Only...", {}, 340);
    // The menu is allowed to show its actions' tool tips, although none are set here.
    adjustments->setToolTipsVisible(true);

    QMenu* preferences = AddMenu(m.bar, "mnuPreferences", "Preference&s");
    m.loanSettings = AddItem(preferences, "mnuLoanSettings", "Loan Settings...");
    preferences->addSeparator();
    m.forcePayment = AddCheckItem(preferences, "mnuForcePmt", "Force Payment Calculation", 367);
    m.optimizePayments = AddCheckItem(preferences, "mnuOptimizePmts", "Optimize Payments", 421);
    m.quickSave = AddCheckItem(preferences, "mnuQuickSave", "Quick Save && Load");
    m.recalcPayment = AddCheckItem(preferences, "mnuRecalcPmt", "Recalc Pmt After 0 Pmt", 420);

    QMenu* yearEnding = AddMenu(m.bar, "mnuYearEnding", "Year Ending");
    // The group belongs to the window, not to the menu. Being exclusive, checking one month
    // unchecks the one checked before. No month is checked here.
    m.yearEnding = new QActionGroup(window);
    m.yearEnding->setExclusive(true);
    for (std::size_t month = 0; month < kMonthCaptions.size(); ++month) {
        QAction* item = AddCheckItem(yearEnding, kMonthNames[month], kMonthCaptions[month]);
        // The data holds the month number counted from 1: January is 1, and index 4 ("Ma&y")
        // becomes 5.
        item->setData(static_cast<int>(month) + 1);
        m.yearEnding->addAction(item);
        m.months[month] = item;
    }

    QMenu* reports = AddMenu(m.bar, "mnuReports", "R&eports");
    m.aprDisclosure = AddItem(reports, "mnuAprDisclosure", "&APR Disclosure");
    m.schedule = AddItem(reports, "mnuSchedule", "&Schedule");

    // Charts and Help are plain actions on the bar, with no drop-down menu, so clicking one
    // triggers it directly.
    m.charts = m.bar->addAction(QStringLiteral("Charts"));
    m.charts->setObjectName(QStringLiteral("mnuCharts"));
    m.help = m.bar->addAction(QStringLiteral("&Help"));
    m.help->setObjectName(QStringLiteral("mnuHelp"));

    // The nine entries fill topLevel exactly and follow the order of the bar.
    m.topLevel = {file->menuAction(),
                  edit->menuAction(),
                  calc->menuAction(),
                  adjustments->menuAction(),
                  preferences->menuAction(),
                  yearEnding->menuAction(),
                  reports->menuAction(),
                  m.charts,
                  m.help};
    // AmortMenus holds only pointers. The bar is owned by the window and each menu by its parent,
    // so copying the struct copies no widgets.
    return m;
}

}  // namespace qv

/*
 * Tests the amortization schedule window: a harness is started in init, windows open from the main
 * window's menu item, and loans are typed into the entry fields and calculated from the toolbar
 * buttons. The checks read the solved schedule from the grid's model, the totals under it, the
 * status panels, the year tabs and the menu actions' states. Modal dialogs opened by save, load,
 * print and export are answered by a polling DialogAnswers object or a TopLevelWatcher. Message
 * boxes are captured and answered by a MessageRecorder made before the command. Money is compared
 * in whole cents from the grid's text, so sums are exact. One window's saved file is loaded into
 * it and into a second window, and the number of open windows is limited.
 */
#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "app/amortization/amort_calculator.h"
#include "app/amortization/schedule_grid_model.h"
#include "calculator_test_support.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "support/choose_file.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

// Answers the modal dialogs a command opens: the borrower's details are left as they are
// (Cancel), and a file dialog chooses `file`, or is cancelled when it is empty.
class DialogAnswers {
  public:
    // The timer runs the lambda every 10 ms while a command's modal dialog is open, so the dialog
    // is answered from inside its own event loop. timer_ is declared after file_, so it is
    // destroyed first, and the lambda stops before file_ goes; every use is in a block so
    // answering ends with it.
    explicit DialogAnswers(QString file) : file_(std::move(file)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The borrower's details dialog is recognized by its object name and cancelled; each
            // time, details is counted.
            if (modal != nullptr && modal->objectName() == QStringLiteral("frmAmortDetails")) {
                ++details;
                static_cast<QDialog*>(modal)->reject();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                ++files;
                // An empty file name means the file dialog is to be cancelled, which the load and
                // print tests use.
                if (file_.isEmpty()) {
                    dialog->reject();
                } else {
                    test::ChooseFile(dialog, file_);
                }
            }
        });
        timer_.start(10);
    }
    // How many file dialogs and details dialogs were answered, for the tests to check.
    int files = 0;
    int details = 0;

  private:
    QString file_;
    QTimer timer_;
};

// The tab captions in order, for comparing the year tabs as one list.
QStringList Tabs(const QTabBar* tabs) {
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) {
        texts << tabs->tabText(i);
    }
    return texts;
}

}  // namespace

class AmortCalculatorTest : public QObject {
    Q_OBJECT

  private:
    CalculatorHarness harness_;

    TcalcAmort* Open() {
        // Opens through the "mnuAmortSchedule" menu item; null means the window was refused, as
        // when two are open.
        return harness_.Open<TcalcAmort>("mnuAmortSchedule", CalculatorKind::Amort);
    }
    static QTableView* Grid(QWidget* window) {
        return window->findChild<QTableView*>(QStringLiteral("grdTrans"));
    }
    static QTabBar* Years(QWidget* window) {
        return window->findChild<QTabBar*>(QStringLiteral("Years"));
    }
    static QAction* Item(QWidget* window, const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    static QToolButton* Button(QWidget* window, const char* name) {
        return window->findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // Reads the cell text from the grid's model, so it works whether or not the row is painted.
    static QString Cell(QWidget* window, int row, int column) {
        const QAbstractItemModel* model = Grid(window)->model();
        return model->index(row, column).data().toString();
    }
    // Joins each row's cells with '|', so whole schedules can be compared as lists and split
    // again.
    static QStringList Rows(QWidget* window) {
        QStringList rows;
        const QAbstractItemModel* model = Grid(window)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column) {
                cells << Cell(window, row, column);
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    static QString LabelText(QWidget* window, const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // The status bar panels are labels named "StatusPanel0" and onward.
    static QString Status(QWidget* window, int panel) {
        return window->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel))->text();
    }
    // A loan as the user types it; the payment is left to be solved.
    static void EnterLoan(QWidget* window, const QString& amount, const QString& periods,
                          const QString& rate, const QString& origination,
                          const QString& firstPayment) {
        Type(window, "oedPV", amount);
        Type(window, "oedNumPmts", periods);
        Type(window, "oedRate", rate);
        // A payment of 0 makes the payment the unknown that Calc solves.
        Type(window, "oedPmt", QStringLiteral("0"));
        Type(window, "oedOrgDate", origination);
        Type(window, "oedFirstPmtDate", firstPayment);
    }
    // 10,000 at 6 % from 15 October 2024, paid monthly from 1 November 2024 to September 2026.
    static void EnterShortLoan(QWidget* window) {
        // 23 payments from November 2024 end in September 2026, which spans three calendar years
        // for the year tabs.
        EnterLoan(window, "10000", "23", "6", "10/15/2024", "11/01/2024");
    }
    // Exactly one asterisk is shown, on the solved figure; green while the schedule is current and
    // red after an edit, read from its style sheet.
    static void CheckAsterisk(QWidget* window, const char* name, bool green) {
        QCOMPARE(ShownAsterisks(window), 1);
        auto* asterisk = window->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY(asterisk->isVisibleTo(window));
        QVERIFY2(asterisk->styleSheet().contains(green ? "green" : "red"),
                 qPrintable(asterisk->styleSheet()));
    }
    // Money as the grid shows it, in cents.
    static qint64 Cents(const QString& text) {
        // Example: "$1,234.56" becomes 1234.56 and then 123456; qRound64 keeps a value such as
        // 0.29 * 100 from landing a cent short.
        QString digits = text;
        digits.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
        return qRound64(digits.toDouble() * 100);
    }

  private slots:
    void init() { harness_.Start(); }
    void cleanup() { harness_.Stop(); }

    void opensFromTheMainWindowWithItsPagesAndMenus() {
        QVERIFY(harness_.Main().findChild<QAction*>("mnuAmortSchedule")->isEnabled());
        QVERIFY(harness_.Main().findChild<QPushButton*>("btnAmortization")->isEnabled());
        TcalcAmort* window = Open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Amortization Schedule 1"));
        CheckHelpTopics(window->Buffer().Layout());
        // Each number is a help context the window must find in the help topics.
        for (const int context : {110, 301, 406, 343, 328, 342, 340, 367, 421, 420}) {
            QVERIFY2(FindHelpTopic(context) != nullptr, qPrintable(QString::number(context)));
        }
        auto* pages = window->findChild<QTabWidget*>("PageControl");
        QCOMPARE(pages->tabText(0), QStringLiteral("Calculator"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Options"));
        for (const char* field : {"oedPV", "oedNumPmts", "oedRate", "oedPmt", "oedOrgDate",
                                  "oedFirstPmtDate", "oedPoints"}) {
            QVERIFY2(Entry(window, field) != nullptr, field);
        }
        for (const char* combo : {"cbxPYR", "cbxCmpPYR", "cbxAmortMthd"}) {
            QVERIFY2(window->findChild<QComboBox*>(combo) != nullptr, combo);
        }
        // The masks show each field's picture: money with cents, a grouped count of periods, a
        // rate with four decimals and a month/day/year date.
        QCOMPARE(Entry(window, "oedPV")->Mask().Picture(), std::string("$###,###,###.##"));
        QCOMPARE(Entry(window, "oedNumPmts")->Mask().Picture(), std::string("ii,iii"));
        QCOMPARE(Entry(window, "oedRate")->Mask().Picture(), std::string("##.####"));
        QCOMPARE(Entry(window, "oedOrgDate")->Mask().Picture(), std::string("mm/dd/yyyy"));
        QCOMPARE(LabelText(window, "lAnnualTotals"), QStringLiteral("Annual Totals:"));
        QCOMPARE(LabelText(window, "lRunningTotals"), QStringLiteral("Running Totals:"));
        // Before any calculation the first status panel tells the user how to mark the unknown.
        QCOMPARE(Status(window, 0), QStringLiteral("Enter a Zero for the unknown value."));
        QVERIFY(!Grid(window)->isVisibleTo(window));
        QCOMPARE(Button(window, "btnReCalc")->text(), QStringLiteral("R"));
        QCOMPARE(Button(window, "btnCalc")->toolTip(), QStringLiteral("Calculate [F9]"));
        QCOMPARE(Button(window, "btnNext")->toolTip(),
                 QStringLiteral("Goto Next Year [Ctrl][PgDn]"));

        // Each menu item's caption and shortcut; an empty sequence means the item has none.
        const struct {
            const char* name;
            const char* caption;
            QKeySequence shortcut;
        } items[] = {
            {"mnuLoad", "&Load...", QKeySequence(Qt::CTRL | Qt::Key_L)},
            {"mnuSave", "&Save...", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"mnuPrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"mnuExit", "E&xit", QKeySequence(Qt::Key_Escape)},
            {"mnuCalc", "&Calc", QKeySequence(Qt::Key_F9)},
            {"mnuReCalc", "&Recalc", QKeySequence(Qt::CTRL | Qt::Key_F9)},
            {"mnuPackDatabase", "Pack && Reindex database...", {}},
            {"mnuQuickSave", "Quick Save && Load", {}},
            {"mnuInterestOnly", "Intial Interest Only...", {}},
            {"mnuMay", "Ma&y", {}},
            {"mnuAprDisclosure", "&APR Disclosure", {}},
        };
        for (const auto& item : items) {
            QAction* action = Item(window, item.name);
            QVERIFY2(action != nullptr, item.name);
            QCOMPARE(action->text(), QString::fromUtf8(item.caption));
            QCOMPARE(action->shortcut(), item.shortcut);
        }
        // What needs a schedule is not offered before there is one, nor are the database
        // items while Quick Save is on; the loan's events may be set at any time.
        for (const char* later : {"mnuSummary", "mnuAprDisclosure", "mnuCharts", "mnuDatabasePath",
                                  "mnuPackDatabase", "mnuRegularPeriodic", "mnuAccrualAnnual"}) {
            QVERIFY2(!Item(window, later)->isEnabled(), later);
        }
        for (const char* event : {"mnuBalloon", "mnuFees", "mnuInterestOnly"}) {
            QVERIFY2(Item(window, event)->isEnabled(), event);
        }
        // December is the default year end, and Quick Save starts on.
        QVERIFY(Item(window, "mnuDec")->isChecked());
        QVERIFY(Item(window, "mnuQuickSave")->isChecked());
    }

    void calculatesAndShowsTheSchedule() {
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        // The button is clicked directly, so the test does not depend on the F9 shortcut.
        Button(window, "btnCalc")->click();
        QVERIFY(window->Calculated());
        QVERIFY(window->ResultsShown());
        QVERIFY(Grid(window)->isVisibleTo(window));
        CheckAsterisk(window, "lAsteriskPmt", true);
        // After a calculation Calc is off until an edit; Recalc stays on.
        QVERIFY(!Button(window, "btnCalc")->isEnabled());
        QVERIFY(Button(window, "btnReCalc")->isEnabled());

        // "All": the origination row and the 23 payments; the payments and the principal
        // they repay add up to the totals shown under the grid.
        QCOMPARE(Grid(window)->model()->rowCount(), 24);
        QCOMPARE(Grid(window)->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("#/YR"));
        QCOMPARE(Cell(window, 1, ScheduleGridModel::kDate), QStringLiteral("11/01/2024"));
        QCOMPARE(Cell(window, 23, ScheduleGridModel::kDate), QStringLiteral("09/01/2026"));
        // The last payment brings the balance to zero.
        QCOMPARE(Cents(Cell(window, 23, ScheduleGridModel::kBalance)), 0);
        qint64 payments = 0;
        qint64 principal = 0;
        for (int row = 1; row < 24; ++row) {
            payments += Cents(Cell(window, row, ScheduleGridModel::kPayment));
            principal += Cents(Cell(window, row, ScheduleGridModel::kPrincipal));
        }
        // The principal repaid adds to the 10,000 borrowed, in cents.
        QCOMPARE(principal, 1000000);
        QCOMPARE(Cents(LabelText(window, "lRunningTotalPmt")), payments);
        QCOMPARE(Cents(LabelText(window, "lTotalPrincipal")), principal);

        // The status panels show the method, acceleration, the last payment's number and the marks
        // for extra payments and rate changes.
        QCOMPARE(Status(window, 0), QStringLiteral("Ordinary"));
        QCOMPARE(Status(window, 1), QStringLiteral("No Acceleration method."));
        QCOMPARE(Status(window, 2), QStringLiteral("Last: 23"));
        QCOMPARE(Status(window, 3), QStringLiteral("Extra Pmt: \u2020 Rate Change: \u2021"));
    }

    void canadianWeeklyBecomesMonthlySemiannual() {
        TcalcAmort* window = Open();
        // 260 payments a week apart from a first payment one week after the loan date.
        EnterLoan(window, "100000", "260", "6", "01/15/2025", "01/22/2025");
        // Index choices here are the combo positions the test relies on; after Calc the window
        // shows the periods as Monthly and the compounding as Semiannually.
        Choose(window, "cbxAmortMthd", 1);
        Choose(window, "cbxPYR", 1);
        Choose(window, "cbxCmpPYR", 6);
        Button(window, "btnCalc")->click();
        QVERIFY(window->Calculated());
        QCOMPARE(window->findChild<QComboBox*>("cbxPYR")->currentText(), QStringLiteral("Monthly"));
        QCOMPARE(window->findChild<QComboBox*>("cbxCmpPYR")->currentText(),
                 QStringLiteral("Semiannually"));
    }

    // Each row is one input to change after a calculation: a typed field, or a combo box with the
    // index to choose (-1 for typed rows).
    void anyEditHidesTheScheduleAndTurnsTheAsteriskRed_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("combo");
        QTest::newRow("amount") << "oedPV"
                                << "9000" << -1;
        QTest::newRow("periods") << "oedNumPmts"
                                 << "24" << -1;
        QTest::newRow("rate") << "oedRate"
                              << "7" << -1;
        QTest::newRow("payment") << "oedPmt"
                                 << "1" << -1;
        QTest::newRow("origination") << "oedOrgDate"
                                     << "10/16/2024" << -1;
        QTest::newRow("first payment") << "oedFirstPmtDate"
                                       << "11/15/2024" << -1;
        QTest::newRow("points") << "oedPoints"
                                << "1" << -1;
        QTest::newRow("payment period") << "cbxPYR" << QString() << 7;
        QTest::newRow("compounding") << "cbxCmpPYR" << QString() << 9;
        QTest::newRow("method") << "cbxAmortMthd" << QString() << 2;
    }
    // Any change drops the schedule, re-enables Calc and turns the payment asterisk red. Save and
    // APR detail are disabled until the loan is calculated again.
    void anyEditHidesTheScheduleAndTurnsTheAsteriskRed() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, combo);
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        Button(window, "btnCalc")->click();
        CheckAsterisk(window, "lAsteriskPmt", true);
        if (combo >= 0) {
            Choose(window, qPrintable(field), combo);
        } else {
            Type(window, qPrintable(field), typed);
        }
        QVERIFY(!window->Calculated());
        QVERIFY(!window->ResultsShown());
        QVERIFY(!Grid(window)->isVisibleTo(window));
        QVERIFY(!window->Amort().HasSchedule());
        CheckAsterisk(window, "lAsteriskPmt", false);
        QVERIFY(Button(window, "btnCalc")->isEnabled());
        QVERIFY(!Item(window, "mnuSave")->isEnabled());
        QVERIFY(!Item(window, "mnuAprDetail")->isEnabled());

        // Typing the loan again and calculating restores a current schedule, so editing leaves the
        // window usable.
        EnterShortLoan(window);
        Button(window, "btnCalc")->click();
        CheckAsterisk(window, "lAsteriskPmt", true);
    }

    void yearTabsFollowTheYearEnding() {
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        Button(window, "btnCalc")->click();
        // Tab captions are two-digit years; tab 0 shows all rows and is chosen after Calc.
        QCOMPARE(Tabs(Years(window)), (QStringList{"All", "24", "25", "26"}));
        QCOMPARE(Years(window)->currentIndex(), 0);

        // Calendar year 2025: its twelve payments, and their sums under the grid.
        Years(window)->setCurrentIndex(2);
        QCOMPARE(Grid(window)->model()->rowCount(), 12);
        QCOMPARE(Cell(window, 0, ScheduleGridModel::kDate), QStringLiteral("01/01/2025"));
        QCOMPARE(Cell(window, 11, ScheduleGridModel::kDate), QStringLiteral("12/01/2025"));
        qint64 interest = 0;
        for (int row = 0; row < 12; ++row) {
            interest += Cents(Cell(window, row, ScheduleGridModel::kInterest));
        }
        // The total under the grid follows the year on show, not the whole loan.
        QCOMPARE(Cents(LabelText(window, "lTotalInterest")), interest);

        // The fiscal year ending in June: the tabs are rebuilt and the same index stays chosen.
        Item(window, "mnuJun")->trigger();
        QVERIFY(Item(window, "mnuJun")->isChecked());
        QVERIFY(!Item(window, "mnuDec")->isChecked());
        QCOMPARE(window->Amort().Preferences.YearEndingMonth, 6);
        QCOMPARE(Tabs(Years(window)), (QStringList{"All", "25", "26", "27"}));
        QCOMPARE(Years(window)->currentIndex(), 2);
        QCOMPARE(Grid(window)->model()->rowCount(), 12);
        QCOMPARE(Cell(window, 0, ScheduleGridModel::kDate), QStringLiteral("07/01/2025"));
        QCOMPARE(Cell(window, 11, ScheduleGridModel::kDate), QStringLiteral("06/01/2026"));
        // The first fiscal year starts with the loan: the origination row, November to June.
        Years(window)->setCurrentIndex(1);
        QCOMPARE(Grid(window)->model()->rowCount(), 9);
        QCOMPARE(Cell(window, 0, ScheduleGridModel::kDate), QStringLiteral("10/15/2024"));
    }

    void yearButtonsAndKeysStepThroughTheTabs() {
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        Button(window, "btnCalc")->click();
        // The window is made active before keys are sent, so the Ctrl+PgDn and Ctrl+PgUp presses
        // are handled as they would be by the user.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTabBar* years = Years(window);

        Button(window, "btnLast")->click();
        QCOMPARE(years->currentIndex(), 3);
        // From the last tab Ctrl+PgDn wraps to "All", and Ctrl+PgUp from "All" wraps back to the
        // last year, even with focus in an entry field.
        QTest::keyClick(Grid(window), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(years->currentIndex(), 0);
        QCOMPARE(Grid(window)->model()->rowCount(), 24);
        QTest::keyClick(Entry(window, "oedPV"), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(years->currentIndex(), 3);

        // First goes to the first year tab (1); pressed again it goes to "All" (0). Prev at 0
        // stays there.
        Button(window, "btnFirst")->click();
        QCOMPARE(years->currentIndex(), 1);
        Button(window, "btnFirst")->click();
        QCOMPARE(years->currentIndex(), 0);
        Button(window, "btnPrev")->click();
        QCOMPARE(years->currentIndex(), 0);
        Button(window, "btnNext")->click();
        Button(window, "btnNext")->click();
        QCOMPARE(years->currentIndex(), 2);
    }

    void ruleOf78sRefusesAdjustmentsAndRecalc() {
        TcalcAmort* window = Open();
        // Before a calculation each of the eight adjustment items is refused for the same reason.
        for (int item = 0; item < 8; ++item) {
            QCOMPARE(window->AdjustRefusal(item), QStringLiteral("Loan is not calculated."));
        }
        EnterShortLoan(window);
        // With method 5 and a calculated loan, Recalc is disabled and every adjustment is refused.
        // Item 3's text is spelled "Rule-of-78's" and the rest "Rule-of-78s"; the texts use "\r\r"
        // as line breaks.
        Choose(window, "cbxAmortMthd", 5);
        Button(window, "btnCalc")->click();
        QVERIFY(window->Calculated());
        QVERIFY(!Button(window, "btnReCalc")->isEnabled());
        QVERIFY(!Item(window, "mnuReCalc")->isEnabled());
        for (int item = 0; item < 8; ++item) {
            QCOMPARE(window->AdjustRefusal(item),
                     item == 3 ? QStringLiteral("Payments and rates cannot be adjusted\r\r"
                                                "when Rule-of-78's is selected")
                               : QStringLiteral("Payments and rates cannot be adjusted\r\r"
                                                "when Rule-of-78s is selected"));
        }

        // Back on method 0 and recalculated, Recalc is usable again and item 0 has no refusal.
        Choose(window, "cbxAmortMthd", 0);
        Button(window, "btnCalc")->click();
        QVERIFY(Button(window, "btnReCalc")->isEnabled());
        QVERIFY(window->AdjustRefusal(0).isEmpty());
    }

    void saveThenLoadShowsTheSameRows() {
        // The recorder answers No to the question about saving the loan on screen before a load.
        MessageRecorder messages(QMessageBox::No);
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        Button(window, "btnCalc")->click();
        // The rows of tab 2 and of "All" are taken before saving, so the load can be compared with
        // both.
        Years(window)->setCurrentIndex(2);
        const QStringList yearRows = Rows(window);
        Years(window)->setCurrentIndex(0);
        const QStringList rows = Rows(window);
        const QString payment = FieldText(window, "oedPmt");

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("loan.amo"));
        {
            // A save opens the borrower's details dialog (cancelled) and then one file dialog.
            DialogAnswers answer(file);
            QVERIFY(window->btnSaveClick());
            QCOMPARE(answer.details, 1);
            QCOMPARE(answer.files, 1);
        }
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(window->ResultsShown());
        QVERIFY(window->Calculated());
        // The next dialog starts in the folder the file went to.
        QCOMPARE(QString::fromStdString(harness_.RegIni().DataPath()), folder.path());

        // Load, declining to save the schedule on screen first.
        {
            DialogAnswers answer(file);
            // Loading over a calculated loan first asks whether to save it; declining lets the
            // load go on.
            window->mnuLoadClick();
            QCOMPARE(answer.files, 1);
        }
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text,
                 QStringLiteral("There is an active unsaved loan.\r\rDo you want to save it?\r\r"));
        QVERIFY(window->ResultsShown());
        QVERIFY(window->Calculated());
        QCOMPARE(FieldText(window, "oedPmt"), payment);
        // A file does not say which figure was solved for.
        QCOMPARE(ShownAsterisks(window), 0);
        // Loading rebuilds the same rows for all years and for a single year.
        QCOMPARE(Rows(window), rows);
        Years(window)->setCurrentIndex(2);
        QCOMPARE(Rows(window), yearRows);

        // In a window of its own too.
        TcalcAmort* other = Open();
        {
            DialogAnswers answer(file);
            other->mnuLoadClick();
        }
        QCOMPARE(Rows(other), rows);
    }

    // Copy, print and export take what the window shows: the clipboard and the printout every
    // row of the schedule, the export the rows of the year on show.
    void copiesPrintsAndExportsTheSchedule() {
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        Button(window, "btnCalc")->click();
        const QStringList rows = Rows(window);

        // The clipboard is checked by date: each grid row's date appears on some copied line.
        Button(window, "btnCopy")->click();
        const QStringList lines = ClipboardLines();
        QCOMPARE(lines[0], QStringLiteral("Amortization Schedule 1"));
        for (const QString& row : rows) {
            const QStringList cells = row.split(QLatin1Char('|'));
            const QString date = cells[ScheduleGridModel::kDate];
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QString& line) { return line.contains(date); }),
                     qPrintable(date));
        }

        {
            PrintedPdf pdf;
            // An empty name cancels any file dialog; the details dialog opened by printing is
            // cancelled, which leaves PrintDetails off.
            DialogAnswers answers{QString()};
            Button(window, "btnPrint")->click();
            QCOMPARE(answers.details, 1);
            QVERIFY(!window->Amort().PrintDetails);
            // 24 rows and the header need more than one page.
            QVERIFY(pdf.Pages() >= 2);
            const QString text = pdf.Text();
            QVERIFY(text.contains(QStringLiteral("Amortization Schedule 1")));
            QVERIFY2(text.contains(QStringLiteral("09/01/2026")), qPrintable(text));
        }

        Years(window)->setCurrentIndex(2);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("year.csv"));
        {
            DialogAnswers answers(file);
            Item(window, "mnuExportCsv")->trigger();
            QCOMPARE(answers.files, 1);
        }
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The export uses CRLF line ends; skipping empty parts drops the trailing empty string.
        const QStringList csvLines =
            QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The header and the twelve payments of 2025; dates are written year-month-day.
        QCOMPARE(csvLines.size(), 13);
        QCOMPARE(csvLines[0], QStringLiteral("#/YR,Date,Payment,Principal,Interest,Balance"));
        QVERIFY2(csvLines[1].contains(QStringLiteral(",2025-01-01,")), qPrintable(csvLines[1]));
        QVERIFY2(csvLines[12].contains(QStringLiteral(",2025-12-01,")), qPrintable(csvLines[12]));
    }

    // Saying Yes to saving the loan on screen and then not saving it keeps the schedule and
    // loads nothing; cancelling the file dialog of a load leaves no schedule.
    void cancelledSavesAndLoads() {
        // Yes to saving the loan on screen leads to the save's file dialog, which is cancelled.
        MessageRecorder messages(QMessageBox::Yes);
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        Button(window, "btnCalc")->click();
        {
            DialogAnswers cancel{QString()};
            window->mnuLoadClick();
            QCOMPARE(cancel.files, 1);
        }
        // The two messages are the save question and the refusal of the cancelled save; the load
        // is not carried out, so the schedule stays.
        QCOMPARE(messages.messages.size(), std::size_t{2});
        QCOMPARE(messages.messages[1].text,
                 QStringLiteral("Invalid file name.\r\rSchedule not saved."));
        QVERIFY(window->Amort().HasSchedule());
        QVERIFY(window->ResultsShown());
        QCOMPARE(Grid(window)->model()->rowCount(), 24);

        // This time the save question is declined and the load's file dialog is cancelled, which
        // leaves no schedule.
        MessageRecorder declined(QMessageBox::No);
        {
            DialogAnswers cancel{QString()};
            window->mnuLoadClick();
        }
        QVERIFY(!window->Amort().HasSchedule());
        QVERIFY(!window->ResultsShown());
        QVERIFY(!window->Calculated());
    }

    // A file that cannot be read is reported; the window is left without a schedule and with
    // the inputs it had.
    void aDamagedFileLeavesNoSchedule() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("damaged.amo"));
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // 600 identical bytes give a file the load cannot read.
        damaged.write(QByteArray(600, '\x7f'));
        damaged.close();

        MessageRecorder messages(QMessageBox::No);
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        Button(window, "btnCalc")->click();
        const QString amount = FieldText(window, "oedPV");
        {
            DialogAnswers answer(file);
            window->mnuLoadClick();
            QCOMPARE(answer.files, 1);
        }
        // The first message is the unsaved-loan question; the second is the error, shown with the
        // critical icon.
        QCOMPARE(messages.messages.size(), std::size_t{2});
        QCOMPARE(messages.messages[1].icon, QMessageBox::Critical);
        QVERIFY(!window->Amort().HasSchedule());
        QVERIFY(!window->ResultsShown());
        // The typed inputs survive the failed load, and Calc is usable again.
        QCOMPARE(FieldText(window, "oedPV"), amount);
        QVERIFY(Button(window, "btnCalc")->isEnabled());
    }

    void secondWindowStartsWithTheFirstWindowsInputs() {
        TcalcAmort* first = Open();
        EnterShortLoan(first);
        // Compounding index 9 shows as Semiannually, which the second window must copy.
        Choose(first, "cbxCmpPYR", 9);
        Button(first, "btnCalc")->click();
        TcalcAmort* second = Open();
        QVERIFY(second != nullptr);
        QCOMPARE(second->windowTitle(), QStringLiteral("Amortization Schedule 2"));
        for (const char* field :
             {"oedPV", "oedNumPmts", "oedRate", "oedPmt", "oedOrgDate", "oedFirstPmtDate"}) {
            // A new window starts with the inputs of the one already open but with no schedule of
            // its own.
            QCOMPARE(FieldText(second, field), FieldText(first, field));
        }
        QCOMPARE(second->findChild<QComboBox*>("cbxCmpPYR")->currentText(),
                 QStringLiteral("Semiannually"));
        QVERIFY(!second->ResultsShown());
    }

    void aThirdWindowIsRefused() {
        // Two windows open; the third is refused with a message and a null result.
        QVERIFY(Open() != nullptr);
        QVERIFY(Open() != nullptr);
        MessageRecorder messages;
        QCOMPARE(Open(), nullptr);
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text,
                 QStringLiteral("Maximum number of this calculator displayed."));
    }

    // The inputs come back at the next opening, the dates from today.
    void closingKeepsTheLastCalculation() {
        // Today is fixed for the test so the dates the window reopens with are known.
        const ScopedToday today({.year = 2025, .month = 3, .day = 15});
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        Choose(window, "cbxCmpPYR", 9);
        Button(window, "btnCalc")->click();
        const QString payment = FieldText(window, "oedPmt");
        window->close();
        // The closed window is deleted with its deferred delete, so the next one opens as window 1
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        TcalcAmort* again = Open();
        QCOMPARE(again->windowTitle(), QStringLiteral("Amortization Schedule 1"));
        QCOMPARE(*Entry(again, "oedPV")->Value(), 10000.0);
        QCOMPARE(*Entry(again, "oedNumPmts")->Value(), 23.0);
        QCOMPARE(FieldText(again, "oedPmt"), payment);
        QCOMPARE(again->findChild<QComboBox*>("cbxCmpPYR")->currentText(),
                 QStringLiteral("Semiannually"));
        // Amount, periods, payment and compounding come back as last used, but the dates start
        // from the fixed today: origination 03/15/2025, first payment 05/01/2025.
        QCOMPARE(FieldText(again, "oedOrgDate"), QStringLiteral("03/15/2025"));
        QCOMPARE(FieldText(again, "oedFirstPmtDate"), QStringLiteral("05/01/2025"));
        QVERIFY(!again->ResultsShown());
    }

    // The balloon gives the number of periods; the field takes none while one is set.
    void aBalloonTakesThePeriodsField() {
        TcalcAmort* window = Open();
        QVERIFY(Entry(window, "oedNumPmts")->isEnabled());
        // The buffer is changed directly and btnUndoClick shows the buffer in the window again.
        window->Amort().Events.BalloonPeriod = 60;
        window->btnUndoClick();
        QVERIFY(!Entry(window, "oedNumPmts")->isEnabled());
        QVERIFY(!window->findChild<QLabel*>("lNumPmts")->isEnabled());
        window->Amort().Events.BalloonPeriod = 0;
        // A final balloon amount of a cent also takes the field; 0.009, less than a cent, counts
        // as none.
        window->Amort().Events.FinalBalloonAmount = 0.01;
        window->btnUndoClick();
        QVERIFY(!Entry(window, "oedNumPmts")->isEnabled());
        window->Amort().Events.FinalBalloonAmount = 0.009;
        window->btnUndoClick();
        QVERIFY(Entry(window, "oedNumPmts")->isEnabled());
    }

    // OK without a change keeps the schedule; a changed setting is a new loan to calculate.
    void loanSettingsDropTheScheduleOnlyWhenChanged() {
        TcalcAmort* window = Open();
        EnterShortLoan(window);
        Button(window, "btnCalc")->click();
        {
            // The watcher answers the settings dialog when it opens as a top-level window: here by
            // closing it unchanged.
            TopLevelWatcher ok(QStringLiteral("frmAmortSettings"), [](QWidget* dialog) {
                dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            });
            Item(window, "mnuLoanSettings")->trigger();
            QCOMPARE(ok.seen, 1);
        }
        QVERIFY(window->ResultsShown());
        QVERIFY(window->Calculated());
        CheckAsterisk(window, "lAsteriskPmt", true);

        {
            TopLevelWatcher change(QStringLiteral("frmAmortSettings"), [](QWidget* dialog) {
                // Rate basis index 3 is a real change, so the schedule is dropped and the asterisk
                // turns red.
                dialog->findChild<QComboBox*>(QStringLiteral("cbxRateBasis"))->setCurrentIndex(3);
                dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            });
            Item(window, "mnuLoanSettings")->trigger();
            QCOMPARE(change.seen, 1);
        }
        QCOMPARE(window->Amort().Settings.RateBasis, 3);
        QVERIFY(!window->ResultsShown());
        QVERIFY(!window->Amort().HasSchedule());
        CheckAsterisk(window, "lAsteriskPmt", false);
        // The solved payment is still in the field, so it is set back to 0 to make it the unknown
        // again.
        Type(window, "oedPmt", QStringLiteral("0"));
        Button(window, "btnCalc")->click();
        // The new rate basis is named in the first status panel.
        QCOMPARE(Status(window, 0), QStringLiteral("Actual/360"));
    }

    // A loan without charges whose first payment falls a month after the loan is made: its
    // APR is its note rate.
    void aprDetailShowsTheLoansApr() {
        TcalcAmort* window = Open();
        // Unlike EnterShortLoan, the loan is dated the 1st, so the first payment is exactly one
        // month later.
        EnterLoan(window, "10000", "23", "6", "10/01/2024", "11/01/2024");
        Button(window, "btnCalc")->click();
        TopLevelWatcher close(QStringLiteral("frmAprDetail"),
                              [](QWidget* detail) { static_cast<QDialog*>(detail)->accept(); });
        Item(window, "mnuAprDetail")->trigger();
        QCOMPARE(close.seen, 1);
        // APR is compared within half a hundredth of a point.
        QVERIFY2(std::abs(static_cast<double>(window->Amort().Apr()) - 6.0) < 0.005,
                 qPrintable(QString::number(static_cast<double>(window->Amort().Apr()))));
    }

    void quickSaveAndLoadAsksBeforeItChanges() {
        TcalcAmort* window = Open();
        QAction* quickSave = Item(window, "mnuQuickSave");
        {
            // Cancel on the warning leaves Quick Save on, in the menu and in the buffer.
            MessageRecorder messages(QMessageBox::Cancel);
            quickSave->trigger();
            QCOMPARE(messages.messages.size(), std::size_t{1});
            QVERIFY(messages.messages[0].text.startsWith(
                "Making a change to this setting impacts\r\rhow an amortization schedule is "
                "saved."));
            // The warning offers OK, Cancel and Help.
            QCOMPARE(messages.messages[0].buttons,
                     QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help);
            QVERIFY(quickSave->isChecked());
            QVERIFY(window->Amort().Preferences.QuickSaveAndLoad);
        }
        MessageRecorder messages(QMessageBox::Ok);
        quickSave->trigger();
        QVERIFY(!quickSave->isChecked());
        QVERIFY(!window->Amort().Preferences.QuickSaveAndLoad);
    }

    void preferenceItemsGoIntoTheBuffer() {
        TcalcAmort* window = Open();
        TAmortPreferences& preferences = window->Amort().Preferences;
        // Each menu item is paired with the preference member it mirrors, through pointers to
        // members.
        const std::array<std::pair<const char*, bool TAmortPreferences::*>, 3> items = {
            {{"mnuForcePmt", &TAmortPreferences::ForcePaymentCalc},
             {"mnuOptimizePmts", &TAmortPreferences::OptimizePayments},
             {"mnuRecalcPmt", &TAmortPreferences::RecalcPmtAfterZero}}};
        for (const auto& [name, member] : items) {
            QAction* item = Item(window, name);
            // Before and after each trigger the check mark and the preference agree, so a trigger
            // changes both.
            QCOMPARE(item->isChecked(), preferences.*member);
            item->trigger();
            QCOMPARE(item->isChecked(), preferences.*member);
        }
    }

    void theOptionsPageDisablesTheMenusButHelp() {
        TcalcAmort* window = Open();
        auto* pages = window->findChild<QTabWidget*>("PageControl");
        // On the Options page every top-level menu but Help is disabled, and so is the Calc item.
        pages->setCurrentIndex(1);
        for (QAction* menu : window->findChild<QMenuBar*>("mnuAmort")->actions()) {
            QCOMPARE(menu->isEnabled(), menu->objectName() == QStringLiteral("mnuHelp"));
        }
        QVERIFY(!Item(window, "mnuCalc")->isEnabled());
        pages->setCurrentIndex(0);
        // Back on the Calculator page every menu is enabled except Charts.
        for (QAction* menu : window->findChild<QMenuBar*>("mnuAmort")->actions()) {
            QVERIFY2(menu->isEnabled() || menu->objectName() == QStringLiteral("mnuCharts"),
                     qPrintable(menu->text()));
        }
        QVERIFY(Item(window, "mnuCalc")->isEnabled());
    }

    // Not a timed test: the times are printed for the record.
    void fortyYearDailyScheduleStaysResponsive() {
        TcalcAmort* window = Open();
        // 14,600 daily periods from a first payment the day after the loan.
        EnterLoan(window, "250000", "14600", "7", "01/15/2025", "01/16/2025");
        Choose(window, "cbxPYR", 0);
        Choose(window, "cbxCmpPYR", 1);
        // Pending events are handled first so they are not timed with Calc.
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        Button(window, "btnCalc")->click();
        // repaint draws the grid at once, so the time includes drawing the rows.
        Grid(window)->viewport()->repaint();
        const qint64 calc = timer.elapsed();
        QVERIFY(window->ResultsShown());
        // The origination row and the 14,600 payments.
        QCOMPARE(Grid(window)->model()->rowCount(), 14601);

        qint64 slowestTab = 0;
        // The tabs include the first, middle, last and "All", and the slowest switch is kept.
        for (const int tab : {1, 20, 41, 0, Years(window)->count() - 1}) {
            timer.restart();
            Years(window)->setCurrentIndex(tab);
            Grid(window)->viewport()->repaint();
            slowestTab = std::max(slowestTab, timer.elapsed());
        }
        // Times are printed, not checked, so a slow machine does not fail the test.
        qInfo("40-year daily schedule: Calc to grid drawn %lld ms, slowest year tab %lld ms", calc,
              slowestTab);
    }
};

QUORVANT_US_WINDOW_TEST_MAIN(AmortCalculatorTest)

#include "amort_calculator_test.moc"

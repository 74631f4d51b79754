/*
 * Opens the compound/simple interest calculator through the shared calculator harness, with today
 * fixed at a Sunday, and types into its fields. It checks the worked figures, the day count and
 * the two dates keeping each other in step, the state restored on reopening, and the copied and
 * printed text. init fixes today and then starts the harness, and cleanup stops the harness before
 * releasing today. Typing, choosing and reading fields go through the shared test helpers, and
 * message boxes are read back through MessageRecorder.
 */
#include "app/calculators/interest_calculator.h"
#include "app/calculators/accelerated_payment_calculator.h"
#include "calculator_test_support.h"
#include "core/base/today.h"

#include <QRadioButton>
#include <QTabWidget>
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

// Values handed to Choose: kActual365 is used for cbxRateBasis, and the other two for cbxCmpPYR.
constexpr int kDaily = 1;
constexpr int kSimple = 11;
constexpr int kActual365 = 1;

}  // namespace

class InterestCalculatorTest : public QObject {
    Q_OBJECT

  private:
    CalculatorHarness harness_;
    // Sunday 13 December 2026.
    std::optional<ScopedToday> today_;

    TcalcInterest* Open() {
        return harness_.Open<TcalcInterest>("mnuCmpSimpleInt", CalculatorKind::Interest);
    }

    // Enters $1,000 at 5 % for 365 days on an Actual/365 basis. With the start at today,
    // 12/13/2026, the end date becomes 12/13/2027.
    static void EnterAYear(QWidget* window, int compounding) {
        Type(window, "oedPV", "1000");
        Type(window, "oedRate", "5");
        Type(window, "oedNumDays", "365");
        Choose(window, "cbxCmpPYR", compounding);
        Choose(window, "cbxRateBasis", kActual365);
    }
    // Leaves the field being typed in the way the user does, for another one.
    static void Leave(QWidget* window) {
        // Moving focus off the edited field is what applies its value. On failure QCOMPARE returns
        // only from this helper, though the test is still marked failed.
        Entry(window, "oedPV")->setFocus();
        QCOMPARE(QApplication::focusWidget(), Entry(window, "oedPV"));
    }

  private slots:
    void init() {
        // Today is fixed before the harness starts, so every window opened later sees 12/13/2026.
        today_.emplace(CalendarDate{2026, 12, 13});
        harness_.Start();
    }
    void cleanup() {
        // Torn down in the reverse order of init.
        harness_.Stop();
        today_.reset();
    }

    void opensOnTodayWithItsWeekday() {
        QVERIFY(harness_.Main().findChild<QAction*>("mnuCmpSimpleInt")->isEnabled());
        QVERIFY(harness_.Main().findChild<QPushButton*>("btnCompSimpInt")->isEnabled());
        TcalcInterest* window = Open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->objectName(), QStringLiteral("TcalcInterest"));
        CheckHelpTopics(window->Buffer().Layout());
        QCOMPARE(window->windowTitle(), QStringLiteral("Compound/Simple Interest Calculator 1"));
        QCOMPARE(FieldText(window, "oedStartDate"), QStringLiteral("12/13/2026"));
        // Qt numbers weekdays from 1 for Monday to 7 for Sunday, so day 7 is the Sunday of
        // 12/13/2026. Start and end both sit on today.
        QCOMPARE(FieldText(window, "StartDay"), QLocale().dayName(7, QLocale::LongFormat));
        QCOMPARE(FieldText(window, "EndDay"), QLocale().dayName(7, QLocale::LongFormat));
    }

    void freshWindowCalculatesFiniteFigures() {
        TcalcInterest* window = Open();
        Click(window, "btnCalc");
        // Calc on a freshly opened window succeeds, and every output is zero.
        QVERIFY(window->Calculated());
        QCOMPARE(FieldText(window, "oedInterest"), QStringLiteral("$0.00"));
        QCOMPARE(FieldText(window, "oedFV"), QStringLiteral("$0.00"));
        QCOMPARE(FieldText(window, "oedAPY"), QStringLiteral("0.0000"));
        QCOMPARE(FieldText(window, "oedDailyRate"), QStringLiteral("0.000000"));
    }

    void aThousandForAYear_data() {
        QTest::addColumn<int>("compounding");
        QTest::addColumn<QString>("interest");
        QTest::addColumn<QString>("future");
        QTest::addColumn<QString>("apy");
        QTest::addColumn<QString>("daily");
        // Simple: 1,000 × 5 % × 365/365 = 50.00, and the daily rate is 5 / 365 ≈ 0.013699.
        QTest::newRow("Simple") << kSimple << "$50.00"
                                << "$1,050.00"
                                << "5.0000"
                                << "0.013699";
        // Daily: 1,000 × (1 + 0.05/365)^365 ≈ 1,051.27, so the interest is 51.27.
        QTest::newRow("Daily") << kDaily << "$51.27"
                               << "$1,051.27"
                               << "5.1270"
                               << "0.014046";
    }
    void aThousandForAYear() {
        QFETCH(int, compounding);
        QFETCH(QString, interest);
        QFETCH(QString, future);
        QFETCH(QString, apy);
        QFETCH(QString, daily);
        TcalcInterest* window = Open();
        EnterAYear(window, compounding);
        // Typing 365 days moves the end date a year on from today.
        QCOMPARE(FieldText(window, "oedEndDate"), QStringLiteral("12/13/2027"));
        Click(window, "btnCalc");
        QCOMPARE(FieldText(window, "oedInterest"), interest);
        QCOMPARE(FieldText(window, "oedFV"), future);
        QCOMPARE(FieldText(window, "oedAPY"), apy);
        QCOMPARE(FieldText(window, "oedDailyRate"), daily);
        QCOMPARE(ShownAsterisks(window), 0);

        Click(window, "btnCopy");
        const QStringList lines = ClipboardLines();
        QCOMPARE(lines.size(), 14);  // title, empty line, eleven lines, nothing after the last
        // section keeps the first two space-separated words, which checks the label of the start
        // date line.
        QCOMPARE(lines[5].section(QLatin1Char(' '), 0, 1), QStringLiteral("Start Date?:"));
        QVERIFY(lines[6].endsWith(QStringLiteral(" 12/13/2027")));
        // Each field line is 51 characters, with the value right-aligned: the 18-character label,
        // then 33 minus the value's length in spaces. For example, $50.00 gets 27 spaces.
        QCOMPARE(lines[9], QStringLiteral("Interest For Term:") +
                               QString(33 - interest.size(), QLatin1Char(' ')) + interest);
        for (int i = 2; i <= 12; ++i) {
            QCOMPARE(lines[i].size(), 51);
        }
    }

    void daysAndDatesFollowEachOther() {
        TcalcInterest* window = Open();
        // The window must be active for setFocus in Type and Leave to move the application's
        // focus.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // A count of -30 puts the start 30 days before the unchanged end of 12/13/2026:
        // 11/13/2026, a Friday (day 5).
        Type(window, "oedNumDays", "-30");
        QCOMPARE(FieldText(window, "oedStartDate"), QStringLiteral("11/13/2026"));
        QCOMPARE(FieldText(window, "oedEndDate"), QStringLiteral("12/13/2026"));
        QCOMPARE(FieldText(window, "StartDay"), QLocale().dayName(5, QLocale::LongFormat));

        Type(window, "oedEndDate", "01/01/2027");
        Leave(window);
        // From 11/13/2026 to 01/01/2027 is 30 days to 12/13 plus 19 more, 49 in all; 01/01/2027 is
        // also a Friday.
        QCOMPARE(FieldText(window, "oedNumDays"), QStringLiteral("49"));
        QCOMPARE(FieldText(window, "EndDay"), QLocale().dayName(5, QLocale::LongFormat));

        // A start after the end counts backwards.
        Type(window, "oedStartDate", "01/11/2027");
        Leave(window);
        // From 01/11 back to 01/01 gives -10.
        QCOMPARE(FieldText(window, "oedNumDays"), QStringLiteral("-10"));
        // The arrow keys spin a date a day at a time.
        QTest::keyClick(Entry(window, "oedEndDate"), Qt::Key_Up);
        // Up moves the end date to 01/02/2027, a Saturday (day 6), and the count from 01/11
        // becomes -9 without leaving the field.
        QCOMPARE(FieldText(window, "oedEndDate"), QStringLiteral("01/02/2027"));
        QCOMPARE(FieldText(window, "EndDay"), QLocale().dayName(6, QLocale::LongFormat));
        QCOMPARE(FieldText(window, "oedNumDays"), QStringLiteral("-9"));
        // A date that is not one changes nothing.
        Type(window, "oedStartDate", "13/45/2027");
        Leave(window);
        // 13/45/2027 is no valid month/day date, so the count stays at -9.
        QCOMPARE(FieldText(window, "oedNumDays"), QStringLiteral("-9"));
    }

    void resetAndReopeningKeepDatesAndWeekdaysTogether() {
        TcalcInterest* window = Open();
        EnterAYear(window, kSimple);
        Click(window, "btnCalc");
        const QString futureValue = FieldText(window, "oedFV");
        window->close();
        // Runs the deferred deletion, so the closed window is gone before the calculator opens
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The last calculation comes back, its outputs recomputed from its inputs.
        TcalcInterest* again = Open();
        QCOMPARE(FieldText(again, "oedNumDays"), QStringLiteral("365"));
        QCOMPARE(FieldText(again, "oedEndDate"), QStringLiteral("12/13/2027"));
        // A year on from a Sunday across 365 days lands on the following Monday, day 1.
        QCOMPARE(FieldText(again, "EndDay"), QLocale().dayName(1, QLocale::LongFormat));
        QCOMPARE(FieldText(again, "oedFV"), futureValue);

        // The publisher's values: today, and the weekday to go with it.
        auto* pages = again->findChild<QTabWidget*>("PageControl");
        // The choice is made on the second page, and the first page is brought back before Reset.
        pages->setCurrentIndex(1);
        again->findChild<QRadioButton*>("rbDefaults")->click();
        again->findChild<QRadioButton*>("rbPublisher")->click();
        pages->setCurrentIndex(0);
        Click(again, "btnReset");
        // Reset brings back 0 days, so the end date falls on today, a Sunday (day 7).
        QCOMPARE(FieldText(again, "oedNumDays"), QStringLiteral("0"));
        QCOMPARE(FieldText(again, "oedEndDate"), QStringLiteral("12/13/2026"));
        QCOMPARE(FieldText(again, "EndDay"), QLocale().dayName(7, QLocale::LongFormat));
    }

    // A copy or printout never puts edited inputs beside figures calculated from others.
    void copyAndPrintShowTheCalculatedInputs_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("undoFirst");
        QTest::newRow("copy while edited") << "btnCopy" << false;
        QTest::newRow("print while edited") << "btnPrint" << false;
        QTest::newRow("copy after undo") << "btnCopy" << true;
        QTest::newRow("print after undo") << "btnPrint" << true;
    }
    void copyAndPrintShowTheCalculatedInputs() {
        QFETCH(QString, button);
        QFETCH(bool, undoFirst);
        // Values for cbxCmpPYR used only in this test.
        constexpr int kContinuous = 0;
        constexpr int kMonthly = 6;
        PrintedPdf pdf;
        // Emptied first, so a refused copy leaves an empty clipboard to compare.
        QApplication::clipboard()->clear();
        MessageRecorder messages;
        TcalcInterest* window = Open();
        EnterAYear(window, kContinuous);
        Click(window, "btnCalc");
        const QString interest = FieldText(window, "oedInterest");
        // Changing compounding after Calc leaves the inputs out of step with the figures shown.
        Choose(window, "cbxCmpPYR", kMonthly);
        if (undoFirst) {
            Click(window, "btnUndo");
        }
        Click(window, button.toLatin1().constData());
        const QString shown =
            button == QStringLiteral("btnCopy") ? QApplication::clipboard()->text() : pdf.Text();
        // After Undo the inputs match the last calculation again, so the output shows Continuous
        // and that calculation's interest, with no message. Without Undo the button only shows
        // Recalculate first and copies or prints nothing.
        if (undoFirst) {
            QVERIFY(messages.messages.empty());
            QVERIFY2(shown.contains(QRegularExpression(R"(Compounding Period\?:\s+Continuous)")),
                     qPrintable(shown));
            QVERIFY(shown.contains(interest));
        } else {
            QCOMPARE(messages.messages.size(), std::size_t{1});
            QCOMPARE(messages.messages[0].text, QStringLiteral("Recalculate first"));
            QVERIFY(shown.isEmpty());
        }
    }

    void widePaperMovesOnlyThisPrintout() {
        // Paper Width 11 is written under the printer subkey before the harness restarts.
        harness_.RegIni().SetCurrentSubKey(TStRegIniEx::MainKey + "\\Printer");
        harness_.RegIni().WriteFloat("Paper Width", 11);
        harness_.Restart();
        {
            PrintedPdf pdf;
            TcalcInterest* window = Open();
            EnterAYear(window, kSimple);
            Click(window, "btnCalc");
            Click(window, "btnPrint");
            // This printout is expected to check out with 5.5. The accelerated payment printout
            // opened afterwards is expected to check out with 4.25.
            CheckCalculatorPrintout(pdf, QStringLiteral("Compound/Simple"),
                                    QStringLiteral("Annual"), 5.5);
            const QString text = pdf.Text();
            QVERIFY2(text.contains(QRegularExpression(R"(Annual Rate\? \(%\):\s+5\.0000)")),
                     qPrintable(text));
            QVERIFY(text.contains(QRegularExpression(R"(Daily Periodic Rate:\s+0\.013699)")));
            QVERIFY(text.contains(QRegularExpression(R"(End Date\?:\s+\w+ 12/13/2027)")));
        }
        PrintedPdf pdf;
        auto* other = harness_.Open<TcalcAccPmt>("mnuAccelPmt", CalculatorKind::AccPmt);
        Click(other, "btnPrint");
        CheckCalculatorPrintout(pdf, QStringLiteral("Accelerated"), QStringLiteral("Annual"), 4.25);
    }
};

// The US variant of the test main is used; the expected text uses month/day/year dates and dollar
// amounts with comma grouping.
QUORVANT_US_WINDOW_TEST_MAIN(InterestCalculatorTest)

#include "interest_calculator_test.moc"

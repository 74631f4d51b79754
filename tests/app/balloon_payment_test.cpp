/*
 * Drives the balloon payment calculator window through a shared harness. Each test opens a window
 * from the main window, enters one known loan with EnterLoan, clicks Calc and then checks one
 * thing: the solved figures, the asterisk beside the solved field, the refusal messages, the
 * clipboard copy, the stored last calculation or the printed page. init starts the harness before
 * each test and cleanup stops it afterwards. The asterisk helpers expect exactly one asterisk
 * label to be visible whenever they check.
 */
#include <QRadioButton>
#include <QTabWidget>

#include "app/calculators/balloon_payment_calculator.h"
#include "calculator_test_support.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

class BalloonPaymentTest : public QObject {
    Q_OBJECT

  private:
    // Started in init and stopped in cleanup, so each test function runs in its own harness
    // session; every window here is opened through it.
    CalculatorHarness harness_;

    TcalcBallPmt* Open() {
        // Asks the harness for the window by the menu action's object name and the calculator
        // kind, typed as the balloon payment window.
        return harness_.Open<TcalcBallPmt>("mnuBalloonPmt", CalculatorKind::BallPmt);
    }

    // 100,000 at 8 %, monthly payments of 733.76, the balloon due at payment 60 and unknown.
    static void EnterLoan(QWidget* window) {
        Type(window, "oedPV", "100000");
        Type(window, "oedRate", "8");
        Type(window, "oedPeriodDue", "60");
        Type(window, "oedPmt", "733.76");
        // The balloon is typed as zero, which marks it as the one unknown that Calc solves for.
        Type(window, "oedFV", "0");
    }
    static QLabel* Asterisk(QWidget* window, const char* name) {
        // findChild returns null when no label has this object name.
        return window->findChild<QLabel*>(QString::fromLatin1(name));
    }
    // The one asterisk shown, and whether it is green.
    static void CheckAsterisk(QWidget* window, const char* name, bool green) {
        // Exactly one asterisk must be visible, so a leftover mark beside another field also fails
        // the check.
        QCOMPARE(ShownAsterisks(window), 1);
        QVERIFY(Asterisk(window, name)->isVisibleTo(window));
        const QString style = Asterisk(window, name)->styleSheet();
        // The colour is read from the text of the label's style sheet. If the check fails, the
        // whole style sheet is printed.
        QVERIFY2(style.contains(green ? QStringLiteral("green") : QStringLiteral("red")),
                 qPrintable(style));
    }

  private slots:
    void init() { harness_.Start(); }
    void cleanup() { harness_.Stop(); }

    // Both the menu action and the main window's button must be enabled before any window exists.
    void menuAndButtonOpenIt() {
        QVERIFY(harness_.Main().findChild<QAction*>("mnuBalloonPmt")->isEnabled());
        QVERIFY(harness_.Main().findChild<QPushButton*>("btnBallPmt")->isEnabled());
        TcalcBallPmt* window = Open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->objectName(), QStringLiteral("TcalcBallPmt"));
        CheckHelpTopics(window->Buffer().Layout());
        // A fresh window is copy 1, so its title ends in 1.
        QCOMPARE(window->windowTitle(), QStringLiteral("Balloon Payment 1"));
        QCOMPARE(window->findChild<QLabel*>("lHelpText")->text(),
                 QStringLiteral("Enter a Zero '0'  for Unknown Value"));
        QCOMPARE(window->findChild<QLabel*>("lPeriodDue")->text(),
                 QStringLiteral("Ball&oon Due at Payment No.?:"));
        QCOMPARE(window->findChild<QComboBox*>("cbxPYR")->currentText(), QStringLiteral("Monthly"));
        // No asterisk is shown before the first calculation, because nothing has been solved yet.
        QCOMPARE(ShownAsterisks(window), 0);
    }

    // The balloon, then the payment solved back from it; an edit turns the asterisk red.
    void solvesTheBalloonAndThePaymentBack() {
        TcalcBallPmt* window = Open();
        EnterLoan(window);
        Click(window, "btnCalc");
        QVERIFY(window->Calculated());
        QCOMPARE(FieldText(window, "oedFV"), QStringLiteral("$95,803.97"));
        // The interest equals 59 payments of 733.76 (43,291.84) plus the balloon of 95,803.97,
        // less the 100,000 borrowed. The balloon therefore takes the place of payment 60 rather
        // than being added to it.
        QCOMPARE(FieldText(window, "oedInterest"), QStringLiteral("$39,095.81"));
        CheckAsterisk(window, "lAsteriskFV", true);

        // A zero in the payment turns the old result red and makes the payment the new unknown.
        // The balloon keeps its solved value, so the next Calc works the payment back from it.
        Type(window, "oedPmt", "0");
        CheckAsterisk(window, "lAsteriskFV", false);
        Click(window, "btnCalc");
        // The payment worked back must land within a cent of 733.76. An exact compare would fail
        // on rounding of the balloon.
        QVERIFY(std::abs(*Entry(window, "oedPmt")->Value() - 733.76) <= 0.01);
        // The green asterisk moves to the payment, the field that was just solved.
        CheckAsterisk(window, "lAsteriskPmt", true);
    }

    // One row per input. Text rows carry the text to type and -1 in the combo column; combo rows
    // carry an empty text and the index to choose.
    void everyInputChangeTurnsTheAsteriskRed_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("combo");
        QTest::newRow("amount") << "oedPV"
                                << "90000" << -1;
        QTest::newRow("rate") << "oedRate"
                              << "7" << -1;
        QTest::newRow("payment number") << "oedPeriodDue"
                                        << "48" << -1;
        QTest::newRow("payment") << "oedPmt"
                                 << "700" << -1;
        QTest::newRow("balloon") << "oedFV"
                                 << "1" << -1;
        QTest::newRow("payment period") << "cbxPYR" << QString() << 7;
        QTest::newRow("compounding") << "cbxCmpPYR" << QString() << 9;
        QTest::newRow("timing") << "cbxPmtMthd" << QString() << 1;
    }
    void everyInputChangeTurnsTheAsteriskRed() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, combo);
        TcalcBallPmt* window = Open();
        EnterLoan(window);
        Click(window, "btnCalc");
        // A non-negative combo column marks a combo row.
        if (combo >= 0) {
            Choose(window, qPrintable(field), combo);
        } else {
            Type(window, qPrintable(field), typed);
        }
        // Only the balloon's asterisk may remain visible, and it is now red.
        CheckAsterisk(window, "lAsteriskFV", false);
        // Undo shows the calculated figures again; they are not calculated anew.
        Click(window, "btnUndo");
        // The balloon shows the figure from before the edit, yet the next check finds the asterisk
        // still red.
        QCOMPARE(FieldText(window, "oedFV"), QStringLiteral("$95,803.97"));
        CheckAsterisk(window, "lAsteriskFV", false);
        // Zeroing the balloon again leaves a single unknown, so a new Calc succeeds and the
        // asterisk turns green.
        Type(window, "oedFV", "0");
        Click(window, "btnCalc");
        CheckAsterisk(window, "lAsteriskFV", true);
    }

    void refusalsKeepTheInputsAndTheRedAsterisk_data() {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("balloon");
        QTest::addColumn<QString>("message");
        // The payment is zero and the balloon is 1500, which the calculator refuses as too small
        // beside a payment.
        QTest::newRow("balloon below the retiring payment")
            << "60"
            << "0"
            << "1500"
            << QStringLiteral(
                   "Balloon amount too low.\r\rBalloon needs to be greater than a payment.");
        QTest::newRow("due at the first payment")
            << "1"
            << "733.76"
            << "0" << QStringLiteral("Total periods must be greater than remaining balance period");
        // The balloon and its payment number both zero are two unknowns.
        QTest::newRow("balloon and payment number zero")
            << "0"
            << "733.76"
            << "0" << QStringLiteral("Too many unknowns. Enter only one zero.");
        // Only what this window has: no preference that forces the payment.
        QTest::newRow("nothing zero")
            << "60"
            << "733.76"
            << "30000"
            << QStringLiteral(
                   "No unknowns. Enter '0' for unknown.\r\rEnter 0 in the one field "
                   "to solve for: the amount, the rate, the payment number, the "
                   "payment or the balloon.");
    }
    void refusalsKeepTheInputsAndTheRedAsterisk() {
        QFETCH(QString, due);
        QFETCH(QString, payment);
        QFETCH(QString, balloon);
        QFETCH(QString, message);
        // Records the messages shown while it exists, so the single refusal can be counted and its
        // text compared.
        MessageRecorder messages;
        TcalcBallPmt* window = Open();
        EnterLoan(window);
        // A first successful calculation puts the interest on show, so the test can prove that a
        // refusal leaves the old figures in place.
        Click(window, "btnCalc");
        Type(window, "oedPeriodDue", due);
        Type(window, "oedPmt", payment);
        Type(window, "oedFV", balloon);
        Click(window, "btnCalc");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, message);
        // The refused inputs stay exactly as typed; they are neither reset nor overwritten.
        QCOMPARE(*Entry(window, "oedPeriodDue")->Value(), due.toDouble());
        QCOMPARE(*Entry(window, "oedFV")->Value(), balloon.toDouble());
        // The interest from the earlier successful calculation is still on show.
        QCOMPARE(FieldText(window, "oedInterest"), QStringLiteral("$39,095.81"));
        // Red, because the figures on show no longer match the inputs.
        CheckAsterisk(window, "lAsteriskFV", false);
    }

    void copyAlignsEveryValueInOneColumn() {
        TcalcBallPmt* window = Open();
        EnterLoan(window);
        Click(window, "btnCalc");
        Click(window, "btnCopy");
        const QStringList lines = ClipboardLines();
        QCOMPARE(lines.size(), 12);  // title, empty line, nine fields, nothing after the last
        QCOMPARE(lines[0], QStringLiteral("Balloon Payment 1"));
        // The caption's accelerator ampersand is dropped. The caption (28 characters) is padded
        // with 11 spaces, so the 2-character value ends at column 41.
        QCOMPARE(lines[4], QStringLiteral("Balloon Due at Payment No.?:           60"));
        QCOMPARE(lines[6], QStringLiteral("Final Balloon Payment?:        $95,803.97"));
        QCOMPARE(lines[10], QStringLiteral("Total Interest:                $39,095.81"));
        // Each field line is padded to 41 characters, so every value ends at the same right edge.
        for (int i = 2; i <= 10; ++i) {
            QCOMPARE(lines[i].size(), 41);
        }
    }

    // Closing keeps the inputs, the balloon among them, but not the interest: with every field
    // filled, the stored inputs no longer say which one was solved, so it shows after "&Calc".
    void lastCalculationComesBackAndResetClearsIt() {
        TcalcBallPmt* window = Open();
        EnterLoan(window);
        // Index 9 is Semiannually, a non-default choice, so seeing it after reopening shows that
        // combo choices are stored as well.
        Choose(window, "cbxCmpPYR", 9);
        Click(window, "btnCalc");
        const QString balloon = FieldText(window, "oedFV");
        window->close();
        // Deletes the closed window now, before the next Open makes a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        TcalcBallPmt* again = Open();
        QCOMPARE(FieldText(again, "oedFV"), balloon);
        QCOMPARE(FieldText(again, "oedPeriodDue"), QStringLiteral("60"));
        QCOMPARE(again->findChild<QComboBox*>("cbxCmpPYR")->currentText(),
                 QStringLiteral("Semiannually"));
        QCOMPARE(FieldText(again, "oedInterest"), QStringLiteral("$0.00"));

        // With "Defaults" from the publisher, Reset puts the publisher's values back.
        auto* pages = again->findChild<QTabWidget*>("PageControl");
        // The option is on the second page of PageControl. The first page is shown again before
        // Reset is clicked.
        pages->setCurrentIndex(1);
        again->findChild<QRadioButton*>("rbDefaults")->click();
        pages->setCurrentIndex(0);
        Click(again, "btnReset");
        // Reset replaces the stored last calculation with the publisher's values: a zero balloon
        // and payment number, and Monthly compounding.
        QCOMPARE(FieldText(again, "oedFV"), QStringLiteral("$0.00"));
        QCOMPARE(FieldText(again, "oedPeriodDue"), QStringLiteral("0"));
        QCOMPARE(again->findChild<QComboBox*>("cbxCmpPYR")->currentText(),
                 QStringLiteral("Monthly"));
    }

    void printsOnePageToThePdfPrinter() {
        // Created before Print, so the printout can be inspected afterwards.
        PrintedPdf pdf;
        TcalcBallPmt* window = Open();
        EnterLoan(window);
        Click(window, "btnCalc");
        Click(window, "btnPrint");
        // After the checks common to every calculator printout, the patterns below check that the
        // rate prints with four decimals and that each figure follows its caption after any run of
        // spaces.
        CheckCalculatorPrintout(pdf, QStringLiteral("Balloon"), QStringLiteral("Annual"), 4.25);
        const QString text = pdf.Text();
        QVERIFY2(text.contains(QRegularExpression(R"(Annual Rate\? \(%\):\s+8\.0000)")),
                 qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(R"(Final Balloon Payment\?:\s+\$95,803\.97)")));
        // The \b stops 60 from matching the start of a longer number.
        QVERIFY(text.contains(QRegularExpression(R"(Balloon Due at Payment No\.\?:\s+60\b)")));
    }
};

QUORVANT_US_WINDOW_TEST_MAIN(BalloonPaymentTest)

#include "balloon_payment_test.moc"

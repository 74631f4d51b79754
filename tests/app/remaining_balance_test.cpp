/*
 * Drives the remaining-balance calculator window through a shared CalculatorHarness. Each test
 * opens the window from its menu entry, types a fixed mortgage into named entry fields and clicks
 * buttons by object name. It then checks formatted field text, clipboard lines, combo choices,
 * message boxes and a PDF printout. The harness is started in init and stopped in cleanup,
 * bracketing every test function. Results are compared as displayed strings, so a change in
 * currency formatting or rounding fails here just as a change in the calculation does.
 */
#include <QRadioButton>
#include <QTabWidget>

#include "app/calculators/remaining_balance_calculator.h"
#include "calculator_test_support.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

class RemainingBalanceTest : public QObject {
    Q_OBJECT

  private:
    // Shared by all slots; Start and Stop in init and cleanup bracket each test's use of it.
    CalculatorHarness harness_;

    // Every test gets its window this way: the harness is given the menu action name and the
    // calculator kind to open.
    TcalcRemBal* Open() {
        return harness_.Open<TcalcRemBal>("mnuRemainingBal", CalculatorKind::RemBal);
    }

    // 100,000 at 12 % over 360 monthly payments in arrears; the balance after payment 12.
    static void EnterMortgage(QWidget* window) {
        Type(window, "oedPV", "100000");
        Type(window, "oedNumPmts", "360");
        Type(window, "oedRate", "12");
        // The payment number after which the balance is reported; the refusal cases below show
        // that 0 and 361 are rejected for this 360-payment loan.
        Type(window, "oedBalAfter", "12");
    }
    // Reads the visible label rather than the index, so the checks also cover the wording of each
    // item.
    static QString ComboText(QWidget* window, const char* name) {
        return window->findChild<QComboBox*>(QString::fromLatin1(name))->currentText();
    }

  private slots:
    void init() { harness_.Start(); }
    void cleanup() { harness_.Stop(); }

    // Both the menu action and the push button must be enabled before opening. The title's
    // trailing 1 numbers the first instance, and the second-window test expects 2. The label check
    // confirms the ampersand mnemonic and that the label focuses oedPmt. oedFV is an output, so it
    // must stay out of tab focus.
    void menuAndButtonOpenIt() {
        QVERIFY(harness_.Main().findChild<QAction*>("mnuRemainingBal")->isEnabled());
        QVERIFY(harness_.Main().findChild<QPushButton*>("btnRemBal")->isEnabled());
        TcalcRemBal* window = Open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->objectName(), QStringLiteral("TcalcRemBal"));
        CheckHelpTopics(window->Buffer().Layout());
        QCOMPARE(window->windowTitle(), QStringLiteral("Remaining Balance 1"));
        auto* payment = window->findChild<QLabel*>("lPmt");
        QCOMPARE(payment->text(), QStringLiteral("Per&iodic Payment:"));
        QCOMPARE(payment->buddy(), static_cast<QWidget*>(Entry(window, "oedPmt")));
        QVERIFY(!(Entry(window, "oedFV")->focusPolicy() & Qt::TabFocus));
    }

    // Worked case: 12 % a year is 1 % a month, so 100,000 over 360 months needs 1,028.61. The
    // first month is 1,000.00 interest and only 28.61 principal. After 12 payments only 362.85 is
    // repaid, leaving 99,637.15.
    void givesThePaymentAndTheBalance() {
        TcalcRemBal* window = Open();
        EnterMortgage(window);
        Click(window, "btnCalc");
        QVERIFY(window->Calculated());
        QCOMPARE(FieldText(window, "oedPmt"), QStringLiteral("$1,028.61"));
        QCOMPARE(FieldText(window, "oedFV"), QStringLiteral("$99,637.15"));
        // ShownAsterisks must count zero after a successful calculation.
        QCOMPARE(ShownAsterisks(window), 0);

        Click(window, "btnCopy");
        const QStringList lines = ClipboardLines();
        QCOMPARE(lines.size(), 13);  // title, empty line, ten fields, nothing after the last
        QCOMPARE(lines[0], QStringLiteral("Remaining Balance 1"));
        QCOMPARE(lines[9], QStringLiteral("Balance AFTER Payment? (#):            12"));
        QCOMPARE(lines[10], QStringLiteral("Remaining Balance:             $99,637.15"));
        QCOMPARE(lines[11], QStringLiteral("Periodic Payment:               $1,028.61"));
        // Each field line is padded to 41 characters, with the label at the left and the value
        // right-aligned, as the lines checked above show.
        for (int i = 2; i <= 11; ++i) {
            QCOMPARE(lines[i].size(), 41);
        }
    }

    // Weekly payments chosen with Canadian amortization do not stick: Calc sets the payment
    // frequency back to Monthly and compounding to Semiannually, keeping Canadian. Semiannual
    // compounding of 12 % is about 0.976 % a month, below 1 %, so the payment must fall under the
    // plain 1,028.61.
    void canadianSwitchesTheCombosOnCalc() {
        TcalcRemBal* window = Open();
        EnterMortgage(window);
        Choose(window, "cbxPYR", 1);
        Choose(window, "cbxCmpPYR", 1);
        Choose(window, "cbxAmortMthd", 1);
        QCOMPARE(ComboText(window, "cbxPYR"), QStringLiteral("Weekly"));
        Click(window, "btnCalc");
        QCOMPARE(ComboText(window, "cbxPYR"), QStringLiteral("Monthly"));
        QCOMPARE(ComboText(window, "cbxCmpPYR"), QStringLiteral("Semiannually"));
        QCOMPARE(ComboText(window, "cbxAmortMthd"), QStringLiteral("Canadian"));
        QVERIFY(*Entry(window, "oedPmt")->Value() < 1028.61);
    }

    // Each row either picks a combo index (combo 0 or above) or types into a field (combo -1);
    // message is the text of the single box expected.
    void refusalsKeepTheLastResults_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("combo");
        QTest::addColumn<QString>("message");
        const QString beyond =
            QStringLiteral("Total periods must be greater than remaining balance period");
        QTest::newRow("No Interest")
            << "cbxAmortMthd" << QString() << 4 << QStringLiteral("Unknown Amortization Method.");
        QTest::newRow("after no payment") << "oedBalAfter"
                                          << "0" << -1 << beyond;
        QTest::newRow("after the last payment") << "oedBalAfter"
                                                << "361" << -1 << beyond;
    }
    // A first good Calc fills the results. The bad second Calc must raise exactly one message box
    // and leave the earlier payment and balance on screen.
    void refusalsKeepTheLastResults() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, combo);
        QFETCH(QString, message);
        // Created before the window opens, so every message box during the test is captured and
        // answered with Ok.
        MessageRecorder messages;
        TcalcRemBal* window = Open();
        EnterMortgage(window);
        Click(window, "btnCalc");
        if (combo >= 0) {
            Choose(window, qPrintable(field), combo);
        } else {
            Type(window, qPrintable(field), typed);
        }
        Click(window, "btnCalc");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, message);
        QCOMPARE(FieldText(window, "oedFV"), QStringLiteral("$99,637.15"));
        QCOMPARE(FieldText(window, "oedPmt"), QStringLiteral("$1,028.61"));
    }

    // Undo brings back the calculated figures; closing keeps the inputs; Reset with the
    // publisher's defaults clears them.
    void undoLastCalculationAndReset() {
        TcalcRemBal* window = Open();
        EnterMortgage(window);
        // Index 2 of the method combo is Fixed Principal, as the reopened window confirms.
        Choose(window, "cbxAmortMthd", 2);
        Click(window, "btnCalc");
        const QString balance = FieldText(window, "oedFV");
        Type(window, "oedBalAfter", "24");
        // Undo returns oedBalAfter from the typed 24 to the 12 used by the last calculation.
        Click(window, "btnUndo");
        QCOMPARE(FieldText(window, "oedBalAfter"), QStringLiteral("12"));
        window->close();
        // Flushing deferred deletions lets the closed window go away before the next Open, so the
        // reopened window must rebuild its fields from what was kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        TcalcRemBal* again = Open();
        QCOMPARE(FieldText(again, "oedBalAfter"), QStringLiteral("12"));
        QCOMPARE(ComboText(again, "cbxAmortMthd"), QStringLiteral("Fixed Principal"));
        // The balance is not stored: it comes back from the stored inputs.
        QCOMPARE(FieldText(again, "oedFV"), balance);
        Click(again, "btnCalc");
        QCOMPARE(FieldText(again, "oedFV"), balance);

        // The defaults radio button sits on the second tab, so that page is shown before clicking
        // it, and the first page is restored before Reset.
        auto* pages = again->findChild<QTabWidget*>("PageControl");
        pages->setCurrentIndex(1);
        again->findChild<QRadioButton*>("rbDefaults")->click();
        pages->setCurrentIndex(0);
        Click(again, "btnReset");
        QCOMPARE(FieldText(again, "oedPV"), QStringLiteral("$0.00"));
        QCOMPARE(ComboText(again, "cbxAmortMthd"), QStringLiteral("Normal"));
    }

    // A second window starts with the first window's inputs and results, and its title counts up
    // to 2.
    void secondWindowStartsFromTheFirstWithItsResults() {
        TcalcRemBal* first = Open();
        EnterMortgage(first);
        Click(first, "btnCalc");
        TcalcRemBal* second = Open();
        QCOMPARE(second->windowTitle(), QStringLiteral("Remaining Balance 2"));
        QCOMPARE(FieldText(second, "oedFV"), QStringLiteral("$99,637.15"));
        QCOMPARE(FieldText(second, "oedPmt"), QStringLiteral("$1,028.61"));
    }

    // PrintedPdf is created first so that the print goes to a PDF that can be read back as text.
    void printsOnePageToThePdfPrinter() {
        PrintedPdf pdf;
        TcalcRemBal* window = Open();
        EnterMortgage(window);
        Click(window, "btnCalc");
        Click(window, "btnPrint");
        CheckCalculatorPrintout(pdf, QStringLiteral("Remaining"), QStringLiteral("Annual"), 4.25);
        const QString text = pdf.Text();
        // The printout shows the rate with four decimals, unlike the entry field; on failure the
        // whole text is printed to help diagnosis.
        QVERIFY2(text.contains(QRegularExpression(R"(Annual Rate\? \(%\):\s+12\.0000)")),
                 qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(R"(Remaining Balance:\s+\$99,637\.15)")));
        // Normal is the method left in place by EnterMortgage.
        QVERIFY(text.contains(QRegularExpression(R"(Amortizing Method\?:\s+Normal)")));
    }
};

QUORVANT_US_WINDOW_TEST_MAIN(RemainingBalanceTest)

#include "remaining_balance_test.moc"

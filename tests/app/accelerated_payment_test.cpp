/*
 * Qt Test cases for the accelerated payment calculator window. Before each case the harness is
 * started and afterwards stopped, so every case opens its calculator in a fresh main window. The
 * cases type one fixed mortgage, then check the computed fields, the clipboard copy text, each
 * refusal with its single message and retained results, and a PDF printout.
 */
#include "app/calculators/accelerated_payment_calculator.h"
#include "calculator_test_support.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

class AcceleratedPaymentTest : public QObject {
    Q_OBJECT

  private:
    CalculatorHarness harness_;

    // Opens the calculator through the harness using the menu action's object name and the
    // calculator kind.
    TcalcAccPmt* Open() {
        return harness_.Open<TcalcAccPmt>("mnuAccelPmt", CalculatorKind::AccPmt);
    }

    // 100,000 at 12% over 360 months with 100 extra from the first period.
    static void EnterMortgage(QWidget* window) {
        Type(window, "oedPV", "100000");
        Type(window, "oedNumPmts", "360");
        Type(window, "oedRate", "12");
        Type(window, "oedIncAfter", "1");
        Type(window, "oedExtraPd", "100");
    }

  private slots:
    // Qt Test runs init before and cleanup after every test slot.
    void init() { harness_.Start(); }
    void cleanup() { harness_.Stop(); }

    void menuAndButtonOpenIt() {
        QVERIFY(harness_.Main().findChild<QAction*>("mnuAccelPmt")->isEnabled());
        QVERIFY(harness_.Main().findChild<QPushButton*>("btnAccPay")->isEnabled());
        TcalcAccPmt* window = Open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->objectName(), QStringLiteral("TcalcAccPmt"));
        CheckHelpTopics(window->Buffer().Layout());
        QCOMPARE(window->windowTitle(), QStringLiteral("Accelerated Payment 1"));
        QCOMPARE(window->size(), QSize(330, 430));
        // The label keeps its '&' accelerator, while the copied line at index 5 shows "Increase"
        // without it.
        QCOMPARE(window->findChild<QLabel*>("lIncAfter")->text(),
                 QStringLiteral("Increa&se Starts at Period? (#):"));
        // "Monthly" is index 6 of kCompoundingFrequencyItems.
        QCOMPARE(window->findChild<QComboBox*>("cbxCmpPYR")->currentText(),
                 QStringLiteral("Monthly"));
    }

    void extraPaymentShortensTheLoan() {
        TcalcAccPmt* window = Open();
        EnterMortgage(window);
        Click(window, "btnCalc");
        QVERIFY(window->Calculated());
        // An extra 100 from period 1 cuts the 360 monthly payments to 219.
        QCOMPARE(FieldText(window, "oedNewNumPmts"), QStringLiteral("219"));
        QCOMPARE(FieldText(window, "oedIntSaved"), QStringLiteral("$123,953.89"));
        QCOMPARE(ShownAsterisks(window), 0);

        Click(window, "btnCopy");
        const QStringList lines = ClipboardLines();
        QCOMPARE(lines.size(), 14);  // title, empty line, eleven fields, nothing after the last
        QCOMPARE(lines[0], QStringLiteral("Accelerated Payment 1"));
        QCOMPARE(lines[5], QStringLiteral("Increase Starts at Period? (#):         1"));
        QCOMPARE(lines[11], QStringLiteral("Periods To Pay Off:                   219"));
        QCOMPARE(lines[12], QStringLiteral("Total Interest Saved:         $123,953.89"));
        // Every field line, from index 2 through 12, is 41 characters, however long its label.
        for (int i = 2; i <= 12; ++i) {
            QCOMPARE(lines[i].size(), 41);
        }
    }

    // Columns: the field's object name, the text to type, a combo index or -1 when text is typed
    // instead, and the one expected message.
    void refusalsKeepTheLastResults_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("combo");
        QTest::addColumn<QString>("message");
        const QString compounding = QStringLiteral("Internal Error - compounding period equals 0.");
        // The "\r\r" pairs are part of the message text and are compared as written.
        const QString noExtra = QStringLiteral(
            "No extra payment paid. 'Extra Amount Paid'\r\rand 'Increase Starts at Period' "
            "can't\r\rbe 0 (zero).");
        // Indices 0 and 11 are "Continuous" and "Simple", and both give the same internal error.
        QTest::newRow("Continuous") << "cbxCmpPYR" << QString() << 0 << compounding;
        QTest::newRow("Simple") << "cbxCmpPYR" << QString() << 11 << compounding;
        QTest::newRow("Rule of 78's")
            << "cbxAmortMthd" << QString() << 5
            << QStringLiteral("Accelerated Payment Calculator does not support 'Rule-of-78s'");
        QTest::newRow("no extra") << "oedExtraPd"
                                  << "0" << -1 << noExtra;
        QTest::newRow("no start") << "oedIncAfter"
                                  << "0" << -1 << noExtra;
        QTest::newRow("no rate") << "oedRate"
                                 << "0" << -1
                                 << QStringLiteral("No zero values allowed for input.");
        // The term 40,000 is above 32,767, the top of the range the message names.
        QTest::newRow("term beyond the field")
            << "oedNumPmts"
            << "40000" << -1
            << QStringLiteral("Total Periods? (#): 40,000 is outside the range -32,768 to 32,767.");
    }
    void refusalsKeepTheLastResults() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, combo);
        QFETCH(QString, message);
        MessageRecorder messages;
        TcalcAccPmt* window = Open();
        EnterMortgage(window);
        Click(window, "btnCalc");
        // A row with a combo index chooses that item; otherwise its text is typed into the field.
        if (combo >= 0) {
            Choose(window, qPrintable(field), combo);
        } else {
            Type(window, qPrintable(field), typed);
        }
        Click(window, "btnCalc");
        // Exactly one message is expected, and the fields must still hold the first calculation's
        // results.
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, message);
        QCOMPARE(FieldText(window, "oedNewNumPmts"), QStringLiteral("219"));
        QCOMPARE(FieldText(window, "oedIntSaved"), QStringLiteral("$123,953.89"));
    }

    void printsOnePageToThePdfPrinter() {
        PrintedPdf pdf;
        TcalcAccPmt* window = Open();
        EnterMortgage(window);
        // The rate is changed after EnterMortgage and before calculating, so the printout shows
        // 7.125 with four decimals as "7.1250".
        Type(window, "oedRate", "7.125");
        Click(window, "btnCalc");
        Click(window, "btnPrint");
        CheckCalculatorPrintout(pdf, QStringLiteral("Accelerated"), QStringLiteral("Annual"), 4.25);
        const QString text = pdf.Text();
        QVERIFY2(text.contains(QRegularExpression(R"(Annual Rate\? \(%\):\s+7\.1250)")),
                 qPrintable(text));
        // The \b keeps a value such as "10" from matching the expected "1".
        QVERIFY(text.contains(QRegularExpression(R"(Increase Starts at Period\? \(#\):\s+1\b)")));
        QVERIFY(text.contains(QRegularExpression(R"(Compounding Period\?:\s+Monthly)")));
    }
};

QUORVANT_US_WINDOW_TEST_MAIN(AcceleratedPaymentTest)

#include "accelerated_payment_test.moc"

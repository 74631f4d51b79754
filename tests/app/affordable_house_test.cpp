/*
 * Tests the affordable house calculator window through its widgets: each test starts the harness
 * in init, opens the window from the main window's menu item, types a buyer's figures into the
 * entry fields and clicks the buttons. They check the solved amounts, the result sentence, the
 * clipboard copy and the PDF printout. They also cover a field limit and the cases that end in a
 * message instead of figures. Because cleanup stops the harness after every test, no test depends
 * on another's window.
 */
#include <QSignalSpy>
#include <optional>

#include "app/calculators/affordable_house_calculator.h"
#include "calculator_test_support.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

class AffordableHouseTest : public QObject {
    Q_OBJECT

  private:
    CalculatorHarness harness_;

    TcalcAffHse* Open() {
        // Opens through the "mnuAffordableHse" menu item; the tests treat a null return as
        // failure.
        return harness_.Open<TcalcAffHse>("mnuAffordableHse", CalculatorKind::AffHse);
    }

    // 28% of 60,000 a year, 3,000 of it for taxes, insurance and maintenance, at 7.5% over
    // 360 months, with 20,000 cash.
    static void EnterBuyer(QWidget* window) {
        // The expected figures come from these inputs: 28% of 60,000 is 1,400 a month, less 250
        // for costs, leaves 1,150 for the payment. At 7.5% over 360 months that finances
        // 164,470.27, and with the 20,000 cash the price is 184,470.27.
        Type(window, "oedAnnualIncome", "60000");
        Type(window, "oedCashAvailable", "20000");
        Type(window, "oedRate", "7.5");
        Type(window, "oedNumPmts", "360");
        Type(window, "oedEstTaxIns", "2400");
        Type(window, "oedEstMaintenance", "600");
        Type(window, "oedPercentIncome", "28");
    }
    // The result sentence is in "lResult"; it is empty until a calculation succeeds.
    static QString Result(QWidget* window) { return window->findChild<QLabel*>("lResult")->text(); }

  private slots:
    void init() { harness_.Start(); }
    void cleanup() { harness_.Stop(); }

    void opensWithItsCaptionAndNoSentence() {
        // The menu item and the toolbar button must both be usable before the window is opened
        // from them.
        QVERIFY(harness_.Main().findChild<QAction*>("mnuAffordableHse")->isEnabled());
        QVERIFY(harness_.Main().findChild<QPushButton*>("btnAffHse")->isEnabled());
        TcalcAffHse* window = Open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->objectName(), QStringLiteral("TcalcAffHse"));
        CheckHelpTopics(window->Buffer().Layout());
        // The title keeps the calculator's two spaces and ends with the window's instance number.
        QCOMPARE(window->windowTitle(), QStringLiteral("Affordable House  Calculator 1"));
        // In a Qt label "&x" marks the mnemonic and "&&" is a literal ampersand; the clipboard
        // copy shows a single "&".
        QCOMPARE(window->findChild<QLabel*>("lEstTaxIns")->text(),
                 QStringLiteral("Est. Ta&xes && Insurance?:"));
        QCOMPARE(Result(window), QString());
    }

    void incomeBuysAHouse() {
        TcalcAffHse* window = Open();
        EnterBuyer(window);
        Click(window, "btnCalc");
        QVERIFY(window->Calculated());
        QCOMPARE(FieldText(window, "oedPV"), QStringLiteral("$164,470.27"));
        QCOMPARE(FieldText(window, "oedAffordableAmount"), QStringLiteral("$184,470.27"));
        // 20,000 cash out of 184,470.27 is 10.84%, shown to one decimal.
        QCOMPARE(Result(window), QStringLiteral("Available cash is  10.8% of house price."));
        QVERIFY(window->findChild<QLabel*>("lResult")->isVisibleTo(window));

        Click(window, "btnCopy");
        const QStringList lines = ClipboardLines();
        QCOMPARE(lines[0], QStringLiteral("Affordable House  Calculator 1"));
        QCOMPARE(lines[6],
                 QStringLiteral("Est. Taxes & Insurance?:                      $2,400.00"));
        QCOMPARE(lines[10],
                 QStringLiteral("Affordable Amount:                          $184,470.27"));
        QCOMPARE(lines[11], QString());
        QCOMPARE(lines[12], QStringLiteral("\tAvailable cash is  10.8% of house price."));
    }

    // All of a buyer's income may go to the payments: the field takes 100.
    void percentOfIncomeTakesAHundred() {
        TcalcAffHse* window = Open();
        EntryField* percent = Entry(window, "oedPercentIncome");
        // The spy counts Refused signals, so this checks that 100 is accepted as typed and not
        // rejected by the field's limits.
        QSignalSpy refused(percent, &EntryField::Refused);
        Type(window, "oedPercentIncome", "100");
        QCOMPARE(refused.size(), 0);
        QCOMPARE(percent->Value(), std::optional<double>(100.0));
    }

    // Each row changes one field after a good first calculation and gives the financed amount,
    // result and message expected after the second calculation. An empty message means no message
    // box may appear.
    void edgesGiveFiguresOrAMessage_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("financed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        const QString kept = QStringLiteral("Available cash is  10.8% of house price.");
        // With no interest, 1,150 a month for 360 months finances 414,000; 20,000 of 434,000 is
        // 4.6%.
        QTest::newRow("no interest") << "oedRate"
                                     << "0"
                                     << "$414,000.00"
                                     << "Available cash is   4.6% of house price." << QString();
        // 4% of 60,000 is 200 a month, under the 250 of costs, so nothing is left to finance.
        QTest::newRow("costs above the share")
            << "oedPercentIncome"
            << "4"
            << "$0.00"
            << "Available cash is   0.0% of house price." << QString();
        // When a message is shown, the figures and sentence from the first calculation stay on
        // screen.
        QTest::newRow("no income") << "oedAnnualIncome"
                                   << "0"
                                   << "$164,470.27" << kept << "Annual income can't be zero.";
        // 40,000 does not fit the periods field's range, so the message names the field by its
        // label.
        QTest::newRow("more months than the field holds")
            << "oedNumPmts"
            << "40000"
            << "$164,470.27" << kept
            << "Total Periods? (#): 40,000 is outside the range -32,768 to 32,767.";
    }
    void edgesGiveFiguresOrAMessage() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, financed);
        QFETCH(QString, result);
        QFETCH(QString, message);
        // The recorder is created before the window so it catches every message box the window
        // opens.
        MessageRecorder messages;
        TcalcAffHse* window = Open();
        EnterBuyer(window);
        // This first calculation puts known figures on screen, so the rows can check which figures
        // stay after the failing second one.
        Click(window, "btnCalc");
        Type(window, qPrintable(field), typed);
        Click(window, "btnCalc");
        QCOMPARE(messages.messages.size(), std::size_t{message.isEmpty() ? 0u : 1u});
        if (!message.isEmpty()) {
            QCOMPARE(messages.messages[0].text, message);
        }
        QCOMPARE(FieldText(window, "oedPV"), financed);
        QCOMPARE(Result(window), result);
    }

    void printsOnePageToThePdfPrinter() {
        // The PrintedPdf is created before the print click so the printout goes to it.
        PrintedPdf pdf;
        TcalcAffHse* window = Open();
        EnterBuyer(window);
        Click(window, "btnCalc");
        Click(window, "btnPrint");
        CheckCalculatorPrintout(pdf, QStringLiteral("Affordable"), QStringLiteral("Cash"), 4.25);
        const QString text = pdf.Text();
        QVERIFY2(text.contains(QRegularExpression(R"(Annual Rate\? \(%\):\s+7\.5000)")),
                 qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(R"(Est\. Taxes & Insurance\?:\s+\$2,400\.00)")));
        // A blank line comes before the result sentence, as in the clipboard copy.
        QVERIFY(text.contains(
            QRegularExpression(R"(\n\s*\n\s*Available cash is\s+10\.8% of house price\.)")));
    }
};

QUORVANT_US_WINDOW_TEST_MAIN(AffordableHouseTest)

#include "affordable_house_test.moc"

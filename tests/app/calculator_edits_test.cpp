/*
 * One table-driven test runs over six calculator kinds. Each row opens its window through the
 * harness, types its inputs, calculates, edits the rate and checks that the window is no longer
 * calculated. It then retypes the inputs and checks that the next calculation succeeds. Rows that
 * name an asterisk also check its visibility and colour at each step; rows with an empty name
 * check only the calculated state. The same rate edit is applied to every row, and every row's
 * inputs include oedRate.
 */
#include <QAbstractButton>

#include "app/calculators/calculator_form.h"
#include "calculator_test_support.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

// What every calculator window does when an input changes after a calculation: the figures on
// show no longer belong to the inputs, so the window is no longer calculated and the solved
// field's asterisk turns from green to red.
class CalculatorEditsTest : public QObject {
    Q_OBJECT

  private:
    // Started in init and stopped in cleanup, so each data row runs in its own session.
    CalculatorHarness harness_;

    static QLabel* Asterisk(QWidget* window, const QString& name) {
        return window->findChild<QLabel*>(name);
    }

  private slots:
    void init() { harness_.Start(); }
    void cleanup() { harness_.Stop(); }

    void anEditUndoesTheCalculation_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<int>("kind");
        // "field=typed" in the order they are typed.
        QTest::addColumn<QStringList>("inputs");
        // Object name of the solved field's asterisk, or empty when the row checks no asterisk.
        QTest::addColumn<QString>("asterisk");
        // The zero typed into oedPmt makes the payment the unknown, hence lAsteriskPmt.
        QTest::newRow("loan") << "mnuLoan" << int(CalculatorKind::Loan)
                              << QStringList{"oedPV=100000", "oedNumPmts=360", "oedRate=12",
                                             "oedPmt=0"}
                              << "lAsteriskPmt";
        QTest::newRow("balloon payment")
            << "mnuBalloonPmt" << int(CalculatorKind::BallPmt)
            << QStringList{"oedPV=100000", "oedRate=8", "oedPeriodDue=60", "oedPmt=733.76",
                           "oedFV=0"}
            << "lAsteriskFV";
        // This row and the three after it leave the asterisk empty, so only Calculated() is
        // checked for them.
        QTest::newRow("accelerated payment")
            << "mnuAccelPmt" << int(CalculatorKind::AccPmt)
            << QStringList{"oedPV=100000", "oedNumPmts=360", "oedRate=12", "oedIncAfter=1",
                           "oedExtraPd=100"}
            << QString();
        QTest::newRow("affordable house")
            << "mnuAffordableHse" << int(CalculatorKind::AffHse)
            << QStringList{"oedAnnualIncome=60000", "oedCashAvailable=20000",
                           "oedRate=7.5",           "oedNumPmts=360",
                           "oedEstTaxIns=2400",     "oedEstMaintenance=600",
                           "oedPercentIncome=28"}
            << QString();
        QTest::newRow("remaining balance")
            << "mnuRemainingBal" << int(CalculatorKind::RemBal)
            << QStringList{"oedPV=100000", "oedNumPmts=360", "oedRate=12", "oedBalAfter=12"}
            << QString();
        QTest::newRow("compound and simple interest")
            << "mnuCmpSimpleInt" << int(CalculatorKind::Interest)
            << QStringList{"oedPV=1000", "oedRate=5", "oedNumDays=365"} << QString();
    }
    void anEditUndoesTheCalculation() {
        QFETCH(QString, menuItem);
        QFETCH(int, kind);
        QFETCH(QStringList, inputs);
        QFETCH(QString, asterisk);
        // The kind is stored in the table as int and cast back to the enum here.
        auto* window =
            harness_.Open<CalculatorForm>(qPrintable(menuItem), static_cast<CalculatorKind>(kind));
        QVERIFY(window != nullptr);
        for (const QString& input : inputs) {
            // section('=', 0, 0) is the field name; section('=', 1) is everything after the first
            // '='.
            Type(window, qPrintable(input.section('=', 0, 0)), input.section('=', 1));
        }
        window->findChild<QAbstractButton*>(QStringLiteral("btnCalc"))->click();
        QVERIFY(window->Calculated());
        if (!asterisk.isEmpty()) {
            QVERIFY(Asterisk(window, asterisk)->isVisibleTo(window));
            QVERIFY(Asterisk(window, asterisk)->styleSheet().contains(QStringLiteral("green")));
        }

        // The value 6 differs from every row's typed rate (12, 8, 12, 7.5, 12 and 5), so this is
        // always a real change.
        Type(window, "oedRate", QStringLiteral("6"));
        QVERIFY(!window->Calculated());
        if (!asterisk.isEmpty()) {
            // The solved field's asterisk is the only one left visible after the edit.
            QCOMPARE(ShownAsterisks(window), 1);
            QVERIFY(Asterisk(window, asterisk)->isVisibleTo(window));
            QVERIFY(Asterisk(window, asterisk)->styleSheet().contains(QStringLiteral("red")));
        }

        // The unknown entered as zero again: the next calculation is solved and green.
        for (const QString& input : inputs) {
            // Typing every input again also puts the original rate back, so the second calculation
            // repeats the first.
            Type(window, qPrintable(input.section('=', 0, 0)), input.section('=', 1));
        }
        window->findChild<QAbstractButton*>(QStringLiteral("btnCalc"))->click();
        QVERIFY(window->Calculated());
        if (!asterisk.isEmpty()) {
            // Green again, because the shown figures match the inputs once more.
            QVERIFY(Asterisk(window, asterisk)->styleSheet().contains(QStringLiteral("green")));
        }
    }
};

QUORVANT_US_WINDOW_TEST_MAIN(CalculatorEditsTest)

#include "calculator_edits_test.moc"

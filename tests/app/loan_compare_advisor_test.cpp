/*
 * Exercises the loan comparison advisor window end to end through a shared CalculatorHarness. Each
 * test opens a fresh window from its menu action, types into edit fields found by object name and
 * clicks named buttons. It then checks the page shown, which buttons are enabled, the results
 * memo, the clipboard, the printed PDF and the saved file. init registers the advisor windows and
 * starts the harness before every test. cleanup stops the harness and clears the Refinance and
 * LoanComp factories, so no registration carries into the next test.
 */
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/advisors/advisor_registration.h"
#include "app/advisors/loan_compare_advisor.h"
#include "calculator_test_support.h"
#include "core/advisors/loan_compare_buffer.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

class LoanCompareAdvisorTest : public QObject {
    Q_OBJECT

  private:
    // One harness serves every test slot; init and cleanup restart it, so no window or state
    // outlives a single test.
    CalculatorHarness harness_;

    // Opens the window through the action named "mnuLoanCompare" and asks the harness for the
    // LoanComp kind, so a change to either name breaks every test here.
    TadvLoanComp* Open() {
        return harness_.Open<TadvLoanComp>("mnuLoanCompare", CalculatorKind::LoanComp);
    }
    static QTabWidget* Pages(QWidget* window) {
        return window->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    }
    static QPushButton* Button(QWidget* window, const char* name) {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QString Memo(QWidget* window) {
        // Assumes the results memo exists; a null from findChild would be dereferenced here.
        return window->findChild<QPlainTextEdit*>(QStringLiteral("memResults"))->toPlainText();
    }
    // 100,000 at 7 % with 2 points paid with the first payment against 100,000 at 7.5 %, 360
    // monthly payments each.
    static void EnterLoans(QWidget* window, const QString& soldAfter) {
        // Only the sold-after field varies between tests. Loan 2 gets no points typed, so the two
        // loans differ in both rate and points.
        Type(window, "oedPV1", "100000");
        Type(window, "oedPV2", "100000");
        Type(window, "oedNumPmts1", "360");
        Type(window, "oedNumPmts2", "360");
        Type(window, "oedRate1", "7");
        Type(window, "oedRate2", "7.5");
        Type(window, "oedPoints1", "2");
        Type(window, "oedSoldAfter", soldAfter);
    }

  private slots:
    void init() {
        RegisterAdvisorWindows();
        harness_.Start();
    }
    void cleanup() {
        harness_.Stop();
        // An empty factory unregisters a kind, which undoes what RegisterAdvisorWindows set up in
        // init.
        RegisterCalculatorFactory(CalculatorKind::Refinance, {});
        RegisterCalculatorFactory(CalculatorKind::LoanComp, {});
    }

    void opensOnTheInputsWithTheLoansSideBySide() {
        TadvLoanComp* window = Open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Loan Comparison Advisor 1"));
        QTabWidget* pages = Pages(window);
        // Three pages in fixed order: index 0 is Inputs, 1 is Results and 2 is Options. Later
        // tests rely on these indexes.
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->tabText(0), QStringLiteral("Inputs"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Results"));
        QCOMPARE(pages->tabText(2), QStringLiteral("Options"));
        QCOMPARE(Button(window, "btnCalc")->text(), QStringLiteral("&Calc"));
        QVERIFY(Button(window, "btnCalc")->isEnabled());
        // Prior starts disabled because the window opens on the first page.
        QVERIFY(!Button(window, "btnPrior")->isEnabled());
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("oedPV1"));
        QCOMPARE(window->findChild<QLabel*>("lPYR")->text(), QStringLiteral("Pay&ment Period?:"));
        QCOMPARE(window->findChild<QLabel*>("lLoan2")->text(), QStringLiteral("Loan 2"));
        QCOMPARE(window->findChild<QComboBox*>("cbxCmpPYR2")->currentText(),
                 QStringLiteral("Monthly"));
        // Also runs the shared help-topic check against the buffer's layout, which ties the help
        // contexts to the input fields.
        CheckHelpTopics(TbufLoanCompare::LoanCompareLayout());
    }

    void calcShowsTheConclusion() {
        TadvLoanComp* window = Open();
        // A sold-after of 5 with the monthly period gives 5 × 12 = 60 payments for each loan. The
        // memo below echoes this as "60 Monthly payments".
        EnterLoans(window, "5");
        Click(window, "btnCalc");
        QCOMPARE(Pages(window)->currentIndex(), 1);
        // Once a calculation succeeds, the window is on the Results page with Calc disabled and
        // Prior enabled.
        QVERIFY(!Button(window, "btnCalc")->isEnabled());
        QVERIFY(Button(window, "btnPrior")->isEnabled());
        const QString memo = Memo(window);
        QVERIFY2(memo.contains("     After 60 Monthly payments for loan 1 and 60 Monthly payments "
                               "for loan 2 or 5"),
                 qPrintable(memo));
        QVERIFY(memo.contains("before tax considerations"));
    }

    void aZeroRateIsRefusedOnTheInputs() {
        MessageRecorder messages;
        TadvLoanComp* window = Open();
        EnterLoans(window, "5");
        // Only loan 2's rate becomes zero, after all other inputs are valid, so the single message
        // comes from that field alone.
        Type(window, "oedRate2", "0");
        Click(window, "btnCalc");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, QStringLiteral("Rate must be greater than zero."));
        // A refused calculation leaves the window on the Inputs page, index 0.
        QCOMPARE(Pages(window)->currentIndex(), 0);
    }

    void theOptionsPageLeavesOnlyHelpAndClose() {
        TadvLoanComp* window = Open();
        // The Options page disables every action except Help and Close. Going back to page 0
        // re-enables them all except Prior, which stays off on the first page.
        window->ShowPage(window->OptionsPage());
        for (const char* name :
             {"btnPrint", "btnCopy", "btnReset", "btnUndo", "btnPrior", "btnCalc"}) {
            QVERIFY2(!Button(window, name)->isEnabled(), name);
        }
        QVERIFY(Button(window, "btnHelp")->isEnabled());
        QVERIFY(Button(window, "btnClose")->isEnabled());
        window->ShowPage(0);
        for (const char* name : {"btnPrint", "btnCopy", "btnReset", "btnUndo", "btnCalc"}) {
            QVERIFY2(Button(window, name)->isEnabled(), name);
        }
    }

    void copyPrintAndTheLcmFile() {
        TadvLoanComp* window = Open();
        // A sold-after of 30 covers the full 360-payment term, 30 × 12.
        EnterLoans(window, "30");
        Click(window, "btnCalc");
        Click(window, "btnCopy");
        const QStringList lines = ClipboardLines();
        QCOMPARE(lines[0], QStringLiteral("Loan Comparison Advisor 1"));
        QCOMPARE(lines[2],
                 QStringLiteral("                                           Loan 1               "
                                "Loan 2 "));

        PrintedPdf pdf;
        Click(window, "btnPrint");
        QCOMPARE(pdf.Pages(), 1);
        const QString text = pdf.Text();
        QVERIFY2(text.contains("Loan Comparison Advisor 1"), qPrintable(text));
        QVERIFY(text.contains("Since loan"));
        // The loans' columns end at 5.5 and 7.5 inches.
        const auto rates = pdf.LineOf(QStringLiteral("7.50"));
        // The last two pieces on the line holding "7.50" are the loans' rates, loan 1 then loan 2.
        // Their right edges are compared in points against 5.5 and 7.5 inches, with a 2-point
        // tolerance.
        QVERIFY(rates.size() >= 2);
        QCOMPARE(rates[rates.size() - 2].text, QStringLiteral("7.00"));
        QVERIFY(std::abs(rates[rates.size() - 2].right - 5.5 * kPointsPerInch) < 2);
        QVERIFY(std::abs(rates.back().right - 7.5 * kPointsPerInch) < 2);

        QTemporaryDir folder;
        const QString path = folder.filePath("loans.lcm");
        window->SaveFile(path.toStdString());
        // The exact file size and the first four bytes pin the saved layout.
        QCOMPARE(QFileInfo(path).size(), 5229);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.read(4), QByteArray("\x03pnt"));
        // One byte at offset 18 is overwritten. LoadFile must then refuse the file with exactly
        // one "Version Mismatch" message.
        file.seek(18);
        file.write("\x01", 1);
        file.close();
        MessageRecorder messages;
        window->LoadFile(path.toStdString());
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, QStringLiteral("Version Mismatch"));
    }
};

QUORVANT_WINDOW_TEST_MAIN(LoanCompareAdvisorTest)

#include "loan_compare_advisor_test.moc"

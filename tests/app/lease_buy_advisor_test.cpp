/*
 * Drives the lease v. buy advisor through its seven pages with the shared calculator harness. It
 * enters a sample truck deal, calculates, reads the narrative and the cash-flow grid, opens the
 * charts, prints each page to a PDF, and saves and loads the advisor's file. init registers the
 * advisor windows and starts the harness. cleanup stops the harness and empties the factories of
 * three calculator kinds. Checks on a modal window are queued with OnModal before the click that
 * opens it, so they run once that window is up.
 */
#include <QCheckBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/advisors/advisor_registration.h"
#include "app/advisors/lease_buy_advisor.h"
#include "app/advisors/lease_buy_charts_window.h"
#include "app/charts/chart_view.h"
#include "calculator_test_support.h"
#include "core/advisors/lease_buy_buffer.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

class LeaseBuyAdvisorTest : public QObject {
    Q_OBJECT

  private:
    CalculatorHarness harness_;

    TadvLeaseBuy* Open() {
        return harness_.Open<TadvLeaseBuy>("mnuLeaseBuy", CalculatorKind::LeaseBuy);
    }
    static QTabWidget* Pages(QWidget* window) {
        return window->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    }
    static QPushButton* Button(QWidget* window, const char* name) {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QTableWidget* Grid(QWidget* window) {
        return window->findChild<QTableWidget*>(QStringLiteral("OvcTable1"));
    }
    // Focuses the line edit, selects all its text and types over it key by key.
    static void TypeText(QWidget* window, const char* name, const QString& text) {
        auto* line = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    // A truck of 20,000 bought with 2,000 down over `purchase` monthly payments at 8 % or
    // leased at 450 a month over `lease`, typed page by page and sent with Next up to Calc.
    static void EnterTruck(TadvLeaseBuy* window, const QString& purchase = "36",
                           const QString& lease = "48") {
        TypeText(window, "oedAsset", "Truck");
        Type(window, "oedBusinessUsePercent", "100");
        Type(window, "oedTaxRate", "30");
        // Each Next moves to the following page. After the third one the advisor sits on Business
        // Rules, where Next reads &Calc and is left for the caller to click.
        Click(window, "btnNext");
        Type(window, "oedPrice", "20000");
        Type(window, "oedPurchaseDeposit", "2000");
        Type(window, "oedPurchaseRate", "8");
        Type(window, "oedPurchaseNumPmts", purchase);
        Click(window, "btnNext");
        Type(window, "oedLeasePmt", "450");
        Type(window, "oedLeaseNumPmts", lease);
        Type(window, "oedLeaseEndOptionPrice", "9000");
        Click(window, "btnNext");
        Choose(window, "oedDepreciate", 1);
        Type(window, "oedLife", "5");
    }
    // Runs `action` on the modal window that the next step opens, then closes it.
    static void OnModal(std::function<void(QWidget*)> action) {
        // A zero-delay singleShot queues the action, so it runs when the event loop next turns,
        // which is inside the modal window the following click opens. modal is null if no modal
        // window is up. A failing QVERIFY inside action returns from the lambda only.
        QTimer::singleShot(0, [action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            action(modal);
            if (modal != nullptr) {
                // Closing the modal window lets the click that opened it return.
                modal->close();
            }
        });
    }

  private slots:
    void init() {
        RegisterAdvisorWindows();
        harness_.Start();
    }
    void cleanup() {
        harness_.Stop();
        // Empty factories for these three kinds, so no factory from this test is left for the next
        // one.
        RegisterCalculatorFactory(CalculatorKind::LeaseBuy, {});
        RegisterCalculatorFactory(CalculatorKind::Refinance, {});
        RegisterCalculatorFactory(CalculatorKind::LoanComp, {});
    }

    void opensOnTheFirstOfSevenPages() {
        TadvLeaseBuy* window = Open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Lease v. Buy Advisor 1"));
        QCOMPARE(window->objectName(), QStringLiteral("TadvLeaseBuy"));
        QStringList titles;
        for (int i = 0; i < Pages(window)->count(); ++i) {
            titles << Pages(window)->tabText(i);
        }
        QCOMPARE(titles, (QStringList{"General Info", "Purchase", "Lease", "Business Rules",
                                      "Results", "Cash Flows", "Options"}));
        QCOMPARE(Button(window, "btnCharts")->text(), QStringLiteral("C&harts"));
        // Charts stays disabled on the first page; the next test shows it enabled on the results
        // page.
        QVERIFY(!Button(window, "btnCharts")->isEnabled());
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("oedAsset"));
        QCOMPARE(window->findChild<QComboBox*>("cbxPurchasePmtPYR")->currentText(),
                 QStringLiteral("Monthly"));
        CheckHelpTopics(TbufLeaseBuy::LeaseBuyLayout());
    }

    void chartsBeforeACalculationAreRefused() {
        MessageRecorder messages;
        TadvLeaseBuy* window = Open();
        // On the results page Charts is enabled even before a calculation, and clicking it only
        // shows the message.
        Pages(window)->setCurrentIndex(window->ResultsPage());
        QVERIFY(Button(window, "btnCharts")->isEnabled());
        Click(window, "btnCharts");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, QStringLiteral("Lease v Buy not calculated."));
    }

    void calcShowsTheNarrativeAndMoreTheCashFlows() {
        TadvLeaseBuy* window = Open();
        // 40 monthly purchase payments and 48 lease payments.
        EnterTruck(window, "40", "48");
        // The button reading &Calc calculates and moves to the results page, where it then reads
        // &More.
        QCOMPARE(Button(window, "btnNext")->text(), QStringLiteral("&Calc"));
        Click(window, "btnNext");
        QCOMPARE(Pages(window)->currentIndex(), window->ResultsPage());
        QCOMPARE(Button(window, "btnNext")->text(), QStringLiteral("&More"));
        const QString memo =
            window->findChild<QPlainTextEdit*>(QStringLiteral("memResults"))->toPlainText();
        QVERIFY2(memo.startsWith("In analyzing whether you should lease or finance"),
                 qPrintable(memo));
        // The purchase end value is worked out while its box is clear.
        QVERIFY(!Entry(window, "oedPurchaseEndValue")->isEnabled());
        QVERIFY(Entry(window, "oedPurchaseEndValue")->text() != QStringLiteral("$0.00"));

        // More goes to the cash flows page, the last one Next reaches, where Next is disabled.
        Click(window, "btnNext");
        QCOMPARE(Pages(window)->currentIndex(), window->CashFlowsPage());
        QVERIFY(!Button(window, "btnNext")->isEnabled());
        QTableWidget* grid = Grid(window);
        QStringList titles;
        // Row 0 holds the year titles from column 1 on. 40 monthly payments reach into a fourth
        // year, so years 1 to 4 follow Origination and column 6 is blank.
        for (int column = 1; column <= 6; ++column) {
            titles << grid->item(0, column)->text();
        }
        QCOMPARE(titles, (QStringList{"Origination", "1", "2", "3", "4", ""}));
        // Row 18 is the sale proceeds row, and its year 4 cell, column 5, holds a value.
        QCOMPARE(grid->item(18, 0)->text(), QStringLiteral("Proceeds from Sale:"));
        QVERIFY(!grid->item(18, 5)->text().isEmpty());
        QCOMPARE(grid->item(0, 0)->text(), QString());
    }

    void theOverrideBoxEnablesItsEndValue() {
        TadvLeaseBuy* window = Open();
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("OverrideEndLease"));
        QVERIFY(box != nullptr);
        QVERIFY(!Entry(window, "oedLeaseEndValue")->isEnabled());
        // The tooltip text, including its \n\r, is compared exactly and switches when the box is
        // checked.
        QCOMPARE(box->toolTip(), QStringLiteral("Check to enter your own\n\rresale value..."));
        box->setChecked(true);
        QVERIFY(Entry(window, "oedLeaseEndValue")->isEnabled());
        QCOMPARE(box->toolTip(),
                 QStringLiteral("Uncheck and program will\n\rcalculate a resale value..."));
    }

    void chartsShowThreeBreakEvenPages() {
        TadvLeaseBuy* window = Open();
        EnterTruck(window);
        // Calc runs first, so Charts opens the charts window instead of the not-calculated
        // message.
        Click(window, "btnNext");
        bool shown = false;
        // Set up before the click that opens the charts window. shown becomes true only if every
        // check in the lambda passed, since a failing check returns from the lambda early.
        OnModal([&shown](QWidget* modal) {
            auto* charts = qobject_cast<TfrmLeaseBuyCharts*>(modal);
            QVERIFY(charts != nullptr);
            QCOMPARE(charts->windowTitle(), QStringLiteral("Lease v. Buy Charts"));
            QCOMPARE(charts->Pages()->count(), 3);
            QCOMPARE(charts->Pages()->tabText(2), QStringLiteral("Lease Payment &Varies"));
            for (int page = 0; page < 3; ++page) {
                // Every page holds two series of 12 points each.
                QCOMPARE(charts->Chart(page)->SeriesCount(), 2);
                QCOMPARE(charts->Chart(page)->PointCount(0), 12);
            }
            QCOMPARE(charts->Chart(0)->SeriesTitle(0), QStringLiteral("Net Purchase Cost"));
            shown = true;
        });
        Click(window, "btnCharts");
        QVERIFY(shown);
    }

    void printsTheNarrativeAndTheCashFlowsFourColumnsToAPage() {
        TadvLeaseBuy* window = Open();
        EnterTruck(window, "40", "48");
        Click(window, "btnNext");
        {
            // Printing from the results page gives a two-page PDF of the narrative.
            PrintedPdf pdf;
            Click(window, "btnPrint");
            QVERIFY(QFileInfo::exists(pdf.Path()));
            QCOMPARE(pdf.Pages(), 2);
            const QString text = pdf.Text();
            QVERIFY2(text.contains("Business Rules:"), qPrintable(text));
            QVERIFY(text.contains("Bottom line?"));
        }
        Click(window, "btnNext");
        {
            PrintedPdf pdf;
            Click(window, "btnPrint");
            QVERIFY(QFileInfo::exists(pdf.Path()));
            const QString text = pdf.Text();
            QVERIFY2(text.contains("Lease v. Buy Advisor 1 Cashflows"), qPrintable(text));
            // Origination and years 1 to 3 on the first sheet, year 4 after it.
            const auto origination = pdf.LineOf(QStringLiteral("Origination"));
            QStringList words;
            for (const auto& word : origination) {
                words << word.text;
            }
            // The title rows of both sheets stand at the same height.
            QCOMPARE(words.join(" "), QStringLiteral("Year: Origination 1 2 3 Year: 4"));
            // The words run Year:, Origination, 1, 2, 3, Year:, 4. Year 3 on the first sheet ends
            // 7.5 inches across, and year 4 on the second sheet ends at 4.5 inches, each within 2
            // points.
            QVERIFY(std::abs(origination[4].right - 7.5 * kPointsPerInch) < 2);
            QVERIFY(std::abs(origination[6].right - 4.5 * kPointsPerInch) < 2);
            QVERIFY(pdf.Pages() >= 2);
        }
        // Page 1 is Purchase, and printing there writes no PDF.
        Pages(window)->setCurrentIndex(1);
        {
            PrintedPdf pdf;
            Click(window, "btnPrint");
            QVERIFY(!QFileInfo::exists(pdf.Path()));
        }
    }

    void savesAndLoadsTheLbFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("truck.lb");
        TadvLeaseBuy* window = Open();
        EnterTruck(window);
        window->SaveFile(path.toStdString());
        // The saved truck file is 238 bytes.
        QCOMPARE(QFileInfo(path).size(), 238);

        // The price is changed first, so the load has something to restore.
        Type(window, "oedPrice", "5");
        window->LoadFile(path.toStdString());
        QCOMPARE(Entry(window, "oedPrice")->text(), QStringLiteral("$20,000.00"));
        QCOMPARE(FieldText(window, "oedAsset"), QStringLiteral("Truck"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // One byte of the saved file is overwritten; the load below then reports Version Mismatch
        // and leaves the typed price as it was.
        file.seek(18);
        file.write("\x03", 1);
        file.close();
        MessageRecorder messages;
        Type(window, "oedPrice", "5");
        window->LoadFile(path.toStdString());
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, QStringLiteral("Version Mismatch"));
        QCOMPARE(Entry(window, "oedPrice")->text(), QStringLiteral("5"));
    }
};

QUORVANT_WINDOW_TEST_MAIN(LeaseBuyAdvisorTest)
#include "lease_buy_advisor_test.moc"

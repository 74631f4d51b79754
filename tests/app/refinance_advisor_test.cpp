/*
 * Qt Test cases for the refinance advisor window, driven through CalculatorHarness and found by
 * object name. Before each case, init registers the advisor windows and starts the harness. After
 * each case, cleanup stops the harness and clears two calculator factories. Most cases fill the
 * three input pages through EnterRefinancing, which moves on with Next. They then check page
 * navigation and the calculated narrative, the message for refused input, and clipboard and PDF
 * output. They also cover .ref save and load with its version check, how the last analysis seeds
 * new windows, and reset from global defaults.
 */
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/advisors/advisor_registration.h"
#include "app/advisors/refinance_advisor.h"
#include "calculator_test_support.h"
#include "core/advisors/refinance_buffer.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

class RefinanceAdvisorTest : public QObject {
    Q_OBJECT

  private:
    // Kept for the whole class; Start and Stop bracket each case, and RegIni gives access to the
    // settings that windows read.
    CalculatorHarness harness_;

    TadvRefinance* Open() {
        return harness_.Open<TadvRefinance>("mnuRefinance", CalculatorKind::Refinance);
    }
    // These lookups return null when no child has the name; Memo dereferences its result without
    // checking.
    static QTabWidget* Pages(QWidget* window) {
        return window->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    }
    static QPushButton* Button(QWidget* window, const char* name) {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QString Memo(QWidget* window) {
        return window->findChild<QPlainTextEdit*>(QStringLiteral("memResults"))->toPlainText();
    }
    // Selecting all before typing makes the keys replace the field's text instead of adding to it.
    static void TypeText(QWidget* window, const char* name, const QString& text) {
        auto* line = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    // 100,000 left over 360 monthly payments at 8 % against 100,000 over 360 at 7 % with 1,500
    // of closing costs, sold after 5 years, typed page by page and sent with Next.
    static void EnterRefinancing(TadvRefinance* window, const QString& soldAfter = "5") {
        TypeText(window, "oedAsset", "House");
        Type(window, "oedSoldAfter", soldAfter);
        Choose(window, "cbxDeduct", 1);
        Click(window, "btnNext");
        TypeText(window, "oedCurrentLender", "First Bank");
        Type(window, "oedCurrentloanbalance", "100000");
        Type(window, "oedPmtsRemaining", "360");
        Type(window, "oedCurrentRate", "8");
        Click(window, "btnNext");
        TypeText(window, "oedPossibleLender", "Second Bank");
        Type(window, "oedNewPV", "100000");
        Type(window, "oedNumPmts", "360");
        Type(window, "oedPossibleRate", "7");
        Type(window, "oedMisc", "1500");
    }

  private slots:
    // Windows are registered before the harness starts, so Open can create the advisor in each
    // case.
    void init() {
        RegisterAdvisorWindows();
        harness_.Start();
    }
    void cleanup() {
        harness_.Stop();
        // Registering an empty factory clears it, so nothing from this case is left for later
        // tests.
        RegisterCalculatorFactory(CalculatorKind::Refinance, {});
        RegisterCalculatorFactory(CalculatorKind::LoanComp, {});
    }

    void opensOnTheFirstPageWithItsButtons() {
        TadvRefinance* window = Open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Refinance Advisor 1"));
        QCOMPARE(window->objectName(), QStringLiteral("TadvRefinance"));
        QTabWidget* pages = Pages(window);
        QStringList titles;
        for (int i = 0; i < pages->count(); ++i) {
            titles << pages->tabText(i);
        }
        // The Options page is the fifth tab; OptionsPage is used later to reach it.
        QCOMPARE(titles, (QStringList{"General Information", "Current Financing",
                                      "Possible Financing", "Results", "Options"}));
        QStringList captions;
        for (const char* name : {"btnPrint", "btnCopy", "btnReset", "btnUndo", "btnPrior",
                                 "btnNext", "btnHelp", "btnClose"}) {
            captions << Button(window, name)->text();
        }
        QCOMPARE(captions, (QStringList{"&Print", "Cop&y", "R&eset", "&Undo", "Pr&ior", "Ne&xt",
                                        "&Help", "Close"}));
        QVERIFY(!Button(window, "btnPrior")->isEnabled());
        QCOMPARE(Button(window, "btnNext")->toolTip(), QStringLiteral("Next step"));
        // Focus starts on the first field of the first page.
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("oedAsset"));
        QCOMPARE(window->findChild<QLabel*>("lSoldAfter")->text(),
                 QStringLiteral("Property &Sold After? (Yrs):"));
        QCOMPARE(window->findChild<QLabel*>("lGeneral1")->text(),
                 QStringLiteral("This Advisor will help you determine if it is advantagous"));
        QCOMPARE(window->findChild<QComboBox*>("cbxCurrentPYR")->currentText(),
                 QStringLiteral("Monthly"));
        CheckHelpTopics(TbufRefinance::RefinanceLayout());
        // Every listed help context must resolve to a topic.
        for (int context : {301, 174, 21, 20, 27, 18, 129, 29, 381}) {
            QVERIFY2(FindHelpTopic(context) != nullptr, qPrintable(QString::number(context)));
        }
    }

    void nextWalksThePagesAndCalcShowsTheNarrative() {
        TadvRefinance* window = Open();
        EnterRefinancing(window);
        // Two Next clicks leave the third page, index 2, current, and Next turns into Calc there.
        QCOMPARE(Pages(window)->currentIndex(), 2);
        QCOMPARE(Button(window, "btnNext")->text(), QStringLiteral("&Calc"));
        QVERIFY(Button(window, "btnPrior")->isEnabled());
        Click(window, "btnNext");
        QCOMPARE(Pages(window)->currentIndex(), 3);
        // Calc computes the result, moves to Results at index 3 and disables Next.
        QVERIFY(window->Calculated());
        QVERIFY(!Button(window, "btnNext")->isEnabled());
        const QString memo = Memo(window);
        QVERIFY2(memo.startsWith("     By the time you sell after 5 years, you'll have paid down "),
                 qPrintable(memo));
        QVERIFY(memo.contains("Bottom line? Your total net SAVINGS will be "));
        for (const QString& line : memo.split(QLatin1Char('\n'))) {
            // Each narrative line is wrapped at no more than 85 characters.
            QVERIFY(line.size() <= 85);
        }
        Click(window, "btnPrior");
        QCOMPARE(Pages(window)->currentIndex(), 2);
        // Going back puts focus on the first field of the page shown.
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("oedPossibleLender"));
    }

    void aRefusedAnalysisStaysOnThePage() {
        MessageRecorder messages;
        TadvRefinance* window = Open();
        // A sold-after value of zero is refused: one message is shown, the window stays on page 2,
        // and nothing is calculated.
        EnterRefinancing(window, "0");
        Click(window, "btnNext");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text,
                 QStringLiteral("'Property will be sold after? (Yrs):' can't be zero."));
        QCOMPARE(Pages(window)->currentIndex(), 2);
        QVERIFY(!window->Calculated());
        QVERIFY(Memo(window).isEmpty());
    }

    void copyAndPrintTakeTheInputsAndTheNarrative() {
        TadvRefinance* window = Open();
        EnterRefinancing(window);
        Click(window, "btnNext");
        Click(window, "btnCopy");
        const QStringList lines = ClipboardLines();
        QCOMPARE(lines[0], QStringLiteral("Refinance Advisor 1"));
        QCOMPARE(lines[2], QStringLiteral("General Information: "));
        QCOMPARE(lines[4],
                 QStringLiteral("Asset being financed?:                                   House"));
        QVERIFY(QApplication::clipboard()->text().contains("Bottom line? Your total net SAVINGS"));

        PrintedPdf pdf;
        window->findChild<QAction*>(QStringLiteral("mnuNarrative"))->trigger();
        QVERIFY(QFileInfo::exists(pdf.Path()));
        // Inputs and narrative fit on one printed page.
        QCOMPARE(pdf.Pages(), 1);
        const QString text = pdf.Text();
        QVERIFY2(text.contains("Refinance Advisor 1"), qPrintable(text));
        QVERIFY(text.contains("Current Financing:"));
        QVERIFY(text.contains(QRegularExpression(R"(Current loan balance\?:\s+\$100,000\.00)")));
        QVERIFY(text.contains("Bottom line?"));
        const auto heading = pdf.LineOf(QStringLiteral("General"));
        QVERIFY(!heading.empty());
        // The section heading starts 1.65 in from the left, with a tolerance of 2 points.
        QVERIFY(std::abs(heading.front().left - 1.65 * kPointsPerInch) < 2);
        const auto narrative = pdf.LineOf(QStringLiteral("By"));
        QVERIFY(!narrative.empty());
        // The line starts half an inch in with the paragraph's indent of five blanks, each 6
        // points wide in the 10-point Courier of the printer font.
        QVERIFY(std::abs(narrative.front().left - (0.5 * kPointsPerInch + 5 * 6)) < 2);
    }

    void savesAndLoadsTheRefFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("house.ref");
        TadvRefinance* window = Open();
        EnterRefinancing(window);
        window->SaveFile(path.toStdString());
        // The saved file has a fixed size of 8662 bytes for these inputs, and saving also moves
        // the data path to the file's folder.
        QCOMPARE(QFileInfo(path).size(), 8662);
        QCOMPARE(QString::fromStdString(harness_.RegIni().DataPath()), folder.path());

        Type(window, "oedNewPV", "5");
        TypeText(window, "oedAsset", "Boat");
        // Loading restores the saved inputs and returns to page 2, but not the calculated state.
        window->LoadFile(path.toStdString());
        QCOMPARE(Entry(window, "oedNewPV")->text(), QStringLiteral("$100,000.00"));
        QCOMPARE(FieldText(window, "oedAsset"), QStringLiteral("House"));
        QCOMPARE(Pages(window)->currentIndex(), 2);
        QVERIFY(!window->Calculated());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // After one byte at offset 18 is changed, the load is refused with a single "Version
        // Mismatch" message, and the typed value stays as it was.
        file.seek(18);
        file.write("\x01", 1);
        file.close();
        MessageRecorder messages;
        Type(window, "oedNewPV", "5");
        window->LoadFile(path.toStdString());
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, QStringLiteral("Version Mismatch"));
        QCOMPARE(Entry(window, "oedNewPV")->text(), QStringLiteral("5"));
    }

    void theLastAnalysisIsWhereTheNextWindowStarts() {
        TadvRefinance* first = Open();
        EnterRefinancing(first);
        Click(first, "btnNext");
        // A second window is numbered 2 and starts from the first window's calculated inputs;
        // rates show four decimals and money is shown as currency.
        TadvRefinance* second = Open();
        QCOMPARE(second->windowTitle(), QStringLiteral("Refinance Advisor 2"));
        QCOMPARE(Entry(second, "oedCurrentRate")->text(), QStringLiteral("8.0000"));
        QCOMPARE(FieldText(second, "oedCurrentLender"), QStringLiteral("First Bank"));
        second->close();
        first->close();

        // The carried-over inputs outlive the windows that made them.
        TadvRefinance* again = Open();
        QCOMPARE(Entry(again, "oedPossibleRate")->text(), QStringLiteral("7.0000"));
        QCOMPARE(Entry(again, "oedMisc")->text(), QStringLiteral("$1,500.00"));
    }

    void resetWithGlobalDefaultsMapsThePointsTiming() {
        // A points setting of 2 shows as "Amortized" after a reset from global defaults; a default
        // rate of 6.5 appears as 6.5000 in the current rate.
        harness_.RegIni().SetPointsAre(2);
        harness_.RegIni().SetDefaultRate(6.5f);
        TadvRefinance* window = Open();
        window->ShowPage(window->OptionsPage());
        // Choosing defaults and then global on the Options page makes Reset use the global
        // settings.
        window->findChild<QRadioButton*>("rbDefaults")->click();
        window->findChild<QRadioButton*>("rbGlobal")->click();
        window->ShowPage(0);
        Click(window, "btnReset");
        QCOMPARE(window->findChild<QComboBox*>("cbxPointsAre")->currentText(),
                 QStringLiteral("Amortized"));
        QCOMPARE(Entry(window, "oedCurrentRate")->text(), QStringLiteral("6.5000"));
    }
};

QUORVANT_WINDOW_TEST_MAIN(RefinanceAdvisorTest)

#include "refinance_advisor_test.moc"

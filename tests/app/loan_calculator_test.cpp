/*
 * Exercises the loan calculator through a real main window. It covers opening it from the menu,
 * solving for the field left at zero, refusing out-of-range input, copying and undoing. It also
 * covers restoring the last calculation and window position from the settings store, the limit of
 * two windows, global defaults, keyboard help and printing to PDF. Each test gets a fresh
 * ShellFixture and main window in init, with US locale conventions and tips turned off. cleanup
 * destroys the window before the fixture and clears the loan factory. Loan windows are found
 * through the main window's calculator slots, and stored values are read back raw through the
 * fixture's TStRegIniEx.
 */
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <array>
#include <optional>

#include "app/calculators/calculator_registration.h"
#include "app/calculators/loan_calculator.h"
#include "app/help/help_window.h"
#include "app/printing/shared_printer.h"
#include "app/shell/calculator_kinds.h"
#include "app/shell/quorvant_main_window.h"
#include "app/widgets/entry_field.h"
#include "core/text/locale_conventions.h"
#include "shell_fixture.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

// Calculator slot of loan window 1. Window n sits at slot 29 + n - 1, so window 2 is at slot 30.
constexpr int kLoanFirstSlot = 29;

}  // namespace

class LoanCalculatorTest : public QObject {
    Q_OBJECT

  private:
    std::optional<ShellFixture> fixture_;
    std::unique_ptr<TfrmQuorvantMain> main_;

    void TriggerLoan() { main_->findChild<QAction*>(QStringLiteral("mnuLoan"))->trigger(); }
    TcalcLoan* Window(int number) const {
        return qobject_cast<TcalcLoan*>(main_->CalculatorSlot(kLoanFirstSlot + number - 1));
    }
    // The window the loan menu item opened.
    TcalcLoan* OpenLoan() {
        // Both slots are compared before and after the menu item fires. The slot whose pointer
        // changed holds the new window, and nullptr means none opened, as when two are already
        // open.
        const std::array<TcalcLoan*, 2> before = {Window(1), Window(2)};
        TriggerLoan();
        for (int number = 1; number <= 2; ++number) {
            if (Window(number) != before[number - 1]) {
                return Window(number);
            }
        }
        return nullptr;
    }
    static EntryField* Entry(QWidget* window, const char* name) {
        return window->findChild<EntryField*>(QString::fromLatin1(name));
    }
    // Types key by key over the selected text, so the field filters each key the way it filters a
    // user's typing.
    static void Type(QWidget* window, const char* name, const QString& text) {
        EntryField* field = Entry(window, name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    static void Click(QWidget* window, const char* name) {
        window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    // isVisibleTo asks whether the label would show along with the window, whether or not the
    // window itself is shown.
    static bool AsteriskShown(QWidget* window, const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->isVisibleTo(window);
    }
    static void EnterLoan(QWidget* window, const QString& pv, const QString& n, const QString& rate,
                          const QString& pmt) {
        Type(window, "oedPV", pv);
        Type(window, "oedNumPmts", n);
        Type(window, "oedRate", rate);
        Type(window, "oedPmt", pmt);
    }
    // Scans the top-level widgets for a visible help window, so a hidden one left from earlier is
    // skipped.
    static HelpWindow* FindHelpWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* help = qobject_cast<HelpWindow*>(widget);
                help != nullptr && help->isVisible()) {
                return help;
            }
        }
        return nullptr;
    }
    // Reads one stored name as string, integer and float, joined with |. The defaults ?, -1 and -1
    // make an absent value read ?|-1|-1. As a side effect it moves the shared TStRegIniEx's
    // current subkey.
    QString ReadLoanValue(const std::string& subkey, const char* name) {
        auto& regIni = fixture_->RegIni();
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\" + subkey);
        return QString::fromStdString(regIni.ReadString(name, "?")) + "|" +
               QString::number(regIni.ReadInteger(name, -1)) + "|" +
               QString::number(regIni.ReadFloat(name, -1));
    }

  private slots:
    void init() {
        // The fixture is created and its settings adjusted before the main window is made, and
        // cleanup tears these down in reverse order.
        fixture_.emplace();
        SetUserLocale(LocaleConventions::EnUs());
        fixture_->RegIni().SetShowTips(false);
        RegisterCalculatorWindows();
        main_ = std::make_unique<TfrmQuorvantMain>(nullptr);
        main_->show();
    }
    void cleanup() {
        main_.reset();
        RegisterCalculatorFactory(CalculatorKind::Loan, {});
        fixture_.reset();
    }

    void solvesTheZeroFieldAndMarksIt() {
        TcalcLoan* loan = OpenLoan();
        QVERIFY(loan != nullptr);
        QCOMPARE(loan->windowTitle(), QStringLiteral("Loan Calculator 1"));
        // The payment is left at 0, which makes it the unknown.
        EnterLoan(loan, "100000", "360", "12", "0");
        // Enter in a field calculates.
        QTest::keyClick(Entry(loan, "oedPmt"), Qt::Key_Return);
        QVERIFY(loan->Calculated());
        // 100,000 over 360 months at 12 % gives 1,028.61 a month, and 360 × 1,028.61 − 100,000 =
        // 270,299.60 of interest.
        QCOMPARE(Entry(loan, "oedPmt")->text(), QStringLiteral("$1,028.61"));
        QCOMPARE(Entry(loan, "oedInterest")->text(), QStringLiteral("$270,299.60"));
        QCOMPARE(loan->findChild<QLabel*>("lInterest")->text(),
                 QStringLiteral("Interest For Term:"));
        // The asterisk marks the solved field.
        QVERIFY(AsteriskShown(loan, "lAsteriskPmt"));
        QVERIFY(!AsteriskShown(loan, "lAsteriskRate"));

        Type(loan, "oedRate", "0");
        Click(loan, "btnCalc");
        // 11.99997 %: the 12 % payment was rounded down to the cent.
        QCOMPARE(Entry(loan, "oedRate")->text(), QStringLiteral("12.0000"));
        // Solving for the rate moves the asterisk from payment to rate.
        QVERIFY(AsteriskShown(loan, "lAsteriskRate"));
        QVERIFY(!AsteriskShown(loan, "lAsteriskPmt"));
    }

    // A digit typed beyond the picture is refused with a beep; a value pasted beyond it is
    // refused at Calc with the field's range, never cut and computed on.
    void valuesBeyondThePictureAreRefusedNotCut_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("typedKept");
        // 15 digits typed into the amount: nine are kept, and each of the other six raises
        // Refused.
        QTest::newRow("amount") << QByteArray("oedPV") << QStringLiteral("123456789012345")
                                << QStringLiteral(
                                       "Amount of Loan?: 123,456,789,012,345 is outside "
                                       "the range -999,999,999.99 to 999,999,999.99.")
                                << QStringLiteral("123456789");
        // 100 typed into the rate: 10 is kept and one Refused follows.
        QTest::newRow("rate") << QByteArray("oedRate") << QStringLiteral("100")
                              << QStringLiteral(
                                     "Annual Rate? (%): 100 is outside the range "
                                     "-99.9999 to 99.9999.")
                              << QStringLiteral("10");
    }

    void valuesBeyondThePictureAreRefusedNotCut() {
        QFETCH(QByteArray, field);
        QFETCH(QString, pasted);
        QFETCH(QString, message);
        QFETCH(QString, typedKept);
        MessageRecorder messages;
        TcalcLoan* loan = OpenLoan();
        EnterLoan(loan, "100000", "360", "12", "0");
        EntryField* entry = Entry(loan, field.constData());
        QSignalSpy refused(entry, &EntryField::Refused);
        Type(loan, field.constData(), pasted);
        QCOMPARE(entry->text(), typedKept);
        // One Refused per refused key: the typed length minus what is kept.
        QCOMPARE(refused.size(), pasted.size() - typedKept.size());

        QApplication::clipboard()->setText(pasted);
        entry->setFocus();
        entry->selectAll();
        // Ctrl+V puts the whole value in, past the per-key refusal.
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry->text(), pasted);
        // Calc refuses it with one message that names the field's range and computes nothing, so
        // the payment stays 0.
        Click(loan, "btnCalc");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text, message);
        QCOMPARE(Entry(loan, "oedPmt")->Value(), 0.0);
    }

    void errorsKeepTheInputsAndTheAsterisk() {
        MessageRecorder messages;
        TcalcLoan* loan = OpenLoan();
        EnterLoan(loan, "100000", "360", "12", "0");
        // A good first calculation puts the asterisk on payment.
        Click(loan, "btnCalc");
        EnterLoan(loan, "100000", "0", "12", "0");
        // With two zeros, payments and payment, Calc is refused with a critical message. The
        // inputs stay as typed, and the asterisk stays on payment.
        Click(loan, "btnCalc");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text,
                 QStringLiteral("Too many unknowns. Enter only one Zero value."));
        QCOMPARE(messages.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(Entry(loan, "oedNumPmts")->Value(), 0.0);
        QCOMPARE(Entry(loan, "oedPmt")->Value(), 0.0);
        QVERIFY(AsteriskShown(loan, "lAsteriskPmt"));

        // More payments than the field holds is refused, not wrapped.
        EnterLoan(loan, "100000", "40000", "12", "0");
        Click(loan, "btnCalc");
        QCOMPARE(messages.messages.size(), std::size_t{2});
        QCOMPARE(
            messages.messages[1].text,
            QStringLiteral("Total Periods? (#): 40,000 is outside the range -32,768 to 32,767."));
        // 40,000 lies outside the -32,768 to 32,767 range named in the message and is kept as
        // typed.
        QCOMPARE(Entry(loan, "oedNumPmts")->Value(), 40000.0);
    }

    void copyPutsTheAlignedTextOnTheClipboard() {
        TcalcLoan* loan = OpenLoan();
        EnterLoan(loan, "100000", "360", "12", "0");
        Click(loan, "btnCalc");
        Click(loan, "btnCopy");
        const QString text = QApplication::clipboard()->text();
        // Lines are split on CR LF, and the regular expression at the end checks that no bare LF
        // is left.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 12);  // title, empty line, nine fields, nothing after the last
        QCOMPARE(lines[0], QStringLiteral("Loan Calculator 1"));
        QCOMPARE(lines[1], QString());
        // A 16-character label, 14 spaces and an 11-character amount make 41 characters, the width
        // of every field line.
        QCOMPARE(lines[2], QStringLiteral("Amount of Loan?:              $100,000.00"));
        QCOMPARE(lines[10], QStringLiteral("Interest For Term:            $270,299.60"));
        for (int i = 2; i <= 10; ++i) {
            QCOMPARE(lines[i].size(), 41);
        }
        QVERIFY(!text.contains(QRegularExpression("[^\r]\n")));
    }

    void undoAndFillingControlsFireNoChanges() {
        TcalcLoan* loan = OpenLoan();
        EnterLoan(loan, "100000", "360", "12", "0");
        Click(loan, "btnCalc");
        Type(loan, "oedPV", "5");
        Type(loan, "oedPmt", "7");
        // The spies start after the edits, so they count only what Undo emits.
        QSignalSpy changed(Entry(loan, "oedPV"), &QLineEdit::textChanged);
        QSignalSpy comboChanged(loan->findChild<QComboBox*>("cbxPYR"),
                                &QComboBox::currentIndexChanged);
        // Undo brings back the calculated values without emitting textChanged or
        // currentIndexChanged.
        Click(loan, "btnUndo");
        QCOMPARE(Entry(loan, "oedPV")->text(), QStringLiteral("$100,000.00"));
        QCOMPARE(Entry(loan, "oedPmt")->text(), QStringLiteral("$1,028.61"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(comboChanged.count(), 0);
    }

    void lastCalculationComesBackAfterClosing() {
        TcalcLoan* loan = OpenLoan();
        EnterLoan(loan, "100000", "360", "12", "0");
        // Index 7 of cbxPYR is stored as the integer 7 and shows as Quarterly on reopening.
        loan->findChild<QComboBox*>("cbxPYR")->setCurrentIndex(7);
        Click(loan, "btnCalc");
        const QString interest = Entry(loan, "oedInterest")->text();
        QVERIFY(interest != QStringLiteral("$0.00"));
        loan->close();
        // Runs the deferred deletion, so the closed window is gone before the store is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Stored names are the field labels, ampersands included. The amount is read as a float
        // and the period as an integer.
        QCOMPARE(ReadLoanValue("Loan Calculator", "&Amount of Loan?:").section('|', 2),
                 QStringLiteral("100000"));
        QCOMPARE(ReadLoanValue("Loan Calculator", "Payme&nt Period?:").section('|', 1, 1),
                 QStringLiteral("7"));
        // ?|-1|-1 means nothing is stored under the interest label.
        QCOMPARE(ReadLoanValue("Loan Calculator", "Interest For Term:"), QStringLiteral("?|-1|-1"));

        TcalcLoan* again = OpenLoan();
        QCOMPARE(Entry(again, "oedPV")->text(), QStringLiteral("$100,000.00"));
        QCOMPARE(again->findChild<QComboBox*>("cbxPYR")->currentText(),
                 QStringLiteral("Quarterly"));
        // The interest is not stored: it comes back from the stored inputs.
        QCOMPARE(Entry(again, "oedInterest")->text(), interest);
    }

    void secondWindowStartsFromTheFirstAndKeepsItsOwnPosition() {
        TcalcLoan* first = OpenLoan();
        EnterLoan(first, "250000", "180", "6.5", "0");
        Click(first, "btnCalc");
        // The second window opens with the first window's values and figures.
        TcalcLoan* second = OpenLoan();
        QCOMPARE(second->windowTitle(), QStringLiteral("Loan Calculator 2"));
        QCOMPARE(Entry(second, "oedPmt")->text(), Entry(first, "oedPmt")->text());
        QCOMPARE(Entry(second, "oedInterest")->text(), Entry(first, "oedInterest")->text());

        // Only the second window is moved and closed, so its Left is stored under its own numbered
        // subkey and none under the first window's.
        second->move(140, 90);
        second->close();
        QCOMPARE(ReadLoanValue("Loan Calculator 2", "Left").section('|', 1, 1),
                 QString::number(second->geometry().x()));
        QVERIFY(ReadLoanValue("Loan Calculator", "Left").startsWith("?|-1"));
    }

    void thirdWindowIsRefusedAndNumbersAreReused() {
        MessageRecorder messages;
        TcalcLoan* first = OpenLoan();
        TcalcLoan* second = OpenLoan();
        // While two loan windows are open, a third trigger is refused with one message.
        TriggerLoan();
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text,
                 QStringLiteral("Maximum number of this calculator displayed."));
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing window 1 frees its number and slot, and the reopened window takes both, while
        // the second stays in slot 2.
        TcalcLoan* reopened = OpenLoan();
        QCOMPARE(reopened->windowTitle(), QStringLiteral("Loan Calculator 1"));
        QCOMPARE(Window(2), second);
        QStringList items;
        for (QAction* item : main_->WindowsMenu()->actions()) {
            items << item->text();
        }
        // The Windows menu lists Loan Calculator 2 before the reopened Loan Calculator 1.
        QCOMPARE(items, (QStringList{"Loan Calculator 2", "Loan Calculator 1"}));

        second->showMinimized();
        // Triggering the first Windows menu item, Loan Calculator 2, brings it back from
        // minimized.
        main_->WindowsMenu()->actions().front()->trigger();
        QVERIFY(!second->isMinimized());
    }

    void resetWithGlobalDefaultsTakesTheGlobals() {
        // The globals are set before opening: rate 7.25 and payment period 8, which the combo
        // shows as Semiannually after Reset.
        fixture_->RegIni().SetDefaultRate(7.25f);
        fixture_->RegIni().SetPaymentPeriod(8);
        TcalcLoan* loan = OpenLoan();
        auto* pages = loan->findChild<QTabWidget*>("PageControl");
        pages->setCurrentIndex(1);
        auto* local = loan->findChild<QRadioButton*>("rbLocal");
        // rbLocal stays disabled until rbDefaults is chosen, and choosing rbGlobal then disables
        // the local default rate field.
        QVERIFY(!local->isEnabledTo(loan));
        loan->findChild<QRadioButton*>("rbDefaults")->click();
        QVERIFY(local->isEnabledTo(loan));
        loan->findChild<QRadioButton*>("rbGlobal")->click();
        QVERIFY(!loan->findChild<QWidget*>("oedDefaultRate")->isEnabledTo(loan));
        pages->setCurrentIndex(0);
        // The choice is stored at once as DefaultGlobal = 1, before any Reset or close.
        QCOMPARE(ReadLoanValue("Loan Calculator", "DefaultGlobal").section('|', 1, 1),
                 QStringLiteral("1"));

        // Rate 3 is typed so that Reset visibly replaces it with the global 7.2500.
        Type(loan, "oedRate", "3");
        Click(loan, "btnReset");
        QCOMPARE(Entry(loan, "oedRate")->text(), QStringLiteral("7.2500"));
        QCOMPARE(loan->findChild<QComboBox*>("cbxPYR")->currentText(),
                 QStringLiteral("Semiannually"));
    }

    void buttonsCarryTheirHintsAndEscCloses() {
        TcalcLoan* loan = OpenLoan();
        QCOMPARE(loan->findChild<QPushButton*>("btnCalc")->toolTip(),
                 QStringLiteral("Calculate [Alt][C]"));
        QCOMPARE(loan->findChild<QPushButton*>("btnPrint")->toolTip(),
                 QStringLiteral("Print schedule [Ctrl][P]"));
        QCOMPARE(loan->findChild<QComboBox*>("cbxCmpPYR")->maxVisibleItems(), 12);
        QCOMPARE(loan->size(), QSize(330, 430));
        // Esc closes the window, and its slot is empty right after.
        QTest::keyClick(loan, Qt::Key_Escape);
        QCOMPARE(Window(1), nullptr);
    }

    void keyboardReachesFieldsAndTheirHelp() {
        TcalcLoan* loan = OpenLoan();
        // The window must be active for its focus and key presses to apply.
        QApplication::setActiveWindow(loan);
        QVERIFY(QTest::qWaitForWindowActive(loan));
        QCOMPARE(loan->focusWidget(), Entry(loan, "oedPV"));
        // Alt+R moves focus to the rate field. QTRY retries because the focus may move only after
        // the key event is handled.
        QTest::keyClick(loan, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), Entry(loan, "oedRate"));
        // F1 on the focused field opens help at that field's page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        HelpWindow* help = nullptr;
        QTRY_VERIFY((help = FindHelpWindow()) != nullptr);
        QVERIFY(help->findChild<QTextBrowser*>()->source().toString().endsWith("annual_rate.html"));
        help->close();
    }

    void printsOnePageToThePdfPrinter() {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("loan.pdf");
        // The shared printer list is reset to the PDF printer alone, and output goes to a file in
        // the temporary folder. It is cleared after printing so that later prints are not sent
        // there.
        SharedPrinterDevice().Reset({{kPdfPrinterName, ""}}, 0);
        SetPdfOutputFile(pdf);
        TcalcLoan* loan = OpenLoan();
        // The rate is the unknown here, and a payment of 1,028.61 brings back 12.0000.
        EnterLoan(loan, "100000", "360", "0", "1028.61");
        Click(loan, "btnCalc");
        Click(loan, "btnPrint");
        SetPdfOutputFile({});

        // pdfinfo and pdftotext must be on the path, and each gets 30 seconds to finish.
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        // The PDF must hold exactly one page.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+1\\n")));
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains("Loan Calculator 1"), qPrintable(printed));
        QVERIFY(printed.contains(QRegularExpression(R"(Annual Rate\? \(%\):\s+12\.0000)")));
        QVERIFY(printed.contains(QRegularExpression(R"(Payment Period\?:\s+Monthly)")));
    }
};

QUORVANT_WINDOW_TEST_MAIN(LoanCalculatorTest)

#include "loan_calculator_test.moc"

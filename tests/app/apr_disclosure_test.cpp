/*
 * Qt Test cases for the APR disclosure information dialog, the printed disclosure statement and
 * the command that chains them. init starts the harness, pins today to 15 March 2026 and empties
 * the shared account, so each test can check what the dialog stored. Statements are prepared from
 * a solved loan with one-time fees and printed to a captured PDF. The figures are then found by
 * position, using bands given in inches and turned into points. DisclosureAnswers drives the
 * command's modal dialogs from a repeating timer.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/amortization/apr_disclosure_print.h"
#include "app/amortization/apr_info_dialog.h"
#include "app/printing/report_printer.h"
#include "calculator_test_support.h"
#include "core/amortization/apr_disclosure_report.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/calculators/entry_mask.h"
#include "core/finance/day_number.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

using B = TbufFlexAmort;
using Words = std::vector<PrintedPdf::Word>;

// PDF word positions are in points, 72 to the inch.
constexpr double kPointsPerInch = 72.0;

// 10,000 at 6 % paid monthly over three years from 1 February 2026, with 150 of one-time fees
// that the borrower does not get to use: the amount financed is 9,850.
void FeeLoan(TbufFlexAmort& b) {
    // The payment is set to 0 before Calculate, and the one-time fees are set on the events before
    // it.
    b.SetInput(B::kPV, 10000);
    b.SetInput(B::kRate, 6);
    b.SetInput(B::kNumPmts, 36);
    b.SetInput(B::kPmt, 0);
    b.SetInput(B::kPYR, 5);
    b.SetInput(B::kCmpPYR, 6);
    b.SetInput(B::kOrgDate, DMYToDate(1, 1, 2026));
    b.SetInput(B::kFirstPmtDate, DMYToDate(1, 2, 2026));
    b.Events.OneTimeFees = 150;
    b.Calculate();
}

qint64 Cents(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
    return qRound64(digits.toDouble() * 100);
}

qint64 Cents(double amount) {
    return std::llround(amount * 100);
}

// The words whose top lies between `top` and `bottom` inches, left to right.
Words Band(const Words& words, double top, double bottom) {
    // Selects words whose top lies in the half-open range [top, bottom) converted to points: 3.55
    // to 3.85 in is 255.6 to 277.2 pt. Sorting by left edge makes the index order read across the
    // page.
    Words band;
    for (const auto& w : words) {
        if (w.top >= top * kPointsPerInch && w.top < bottom * kPointsPerInch) {
            band.push_back(w);
        }
    }
    std::sort(band.begin(), band.end(),
              [](const auto& a, const auto& b) { return a.left < b.left; });
    return band;
}

// Answers the modal dialogs of a print: the disclosure information is filled in by `fill` and
// then OK is pressed, unless `fill` closed it; the print dialog is cancelled.
class DisclosureAnswers {
  public:
    // The timer fires every 10 ms, including inside the modal loops of a print. Each tick looks
    // only at the active modal widget. A refused OK leaves the dialog visible, so a later tick
    // calls fill again and counts another dialog; a count of 1 therefore shows that the first OK
    // was accepted.
    explicit DisclosureAnswers(std::function<void(TfrmAprInfo*)> fill) {
        QObject::connect(&timer_, &QTimer::timeout, [this, fill = std::move(fill)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* info = qobject_cast<TfrmAprInfo*>(modal)) {
                ++dialogs;
                fill(info);
                if (info->isVisible()) {
                    info->btnOkClick();
                }
            } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
                ++printDialogs;
                print->reject();
            }
        });
        timer_.start(10);
    }
    // Counts the ticks that found the information dialog, and below the print dialogs seen.
    int dialogs = 0;
    int printDialogs = 0;

  private:
    // Owned by the object, so it stops firing when an answers object goes out of scope.
    QTimer timer_;
};

}  // namespace

class AprDisclosureTest : public QObject {
    Q_OBJECT

  private:
    CalculatorHarness harness_;
    std::optional<ScopedToday> today_;
    TAccountInfo account_;

    // A block with the borrower's names, a creditor, a late charge of 5 as a percent of the
    // payment and itemization answered no.
    TAprInfoBlock Block() {
        TAprInfoBlock block;
        block.Borrower.FirstName = "Ann";
        block.Borrower.LastName = "Lender";
        block.Creditor.Name = "Velmora Savings";
        block.Requirements.LateCharge = 5;
        block.Requirements.LateChargeKind = kLateChargePercentOfPayment;
        block.Requirements.ItemizationNo = true;
        return block;
    }

  private slots:
    void init() {
        harness_.Start();
        today_.emplace(CalendarDate{2026, 3, 15});
        // Empties the account, since tests check that a refused OK stored nothing in it.
        account_ = {};
    }
    void cleanup() {
        today_.reset();
        harness_.Stop();
    }

    void showsTheBorrowerAndTheCreditorAndFollowsTheLateChargeKind() {
        account_.FirstName = "Ann";
        account_.Phone1 = "555-123-4567";
        // The creditor's stored default text is what the dialog shows in its first creditor field.
        harness_.RegIni().SetDefaultText("Creditor", "Velmora Savings");
        TfrmAprInfo dialog(account_, harness_.RegIni());
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("APR Disclosure Information"));
        QCOMPARE(dialog.BorrowerEdit(0)->text(), QStringLiteral("Ann"));
        // Edit 10 of the borrower shows the account's first phone.
        QCOMPARE(dialog.BorrowerEdit(10)->text(), QStringLiteral("555-123-4567"));
        QCOMPARE(dialog.CreditorEdit(0)->text(), QStringLiteral("Velmora Savings"));
        // With nothing chosen, the fixed-amount late charge is checked and its symbol is "$".
        QVERIFY(dialog.LateChargeKind(kLateChargeFixedAmount)->isChecked());
        QCOMPARE(dialog.LateChargeSymbol()->text(), QStringLiteral("$"));
        QVERIFY(dialog.InsuranceKind(0)->isChecked());
        QVERIFY(!dialog.ItemizationYes()->isChecked() && !dialog.ItemizationNo()->isChecked());

        dialog.LateChargeKind(kLateChargePercentOfPayment)->click();
        QCOMPARE(dialog.LateChargeSymbol()->text(), QStringLiteral("%"));
        dialog.LateChargeKind(kLateChargeFixedAmount)->click();
        QCOMPARE(dialog.LateChargeSymbol()->text(), QStringLiteral("$"));
        // One insurance kind at most, and none may be chosen.
        dialog.InsuranceKind(2)->click();
        QVERIFY(!dialog.InsuranceKind(0)->isChecked() && dialog.InsuranceKind(2)->isChecked());
        dialog.InsuranceKind(2)->click();
        QVERIFY(!dialog.InsuranceKind(2)->isChecked());
    }

    void refusedOksKeepTheDialogOpenAndStoreNothing() {
        account_.LastName = "Lender";
        TfrmAprInfo dialog(account_, harness_.RegIni());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        MessageRecorder messages;
        // A creditor is typed but the first name is empty, so OK must refuse, keep the dialog open
        // and move focus to the first-name edit.
        dialog.CreditorEdit(0)->setText(QStringLiteral("Someone Else"));
        dialog.btnOkClick();
        QCOMPARE(messages.messages.size(), std::size_t(1));
        QCOMPARE(messages.messages[0].text, QStringLiteral("First Name is Required"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), dialog.BorrowerEdit(0));

        dialog.BorrowerEdit(0)->setText(QStringLiteral("Ann"));
        // A premium typed with no insurance kind checked is refused next, and focus moves to the
        // first insurance kind.
        dialog.InsuranceKind(0)->setChecked(false);
        dialog.PremiumEdit()->setText(QStringLiteral("$300 a year"));
        dialog.btnOkClick();
        QCOMPARE(messages.messages.size(), std::size_t(2));
        QCOMPARE(messages.messages[1].text, QStringLiteral("Premium should be checked "));
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), dialog.InsuranceKind(0));

        // Neither refused OK stored anything: the account's first name and the creditor default
        // are both empty.
        QCOMPARE(account_.FirstName, std::string());
        QCOMPARE(harness_.RegIni().DefaultText("Creditor"), std::string());
    }

    void resetEmptiesOnlyTheDialogAndOkStoresBoth() {
        account_.FirstName = "Ann";
        account_.City = "Springfield";
        {
            TfrmAprInfo dialog(account_, harness_.RegIni());
            dialog.show();
            // Reset clears the edits but not the account; the account changes only on OK.
            dialog.findChild<QPushButton*>(QStringLiteral("btnReset"))->click();
            QVERIFY(dialog.BorrowerEdit(0)->text().isEmpty());
            QVERIFY(dialog.BorrowerEdit(6)->text().isEmpty());
            QCOMPARE(account_.FirstName, std::string("Ann"));
            dialog.reject();
        }
        QCOMPARE(account_.City, std::string("Springfield"));

        TfrmAprInfo dialog(account_, harness_.RegIni());
        dialog.show();
        dialog.BorrowerEdit(0)->setText(QStringLiteral("Bob"));
        dialog.CreditorEdit(0)->setText(QStringLiteral("Velmora Savings"));
        dialog.LateChargeKind(kLateChargePercentOfPayment)->click();
        dialog.LateChargeField()->setText(QStringLiteral("5"));
        dialog.btnOkClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(account_.FirstName, std::string("Bob"));
        QCOMPARE(account_.City, std::string("Springfield"));
        // An untouched phone is no phone.
        QCOMPARE(account_.Phone1, std::string());
        QCOMPARE(harness_.RegIni().DefaultText("Creditor"), std::string("Velmora Savings"));
        // Block() reads back what OK took from the dialog.
        QCOMPARE(dialog.Block().Requirements.LateCharge, 5.0);
        QCOMPARE(int(dialog.Block().Requirements.LateChargeKind), int(kLateChargePercentOfPayment));
    }

    // The statement through the printer: the four boxes agree with the APR detail and with
    // each other, the late charge reads as a share of the payment, and what was not chosen is
    // left out.
    void theStatementShowsTheAprDetailsFiguresAndOnlyWhatWasChosen() {
        TbufFlexAmort loan(account_);
        FeeLoan(loan);
        // Dates are formatted as mm/dd/yyyy for the statement.
        const TrptAPRDisclosure statement = PrepareDisclosure(
            loan, Block(), [](TDayNumber d) { return EntryMask("mm/dd/yyyy").Format(d); });
        const TAprDetail detail = loan.AprDetail();
        qint64 paid = 0;
        // Adds the payment and extra payment of every row after the first, rounded to cents per
        // row.
        for (std::size_t row = 1; row < loan.Periods().size(); ++row) {
            paid += Cents(loan.Periods()[row].Payment + loan.Periods()[row].ExtraPayment);
        }

        PrintedPdf pdf;
        TReportPrinter report;
        SetUpDisclosureReport(report, statement);
        QVERIFY(report.Execute());
        // Simplifying collapses line breaks and runs of spaces, so a sentence wrapped on the page
        // still matches.
        const QString text = pdf.Text().simplified();
        QVERIFY2(text.contains(QStringLiteral(
                     "If a payment is late, you will be charged 5.00 % of the payment.")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("security interest")));
        QVERIFY(!text.contains(QStringLiteral("Amount Paid to others")));
        QCOMPARE(pdf.Pages(), 1);

        // The values stand on the boxes' last line, 3.8 inches down.
        const Words values = Band(pdf.Words(), 3.55, 3.85);
        QStringList texts;
        for (const auto& w : values) {
            texts << QStringLiteral("%1@%2,%3").arg(w.text).arg(w.left).arg(w.top);
        }
        // The rate's "%" stands right against it.
        QVERIFY2(values.size() == 4, qPrintable(texts.join(' ')));
        // The disclosed rate is printed with two decimals and its "%" attached.
        QCOMPARE(values[0].text,
                 QString::number(static_cast<double>(detail.DisclosedRate), 'f', 2) + '%');
        const qint64 financeCharge = Cents(values[1].text);
        const qint64 amountFinanced = Cents(values[2].text);
        const qint64 totalOfPayments = Cents(values[3].text);
        // The detail's finance charge is the schedule's interest; the statement's also counts
        // what was charged up front for the credit.
        QCOMPARE(financeCharge, Cents(detail.TotalFinanceCharge) + Cents(detail.TotalOneTimeFees) +
                                    Cents(detail.Points));
        // 15000 cents is the 150 of one-time fees; together with the line above, this requires the
        // detail's points to be zero cents.
        QCOMPARE(financeCharge, Cents(detail.TotalFinanceCharge) + 15000);
        QCOMPARE(amountFinanced, Cents(detail.NetAmountFinanced));
        // 985000 cents is the 10,000 loan less the 150 of fees, 9,850.00.
        QCOMPARE(amountFinanced, qint64(985000));
        QCOMPARE(totalOfPayments, paid);
        QCOMPARE(totalOfPayments, Cents(detail.TotalOfPayments));
        // The amount financed plus the finance charge must make up the total of payments.
        QCOMPARE(amountFinanced + financeCharge, totalOfPayments);
    }

    void securityAndItemizationPrintWhenChosen() {
        TbufFlexAmort loan(account_);
        FeeLoan(loan);
        TAprInfoBlock block = Block();
        // With security in purchased goods and itemization answered yes, the three texts left out
        // of the previous statement must now print.
        block.Requirements.SecurityPurchasedGoods = true;
        block.Requirements.ItemizationNo = false;
        block.Requirements.ItemizationYes = true;
        const TrptAPRDisclosure statement = PrepareDisclosure(
            loan, block, [](TDayNumber d) { return EntryMask("mm/dd/yyyy").Format(d); });
        PrintedPdf pdf;
        TReportPrinter report;
        SetUpDisclosureReport(report, statement);
        QVERIFY(report.Execute());
        const QString text = pdf.Text().simplified();
        QVERIFY(text.contains(QStringLiteral("You are giving a security interest in:")));
        QVERIFY(text.contains(QStringLiteral("the goods or property being purchased.")));
        QVERIFY(text.contains(QStringLiteral("Amount Paid to others on your behalf")));
    }

    // "&APR Disclosure": OK takes the block into the loan (its late-charge kind) and goes on to
    // the print dialog; Cancel prints nothing.
    void theCommandPrintsOnlyAfterOk() {
        TbufFlexAmort loan(account_);
        FeeLoan(loan);
        PrintedPdf pdf;
        {
            // Rejecting the dialog must stop the command before any print dialog opens.
            DisclosureAnswers answers([](TfrmAprInfo* info) { info->reject(); });
            RunAprDisclosure(nullptr, loan);
            QCOMPARE(answers.printDialogs, 0);
        }
        // After the cancel the loan keeps its fixed-amount late charge.
        QCOMPARE(int(loan.Settings.LateChargeKind), int(kLateChargeFixedAmount));
        // Fills the first name and chooses a percent late charge; DisclosureAnswers then presses
        // OK and rejects the print dialog that follows.
        DisclosureAnswers answers([](TfrmAprInfo* info) {
            info->BorrowerEdit(0)->setText(QStringLiteral("Ann"));
            info->LateChargeKind(kLateChargePercentOfPayment)->click();
        });
        RunAprDisclosure(nullptr, loan);
        QCOMPARE(answers.dialogs, 1);
        QCOMPARE(answers.printDialogs, 1);
        // OK carried the late-charge kind into the loan's settings and the first name into the
        // account.
        QCOMPARE(int(loan.Settings.LateChargeKind), int(kLateChargePercentOfPayment));
        QCOMPARE(account_.FirstName, std::string("Ann"));
    }
};

QUORVANT_US_WINDOW_TEST_MAIN(AprDisclosureTest)
#include "apr_disclosure_test.moc"

/*
 * Drives the amortization calculator's modal dialogs through the calculator test harness and
 * checks what reaches the loan buffer afterwards. Each slot starts a fresh harness in init and
 * stops it in cleanup. Most tests open a calculated 360-month loan and arm WhenModal with the
 * checks for a dialog. They then trigger the menu item, button or grid signal that shows that
 * dialog. The answer runs from a polling timer while the dialog's own event loop spins, so it must
 * be armed before the call that shows the dialog. Results are read from Amort() after the dialog
 * closes, and some tests read them again after Recalc.
 */
#include <QCheckBox>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "app/amortization/adjustments_dialog.h"
#include "app/amortization/adjustments_table.h"
#include "app/amortization/amort_calculator.h"
#include "app/amortization/copy_range_dialog.h"
#include "app/amortization/period_details_dialog.h"
#include "app/amortization/schedule_event_dialog.h"
#include "calculator_test_support.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

// Runs `answer` on the modal dialog named `name` as soon as it is up.
void WhenModal(const QString& name, std::function<void(QDialog*)> answer) {
    // The timer has no parent and is deleted through deleteLater only once it has matched a
    // dialog; it ticks every 10 ms until then.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, answer] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Matching on the object name as well as visibility lets a nested WhenModal wait for an
        // inner dialog, such as frmCopyAmount opened from frmAdjustments, without the outer answer
        // taking it.
        if (modal != nullptr && modal->objectName() == name && modal->isVisible()) {
            // Stopping before the answer runs matters because the answer clicks buttons that spin
            // further event loops; a live timer could fire again there and run the answer a second
            // time on the same dialog.
            timer->stop();
            timer->deleteLater();
            answer(modal);
            // A failed check leaves the dialog up; the test goes on without it.
            if (modal->isVisible()) {
                // Rejecting lets the call that showed the dialog return, so the test body after it
                // still runs.
                modal->reject();
            }
        }
    });
    timer->start(10);
}

// From and To are always typed. The value goes to oedRate in the rate copy dialog and to oedAmount
// otherwise. An empty value or increase leaves that field as the dialog filled it, so ("", "",
// "0", "24") changes only the range.
void SetCopyRange(QDialog* copy, const QString& value, const QString& increase, const QString& from,
                  const QString& to) {
    Type(copy, "oedFrom", from);
    Type(copy, "oedTo", to);
    if (!value.isEmpty()) {
        Type(copy, copy->objectName() == "frmCopyRate" ? "oedRate" : "oedAmount", value);
    }
    if (!increase.isEmpty()) {
        Type(copy, "oedIncrease", increase);
    }
}

// Whole cents let grown payments be compared exactly: 510.05 times 1.01 is 515.1505 in floating
// point, which rounds to 51515 cents, as does the expected 515.15.
qint64 Cents(double value) {
    return std::llround(value * 100);
}

}  // namespace

class AmortDialogsTest : public QObject {
    Q_OBJECT

  private:
    CalculatorHarness harness_;

    // 150,000 at 7 % over 360 months from 1 January 2026, the payment solved.
    TcalcAmort* OpenCalculated() {
        auto* window = harness_.Open<TcalcAmort>("mnuAmortSchedule", CalculatorKind::Amort);
        Type(window, "oedPV", "150000");
        Type(window, "oedNumPmts", "360");
        Type(window, "oedRate", "7");
        Type(window, "oedPmt", "0");
        Type(window, "oedOrgDate", "01/01/2026");
        Type(window, "oedFirstPmtDate", "02/01/2026");
        window->findChild<QToolButton*>("btnCalc")->click();
        return window;
    }
    static QTableView* Grid(QWidget* window) {
        return window->findChild<QTableView*>(QStringLiteral("grdTrans"));
    }
    static void SelectRecord(QWidget* window, int record) {
        QTableView* grid = Grid(window);
        // The selected row becomes the grid's current index, which the Adjust forms and Period
        // Details take as their starting period. For example, row 10 opens Period Details on label
        // "10/01".
        grid->setCurrentIndex(grid->model()->index(record, 1));
    }
    static QAction* Item(QWidget* window, const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    static void Recalc(QWidget* window) { window->findChild<QToolButton*>("btnReCalc")->click(); }

  private slots:
    void init() { harness_.Start(); }
    void cleanup() { harness_.Stop(); }

    // Every adjust item is enabled once the schedule is calculated. Typing a new rate afterwards
    // turns the annual regular-payment item off while Balloon stays available.
    void theAdjustItemsFollowTheSchedule() {
        TcalcAmort* window = OpenCalculated();
        QVERIFY(window->ResultsShown());
        for (const char* item :
             {"mnuRegularPeriodic", "mnuRegularAnnual", "mnuExtraPeriodic", "mnuExtraAnnual",
              "mnuRatePeriodic", "mnuRateAnnual", "mnuAccrualPeriodic", "mnuAccrualAnnual",
              "mnuBalloon", "mnuFees", "mnuInterestOnly"}) {
            QVERIFY2(Item(window, item)->isEnabled(), item);
        }
        QVERIFY(window->findChild<QMenu*>("mnuPayments")->menuAction()->isEnabled());
        Type(window, "oedRate", "7.5");
        QVERIFY(!Item(window, "mnuRegularAnnual")->isEnabled());
        QVERIFY(Item(window, "mnuBalloon")->isEnabled());
    }

    // Annual form from period 5: the periods of a year apart; period 17's new payment holds
    // for its year after OK and Recalc, and an extra payment for its own period only.
    void theAnnualFormCarriesAPaymentThroughItsYear() {
        TcalcAmort* window = OpenCalculated();
        SelectRecord(window, 5);
        // The payment of period 16, taken before any change, checks that the periods on either
        // side of the adjusted year keep the solved payment.
        const double regular = window->Amort().PeriodRecord(16).Payment;
        WhenModal("frmAdjustments", [](QDialog* modal) {
            auto* form = static_cast<TfrmAdjustments*>(modal);
            QCOMPARE(form->windowTitle(), QStringLiteral("Adjust Regular Payments"));
            const std::vector<TShownRow>& entries = form->Entries();
            // 360 monthly periods taken a year apart from period 5 give 30 entries: 5, 17, ...
            // 353.
            QCOMPARE(entries.size(), std::size_t{30});
            for (std::size_t n = 0; n < entries.size(); ++n) {
                QCOMPARE(entries[n].Index, 5 + 12 * n);
            }
            QAbstractItemModel* model = form->Table()->model();
            QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Payment"));
            // The table holds three entries to a line, each as label, date and value columns, so
            // row 0 column 3 is the label of the second entry, period 17.
            QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("17/02"));
            // Dates of the annual form are not typed.
            QVERIFY(!(model->flags(model->index(0, 4)) & Qt::ItemIsEditable));
            // The user moves to period 17's payment and types over it.
            AdjustmentsTableView* table = form->Table();
            // Tab from the first value column skips period 17's label and date columns and lands
            // on its value in column 5.
            table->setCurrentIndex(model->index(0, 2));
            QTest::keyClick(table, Qt::Key_Tab);
            QCOMPARE(table->currentIndex(), model->index(0, 5));
            form->activateWindow();
            // The form must be the active window before the key presses, so the keys reach the
            // table.
            QVERIFY(QTest::qWaitForWindowActive(form));
            // A digit typed on the current cell opens a line editor that already holds that digit;
            // "250" is appended to make 1250.
            QTest::keyClick(table, Qt::Key_1);
            auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
            QVERIFY(editor != nullptr);
            // The field settles (it selects its text on entry) before the next key comes.
            QCoreApplication::processEvents();
            QTest::keyClicks(editor, "250");
            QCOMPARE(editor->text(), QStringLiteral("1250"));
            QTest::keyClick(editor, Qt::Key_Return);
            // Entry 1 is period 17. QTRY waits for the committed edit to reach the form's entries.
            QTRY_COMPARE(form->Entries()[1].Value, 1250.0);
            QVERIFY(form->isVisible());
            Click(form, "btnOK");
        });
        // The menu item is triggered only after WhenModal is armed, because the answer runs while
        // the form is open.
        Item(window, "mnuRegularAnnual")->trigger();
        WhenModal("frmAdjustments", [](QDialog* modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Adjust Extra Payments"));
            QAbstractItemModel* model = static_cast<TfrmAdjustments*>(modal)->Table()->model();
            // Writing straight to the model puts 3000 in period 17's extra payment without any
            // typing.
            model->setData(model->index(0, 5), 3000.0);
            Click(modal, "btnOK");
        });
        Item(window, "mnuExtraAnnual")->trigger();
        Recalc(window);
        const TbufFlexAmort& loan = window->Amort();
        QCOMPARE(loan.PeriodRecord(16).Payment, regular);
        // Periods 17 to 28 are the twelve monthly periods of the year that starts at period 17.
        for (int n = 17; n <= 28; ++n) {
            QCOMPARE(loan.PeriodRecord(n).Payment, 1250.0);
        }
        QCOMPARE(loan.PeriodRecord(29).Payment, regular);
        for (int n = 1; n <= 40; ++n) {
            // The extra payment in the annual form is not carried through the year, unlike the
            // regular payment.
            QCOMPARE(loan.PeriodRecord(n).ExtraPayment, n == 17 ? 3000.0 : 0.0);
        }
    }

    // "Copy" in the periodic form: 500 from period 12 to 24 growing 12 % a year on a monthly
    // loan is 1 % a period; a range outside the periods is refused without its full stop.
    void theFormsCopyGrowsAPaymentOnePercentAMonth() {
        TcalcAmort* window = OpenCalculated();
        SelectRecord(window, 3);
        MessageRecorder messages;
        WhenModal("frmAdjustments", [&messages](QDialog* modal) {
            auto* form = static_cast<TfrmAdjustments*>(modal);
            QAbstractItemModel* model = form->Table()->model();
            // Period 12 is the first entry of the fifth line.
            form->Table()->setCurrentIndex(model->index(4, 2));
            // The inner WhenModal is armed inside the outer answer, before btnCopy, so it can
            // answer the copy dialog that Click opens.
            WhenModal("frmCopyAmount", [](QDialog* copy) {
                QCOMPARE(copy->windowTitle(), QStringLiteral("Amount Copy"));
                // The copy dialog offers the current entry's period as From and the last period,
                // 360, as To.
                QCOMPARE(Entry(copy, "oedFrom")->Value(), std::optional<double>(12));
                QCOMPARE(Entry(copy, "oedTo")->Value(), std::optional<double>(360));
                SetCopyRange(copy, "500", "12", "12", "24");
                Click(copy, "btnOK");
            });
            Click(form, "btnCopy");
            // 12 % a year on monthly periods is 1 % a period: 500, then 500 × 1.01 = 505, 505 ×
            // 1.01 = 510.05, then 515.1505 and 520.302…, rounded to the cent.
            const double expected[] = {500, 505, 510.05, 515.15, 520.30};
            for (int k = 0; k < 5; ++k) {
                QCOMPARE(Cents(form->Entries()[static_cast<std::size_t>(12 + k)].Value),
                         Cents(expected[k]));
            }
            WhenModal("frmCopyAmount", [](QDialog* copy) {
                // A From of 0 lies outside the periods, so this copy is refused and the grown
                // entries stay as they were.
                SetCopyRange(copy, "", "", "0", "24");
                Click(copy, "btnOK");
            });
            Click(form, "btnCopy");
            QCOMPARE(messages.messages.size(), std::size_t{1});
            QCOMPARE(messages.messages[0].text,
                     QStringLiteral(" 'Copy From' and/or 'Copy To' are not within the range"));
            // OK keeps the first copy even though the second one was refused.
            Click(form, "btnOK");
        });
        Item(window, "mnuRegularPeriodic")->trigger();
        // Period 14 is the third copied period, 12 + 2, so it holds the second growth step.
        QCOMPARE(window->Amort().PeriodRecord(14).Payment, 510.05);
        QCOMPARE(window->Amort().PeriodRecord(14).CalcPayment, 0);
        // The grid shows the rows as they are now.
        QCOMPARE(Grid(window)->model()->index(14, 2).data().toString(), QStringLiteral("510.05"));
    }

    // A periodic payment date before the one above it stops OK with the sequence error.
    void aDateOutOfSequenceKeepsTheFormOpen() {
        TcalcAmort* window = OpenCalculated();
        // The snapshot is compared after Cancel to show that the refused form changed no period.
        const std::vector<TPeriodRecord> before = window->Amort().Periods();
        MessageRecorder messages;
        WhenModal("frmAdjustments", [&messages](QDialog* modal) {
            auto* form = static_cast<TfrmAdjustments*>(modal);
            QAbstractItemModel* model = form->Table()->model();
            // Dates are editable in the periodic form, unlike the annual one. Row 1 holds periods
            // 3, 4 and 5, so column 4 is period 4's date.
            QVERIFY(model->flags(model->index(1, 4)) & Qt::ItemIsEditable);
            // Period 4 dated before period 3.
            model->setData(model->index(1, 4), double(DMYToDate(15, 3, 2026)));
            Click(form, "btnOK");
            // OK stays open because the date check failed; only Cancel closes the form here.
            QVERIFY(form->isVisible());
            QCOMPARE(messages.messages.size(), std::size_t{1});
            QCOMPARE(messages.messages[0].text,
                     QStringLiteral("Date sequence error.\r\rPeriod 4/01 has an earlier date than "
                                    "period 3/01"));
            Click(form, "btnCancel");
        });
        Item(window, "mnuRegularPeriodic")->trigger();
        QVERIFY(window->Amort().Periods() == before);
    }

    // Tab and the arrows step over the read-only columns and wrap from line to line.
    void theCursorSkipsWhatCannotBeTyped() {
        // Ten bare records, periods 0 to 9 with dates 30 days apart, are enough to build the table
        // without a calculated loan.
        std::vector<TPeriodRecord> rows(10);
        for (std::size_t n = 0; n < rows.size(); ++n) {
            rows[n].PeriodNumber = static_cast<std::int16_t>(n);
            rows[n].Label = std::to_string(n);
            rows[n].Date = DMYToDate(1, 1, 2026) + static_cast<int>(n) * 30;
        }
        TfrmAdjustments form(&rows, kAdjustExtraPayments, 12, 0, false);
        form.show();
        AdjustmentsTableView* table = form.Table();
        QAbstractItemModel* model = table->model();
        // Ten entries at three per line need four lines, and the last line holds only period 9.
        QCOMPARE(model->rowCount(), 4);
        // The cursor starts on the first value column, not on a label.
        QCOMPARE(table->currentIndex(), model->index(0, 2));
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(table->currentIndex(), model->index(0, 5));
        QTest::keyClick(table, Qt::Key_Right);
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(table->currentIndex(), model->index(1, 2));
        // Backtab from the start of a line wraps back to the last value column of the line above.
        QTest::keyClick(table, Qt::Key_Backtab);
        QCOMPARE(table->currentIndex(), model->index(0, 8));
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Down);
        // Period 9 alone on the last line; its line has no third entry to go down to.
        QCOMPARE(table->currentIndex(), model->index(2, 8));
        // End and Home stay within the line's value columns: column 8 at the right and column 2 at
        // the left.
        QTest::keyClick(table, Qt::Key_End);
        QCOMPARE(table->currentIndex(), model->index(2, 8));
        QTest::keyClick(table, Qt::Key_Home);
        QCOMPARE(table->currentIndex(), model->index(2, 2));
        // The one entry of the last line is there: ten periods fill three lines and a bit.
        QCOMPARE(model->index(3, 0).data().toString(), QStringLiteral("9"));
        // The empty slots of the last line show empty text.
        QCOMPARE(model->index(3, 3).data().toString(), QString());
    }

    // Period Details from a double click: an edit kept by OK survives the Recalc; on a year
    // tab the dialog is not offered.
    void periodDetailsEditsSurviveOkAndRecalc() {
        TcalcAmort* window = OpenCalculated();
        SelectRecord(window, 10);
        WhenModal("frmAmortDetail", [](QDialog* modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Period Details"));
            QCOMPARE(modal->findChild<QLineEdit*>("oedLabel")->text(), QStringLiteral("10/01"));
            // While Calculate Payment is checked, the payment field is disabled; clicking the box
            // unchecks it and lets the payment be typed.
            QVERIFY(modal->findChild<QCheckBox*>("cbxCalcPayment")->isChecked());
            QVERIFY(!Entry(modal, "oedPayment")->isEnabled());
            // The date is typed only under an actual-day basis.
            QVERIFY(Entry(modal, "oedDate")->isReadOnly());
            modal->findChild<QCheckBox*>("cbxCalcPayment")->click();
            Type(modal, "oedPayment", "1500");
            // Next keeps the edit to period 10 in the dialog and moves to period 11.
            Click(modal, "btnNext");
            QCOMPARE(modal->findChild<QLineEdit*>("oedLabel")->text(), QStringLiteral("11/01"));
            Type(modal, "oedExtraPayment", "2000");
            Click(modal, "btnOK");
        });
        // Emitting the grid's doubleClicked signal opens Period Details for the current row.
        emit Grid(window)->doubleClicked(Grid(window)->currentIndex());
        // The OK edit is in the loan before any Recalc; the checks below show that Recalc keeps
        // it.
        QCOMPARE(window->Amort().PeriodRecord(10).Payment, 1500.0);
        Recalc(window);
        const TbufFlexAmort& loan = window->Amort();
        QCOMPARE(loan.PeriodRecord(10).Payment, 1500.0);
        QCOMPARE(loan.PeriodRecord(10).CalcPayment, 0);
        QCOMPARE(loan.PeriodRecord(11).ExtraPayment, 2000.0);
        // The extra payment stays on period 11 only.
        QCOMPARE(loan.PeriodRecord(12).ExtraPayment, 0.0);

        // Enter on the row opens the same dialog from the keyboard.
        bool opened = false;
        // The flag shows that the dialog opened at all. The answer rejects it itself, so nothing
        // reaches the loan.
        WhenModal("frmAmortDetail", [&opened](QDialog* modal) {
            opened = true;
            QCOMPARE(modal->findChild<QLineEdit*>("oedLabel")->text(), QStringLiteral("10/01"));
            modal->reject();
        });
        SelectRecord(window, 10);
        QTest::keyClick(Grid(window), Qt::Key_Return);
        QVERIFY(opened);

        MessageRecorder messages;
        // Tab 2 is a single year, not "All", so the double click shows a message instead of the
        // dialog.
        window->findChild<QTabBar*>("Years")->setCurrentIndex(2);
        emit Grid(window)->doubleClicked(Grid(window)->model()->index(0, 0));
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text,
                 QStringLiteral("The 'All' year tab must be selected.\r"));
    }

    void periodDetailsRefusesACopyFromAPeriodToItself() {
        TcalcAmort* window = OpenCalculated();
        // The dialog is built directly on a copy of the loan's periods at period 12; the third
        // argument, false, leaves the date read-only.
        TfrmAmortDetail dialog(window->Amort().Periods(), 12, false, 12);
        dialog.show();
        MessageRecorder messages;
        WhenModal("frmCopyAmount", [](QDialog* copy) {
            // Offered: the shown extra payment from the shown period to the last.
            QCOMPARE(Entry(copy, "oedAmount")->Value(), std::optional<double>(0));
            QCOMPARE(Entry(copy, "oedFrom")->Value(), std::optional<double>(12));
            QCOMPARE(Entry(copy, "oedTo")->Value(), std::optional<double>(360));
            // A range from period 12 to period 12 is refused. Its message ends with a full stop,
            // unlike the message from the adjust form.
            SetCopyRange(copy, "250", "", "12", "12");
            Click(copy, "btnOK");
        });
        dialog.findChild<QToolButton*>("sbtnCopyExtraPayment")->click();
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text,
                 QStringLiteral(" 'Copy From' and/or 'Copy To' are not within the range."));
        // The refused copy leaves the dialog's rows equal to the loan's.
        QVERIFY(dialog.Buffer().Rows() == window->Amort().Periods());

        // A rate copied over the year keeps the accrual following it.
        WhenModal("frmCopyRate", [](QDialog* copy) {
            QCOMPARE(copy->windowTitle(), QStringLiteral("Interest Rate Copy"));
            SetCopyRange(copy, "6.25", "", "12", "23");
            Click(copy, "btnOK");
        });
        dialog.findChild<QToolButton*>("sbtnCopyRate")->click();
        // The count is still one, so the rate copy was accepted without a message.
        QCOMPARE(messages.messages.size(), std::size_t{1});
        // Rows 12 to 23 take 6.25, and the accrual rate follows because it is tied to the rate.
        // Row 24, just past the range, keeps 7.
        QCOMPARE(dialog.Buffer().Rows()[23].Rate, 6.25);
        QCOMPARE(dialog.Buffer().Rows()[23].AccrualRate, 6.25);
        QCOMPARE(dialog.Buffer().Rows()[24].Rate, 7.0);
        // The shown period's rate field updates to the copied rate at once.
        QCOMPARE(Entry(&dialog, "oedRate")->Value(), std::optional<double>(6.25));
    }

    // Under an actual-day basis the date is typed, and must lie between its neighbours.
    void periodDetailsKeepsADateBetweenItsNeighbours() {
        TcalcAmort* window = OpenCalculated();
        // With true as the third argument the date field can be typed.
        TfrmAmortDetail dialog(window->Amort().Periods(), 5, true, 12);
        dialog.show();
        dialog.activateWindow();
        // The dialog must be active so the focus check below can see the date field.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(!Entry(&dialog, "oedDate")->isReadOnly());
        MessageRecorder messages;
        // The date is read month first. 2 July is refused for period 5, which must stay between
        // its neighbours' dates.
        Type(&dialog, "oedDate", "07/02/2026");
        Click(&dialog, "btnNext");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(messages.messages[0].text,
                 QStringLiteral("Date must be later than previous period's date,\n\r\n\rand it "
                                "must be before next period's date."));
        // After the refusal the dialog stays on period 5 with focus back in the date field.
        QCOMPARE(dialog.Buffer().Index(), 5);
        QCOMPARE(QApplication::focusWidget(), Entry(&dialog, "oedDate"));
        // 10 June lies between the neighbouring dates, so Next accepts it and stores it in row 5.
        Type(&dialog, "oedDate", "06/10/2026");
        Click(&dialog, "btnNext");
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QCOMPARE(dialog.Buffer().Index(), 6);
        QCOMPARE(dialog.Buffer().Rows()[5].Date, DMYToDate(10, 6, 2026));
        // Move by Year: a year on, then back.
        dialog.findChild<QCheckBox*>("cbxMoveByYear")->click();
        Click(&dialog, "btnNext");
        // Moving by year jumps twelve monthly periods: 6 + 12 = 18, and Prior goes back to 6.
        QCOMPARE(dialog.Buffer().Index(), 18);
        Click(&dialog, "btnPrior");
        QCOMPARE(dialog.Buffer().Index(), 6);
    }

    // Checking "Accrued Rate Equals Annual Rate" puts the rate in the accrual rate, which then
    // follows the rate; a typed payment drops "Calculate Payment this Period".
    void periodDetailsAccrualFollowsTheRate() {
        TcalcAmort* window = OpenCalculated();
        TfrmAmortDetail dialog(window->Amort().Periods(), 3, false, 12);
        dialog.show();
        auto* follows = dialog.findChild<QCheckBox*>("cbxAccrualEqualsRate");
        // The box starts checked, so the accrual rate field is disabled and shows the rate.
        QVERIFY(follows->isChecked());
        QVERIFY(!Entry(&dialog, "oedAccrualRate")->isEnabled());
        follows->click();
        QVERIFY(Entry(&dialog, "oedAccrualRate")->isEnabled());
        Type(&dialog, "oedAccrualRate", "8");
        follows->click();
        // Checking the box again drops the typed 8 and copies the rate, 7, into the accrual rate.
        QCOMPARE(Entry(&dialog, "oedAccrualRate")->Value(), std::optional<double>(7));
        Type(&dialog, "oedRate", "7.5");
        QCOMPARE(Entry(&dialog, "oedAccrualRate")->Value(), std::optional<double>(7.5));
        Click(&dialog, "btnNext");
        // Next writes period 3 back into the dialog's buffer with the accrual rate still following
        // the rate.
        QCOMPARE(dialog.Buffer().Rows()[3].AccrualRate, 7.5);
        QCOMPARE(dialog.Buffer().Rows()[3].CalcPayment, -1);
        // Escape leaves as Cancel: nothing reaches the loan.
        const std::vector<TPeriodRecord> before = window->Amort().Periods();
        // Escape closes the dialog without passing its buffer to the loan.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QVERIFY(window->Amort().Periods() == before);
    }

    // Balloon Information closed by its close box keeps what was typed, and the balloon
    // period takes the periods field from the user.
    void theBalloonKeepsItsValuesHoweverItCloses() {
        // No calculation is needed: the balloon and event dialogs work on an uncalculated window.
        auto* window = harness_.Open<TcalcAmort>("mnuAmortSchedule", CalculatorKind::Amort);
        QVERIFY(Entry(window, "oedNumPmts")->isEnabled());
        WhenModal("frmBalloonInfo", [](QDialog* modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Balloon Information"));
            Type(modal, "oedBalloonPeriod", "60");
            Type(modal, "oedBalloonAmount", "25000");
            // Closing by the close box still stores the typed balloon values in the loan's events.
            modal->close();
        });
        Item(window, "mnuBalloon")->trigger();
        QCOMPARE(window->Amort().Events.BalloonPeriod, 60);
        QCOMPARE(window->Amort().Events.FinalBalloonAmount, 25000.0);
        // A balloon period turns off the payments field and its label.
        QVERIFY(!Entry(window, "oedNumPmts")->isEnabled());
        QVERIFY(!window->findChild<QLabel*>("lNumPmts")->isEnabled());
        QCOMPARE(Item(window, "mnuBalloon")->toolTip(), QStringLiteral("Current value 60"));

        WhenModal("frmIntOnlyPeriods", [](QDialog* modal) {
            Type(modal, "oedIntOnlyPeriods", "12");
            // Escape on the interest-only dialog keeps the typed value too.
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        Item(window, "mnuInterestOnly")->trigger();
        QCOMPARE(window->Amort().Events.InterestOnlyPeriods, 12);
        WhenModal("frmOneTimeFees", [](QDialog* modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("One Time Fees"));
            Type(modal, "oedOneTimeFees", "1234.56");
            Click(modal, "btnOK");
        });
        Item(window, "mnuFees")->trigger();
        QCOMPARE(window->Amort().Events.OneTimeFees, 1234.56);

        // The balloon dialog shows the stored period again. Setting period and amount to 0 gives
        // the payments field back to the user.
        WhenModal("frmBalloonInfo", [](QDialog* modal) {
            QCOMPARE(Entry(modal, "oedBalloonPeriod")->Value(), std::optional<double>(60));
            Type(modal, "oedBalloonPeriod", "0");
            Type(modal, "oedBalloonAmount", "0");
            Click(modal, "btnOK");
        });
        Item(window, "mnuBalloon")->trigger();
        QVERIFY(Entry(window, "oedNumPmts")->isEnabled());
    }
};

QUORVANT_US_WINDOW_TEST_MAIN(AmortDialogsTest)

#include "amort_dialogs_test.moc"

/*
 * Qt Test cases that drive the amortization summary window, the charts window and the schedule
 * window's menu items through widgets found by object name. Each slot starts the calculator
 * harness and pins today to 15 March 2026 in init, and cleanup undoes both in reverse order. Each
 * loan is built in a TbufFlexAmort over the shared account, and the windows read that buffer.
 * Shown money is compared with buffer rows in whole cents, so separators and rounding of the
 * display do not matter. A modal dialog is answered from a zero-delay timer queued before the
 * click that opens it.
 */
#include <QFileDialog>
#include <QImage>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "app/amortization/amort_calculator.h"
#include "app/amortization/amort_summary_window.h"
#include "app/amortization/charts_window.h"
#include "app/charts/chart_view.h"
#include "calculator_test_support.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/finance/day_number.h"
#include "support/choose_file.h"
#include "support/loan_entry.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

using B = TbufFlexAmort;
using S = TbufAmortSum;

// Takes the date as year, month, day and hands it to DMYToDate in day-month-year order, so D(2026,
// 6, 1) is 1 June 2026.
TDayNumber D(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

// A loan originated on 1 January 2026 and first paying on `first`, its payment solved.
void Loan(TbufFlexAmort& b, double amount, double rate, int periods, int pyr, int cmp,
          TDayNumber first) {
    // The codes pyr and cmp pass through unchanged; what each means is decided inside
    // CalculateLoan.
    test::CalculateLoan(b, amount, rate, periods, pyr, cmp, D(2026, 1, 1), first);
}

// 100,000 at 6 % paid monthly over 30 years from 1 February 2026.
void ThirtyYearMonthly(TbufFlexAmort& b) {
    Loan(b, 100000, 6, 360, 5, 6, D(2026, 2, 1));
}

// A money field's amount in cents.
qint64 Cents(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
    return qRound64(digits.toDouble() * 100);
}

qint64 Cents(double amount) {
    // Puts a computed amount on the same cent scale as the text overload, so both sides of each
    // comparison are integers.
    return std::llround(amount * 100);
}

QString ResultText(TfrmAmortSum& window, int result) {
    // The result index is one of the summary buffer's constants, such as S::kRemainingBalance.
    return window.ResultField(result)->text();
}

// Runs `action` once the next modal dialog is open.
void WhenModal(std::function<void(QWidget*)> action) {
    // A zero-delay single shot runs on the next pass of the event loop, which happens inside the
    // modal dialog's own loop; so WhenModal must be called before the click that blocks. A failed
    // QVERIFY here returns only from the lambda, and the action is then not run.
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal != nullptr);
        action(modal);
    });
}

}  // namespace

class AmortSummaryWindowTest : public QObject {
    Q_OBJECT

  private:
    CalculatorHarness harness_;
    // Optional so each test can emplace a fresh pinned date and reset it before the harness stops.
    std::optional<ScopedToday> today_;
    // Shared by every loan buffer in a test; init does not reset it.
    TAccountInfo account_;

  private slots:
    void init() {
        harness_.Start();
        // The pinned today lies after the 1 January 2026 origination used by every loan here.
        today_.emplace(CalendarDate{2026, 3, 15});
    }
    void cleanup() {
        // Released before Stop, the reverse of the order in init.
        today_.reset();
        harness_.Stop();
    }

    // Ordinary basis, monthly compounding: half a 30-day month grows the balance by the square
    // root of a month's growth.
    void aMidPeriodDateAddsTheInterestAccruedSinceThePreviousPayment() {
        TbufFlexAmort loan(account_);
        ThirtyYearMonthly(loan);
        TfrmAmortSum window(&loan);
        window.show();
        // With the first payment on 1 February, the 1 June payment is period 5 (Feb 1, Mar 2, Apr
        // 3, May 4, Jun 5), and 16 June lies 15 days after it.
        Type(&window, "oedDate", QStringLiteral("06/16/2026"));
        Click(&window, "btnCalc");

        const TPeriodRecord& previous = loan.PeriodRecord(5);
        QCOMPARE(previous.Date, D(2026, 6, 1));
        // Fifteen of thirty days is half a month, so the balance grows by (1 + 0.06/12)^0.5 - 1,
        // about 0.2497 % of the period 5 balance.
        const double accrued = previous.Balance * (std::sqrt(1.0 + 0.06 / 12.0) - 1.0);
        const qint64 shown = Cents(ResultText(window, S::kRemainingBalance));
        // One cent either way allows for rounding in the window.
        QVERIFY2(std::llabs(shown - Cents(previous.Balance + accrued)) <= 1,
                 qPrintable(ResultText(window, S::kRemainingBalance)));
        QVERIFY(shown > Cents(previous.Balance));
        // The period found is shown; the date stays as entered.
        QCOMPARE(FieldText(&window, "oedPeriod"), QStringLiteral("5"));
        QCOMPARE(FieldText(&window, "oedDate"), QStringLiteral("06/16/2026"));
        // Five payments have been made through period 5.
        QCOMPARE(Cents(ResultText(window, S::kTotalOfPayments)), Cents(5 * previous.Payment));
    }

    void aDateBeforeTheLoanIsRefusedAndThePeriodTurnsTheDateOff() {
        TbufFlexAmort loan(account_);
        ThirtyYearMonthly(loan);
        TfrmAmortSum window(&loan);
        window.show();
        MessageRecorder messages;
        // 31 December 2025 is the day before the 1 January 2026 origination, so exactly one
        // message appears and the window stays open.
        Type(&window, "oedDate", QStringLiteral("12/31/2025"));
        Click(&window, "btnCalc");
        QCOMPARE(messages.messages.size(), std::size_t(1));
        QCOMPARE(messages.messages[0].text, QStringLiteral("Date is before start of loan."));
        QVERIFY(window.isVisible());

        // A date left half typed does not stand in the way of a period.
        Type(&window, "oedDate", QStringLiteral("0616"));
        Type(&window, "oedPeriod", QStringLiteral("12"));
        QVERIFY(!window.DateField()->isEnabled());
        Click(&window, "btnCalc");
        // Period 12 counts from the 1 February 2026 first payment, so it lands on 1 January 2027,
        // which is written back into the date field.
        QCOMPARE(FieldText(&window, "oedDate"), QStringLiteral("01/01/2027"));
        QCOMPARE(Cents(ResultText(window, S::kRemainingBalance)),
                 Cents(loan.PeriodRecord(12).Balance));
        // Periods beyond the 16-bit range are beyond the loan, not another row.
        Type(&window, "oedPeriod", QStringLiteral("65548"));
        Click(&window, "btnCalc");
        QCOMPARE(messages.messages.size(), std::size_t(2));
        QVERIFY2(messages.messages[1].text.startsWith(QStringLiteral("Period number is either")),
                 qPrintable(messages.messages[1].text));
    }

    void aLoanWithoutExtraPaymentsShowsNoExtraTotals() {
        TbufFlexAmort loan(account_);
        ThirtyYearMonthly(loan);
        TfrmAmortSum window(&loan);
        window.show();
        Type(&window, "oedPeriod", QStringLiteral("60"));
        // A discount rate is entered so the future value of extras is computed; with no extra
        // payments it, the extras total and the interest saved must all be zero.
        Type(&window, "oedDiscountRate", QStringLiteral("5"));
        Click(&window, "btnCalc");
        for (int result : {S::kTotalExtraPayments, S::kFutureValueOfExtras, S::kInterestSaved}) {
            QCOMPARE(Cents(ResultText(window, result)), qint64(0));
        }
        // The interest before the chosen period equals the schedule's running interest at row 60.
        QCOMPARE(Cents(ResultText(window, S::kInterestBefore)),
                 Cents(loan.PeriodRecord(60).RunningInterest));
    }

    // One annual payment at 10 % on 100,000: the first year's interest is 10,000.
    void aTaxBracketOf28PercentSavesThatShareOfTheInterest() {
        TbufFlexAmort loan(account_);
        // Five annual payments of a 100,000 loan at 10 %, the first a year after the 1 January
        // 2026 origination.
        Loan(loan, 100000, 10, 5, 9, 10, D(2027, 1, 1));
        TfrmAmortSum window(&loan);
        window.show();
        Type(&window, "oedPeriod", QStringLiteral("1"));
        Type(&window, "oedTaxBracket", QStringLiteral("28"));
        Click(&window, "btnCalc");
        QCOMPARE(ResultText(window, S::kInterestAfter), QStringLiteral("$10,000.00"));
        // 28 % of the 10,000 interest is 2,800, which leaves 7,200 as the net interest after
        // taxes.
        QCOMPARE(ResultText(window, S::kTaxesSaved), QStringLiteral("$2,800.00"));
        QCOMPARE(ResultText(window, S::kNetInterestAfterTaxes), QStringLiteral("$7,200.00"));
    }

    void openingCalculatingAndClosingLeaveTheLoanAsItWas() {
        TbufFlexAmort loan(account_);
        ThirtyYearMonthly(loan);
        // An extra 2,500 in period 24, recalculated before the snapshot so the saved rows already
        // include it.
        loan.EditablePeriods()[24].ExtraPayment = 2500;
        loan.ReCalc();
        // Copies the rows, so later changes to the loan cannot alter the snapshot.
        const std::vector<TPeriodRecord> rows = loan.Periods();
        const qint64 totalInterest = loan.Results().TotalInterest.TenThousandths();
        const int lastPayment = loan.Results().LastPaymentNumber;
        const double payment = loan.CalcRecord.Value(B::kPmt);
        {
            TfrmAmortSum window(&loan);
            window.show();
            Type(&window, "oedPeriod", QStringLiteral("100"));
            Type(&window, "oedDiscountRate", QStringLiteral("4"));
            Click(&window, "btnCalc");
            // A positive interest saved shows that the summary saw the period 24 extra.
            QVERIFY(Cents(ResultText(window, S::kInterestSaved)) > 0);
            window.accept();
        }
        QVERIFY(loan.Periods() == rows);
        QCOMPARE(loan.Results().TotalInterest.TenThousandths(), totalInterest);
        QCOMPARE(loan.Results().LastPaymentNumber, lastPayment);
        QCOMPARE(loan.CalcRecord.Value(B::kPmt), payment);
    }

    void theInputsComeBackAndTheSummaryCopiesAndPrints() {
        TbufFlexAmort loan(account_);
        ThirtyYearMonthly(loan);
        {
            // The first window only stores its inputs on accept; the second window must bring them
            // back.
            TfrmAmortSum window(&loan);
            window.show();
            Type(&window, "oedPeriod", QStringLiteral("36"));
            Type(&window, "oedDiscountRate", QStringLiteral("3.5"));
            Type(&window, "oedTaxBracket", QStringLiteral("25"));
            window.accept();
        }
        TfrmAmortSum window(&loan);
        window.show();
        QCOMPARE(FieldText(&window, "oedPeriod"), QStringLiteral("36"));
        // Restored rates come back with four decimals, so "3.5" reads "3.5000".
        QCOMPARE(FieldText(&window, "oedDiscountRate"), QStringLiteral("3.5000"));
        QCOMPARE(FieldText(&window, "oedTaxBracket"), QStringLiteral("25.0000"));
        // The restored period keeps the date field disabled, as typing a period does.
        QVERIFY(!window.DateField()->isEnabled());
        Click(&window, "btnCalc");

        Click(&window, "btnCopy");
        const QStringList lines = ClipboardLines();
        // The clipboard's first line is the title after two tabs.
        QCOMPARE(lines.value(0), QStringLiteral("\t\tAmortization Schedule Summary"));
        // Payment 36 from 1 February 2026 falls 35 months later, on 1 January 2029; both figures
        // must share the third line.
        QVERIFY2(lines.value(2).contains(QStringLiteral("36")) &&
                     lines.value(2).contains(QStringLiteral("01/01/2029")),
                 qPrintable(lines.value(2)));
        QVERIFY(ClipboardLines().join('\n').contains(ResultText(window, S::kRemainingBalance)));

        // Built before the print click; the page count and text are then read from it.
        PrintedPdf pdf;
        Click(&window, "btnPrint");
        QCOMPARE(pdf.Pages(), 1);
        const QString text = pdf.Text();
        QVERIFY(text.contains(QStringLiteral("Amortization Schedule Summary")));
        QVERIFY(text.contains(QStringLiteral("Discounted Value of Future Payments:")));
        QVERIFY(text.contains(ResultText(window, S::kRemainingBalance)));
    }

    // Each year's point is its last payment: 30 a series on the amount and running-total pages.
    void thirtyYearsMonthlyChartThirtyPointsASeries() {
        TbufFlexAmort loan(account_);
        ThirtyYearMonthly(loan);
        // The charts get the periods, 12 and true; the last argument decides whether the buttons
        // carry tooltips, as the quiet window below shows.
        TfrmCharts window(loan.Periods(), 12, true);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Loan Amortization Charts"));
        const QStringList captions = {"Allocation by &Amount", "Allocation by &Percent",
                                      "&Running Totals"};
        // Every page has the same three series, each with one point per year: 360 monthly payments
        // / 12 = 30.
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(window.Pages()->tabText(page), captions[page]);
            const ChartView* chart = window.Chart(page);
            QCOMPARE(chart->SeriesCount(), 3);
            for (int series = 0; series < 3; ++series) {
                const QString title = chart->SeriesTitle(series);
                QVERIFY2(QStringList({"Interest", "Principal", "Payment"}).contains(title),
                         qPrintable(title));
                QCOMPARE(chart->PointCount(series), 30);
            }
        }
        QCOMPARE(window.Chart(0)->Data().yAxisTitle, QStringLiteral("Amount"));
        QCOMPARE(window.Chart(1)->Data().yAxisTitle, QStringLiteral("Percentage"));
        QCOMPARE(window.Chart(2)->Data().xAxisTitle, QStringLiteral("Year"));
        // The running totals' last payment line point is every payment made.
        double paid = 0;
        // Adds the Payment of every row in the schedule.
        for (const TPeriodRecord& row : loan.Periods()) {
            paid += row.Payment;
        }
        // The running-totals page keeps Payment as its last series, and its last point is year 30
        // with the sum of all payments.
        const ChartSeriesData& payments = window.Chart(2)->Data().series.last();
        QCOMPARE(payments.title, QStringLiteral("Payment"));
        QCOMPARE(Cents(payments.points.last().y()), Cents(paid));
        QCOMPARE(payments.points.last().x(), 30.0);

        QCOMPARE(window.findChild<QPushButton*>("btnPrint")->toolTip(),
                 QStringLiteral("Print this chart"));
        // With false the close button has no tooltip.
        TfrmCharts quiet(loan.Periods(), 12, false);
        QVERIFY(quiet.findChild<QPushButton*>("btnClose")->toolTip().isEmpty());
    }

    void aChartPrintsOnOneLandscapePageAndSavesAsPng() {
        TbufFlexAmort loan(account_);
        ThirtyYearMonthly(loan);
        TfrmCharts window(loan.Periods(), 12, true);
        window.show();
        // The running-totals page is selected so the print and the save both use it.
        window.Pages()->setCurrentIndex(2);
        {
            PrintedPdf pdf;
            Click(&window, "btnPrint");
            QCOMPARE(pdf.Pages(), 1);
            const QString text = pdf.Text();
            QVERIFY2(text.contains(QStringLiteral("Running Totals")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Principal")));
            const auto words = pdf.Words();
            double right = 0;
            for (const auto& word : words) {
                right = std::max(right, word.right);
            }
            // Wider than a portrait page's 612 points.
            QVERIFY2(right > 612, qPrintable(QString::number(right)));
        }

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("running.png"));
        // Queued before the save click, which blocks in the file dialog until ChooseFile answers
        // it.
        WhenModal([file](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files != nullptr);
            test::ChooseFile(files, file);
        });
        Click(&window, "btnSave");
        QImage image(file);
        QVERIFY(!image.isNull());
        // The saved image is 960 by 640 pixels.
        QCOMPARE(image.size(), QSize(960, 640));
        // Something besides the white ground was drawn.
        int coloured = 0;
        // Samples every 8th pixel each way, 120 × 80 = 9600 points; more than 100 non-white ones
        // means a chart was drawn.
        for (int y = 0; y < image.height(); y += 8) {
            for (int x = 0; x < image.width(); x += 8) {
                coloured += image.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        QVERIFY(coloured > 100);
    }

    void anEmptyScheduleShowsEmptyCharts() {
        // An empty schedule; the loop asks each page for its own series count instead of assuming
        // three.
        TfrmCharts window({}, 12, true);
        window.show();
        for (int page = 0; page < 3; ++page) {
            for (int series = 0; series < window.Chart(page)->SeriesCount(); ++series) {
                QCOMPARE(window.Chart(page)->PointCount(series), 0);
            }
        }
    }

    // The schedule window offers the summary, the charts and the disclosure once a schedule
    // stands, and each opens over it.
    void theScheduleWindowOpensThemWithASchedule() {
        auto* window = harness_.Open<TcalcAmort>("mnuAmortSchedule", CalculatorKind::Amort);
        const auto item = [window](const char* name) {
            return window->findChild<QAction*>(QString::fromLatin1(name));
        };
        auto* chartButton = window->findChild<QToolButton*>(QStringLiteral("btnChart"));
        for (const char* name : {"mnuSummary", "mnuCharts", "mnuAprDisclosure"}) {
            // Before any calculation the three menu items and the chart button are disabled.
            QVERIFY2(!item(name)->isEnabled(), name);
        }
        QVERIFY(!chartButton->isEnabled());
        Type(window, "oedPV", QStringLiteral("10000"));
        Type(window, "oedNumPmts", QStringLiteral("36"));
        Type(window, "oedRate", QStringLiteral("6"));
        // The payment is entered as 0 before calculating.
        Type(window, "oedPmt", QStringLiteral("0"));
        window->btnCalcClick();
        QVERIFY(window->ResultsShown());
        for (const char* name : {"mnuSummary", "mnuCharts", "mnuAprDisclosure"}) {
            QVERIFY2(item(name)->isEnabled(), name);
        }
        QVERIFY(chartButton->isEnabled());
        // Snapshot used at the end to show that opening the three windows left the schedule
        // unchanged.
        const std::vector<TPeriodRecord> rows = window->Amort().Periods();

        for (const auto& [menu, form] :
             {std::pair{"mnuSummary", "frmAmortSum"}, std::pair{"mnuCharts", "frmCharts"},
              std::pair{"mnuAprDisclosure", "frmAprInfo"}}) {
            // Rejects the named top-level dialog as soon as it appears and counts it, so each menu
            // item must open exactly one window of that form.
            TopLevelWatcher close(QString::fromLatin1(form),
                                  [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
            item(menu)->trigger();
            QCOMPARE(close.seen, 1);
        }
        // The toolbar chart button opens the same charts form as the menu item.
        TopLevelWatcher close(QStringLiteral("frmCharts"),
                              [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        chartButton->click();
        QCOMPARE(close.seen, 1);
        QVERIFY(window->Amort().Periods() == rows);
    }
};

QUORVANT_US_WINDOW_TEST_MAIN(AmortSummaryWindowTest)
#include "amort_summary_window_test.moc"

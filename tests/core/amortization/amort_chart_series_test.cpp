/*
 * Builds a real 7 % loan schedule with TbufFlexAmort and checks the chart pages made from its
 * period rows: allocation by amount, allocation by percent and running totals. Each chart function
 * takes the rows and the payments per year and gives three series with one point per year, taken
 * from that year's last row. The tests check the axes, series titles and kinds, the plotted values
 * against the rows, and that an empty schedule gives three empty series.
 */
#include "core/amortization/amort_chart_series.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/finance/day_number.h"

namespace qv {
namespace {

using B = TbufFlexAmort;

class AmortChartTest : public ::testing::Test {
  protected:
    // `years` of payments of the payment-period index given on 100,000 at 7 %, a whole period
    // after origination.
    const std::vector<TPeriodRecord>& Loan(int years, int pyr, int perYear) {
        loan_.SetInput(B::kPV, 100000);
        loan_.SetInput(B::kRate, 7);
        loan_.SetInput(B::kNumPmts, years * perYear);
        loan_.SetInput(B::kPmt, 0);
        loan_.SetInput(B::kPYR, pyr);
        loan_.SetInput(B::kOrgDate, DMYToDate(1, 1, 2026));
        loan_.SetInput(B::kFirstPmtDate, DMYToDate(1, 1 + 12 / perYear, 2026));
        loan_.Calculate();
        return loan_.Periods();
    }

    // Pins today to 1 January 2026 for the test's lifetime. Declared first, it is set up before
    // account_ and loan_, since members are built in declaration order.
    ScopedToday today_{{2026, 1, 1}};
    TAccountInfo account_;
    // account_ is declared before loan_, so it exists when loan_ is built from it.
    TbufFlexAmort loan_{account_};
};

TEST_F(AmortChartTest, EveryYearOfAThirtyYearMonthlyLoanIsOnePointAtItsLastPayment) {
    const std::vector<TPeriodRecord>& rows = Loan(30, 5, 12);
    // 361 rows: row 0 plus 360 monthly payments.
    ASSERT_EQ(rows.size(), 361u);
    const TChartPage amount = AllocationByAmountChart(rows, 12);
    const TChartPage running = RunningTotalsChart(rows, 12);
    for (const TChartPage* page : {&amount, &running}) {
        // The amount and running-total charts number the years 1 to 30 along the bottom axis.
        EXPECT_EQ(page->BottomAxisMin, 1.0);
        EXPECT_EQ(page->BottomAxisMax, 30.0);
        EXPECT_EQ(page->LeftAxisTitle, "Amount");
        ASSERT_EQ(page->Series.size(), 3u);
        for (const TChartSeries& series : page->Series) {
            ASSERT_EQ(series.Points.size(), 30u) << page->Caption << " " << series.Title;
            for (std::size_t year = 1; year <= 30; ++year) {
                EXPECT_EQ(series.Points[year - 1].X, static_cast<double>(year));
            }
        }
    }
    EXPECT_EQ(amount.Series[0].Title, "Interest");
    EXPECT_EQ(amount.Series[0].Kind, TChartSeriesKind::Bar);
    EXPECT_EQ(amount.Series[2].Title, "Payment");
    EXPECT_EQ(amount.Series[2].Kind, TChartSeriesKind::Line);
    // Year 10 is row 120.
    EXPECT_EQ(amount.Series[0].Points[9].Y, rows[120].Interest);
    EXPECT_EQ(amount.Series[1].Points[9].Y, rows[120].Principal);
    EXPECT_EQ(amount.Series[2].Points[9].Y, rows[120].Payment);
    // Year 30's running totals come from row 360, the final payment.
    EXPECT_EQ(running.Series[0].Points[29].Y, rows[360].RunningInterest);
    EXPECT_EQ(running.Series[1].Points[29].Y, rows[360].RunningPrincipal);
    EXPECT_EQ(running.Series[2].Points[29].Y, rows[360].RunningPayment);
}

TEST_F(AmortChartTest, ThePercentChartSplitsEachPaymentIntoInterestAndPrincipal) {
    // Index 7 with 4 payments a year gives 40 quarterly payments over 10 years; unlike the other
    // charts, the percent chart's axis starts at 0.
    const std::vector<TPeriodRecord>& rows = Loan(10, 7, 4);
    const TChartPage percent = AllocationByPercentChart(rows, 4);
    EXPECT_EQ(percent.BottomAxisMin, 0.0);
    EXPECT_EQ(percent.BottomAxisMax, 10.0);
    ASSERT_EQ(percent.Series.size(), 3u);
    // Row 0 pays nothing and is left out.
    ASSERT_EQ(percent.Series[0].Points.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        // Year k + 1 ends at row (k + 1) × 4, for example row 4 for the first year.
        const TPeriodRecord& row = rows[(k + 1) * 4];
        EXPECT_NEAR(percent.Series[0].Points[k].Y + percent.Series[1].Points[k].Y, 100.0, 1e-9);
        // The interest percentage times the payment over 100 gives back the row's interest.
        EXPECT_NEAR(percent.Series[0].Points[k].Y * row.Payment / 100.0, row.Interest, 1e-9);
        // The payment series is a flat 100 %.
        EXPECT_EQ(percent.Series[2].Points[k].Y, 100.0);
    }
    // Interest takes a smaller share every year.
    EXPECT_GT(percent.Series[0].Points.front().Y, percent.Series[0].Points.back().Y);
}

// No rows still gives the three series, each with no points.
TEST(AmortChartEmpty, AnEmptyScheduleGivesEmptyCharts) {
    const std::vector<TPeriodRecord> none;
    for (const TChartPage& page :
         {AllocationByAmountChart(none, 12), AllocationByPercentChart(none, 12),
          RunningTotalsChart(none, 12)}) {
        ASSERT_EQ(page.Series.size(), 3u);
        for (const TChartSeries& series : page.Series) {
            EXPECT_TRUE(series.Points.empty());
        }
    }
}

}  // namespace
}  // namespace qv

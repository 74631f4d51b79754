/*
 * Tests the period-detail dialog TbufAmortCFDetail and the adjustments form on a calculated loan
 * of 150,000 at 7 % over 360 monthly payments. The dialog works on its own copy of the loan's
 * rows: Copy and field edits change only that copy until WriteBack writes it into EditablePeriods,
 * and a later ReCalc carries the edits into the schedule. The adjustments form takes TShownRow
 * entries from the rows, copies or edits their values, and WriteAdjustments stores them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/amortization/adjustments_form.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/amortization/period_details.h"
#include "core/base/today.h"
#include "core/finance/day_number.h"
#include "core/schedule/schedule_errors.h"

namespace qv {
namespace {

using B = TbufFlexAmort;

class DetailDialogsTest : public ::testing::Test {
  protected:
    DetailDialogsTest() {
        loan_.SetInput(B::kPV, 150000);
        loan_.SetInput(B::kRate, 7);
        loan_.SetInput(B::kNumPmts, 360);
        loan_.SetInput(B::kPmt, 0);
        loan_.SetInput(B::kOrgDate, DMYToDate(1, 1, 2026));
        loan_.SetInput(B::kFirstPmtDate, DMYToDate(1, 2, 2026));
        loan_.Calculate();
    }

    // Opens the dialog at the given period with 12 payments a year.
    TbufAmortCFDetail Details(int index) {
        return TbufAmortCFDetail(loan_.Periods(), index, false, 12);
    }

    // Declared before loan_ so that today is fixed when the loan is built.
    ScopedToday today_{{2026, 1, 1}};
    TAccountInfo account_;
    TbufFlexAmort loan_{account_};
};

TEST_F(DetailDialogsTest, ACopiedPaymentGrowsByTheMonthlyShareOfTheAnnualIncrease) {
    TbufAmortCFDetail details = Details(12);
    ASSERT_EQ(details.Copy(kFieldPayment, 12, 24, 500, 12), "");
    // 12 % a year is 1 % a month, to the cent: 500, 505, 510.05, 515.15, ...
    const double expected[] = {500.00, 505.00, 510.05, 515.15, 520.30};
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(details.Rows()[12 + k].Payment, expected[k]) << k;
        // Copied payments have CalcPayment cleared, the same marking that the WriteBack test sets
        // by hand for an entered payment.
        EXPECT_EQ(details.Rows()[12 + k].CalcPayment, 0);
    }
    // Period 24 is twelve steps in, and the test compares it with 500 × 1.01^12 rounded once to
    // the cent.
    EXPECT_NEAR(details.Rows()[24].Payment, std::round(500 * std::pow(1.01, 12) * 100) / 100, 1e-9);
    EXPECT_EQ(details.Rows()[25].Payment, loan_.PeriodRecord(25).Payment);
    // Nothing reaches the loan before OK.
    EXPECT_EQ(loan_.PeriodRecord(13).Payment, loan_.PeriodRecord(100).Payment);
}

TEST_F(DetailDialogsTest, CopyRangesOutsideThePeriodsAreRefused) {
    TbufAmortCFDetail details = Details(12);
    const std::vector<TPeriodRecord> before = details.Rows();
    struct Range {
        int From;
        int To;
    };
    // Every range here is refused: one period alone, a start at period 0, a reversed range, a
    // start at the last period, an end past it, and a reversal across the loan. Together they show
    // that From must be at least 1 and below To, and To at most 360.
    for (const Range r : {Range{12, 12}, Range{0, 24}, Range{24, 12}, Range{360, 360},
                          Range{12, 361}, Range{359, 1}}) {
        EXPECT_EQ(details.Copy(kFieldExtraPayment, r.From, r.To, 100),
                  " 'Copy From' and/or 'Copy To' are not within the range.")
            << r.From << ".." << r.To;
    }
    // A refused copy leaves every row untouched.
    EXPECT_EQ(details.Rows(), before);
    EXPECT_EQ(details.Copy(kFieldExtraPayment, 359, 360, 100), "");
}

TEST_F(DetailDialogsTest, ARateCopyMovesTheAccrualRateOnlyWhereItFollowedTheRate) {
    TbufAmortCFDetail details = Details(10);
    // Setting period 10's accrual rate apart from its rate makes it the row that does not follow
    // its rate.
    details.Shown().AccrualRate = 9;
    ASSERT_EQ(details.Copy(kFieldRate, 10, 20, 6.5), "");
    EXPECT_EQ(details.Rows()[10].Rate, 6.5);
    EXPECT_EQ(details.Rows()[10].AccrualRate, 9.0);
    // Period 11's accrual rate equalled its rate, so the copy moved both.
    EXPECT_EQ(details.Rows()[11].AccrualRate, 6.5);
    EXPECT_TRUE(TbufAmortCFDetail::AccrualFollowsRate(details.Rows()[11]));
    EXPECT_FALSE(TbufAmortCFDetail::AccrualFollowsRate(details.Rows()[10]));
    // Period 21 lies past the range and keeps 7 %.
    EXPECT_EQ(details.Rows()[21].Rate, 7.0);
}

TEST_F(DetailDialogsTest, ADateMustLieBetweenItsNeighbours) {
    TbufAmortCFDetail details = Details(5);
    const std::string message =
        "Date must be later than previous period's date,\n\r\n\rand it must be before next "
        "period's date.";
    // Period 5's date must fall strictly between the dates of periods 4 and 6, so a date equal to
    // either neighbour's is refused.
    EXPECT_EQ(details.CheckDate(DMYToDate(10, 6, 2026)), "");
    EXPECT_EQ(details.CheckDate(DMYToDate(1, 5, 2026)), message);
    EXPECT_EQ(details.CheckDate(DMYToDate(1, 7, 2026)), message);
    // The last period has no next date and period 0 no previous one, so only one side is checked.
    TbufAmortCFDetail last = Details(360);
    EXPECT_EQ(last.CheckDate(DMYToDate(1, 1, 2060)), "");
    TbufAmortCFDetail first = Details(0);
    EXPECT_EQ(first.CheckDate(DMYToDate(1, 1, 2000)), "");
}

TEST_F(DetailDialogsTest, PriorAndNextMoveByAPeriodOrByAYear) {
    TbufAmortCFDetail details = Details(5);
    // Next(true) and Prior(true) step 12 periods; a step that would leave the periods is not
    // taken, so Prior(true) from 5 and Next(true) from 355 both stay put.
    details.Next(false);
    EXPECT_EQ(details.Index(), 6);
    details.Prior(false);
    details.Next(true);
    EXPECT_EQ(details.Index(), 17);
    details.Prior(true);
    EXPECT_EQ(details.Index(), 5);
    details.Prior(true);
    EXPECT_EQ(details.Index(), 5);
    TbufAmortCFDetail late = Details(355);
    late.Next(true);
    EXPECT_EQ(late.Index(), 355);
    late.Next(false);
    late.Next(false);
    late.Next(false);
    late.Next(false);
    late.Next(false);
    EXPECT_TRUE(late.IsLast());
    late.Next(false);
    // Next(false) at the last period, 360, stays there.
    EXPECT_EQ(late.Index(), 360);
}

TEST_F(DetailDialogsTest, EditsWrittenBackOnOkSurviveTheRecalculation) {
    TbufAmortCFDetail details = Details(10);
    // Shown() is the row at the current index; moving with Next keeps period 10's edit in the
    // dialog's rows.
    details.Shown().Payment = 1500;
    details.Shown().CalcPayment = 0;
    details.Next(false);
    details.Shown().ExtraPayment = 2000;
    // WriteBack only writes the rows; ReCalc is what recomputes the schedule from them.
    details.WriteBack(loan_.EditablePeriods());
    loan_.ReCalc();
    EXPECT_EQ(loan_.PeriodRecord(10).Payment, 1500.0);
    EXPECT_EQ(loan_.PeriodRecord(10).CalcPayment, 0);
    EXPECT_EQ(loan_.PeriodRecord(11).ExtraPayment, 2000.0);
    EXPECT_EQ(loan_.PeriodRecord(10).EnteredDate, loan_.PeriodRecord(10).Date);
    // Period 10 paid more than it owed, period 11 paid 2,000 extra: the balance fell by both.
    EXPECT_LT(loan_.PeriodRecord(11).Balance + 2000, loan_.PeriodRecord(9).Balance);
}

TEST_F(DetailDialogsTest, TheAnnualFormShowsOnePeriodAYearAndCarriesAChangedPayment) {
    std::vector<TPeriodRecord>& rows = loan_.EditablePeriods();
    // With true, 5 and 12 the form shows period 5 and every twelfth period after it.
    std::vector<TShownRow> entries = AdjustmentEntries(rows, kAdjustPayments, true, 5, 12);
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].Index, 5u);
    EXPECT_EQ(entries[1].Index, 17u);
    EXPECT_EQ(entries[2].Index, 29u);
    EXPECT_EQ(entries[1].Value, rows[17].Payment);
    const double regular = rows[17].Payment;
    entries[1].Value = 1200;
    // A changed annual entry fills its own period and the eleven after it, up to the next entry at
    // period 29.
    ASSERT_EQ(WriteAdjustments(rows, kAdjustPayments, true, entries), "");
    for (int n = 17; n <= 28; ++n) {
        EXPECT_EQ(rows[static_cast<std::size_t>(n)].Payment, 1200.0) << n;
    }
    EXPECT_EQ(rows[16].Payment, regular);
    EXPECT_EQ(rows[29].Payment, regular);

    std::vector<TShownRow> extras = AdjustmentEntries(rows, kAdjustExtraPayments, true, 5, 12);
    // Extra payments are not carried forward, so only period 17 takes the 300.
    extras[1].Value = 300;
    ASSERT_EQ(WriteAdjustments(rows, kAdjustExtraPayments, true, extras), "");
    EXPECT_EQ(rows[17].ExtraPayment, 300.0);
    EXPECT_EQ(rows[18].ExtraPayment, 0.0);
}

TEST_F(DetailDialogsTest, TheFormCopiesIntoItsEntriesWithinTheLoansPeriods) {
    const std::vector<TPeriodRecord>& rows = loan_.Periods();
    // With false every row is an entry, so entries[n] is period n.
    std::vector<TShownRow> entries = AdjustmentEntries(rows, kAdjustPayments, false, 0, 12);
    ASSERT_EQ(entries.size(), rows.size());
    // A range that starts at period 0 or ends past period 360 is refused.
    EXPECT_EQ(CopyAdjustmentValues(entries, rows, kAdjustPayments, 0, 10, 500, 12, 12),
              " 'Copy From' and/or 'Copy To' are not within the range");
    EXPECT_EQ(CopyAdjustmentValues(entries, rows, kAdjustPayments, 5, 361, 500, 12, 12),
              " 'Copy From' and/or 'Copy To' are not within the range");
    // Periods 12 to 14 at 12 % a year and 12 a year give 500, 505 and 510.05, while entries 11 and
    // 15 keep the loan's payments.
    ASSERT_EQ(CopyAdjustmentValues(entries, rows, kAdjustPayments, 12, 14, 500, 12, 12), "");
    EXPECT_EQ(entries[11].Value, rows[11].Payment);
    EXPECT_EQ(entries[12].Value, 500.0);
    EXPECT_EQ(entries[13].Value, 505.0);
    EXPECT_EQ(entries[14].Value, 510.05);
    EXPECT_EQ(entries[15].Value, rows[15].Payment);

    std::vector<TShownRow> rates = AdjustmentEntries(rows, kAdjustRates, false, 0, 12);
    // Rates are copied without growth: 5.25 holds through period 102, even with an increase given,
    // and period 103 keeps 7.
    ASSERT_EQ(CopyAdjustmentValues(rates, rows, kAdjustRates, 100, 102, 5.25, 12, 12), "");
    EXPECT_EQ(rates[100].Value, 5.25);
    EXPECT_EQ(rates[102].Value, 5.25);
    EXPECT_EQ(rates[103].Value, 7.0);
    EXPECT_EQ(AdjustmentsCaption(kAdjustRates), "Adjust Periodic Rates");
    EXPECT_EQ(AdjustmentValueHeading(kAdjustExtraPayments), "Extra Pmt");
}

TEST(DetailDialogsOpen, TheFormNeedsRowsAndThePeriodDetailsAPeriodOfThem) {
    // Returns the message of the EScheduleException that open throws, or an empty string when
    // nothing is thrown.
    const auto message = [](auto open) {
        try {
            open();
        } catch (const EScheduleException& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    const std::vector<TPeriodRecord> none;
    // A null list, an empty list and a dialog index with no row each give their own error.
    EXPECT_EQ(message([] { CheckAdjustmentRows(nullptr); }),
              ScheduleErrorMessage(ScheduleError::RecalcListNotAllocated));
    EXPECT_EQ(message([&] { CheckAdjustmentRows(&none); }),
              "Internal Programming Error:\r\rPeriods out of sync.");
    EXPECT_EQ(message([&] { TbufAmortCFDetail details(none, 0, false, 12); }),
              ScheduleErrorMessage(ScheduleError::PeriodOutOfRange));
}

}  // namespace
}  // namespace qv

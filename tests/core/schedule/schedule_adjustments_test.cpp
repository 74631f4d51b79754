/*
 * Checks the two ways schedule rows are overwritten. WritePeriods fills one field over a range of
 * periods, grows payments by a yearly percentage and refuses ranges outside the rows.
 * WriteAdjustments writes values edited in a list of shown rows back into a solved schedule,
 * either annually or row by row. In annual mode, a payment or rate on a shown row covers the rows
 * up to the next shown row. Rows builds a bare set with the origin at index 0, ScheduleRows gives
 * a solved 36-payment loan, and Shown builds the list a user would edit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/schedule/normal_amort.h"
#include "core/schedule/schedule_adjustments.h"
#include "core/schedule/schedule_errors.h"
#include "flex_test_support.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

std::vector<TPeriodRecord> Rows(int count) {
    // count + 1 rows, because index 0 is the origin row and periods run from 1 to count.
    std::vector<TPeriodRecord> rows(static_cast<std::size_t>(count) + 1);
    for (TPeriodRecord& row : rows) {
        row.Payment = 100.0;
        row.Rate = 6.0;
        row.AccrualRate = 6.0;
    }
    return rows;
}

TEST(WritePeriods, PaymentsGrowByTheYearlyPercentageAndAreFixed) {
    auto rows = Rows(6);
    // 12 % a year over 12 periods a year grows the payment by 1 % a period: 1000, 1010 and 1020.1
    // on rows 2 to 4.
    WritePeriods(rows, kFieldPayment, 2, 4, 1000.0, 12.0, 12);
    EXPECT_DOUBLE_EQ(rows[1].Payment, 100.0);
    // Untouched rows keep CalcPayment -1, while written rows get 0, which marks their payment as
    // fixed.
    EXPECT_EQ(rows[1].CalcPayment, -1);
    EXPECT_DOUBLE_EQ(rows[2].Payment, 1000.0);
    EXPECT_DOUBLE_EQ(rows[3].Payment, 1010.0);
    EXPECT_DOUBLE_EQ(rows[4].Payment, 1020.1);
    EXPECT_EQ(rows[4].CalcPayment, 0);
    EXPECT_DOUBLE_EQ(rows[5].Payment, 100.0);
}

TEST(WritePeriods, ExtraPaymentsAndAdvancesTakeTheirOwnField) {
    auto rows = Rows(3);
    WritePeriods(rows, kFieldExtraPayment, 1, 2, 50.0);
    WritePeriods(rows, kFieldAdvance, 3, 3, 700.0);
    EXPECT_DOUBLE_EQ(rows[1].ExtraPayment, 50.0);
    EXPECT_DOUBLE_EQ(rows[2].ExtraPayment, 50.0);
    EXPECT_DOUBLE_EQ(rows[3].Advance, 700.0);
    EXPECT_DOUBLE_EQ(rows[3].Payment, 100.0);
    EXPECT_EQ(rows[1].CalcPayment, -1);
}

TEST(WritePeriods, AccrualFollowsARateOnlyWhereTheyWereEqual) {
    auto rows = Rows(3);
    rows[2].AccrualRate = 7.0;
    // Row 1 had equal rate and accrual, so its accrual follows the rate to 8; row 2's accrual of 7
    // differed from its rate and stays.
    WritePeriods(rows, kFieldRate, 1, 3, 8.0);
    EXPECT_DOUBLE_EQ(rows[1].AccrualRate, 8.0);
    EXPECT_DOUBLE_EQ(rows[2].AccrualRate, 7.0);
    EXPECT_DOUBLE_EQ(rows[2].Rate, 8.0);
    // Writing the accrual rate alone leaves Rate unchanged.
    WritePeriods(rows, kFieldAccrualRate, 3, 3, 9.0);
    EXPECT_DOUBLE_EQ(rows[3].AccrualRate, 9.0);
    EXPECT_DOUBLE_EQ(rows[3].Rate, 8.0);
}

TEST(WritePeriods, ARangeOutsideTheRowsIsRefusedAndWritesNothing) {
    // A first period of 0, a last period beyond the 3 rows, and a reversed range.
    const int ranges[][2] = {{0, 2}, {2, 4}, {3, 2}};
    for (const auto& range : ranges) {
        auto rows = Rows(3);
        EXPECT_EQ(MessageOf([&] { WritePeriods(rows, kFieldPayment, range[0], range[1], 5.0); }),
                  ScheduleErrorMessage(214));
        for (const TPeriodRecord& row : rows) {
            // Nothing is written: the range is checked before any row changes.
            EXPECT_DOUBLE_EQ(row.Payment, 100.0);
        }
    }
}

// 36 monthly payments from 1 April 2026, the payment solved.
std::vector<TPeriodRecord> ScheduleRows() {
    TschNormalAmort s;
    s.SetInputs(MonthlyLoan(20000.0, 6.0, 36, DMYToDate(1, 3, 2026), DMYToDate(1, 4, 2026)));
    s.Calculate();
    return s.RecordList();
}

std::vector<TShownRow> Shown(const std::vector<TPeriodRecord>& rows,
                             const std::vector<std::size_t>& indexes, TAdjustKind kind) {
    std::vector<TShownRow> shown;
    for (std::size_t n : indexes) {
        const TPeriodRecord& r = rows[n];
        // The value shown depends on the kind; any kind other than the three named reads
        // AccrualRate.
        const double value = kind == kAdjustPayments        ? r.Payment
                             : kind == kAdjustExtraPayments ? r.ExtraPayment
                             : kind == kAdjustRates         ? r.Rate
                                                            : r.AccrualRate;
        shown.push_back({n, r.Date, value});
    }
    return shown;
}

TEST(WriteAdjustments, AnAnnualPaymentAppliesToItsYearAndFixesThePayments) {
    auto rows = ScheduleRows();
    // With 37 rows at one payment a month, the rows starting each year from row 1 are 1, 13 and
    // 25.
    const auto indexes = AnnualRowIndexes(rows.size(), 1, 12);
    ASSERT_EQ(indexes, (std::vector<std::size_t>{1, 13, 25}));
    auto shown = Shown(rows, indexes, kAdjustPayments);
    // Editing row 13's entry changes rows 13 to 24 only, stopping at the next shown row.
    shown[1].Value = 750.0;
    const double before = rows[12].Payment;
    EXPECT_EQ(WriteAdjustments(rows, kAdjustPayments, true, shown), "");
    EXPECT_DOUBLE_EQ(rows[12].Payment, before);
    EXPECT_EQ(rows[12].CalcPayment, -1);
    for (std::size_t n = 13; n < 25; ++n) {
        EXPECT_DOUBLE_EQ(rows[n].Payment, 750.0) << n;
        EXPECT_EQ(rows[n].CalcPayment, 0) << n;
    }
    EXPECT_DOUBLE_EQ(rows[25].Payment, before);
    EXPECT_EQ(rows[25].CalcPayment, -1);
}

TEST(WriteAdjustments, AnAnnualExtraPaymentIsPaidOnlyOnTheShownRows) {
    auto rows = ScheduleRows();
    auto shown = Shown(rows, AnnualRowIndexes(rows.size(), 6, 12), kAdjustExtraPayments);
    for (TShownRow& row : shown) {
        row.Value = 1000.0;
    }
    EXPECT_EQ(WriteAdjustments(rows, kAdjustExtraPayments, true, shown), "");
    for (std::size_t n = 1; n < rows.size(); ++n) {
        // Only the shown rows 6, 18 and 30 get the extra payment; unlike payments and rates, it
        // does not spread to the rows in between.
        EXPECT_DOUBLE_EQ(rows[n].ExtraPayment, n % 12 == 6 ? 1000.0 : 0.0) << n;
    }
}

TEST(WriteAdjustments, AnAnnualRateCarriesOnToTheNextShownRow) {
    auto rows = ScheduleRows();
    auto shown = Shown(rows, AnnualRowIndexes(rows.size(), 1, 12), kAdjustRates);
    shown[0].Value = 7.0;
    EXPECT_EQ(WriteAdjustments(rows, kAdjustRates, true, shown), "");
    EXPECT_DOUBLE_EQ(rows[0].Rate, 6.0);
    // Row 1's rate of 7 covers rows 1 to 12, while row 0 and rows from 13 on keep 6, and the
    // accrual rate is not touched.
    EXPECT_DOUBLE_EQ(rows[12].Rate, 7.0);
    EXPECT_DOUBLE_EQ(rows[13].Rate, 6.0);
    EXPECT_DOUBLE_EQ(rows[12].AccrualRate, 6.0);
}

TEST(WriteAdjustments, APeriodicPaymentDateBeforeThePreviousRowsIsRefusedAndChangesNothing) {
    auto rows = ScheduleRows();
    const auto original = rows;
    std::vector<std::size_t> all;
    for (std::size_t n = 1; n < rows.size(); ++n) {
        all.push_back(n);
    }
    for (const TAdjustKind kind : {kAdjustPayments, kAdjustExtraPayments}) {
        auto shown = Shown(rows, all, kind);
        shown[4].Value = 1.0;
        // shown[5] is row 6, and it is given row 4's date, which falls before row 5's. The valid
        // value change on row 5 must also be dropped, which shows the whole write is refused, not
        // just the bad row.
        shown[5].Date = shown[3].Date;
        EXPECT_EQ(WriteAdjustments(rows, kind, false, shown),
                  "Date sequence error.\r\rPeriod " + rows[6].Label +
                      " has an earlier date than period " + rows[5].Label);
        EXPECT_TRUE(rows == original);
    }
    // Rates carry no such check.
    auto rates = Shown(rows, all, kAdjustRates);
    rates[5].Date = rates[3].Date;
    // For rates, the earlier date is written as given.
    EXPECT_EQ(WriteAdjustments(rows, kAdjustRates, false, rates), "");
    EXPECT_EQ(rows[6].Date, rows[4].Date);
}

}  // namespace
}  // namespace qv

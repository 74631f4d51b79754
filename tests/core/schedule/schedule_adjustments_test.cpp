#include <gtest/gtest.h>

#include <vector>

#include "core/schedule/schedule_test_support.h"
#include "schedule/schedule_adjustments.h"
#include "schedule/schedule_errors.h"

namespace qv {
namespace {

std::vector<TPeriodRecord> Rows(int count) {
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
    WritePeriods(rows, kFieldPayment, 2, 4, 1000.0, 12.0, 12);
    EXPECT_DOUBLE_EQ(rows[1].Payment, 100.0);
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
    WritePeriods(rows, kFieldRate, 1, 3, 8.0);
    EXPECT_DOUBLE_EQ(rows[1].AccrualRate, 8.0);
    EXPECT_DOUBLE_EQ(rows[2].AccrualRate, 7.0);
    EXPECT_DOUBLE_EQ(rows[2].Rate, 8.0);
    WritePeriods(rows, kFieldAccrualRate, 3, 3, 9.0);
    EXPECT_DOUBLE_EQ(rows[3].AccrualRate, 9.0);
    EXPECT_DOUBLE_EQ(rows[3].Rate, 8.0);
}

TEST(WritePeriods, ARangeOutsideTheRowsIsRefusedAndWritesNothing) {
    const int ranges[][2] = {{0, 2}, {2, 4}, {3, 2}};
    for (const auto& range : ranges) {
        auto rows = Rows(3);
        EXPECT_EQ(MessageOf([&] { WritePeriods(rows, kFieldPayment, range[0], range[1], 5.0); }),
                  ScheduleErrorMessage(214));
        for (const TPeriodRecord& row : rows) {
            EXPECT_DOUBLE_EQ(row.Payment, 100.0);
        }
    }
}

}  // namespace
}  // namespace qv

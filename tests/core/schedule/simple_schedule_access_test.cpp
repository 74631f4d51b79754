/*
 * Tests how the normal schedule answers reads: indexed accessors bound to the records built, the
 * last-record readers on an empty schedule, copying records out, and the present value of
 * interest. The fixture builds the twelve-record 1,000 at 12 % schedule before each test. Payment
 * and principal readers report out-of-range indexes with one message and the other readers with
 * another. The accessor failures are raised as EScheduleException, while a refused discount rate
 * comes as EFinCFException.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/schedule_errors.h"
#include "core/schedule/simple_normal_amort.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

// The two out-of-range messages; the table below fixes which accessor raises which.
const char kBeyondTerm[] = "Period number is either beyond\r\rterm of loan or it is negative.";
const char kBeyondRemaining[] = "Total periods must be greater than remaining balance period";

class SimpleScheduleAccess : public ::testing::Test {
  protected:
    void SetUp() override { Built(schedule, ThousandAtTwelve()); }

    TschSimpleNormalAmort schedule;
};

struct AccessorCase {
    const char* name;
    // Holds a member pointer, called with the schedule as its first argument.
    std::function<double(const TschSimpleNormalAmort&, int)> read;
    const char* error;
};

TEST_F(SimpleScheduleAccess, EveryAccessorRefusesIndexesOutsideTheRecords) {
    const AccessorCase cases[] = {
        {"PaymentAt", &TschSimpleNormalAmort::PaymentAt, kBeyondTerm},
        {"PrincipalAt", &TschSimpleNormalAmort::PrincipalAt, kBeyondTerm},
        {"InterestAt", &TschSimpleNormalAmort::InterestAt, kBeyondRemaining},
        {"RunningInterestAt", &TschSimpleNormalAmort::RunningInterestAt, kBeyondRemaining},
        {"RunningPaymentAt", &TschSimpleNormalAmort::RunningPaymentAt, kBeyondRemaining},
        {"RunningPrincipalAt", &TschSimpleNormalAmort::RunningPrincipalAt, kBeyondRemaining},
        {"BalanceAt", &TschSimpleNormalAmort::BalanceAt, kBeyondRemaining},
    };
    const int count = schedule.LastIndex() + 1;
    for (const AccessorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both neighbours of the valid range: one below index 0 and one past the last record.
        for (const int n : {-1, count}) {
            try {
                c.read(schedule, n);
                ADD_FAILURE() << "no error for " << n;
            } catch (const EScheduleException& e) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
        }
        // The last valid index reads without error.
        EXPECT_EQ(MessageOf([&] { c.read(schedule, count - 1); }), "");
    }
}

TEST(SimpleScheduleEmpty, LastRecordReadersRaiseInsteadOfReadingNothing) {
    TschSimpleNormalAmort empty;
    EXPECT_EQ(empty.LastIndex(), -1);
    // With no records these raise the index error instead of reading an empty list.
    EXPECT_EQ(MessageOf([&] { empty.FinalBalance(); }), kBeyondTerm);
    EXPECT_EQ(MessageOf([&] { empty.LastPeriodNumber(); }), kBeyondTerm);
}

TEST_F(SimpleScheduleAccess, LastRecordReaders) {
    EXPECT_EQ(schedule.LastPeriodNumber(), 12);
    // Twelve records end at period 12 with the 0.63 residual, as no last-period adjustment is set.
    EXPECT_NEAR(schedule.FinalBalance(), 0.63, 0.005);
}

TEST_F(SimpleScheduleAccess, CopyToReplacesTheTargetWithCopies) {
    TschSimpleNormalAmort::TRecordList target(3);
    target[0].Balance = -1.0;
    // The three stale records are dropped, not partly overwritten, so the target ends with exactly
    // the schedule's twelve.
    schedule.CopyTo(&target);
    ASSERT_EQ(target.size(), 12u);
    EXPECT_DOUBLE_EQ(target[0].Balance, schedule.BalanceAt(0));
    EXPECT_DOUBLE_EQ(target[11].RunningInterest, schedule.RunningInterestAt(11));

    // Copying the list onto itself must leave it whole.
    auto* own = const_cast<TschSimpleNormalAmort::TRecordList*>(&schedule.RecordList());
    schedule.CopyTo(own);
    EXPECT_EQ(schedule.LastIndex(), 11);
    EXPECT_DOUBLE_EQ(schedule.BalanceAt(0), target[0].Balance);
}

TEST_F(SimpleScheduleAccess, CopiesNeedATarget) {
    EXPECT_EQ(MessageOf([&] { schedule.CopyTo(nullptr); }),
              "Programming error - Destination cash flow not allocated.");
    EXPECT_EQ(MessageOf([&] { schedule.CopyRecord(schedule.RecordList()[0], nullptr); }),
              "Programming error - Transaction record not allocated.");
    TSimplePeriodRecord copy;
    schedule.CopyRecord(schedule.RecordList()[1], &copy);
    // Record index 1 carries period number 2.
    EXPECT_EQ(copy.PeriodNumber, 2);
    EXPECT_DOUBLE_EQ(copy.Balance, schedule.BalanceAt(1));
}

TEST_F(SimpleScheduleAccess, PresentValueOfInterestNeedsADiscountRate) {
    const TDayNumber today = DMYToDate(1, 1, 2026);
    // A zero rate and a small 0.005 are both refused with the same message.
    for (const double rate : {0.0, 0.005}) {
        schedule.DiscountRate = rate;
        try {
            schedule.PresentValueOfInterest(3, today);
            ADD_FAILURE() << "no error at " << rate;
        } catch (const EFinCFException& e) {
            EXPECT_EQ(std::string(e.what()), "Rate can't be zero.");
        }
    }
    // DiscountRate is in percent: 6.0 matches the 6 % factors below.
    schedule.DiscountRate = 6.0;
    // The sum runs through record n, so 12 is past the last record.
    EXPECT_EQ(MessageOf([&] { schedule.PresentValueOfInterest(12, today); }), kBeyondRemaining);
}

struct DiscountCase {
    const char* name;
    int compounding;
    int basis;
    // The discount factor of payment r falling `days` after today, at 6 % a year.
    double (*factor)(int r, int days);
};

class PresentValueOfInterest : public ::testing::TestWithParam<DiscountCase> {};

TEST_P(PresentValueOfInterest, DiscountsEachPeriodsInterestToToday) {
    const DiscountCase& c = GetParam();
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.CompoundingPeriod = static_cast<std::uint8_t>(c.compounding);
    in.RateBasis = static_cast<std::uint8_t>(c.basis);
    TschSimpleNormalAmort s;
    Built(s, in);
    s.DiscountRate = 6.0;
    // Monthly from 1 January 2026: the payments fall on the first of each following month.
    const TDayNumber today = DMYToDate(1, 1, 2026);
    const int n = 5;
    double expected = 0.0;
    // Payments r = 1 to n + 1 cover records 0 to n, each discounted over its own time from today.
    for (int r = 1; r <= n + 1; ++r) {
        // Actual day counts, which differ from month to month, matter only to the Actual/365
        // basis.
        const int days = DMYToDate(1, 1 + r, 2026) - today;
        expected += s.InterestAt(r - 1) * c.factor(r, days);
    }
    EXPECT_NEAR(s.PresentValueOfInterest(n, today), expected, 0.0001);
}

// 6 % a year is 0.5 % a month, taken as monthly compounding, simple interest, continuous
// compounding, and monthly compounding over actual days counted as twelfths of a 365-day year.
INSTANTIATE_TEST_SUITE_P(
    Bases, PresentValueOfInterest,
    ::testing::Values(DiscountCase{"MonthlyOrdinary", kPeriodMonthly, kBasisOrdinary,
                                   [](int r, int) { return std::pow(1.005, -r); }},
                      DiscountCase{"SimpleOrdinary", kCompoundSimple, kBasisOrdinary,
                                   [](int r, int) { return 1.0 / (1.0 + 0.005 * r); }},
                      DiscountCase{"ContinuousOrdinary", kCompoundContinuous, kBasisOrdinary,
                                   [](int r, int) { return std::exp(-0.06 * r / 12.0); }},
                      DiscountCase{
                          "MonthlyActual365", kPeriodMonthly, kBasisActual365,
                          [](int, int days) { return std::pow(1.005, -12.0 * days / 365.0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv

/*
 * Tests the schedule base's input checks and row accessors without a real schedule method. A
 * subclass stubs every build step and lets each test push rows straight into Records. SetInputs is
 * checked for accepted, refused and message-raising inputs, and for keeping stored inputs when it
 * refuses. The accessors are checked on empty, valid, out-of-range and out-of-step rows.
 */
#include <gtest/gtest.h>

#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/flex_amort.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

// The base with rows handed in by the test in place of a method's builder.
class TRowsFromTest : public TschFlexAmort {
  public:
    // Each row's balance is 1000 less its running payment, so a running payment of 88.80 leaves
    // 911.20, the value FinalBalance is expected to return.
    void Append(std::int16_t period, double payment, double runningPayment) {
        TPeriodRecord row;
        row.PeriodNumber = period;
        row.Payment = payment;
        row.RunningPayment = runningPayment;
        row.Balance = 1000.0 - runningPayment;
        Records.push_back(row);
    }

    // The build steps do nothing, so Records hold only the rows Append adds.
    void CreateOriginRow() override {}
    void CreateFirstPeriod() override {}
    void BuildPeriods() override {}
    void Calculate() override {}
    void Finish() override {}
};

const char kBeyondTerm[] = "Period number is either beyond\r\rterm of loan or it is negative.";

// Only the two dates and a 1000 loan are set; every other input keeps its default.
TFlexScheduleInputs Dated(TDayNumber orig, TDayNumber first) {
    TFlexScheduleInputs in;
    in.OrigDate = orig;
    in.FirstPmtDate = first;
    in.LoanAmount = Money::FromReal(1000.0);
    return in;
}

TEST(FlexAmortBase, SetInputsChecksTheDatesAndTheUsRule) {
    TRowsFromTest s;
    const TDayNumber orig = DMYToDate(15, 3, 2026);
    // The test expects false for a first payment a month on, and true for one on the origination
    // date, which also makes PaidInAdvance true.
    EXPECT_FALSE(s.SetInputs(Dated(orig, DMYToDate(15, 4, 2026))));
    EXPECT_TRUE(s.SetInputs(Dated(orig, orig)));
    EXPECT_TRUE(s.PaidInAdvance());

    TFlexScheduleInputs early = Dated(orig, orig - 1);
    early.LoanAmount = Money::FromReal(5.0);
    EXPECT_EQ(MessageOf([&] { s.SetInputs(early); }),
              "First payment date is earlier than origination date.");
    // Under the US rule, continuous compounding raises the message, while simple compounding
    // passes with an empty message.
    TFlexScheduleInputs usRule = Dated(orig, orig + 30);
    usRule.USRule = 1;
    usRule.CompoundingPeriod = kCompoundContinuous;
    EXPECT_EQ(MessageOf([&] { s.SetInputs(usRule); }),
              "US Rule set. Compounding cannot occur more frequently than payment.");
    usRule.CompoundingPeriod = kCompoundSimple;
    EXPECT_EQ(MessageOf([&] { s.SetInputs(usRule); }), "");
    EXPECT_EQ(s.DateLimit(), DMYToDate(1, 1, 2079));
}

TEST(FlexAmortBase, RefusedInputsAreNotStored) {
    TRowsFromTest s;
    const TDayNumber orig = DMYToDate(15, 3, 2026);
    s.SetInputs(Dated(orig, orig));
    TFlexScheduleInputs early = Dated(orig, orig - 1);
    early.LoanAmount = Money::FromReal(5.0);
    EXPECT_NE(MessageOf([&] { s.SetInputs(early); }), "");
    // The refused 5.0 amount must not replace the stored 1000.
    EXPECT_EQ(s.Inputs().LoanAmount, Money::FromReal(1000.0));
    EXPECT_TRUE(s.PaidInAdvance());
}

TEST(FlexAmortBase, AccessorsCheckTheRowAndItsPeriod) {
    TRowsFromTest s;
    // With no rows, both FinalBalance and LastPeriodNumber raise the beyond-term message.
    EXPECT_EQ(MessageOf([&] { s.FinalBalance(); }), kBeyondTerm);
    EXPECT_EQ(MessageOf([&] { s.LastPeriodNumber(); }), kBeyondTerm);
    s.Append(0, 0.0, 0.0);
    s.Append(1, 88.80, 88.80);
    EXPECT_EQ(s.LastIndex(), 1);
    EXPECT_EQ(s.LastPeriodNumber(), 1);
    EXPECT_DOUBLE_EQ(s.FinalBalance(), 911.20);
    EXPECT_DOUBLE_EQ(s.PaymentAt(1), 88.80);
    EXPECT_DOUBLE_EQ(s.RunningPaymentAt(1), 88.80);
    // Indexes -1 and 2 lie just outside the two rows' indexes 0 and 1.
    for (const int n : {-1, 2}) {
        EXPECT_EQ(MessageOf([&] { s.PaymentAt(n); }), kBeyondTerm) << n;
        EXPECT_EQ(MessageOf([&] { s.InterestAt(n); }), kBeyondTerm) << n;
        EXPECT_EQ(MessageOf([&] { s.RunningPrincipalAt(n); }), kBeyondTerm) << n;
    }
    // A row out of step with its index cannot give running figures.
    s.Append(4, 88.80, 177.60);
    // Index 2 holds period 4: PaymentAt reads the row by index alone, but RunningPaymentAt checks
    // that the period matches the index.
    EXPECT_DOUBLE_EQ(s.PaymentAt(2), 88.80);
    EXPECT_EQ(MessageOf([&] { s.RunningPaymentAt(2); }),
              "Internal Programming Error:\r\rPeriods out of sync.");
}

}  // namespace
}  // namespace qv

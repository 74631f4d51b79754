/*
 * Checks the figures of the period-detail and adjustment dialogs against an extended-precision
 * reference, covering copies of a growing amount over a range of periods, annual edits carried
 * through a recalculation, which period-detail fields the user may change, and the values the
 * schedule event forms store. A fixture builds and calculates one 360-payment loan with today
 * fixed. The copy tests work on TbufAmortCFDetail rows and TShownRow entries taken from that
 * loan's periods, while the annual test writes into EditablePeriods and then calls ReCalc.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/amortization/adjustments_form.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/amortization/period_details.h"
#include "core/amortization/schedule_event_forms.h"
#include "core/base/today.h"
#include "core/finance/day_number.h"
#include "support/quad_reference.h"

namespace qv {
namespace {

using B = TbufFlexAmort;
using test::Quad;

// A copied amount in period from + k: the entered amount grown k times by
// 1 + increase / payments a year / 100, to the cent.
struct GrowthCase {
    std::int64_t amountCents;
    int increaseHundredths;  // of a percent
    // Divides the yearly increase, so a value of 12 gives each payment a twelfth of it.
    int paymentsPerYear;
};

// The reference is worked in Quad so that double rounding does not limit it. For example, 50000
// cents with 1200 hundredths at 12 a year gives growth 1.01, and k = 2 gives 500 × 1.0201 =
// 510.05.
Quad Grown(const GrowthCase& c, int k) {
    // Converting to Quad before the first division keeps every division out of integer arithmetic.
    const Quad growth = 1 + Quad(c.increaseHundredths) / 100 / c.paymentsPerYear / 100;
    return Quad(c.amountCents) / 100 * test::QuadPower(growth, k);
}

class DetailDialogFiguresTest : public ::testing::Test {
  protected:
    DetailDialogFiguresTest() {
        loan_.SetInput(B::kPV, 200000);
        loan_.SetInput(B::kRate, 6.5);
        loan_.SetInput(B::kNumPmts, 360);
        loan_.SetInput(B::kPmt, 0);
        loan_.SetInput(B::kOrgDate, DMYToDate(15, 3, 2026));
        loan_.SetInput(B::kFirstPmtDate, DMYToDate(1, 5, 2026));
        loan_.Calculate();
    }

    // Checks the copied periods against the reference and counts the checks. Cases a hair
    // from a half cent may round either way, and amounts past the largest a money field
    // holds (999,999,999.99) are no payment: both are left out.
    static int ExpectGrowth(const std::vector<double>& copied, const GrowthCase& c) {
        int checked = 0;
        for (int k = 0; k < static_cast<int>(copied.size()); ++k) {
            const Quad exact = Grown(c, k);
            if (test::QuadDistanceFromHalfCent(exact) < Quad(1e-6) || exact > Quad(999999999.99)) {
                continue;
            }
            ++checked;
            // The check compares whole cents: the copied double times 100, rounded, against the
            // cents of the reference.
            EXPECT_EQ(std::llround(copied[static_cast<std::size_t>(k)] * 100),
                      test::QuadCents(exact))
                << "amount " << c.amountCents << " cents, increase " << c.increaseHundredths
                << "/100 %, " << c.paymentsPerYear << " a year, period +" << k;
        }
        return checked;
    }

    // Pins today's date for the fixture's lifetime; declared before loan_ so the date is set
    // before the loan is built.
    ScopedToday today_{{2026, 3, 15}};
    TAccountInfo account_;
    TbufFlexAmort loan_{account_};
};

TEST_F(DetailDialogFiguresTest, CopiedAmountsGrowByTheirShareOfTheYearlyIncrease) {
    // A fixed seed gives the same random cases on every run.
    std::mt19937 random(20261214);
    // Amounts run up to 5,000,000.00, increases up to 99.99 %, and ranges start at period 1 to 300
    // and run 1 to 59 periods, so the last period is at most 359, inside the loan.
    std::uniform_int_distribution<std::int64_t> cents(1, 500'000'000);
    std::uniform_int_distribution<int> increase(0, 9999);
    std::uniform_int_distribution<int> from(1, 300);
    std::uniform_int_distribution<int> length(1, 59);
    const int perYear[] = {1, 2, 4, 6, 12, 13, 24, 26, 52, 365};
    // Three fixed cases come first: the 1 % a month example, a zero increase, and a 99.99 %
    // increase paid once a year.
    std::vector<GrowthCase> cases = {{50000, 1200, 12}, {100, 0, 12}, {99999, 9999, 1}};
    for (int n = 0; n < 200; ++n) {
        // n % 10 cycles through every frequency in perYear.
        cases.push_back({cents(random), increase(random), perYear[n % 10]});
    }
    int checked = 0;
    for (const GrowthCase& c : cases) {
        const int first = from(random);
        const int last = first + length(random);
        const double amount = static_cast<double>(c.amountCents) / 100;
        const double percent = c.increaseHundredths / 100.0;

        // Period Details: the rows of the range.
        TbufAmortCFDetail details(loan_.Periods(), first, false, c.paymentsPerYear);
        // An empty string means the copy was accepted.
        ASSERT_EQ(details.Copy(kFieldExtraPayment, first, last, amount, percent), "");
        std::vector<double> copied;
        for (int n = first; n <= last; ++n) {
            // Rows() is indexed by period number, so row n is period n.
            copied.push_back(details.Rows()[static_cast<std::size_t>(n)].ExtraPayment);
        }
        checked += ExpectGrowth(copied, c);

        // Adjustments Form: the entries of the range, here one a year from `first`.
        std::vector<TShownRow> entries =
            AdjustmentEntries(loan_.Periods(), kAdjustPayments, true, first, 12);
        // With true, first and 12 the entries are one a year from first. Each entry inside
        // first..359 counts as one step of growth, so entry k is compared with the amount grown k
        // times.
        ASSERT_EQ(CopyAdjustmentValues(entries, loan_.Periods(), kAdjustPayments, first, 359,
                                       amount, percent, c.paymentsPerYear),
                  "");
        copied.clear();
        for (const TShownRow& entry : entries) {
            if (entry.Index >= static_cast<std::size_t>(first) && entry.Index <= 359) {
                copied.push_back(entry.Value);
            }
        }
        checked += ExpectGrowth(copied, c);
    }
    // This keeps the filters in ExpectGrowth from passing the test by skipping nearly every case.
    EXPECT_GT(checked, 5000);
}

TEST_F(DetailDialogFiguresTest, ARegularPaymentCopiedFromPeriod12To24RisesOnePercentAMonth) {
    TbufAmortCFDetail details(loan_.Periods(), 12, false, 12);
    // The arguments are the field, periods 12 to 24, an amount of 500 and a 12 % yearly increase;
    // the dialog's 12 payments a year make each step 1 %.
    ASSERT_EQ(details.Copy(kFieldPayment, 12, 24, 500, 12), "");
    // 500 × 1.01^k to the cent, written out: 500.00, 505.00, 510.05, 515.15 (515.1505),
    // 520.30 (520.301005), ... 563.42 (563.4175...) at k = 12.
    const std::int64_t expected[] = {50000, 50500, 51005, 51515, 52030, 52551, 53076,
                                     53607, 54143, 54684, 55231, 55783, 56341};
    for (int k = 0; k <= 12; ++k) {
        EXPECT_EQ(std::llround(details.Rows()[static_cast<std::size_t>(12 + k)].Payment * 100),
                  expected[k])
            << k;
    }
    // The rows just outside the range keep the loan's own payments.
    EXPECT_EQ(details.Rows()[25].Payment, loan_.PeriodRecord(25).Payment);
    EXPECT_EQ(details.Rows()[11].Payment, loan_.PeriodRecord(11).Payment);
}

// An entry changed in the annual form carries to the year after it, and the recalculation
// keeps it; an extra payment changes its own period only.
TEST_F(DetailDialogFiguresTest, AnnualEditsReachTheScheduleThroughTheRecalculation) {
    // Edits go into the loan's own rows here, unlike the dialog copies above, so ReCalc sees them.
    std::vector<TPeriodRecord>& rows = loan_.EditablePeriods();
    std::vector<TShownRow> entries = AdjustmentEntries(rows, kAdjustPayments, true, 5, 12);
    std::vector<std::size_t> periods;
    for (const TShownRow& entry : entries) {
        periods.push_back(entry.Index);
    }
    std::vector<std::size_t> yearly;
    // The expected indices are 5, 17, 29 and so on, up to the last row.
    for (std::size_t n = 5; n < rows.size(); n += 12) {
        yearly.push_back(n);
    }
    EXPECT_EQ(periods, yearly);
    const double regular = rows[16].Payment;
    // entries[1] is period 17, and its new value is expected in periods 17 to 28, up to the next
    // entry.
    entries[1].Value = 1500;
    ASSERT_EQ(WriteAdjustments(rows, kAdjustPayments, true, entries), "");
    std::vector<TShownRow> extras = AdjustmentEntries(rows, kAdjustExtraPayments, true, 5, 12);
    // extras[3] is period 5 + 3 × 12 = 41.
    extras[3].Value = 2500;
    ASSERT_EQ(WriteAdjustments(rows, kAdjustExtraPayments, true, extras), "");
    loan_.ReCalc();
    for (int n = 17; n <= 28; ++n) {
        EXPECT_EQ(loan_.PeriodRecord(n).Payment, 1500.0) << n;
    }
    EXPECT_EQ(loan_.PeriodRecord(16).Payment, regular);
    EXPECT_EQ(loan_.PeriodRecord(29).Payment, regular);
    for (int n = 1; n < 60; ++n) {
        EXPECT_EQ(loan_.PeriodRecord(n).ExtraPayment, n == 41 ? 2500.0 : 0.0) << n;
    }
    // The cents ledger of period 41: what it paid beyond its interest left the balance.
    const TPeriodRecord& paid = loan_.PeriodRecord(41);
    // 250000 is the 2,500 extra payment in cents.
    EXPECT_EQ(std::llround(paid.Balance * 100), std::llround(loan_.PeriodRecord(40).Balance * 100) +
                                                    std::llround(paid.Interest * 100) -
                                                    std::llround(paid.Payment * 100) - 250000);
}

// Each field in turn is written with 12345; the row may change only when the field table does not
// mark the field as output, and an editable field must read the same value back.
TEST(PeriodDetailFields, OnlyWhatOkWritesBackIsTheUsersToChange) {
    TPeriodRecord row;
    row.Payment = 1;
    row.PeriodRate = 0.005;
    row.DailyRate = 0.0002;
    row.Balance = 100;
    for (int field = kDetailDate; field < kDetailFieldCount; ++field) {
        const bool editable = !PeriodDetailFields()[static_cast<std::size_t>(field)].output;
        TPeriodRecord changed = row;
        SetPeriodDetailValue(changed, field, 12345);
        EXPECT_EQ(changed != row, editable) << field;
        if (editable) {
            EXPECT_EQ(PeriodDetailValue(changed, field), 12345.0) << field;
        }
    }
    // Rates are kept as fractions and read as percents, so 0.005 reads as 0.5 and 0.0002 as 0.02.
    EXPECT_DOUBLE_EQ(PeriodDetailValue(row, kDetailPeriodRate), 0.5);
    EXPECT_DOUBLE_EQ(PeriodDetailValue(row, kDetailDailyRate), 0.02);
    EXPECT_EQ(PeriodDetailFields()[kDetailRate].caption, "Rate (%) : ");
    EXPECT_EQ(PeriodDetailFields()[kDetailAccrualRate].caption, "Accrual Rate (%): ");
}

TEST(ScheduleEventForms, EachFormKeepsItsEventsAsWholePeriodsAndAmounts) {
    TScheduleEvents events;
    // Periods are kept whole, so 60.4 becomes period 60, while amounts keep their cents.
    StoreScheduleEventValues(events, TScheduleEventForm::BalloonInfo, {60.4, 25000.5});
    StoreScheduleEventValues(events, TScheduleEventForm::OneTimeFees, {1234.56});
    StoreScheduleEventValues(events, TScheduleEventForm::IntOnlyPeriods, {12});
    EXPECT_EQ(events.BalloonPeriod, 60);
    EXPECT_EQ(events.FinalBalloonAmount, 25000.5);
    EXPECT_EQ(events.OneTimeFees, 1234.56);
    EXPECT_EQ(events.InterestOnlyPeriods, 12);
    EXPECT_EQ(ScheduleEventValues(events, TScheduleEventForm::BalloonInfo),
              (std::vector<double>{60, 25000.5}));

    // Nothing below zero, no period beyond what a schedule can hold.
    StoreScheduleEventValues(events, TScheduleEventForm::BalloonInfo, {-3, -1});
    EXPECT_EQ(events.BalloonPeriod, 0);
    EXPECT_EQ(events.FinalBalloonAmount, 0.0);
    StoreScheduleEventValues(events, TScheduleEventForm::IntOnlyPeriods, {1e9});
    EXPECT_EQ(events.InterestOnlyPeriods, kMostScheduledPayments);

    const TScheduleEventFormSpec& balloon = ScheduleEventFormSpec(TScheduleEventForm::BalloonInfo);
    EXPECT_EQ(balloon.caption, "Balloon Information");
    ASSERT_EQ(balloon.fields.size(), 2u);
    EXPECT_EQ(balloon.fields[0].caption, "Balloon Period Number :");
    EXPECT_EQ(balloon.fields[1].caption, "Final Balloon Amount :");
    EXPECT_EQ(ScheduleEventFormSpec(TScheduleEventForm::IntOnlyPeriods).fields[0].caption,
              "Number of initial interest only periods?:");
    EXPECT_EQ(CopyAmountFormSpec().fields[1].caption, "Annual Increase (%): ");
    EXPECT_EQ(CopyRateFormSpec().fields[0].caption, "Interest Rate (%): ");
}

}  // namespace
}  // namespace qv

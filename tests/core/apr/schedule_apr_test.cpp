/*
 * Tests ComputeAPR on schedules built by Calculated, mostly from TwelveMonths with one input
 * changed, together with NetAmountFinanced, BuildAprDetail and BuildDisclosureFigures. A regular
 * loan must disclose its quoted rate. Points, odd-days interest and one-time fees must lower the
 * amount financed and raise or keep the APR. Actual rate bases, acceleration and daily payments
 * must yield the expected unit-period and rate, and a zero amount financed must throw. The last
 * test sweeps amortization methods, origination dates, rate bases and points timing, and checks
 * that every disclosure balances against the schedule's own rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/apr/apr_detail.h"
#include "core/apr/apr_disclosure.h"
#include "core/apr/schedule_apr.h"
#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/schedule_codes.h"
#include "support/apr_test_loans.h"

namespace qv {
namespace {

using test::Calculated;
using test::D;
using test::TwelveMonths;

// `fees` are passed as one-time fees taken off the amount financed; only the percent is returned,
// as a double.
double Apr(const TFlexScheduleInputs& in, double fees = 0.0) {
    return static_cast<double>(ComputeAPR(*Calculated(in), Money::FromReal(fees)).Percent);
}

TEST(ScheduleApr, ARegularLoanDisclosesItsQuotedRate) {
    // The quoted 12 % must survive rounding to two decimals.
    EXPECT_NEAR(std::round(Apr(TwelveMonths()) * 100.0) / 100.0, 12.00, 1e-9);
}

// One point on the 1,000 loan is 10.00 collected at origination, so 990.00 is financed against the
// same payments.
TEST(ScheduleApr, PointsAtOriginationReduceTheAmountFinancedAndRaiseTheApr) {
    TFlexScheduleInputs in = TwelveMonths();
    in.PointsPercent = 1.0;
    const auto schedule = Calculated(in);
    EXPECT_EQ(NetAmountFinanced(*schedule, Money{}), Money::FromReal(990.00));
    const double atOrigination = static_cast<double>(ComputeAPR(*schedule, Money{}).Percent);
    EXPECT_GT(atOrigination, 13.5);
    // The detail's finance charge stays the schedule's total interest.
    const TAprDetail detail = BuildAprDetail(*schedule, Money{}, atOrigination);
    EXPECT_DOUBLE_EQ(detail.NetAmountFinanced, 990.00);
    EXPECT_DOUBLE_EQ(detail.TotalFinanceCharge, schedule->Results().TotalInterest.ToDouble());

    // Points paid with the first payment are collected a month later, inside row 1's
    // payment: nearly the same cost, a little cheaper, never taken off twice.
    in.PointsPaid = kPointsWithFirst;
    // With the points collected in row 1's payment, nothing comes off at origination, so the
    // amount financed stays 1,000.00.
    const auto withFirst = Calculated(in);
    EXPECT_EQ(NetAmountFinanced(*withFirst, Money{}), Money::FromReal(1000.00));
    const double firstApr = static_cast<double>(ComputeAPR(*withFirst, Money{}).Percent);
    EXPECT_GT(firstApr, 13.5);
    EXPECT_LT(firstApr, atOrigination);
    EXPECT_GT(firstApr, atOrigination - 0.25);
}

TEST(ScheduleApr, OneTimeFeesReduceTheAmountFinanced) {
    const auto schedule = Calculated(TwelveMonths());
    // A fee of 25 leaves 975 financed. Spread over a one-year loan, it adds more than four points
    // to the APR.
    EXPECT_EQ(NetAmountFinanced(*schedule, Money::FromReal(25)), Money::FromReal(975));
    EXPECT_GT(ComputeAPR(*schedule, Money::FromReal(25)).Percent,
              ComputeAPR(*schedule, Money{}).Percent + 4.0L);
}

TEST(ScheduleApr, NothingFinancedCannotBeSolved) {
    const auto schedule = Calculated(TwelveMonths());
    try {
        // A fee equal to the whole 1,000 loan leaves nothing financed.
        ComputeAPR(*schedule, Money::FromReal(1000));
        FAIL() << "a zero amount financed has no rate";
    } catch (const EFinanceException& e) {
        EXPECT_STREQ(e.what(), "Sorry, can't derive IRR.");
    }
}

// The APR is the nominal actuarial rate under every rate basis, not an effective one.
TEST(ScheduleApr, ActualRateBasesDiscloseTheNominalRate) {
    for (int basis : {kBasisActual360, kBasisActual365, kBasisActualActual}) {
        TFlexScheduleInputs in = TwelveMonths();
        in.RateBasis = static_cast<std::uint8_t>(basis);
        // Labels any failure with the basis code.
        SCOPED_TRACE(basis);
        // Actual/360 charges 365/360 of the quoted rate; the others stay near 12 %.
        const double apr = Apr(in);
        EXPECT_GT(apr, 11.9);
        EXPECT_LT(apr, basis == kBasisActual360 ? 12.25 : 12.1);
    }
}

TEST(ScheduleApr, AnOddFirstPeriodChangesTheApr) {
    TFlexScheduleInputs in = TwelveMonths();
    const double regular = Apr(in);
    // Three weeks longer, no odd-days interest: the borrower keeps the money longer for free.
    in.OrigDate = D(2026, 2, 8);
    in.OddInterestWhen = kOddInterestNone;
    EXPECT_LT(Apr(in), regular - 1.0);
    // Odd-days interest collected at origination is a prepaid finance charge.
    in.OddInterestWhen = kOddInterestWithOrigination;
    in.OddInterestCalc = 2;
    const auto schedule = Calculated(in);
    ASSERT_GT(schedule->Results().OddInterest.TenThousandths(), 0);
    // Ten-thousandths: 10000000 is the 1,000.00 loan, less the odd interest that was prepaid at
    // origination.
    EXPECT_EQ(NetAmountFinanced(*schedule, Money{}).TenThousandths(),
              10000000 - schedule->Results().OddInterest.TenThousandths());
    // Prepaying the odd days' interest brings the APR back to within 0.15 of the regular loan's.
    EXPECT_NEAR(static_cast<double>(ComputeAPR(*schedule, Money{}).Percent), regular, 0.15);
}

TEST(ScheduleApr, HalfMonthlyAccelerationCountsBiweeklyUnitPeriods) {
    TFlexScheduleInputs in = TwelveMonths();
    in.AccelMethod = kAccelHalfMonthly;
    // A first period of one biweekly period; the rows accrue 12 % compounded monthly, which
    // is 11.94 % nominal over 26 periods a year.
    in.OrigDate = in.FirstPmtDate - 14;
    const auto schedule = Calculated(in);
    const TAprSolution apr = ComputeAPR(*schedule, Money{});
    EXPECT_DOUBLE_EQ(static_cast<double>(apr.Unit.PerYear()), 26.0);
    // The expected rate converts 1 % a month into the equivalent rate over a 26th of a year, then
    // annualises it over 26 unit-periods.
    EXPECT_NEAR(static_cast<double>(apr.Percent),
                26.0 * (std::pow(1.01, 12.0 / 26.0) - 1.0) * 100.0, 0.02);
    // The detail still reports the schedule's 12 payments a year, even though the APR counts in
    // biweekly unit-periods.
    EXPECT_EQ(BuildAprDetail(*schedule, Money{}, apr.Percent).PaymentsPerYear, 12);
}

TEST(ScheduleApr, ASingleDailyPaymentIsItsOwnUnitPeriod) {
    TFlexScheduleInputs in = TwelveMonths();
    in.Term = 1;
    in.PaymentPeriod = kPeriodDaily;
    in.CompoundingPeriod = kPeriodDaily;
    in.FirstPmtDate = in.OrigDate + 30;
    const auto schedule = Calculated(in);
    // Row 0 is origination and row 1 the single payment.
    ASSERT_EQ(schedule->RecordList().size(), 2u);
    const double paid = schedule->RecordList()[1].Payment;
    const TAprSolution apr = ComputeAPR(*schedule, Money{});
    EXPECT_DOUBLE_EQ(static_cast<double>(apr.Unit.PerYear()), 365.0 / 30.0);
    // With one payment, the unit-period is the whole 30-day term, so the APR is simple interest
    // scaled to the year: a payment of 1,010 would give 1 % × 365/30, about 12.17 %.
    EXPECT_NEAR(static_cast<double>(apr.Percent), (paid / 1000.0 - 1.0) * 365.0 / 30.0 * 100.0,
                1e-6);
}

TEST(ScheduleApr, DailyPaymentsCountDaysFromOrigination) {
    TFlexScheduleInputs in = TwelveMonths();
    in.Term = 60;
    in.PaymentPeriod = kPeriodDaily;
    in.CompoundingPeriod = kPeriodDaily;
    in.FirstPmtDate = in.OrigDate + 10;
    // The ten days to the first payment are ten unit-periods, and the schedule charges
    // interest for each of them.
    EXPECT_NEAR(Apr(in), 12.0, 0.01);
}

// Every disclosure agrees with itself and with the APR's flows.
TEST(DisclosureFigures, TotalOfPaymentsIsAmountFinancedPlusFinanceCharge) {
    struct Method {
        int code;
        int compounding;
    };
    const Method methods[] = {{0, kPeriodMonthly},
                              {1, kPeriodSemiannually},
                              {2, kPeriodMonthly},
                              {3, kPeriodMonthly},
                              {5, kPeriodMonthly}};
    // Origination dates chosen to give a regular first period, a short odd one and a long odd one.
    const TDayNumber origins[] = {D(2026, 3, 1), D(2026, 3, 20), D(2026, 2, 8)};
    int checked = 0;
    for (const Method& method : methods) {
        for (const TDayNumber origin : origins) {
            for (const int basis : {kBasisOrdinary, kBasisActual365}) {
                for (const int points :
                     {kPointsWithOrigination, kPointsWithFirst, kPointsAmortized}) {
                    // Method 5 is tried only with the ordinary basis, across the three origins and
                    // the three points timings.
                    if (method.code == 5 && basis != kBasisOrdinary) {
                        continue;
                    }
                    TFlexScheduleInputs in = TwelveMonths();
                    in.AmortMethod = static_cast<std::uint8_t>(method.code);
                    in.CompoundingPeriod = static_cast<std::uint8_t>(method.compounding);
                    in.OrigDate = origin;
                    in.RateBasis = static_cast<std::uint8_t>(basis);
                    in.PointsPercent = 2.0;
                    in.PointsPaid = static_cast<std::uint8_t>(points);
                    in.OddInterestWhen = kOddInterestWithOrigination;
                    in.OddInterestCalc = 2;
                    SCOPED_TRACE(testing::Message()
                                 << "method " << method.code << " origin " << origin << " basis "
                                 << basis << " points " << points);
                    const auto schedule = Calculated(in);
                    const Money fees = Money::FromReal(15);
                    const TAprSolution apr = ComputeAPR(*schedule, fees);
                    const TAprDisclosureFigures f =
                        BuildDisclosureFigures(*schedule, fees, apr.Percent);
                    // Checked exactly in ten-thousandths, so no rounding can hide a gap between
                    // the three figures.
                    EXPECT_EQ(f.TotalOfPayments.TenThousandths(),
                              f.AmountFinanced.TenThousandths() + f.FinanceCharge.TenThousandths());
                    // Row 0 is skipped: the total of payments counts only the rows after
                    // origination.
                    double paid = 0.0;
                    for (std::size_t k = 1; k < schedule->RecordList().size(); ++k) {
                        paid += schedule->RecordList()[k].Payment +
                                schedule->RecordList()[k].ExtraPayment;
                    }
                    EXPECT_NEAR(f.TotalOfPayments.ToDouble(), paid, 1e-6);
                    // The amount financed is the loan less the fee less row 0's payment, which
                    // holds what was collected at origination.
                    EXPECT_NEAR(f.AmountFinanced.ToDouble(),
                                1000.0 - 15.0 - schedule->RecordList()[0].Payment, 1e-6);
                    EXPECT_EQ(f.AnnualPercentageRate, apr.Percent);
                    // A positive finance charge means a rate above zero.
                    EXPECT_GT(f.FinanceCharge.TenThousandths(), 0);
                    EXPECT_GT(apr.Percent, 0.0L);
                    ++checked;
                }
            }
        }
    }
    // 4 methods × 3 origins × 2 bases × 3 points timings, plus method 5's 3 origins × 3 points
    // timings: 72 + 9 = 81 cases.
    EXPECT_EQ(checked, 4 * 3 * 2 * 3 + 3 * 3);
}

}  // namespace
}  // namespace qv

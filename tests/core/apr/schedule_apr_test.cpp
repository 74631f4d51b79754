#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "apr/apr_detail.h"
#include "apr/apr_disclosure.h"
#include "apr/schedule_apr.h"
#include "finance/finance_errors.h"
#include "finance/frequency_tables.h"
#include "schedule/flex_schedule_factory.h"
#include "schedule/schedule_codes.h"

namespace qv {
namespace {

TDayNumber D(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

// 1,000 at 12 % over 12 monthly payments from 1 April 2026, a regular first period, the
// payment solved.
TFlexScheduleInputs TwelveMonths() {
    TFlexScheduleInputs in;
    in.Term = 12;
    in.OrigDate = D(2026, 3, 1);
    in.FirstPmtDate = D(2026, 4, 1);
    in.LoanAmount = Money::FromReal(1000);
    in.AnnualRate = 12.0;
    in.PaymentPeriod = kPeriodMonthly;
    in.CompoundingPeriod = kPeriodMonthly;
    in.LastPeriodAdjust = kLastIncreasePayment;
    in.PointsPaid = kPointsWithOrigination;
    return in;
}

std::unique_ptr<TschFlexAmort> Calculated(const TFlexScheduleInputs& in) {
    auto schedule = CreateFlexSchedule(in.AmortMethod);
    schedule->SetInputs(in);
    schedule->Calculate();
    return schedule;
}

double Apr(const TFlexScheduleInputs& in, double fees = 0.0) {
    return static_cast<double>(ComputeAPR(*Calculated(in), Money::FromReal(fees)).Percent);
}

TEST(ScheduleApr, ARegularLoanDisclosesItsQuotedRate) {
    EXPECT_NEAR(std::round(Apr(TwelveMonths()) * 100.0) / 100.0, 12.00, 1e-9);
}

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
    const auto withFirst = Calculated(in);
    EXPECT_EQ(NetAmountFinanced(*withFirst, Money{}), Money::FromReal(1000.00));
    const double firstApr = static_cast<double>(ComputeAPR(*withFirst, Money{}).Percent);
    EXPECT_GT(firstApr, 13.5);
    EXPECT_LT(firstApr, atOrigination);
    EXPECT_GT(firstApr, atOrigination - 0.25);
}

TEST(ScheduleApr, OneTimeFeesReduceTheAmountFinanced) {
    const auto schedule = Calculated(TwelveMonths());
    EXPECT_EQ(NetAmountFinanced(*schedule, Money::FromReal(25)), Money::FromReal(975));
    EXPECT_GT(ComputeAPR(*schedule, Money::FromReal(25)).Percent,
              ComputeAPR(*schedule, Money{}).Percent + 4.0L);
}

TEST(ScheduleApr, NothingFinancedCannotBeSolved) {
    const auto schedule = Calculated(TwelveMonths());
    try {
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
    EXPECT_EQ(NetAmountFinanced(*schedule, Money{}).TenThousandths(),
              10000000 - schedule->Results().OddInterest.TenThousandths());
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
    EXPECT_NEAR(static_cast<double>(apr.Percent),
                26.0 * (std::pow(1.01, 12.0 / 26.0) - 1.0) * 100.0, 0.02);
    EXPECT_EQ(BuildAprDetail(*schedule, Money{}, apr.Percent).PaymentsPerYear, 12);
}

TEST(ScheduleApr, ASingleDailyPaymentIsItsOwnUnitPeriod) {
    TFlexScheduleInputs in = TwelveMonths();
    in.Term = 1;
    in.PaymentPeriod = kPeriodDaily;
    in.CompoundingPeriod = kPeriodDaily;
    in.FirstPmtDate = in.OrigDate + 30;
    const auto schedule = Calculated(in);
    ASSERT_EQ(schedule->RecordList().size(), 2u);
    const double paid = schedule->RecordList()[1].Payment;
    const TAprSolution apr = ComputeAPR(*schedule, Money{});
    EXPECT_DOUBLE_EQ(static_cast<double>(apr.Unit.PerYear()), 365.0 / 30.0);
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
    const TDayNumber origins[] = {D(2026, 3, 1), D(2026, 3, 20), D(2026, 2, 8)};
    int checked = 0;
    for (const Method& method : methods) {
        for (const TDayNumber origin : origins) {
            for (const int basis : {kBasisOrdinary, kBasisActual365}) {
                for (const int points :
                     {kPointsWithOrigination, kPointsWithFirst, kPointsAmortized}) {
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
                    EXPECT_EQ(f.TotalOfPayments.TenThousandths(),
                              f.AmountFinanced.TenThousandths() + f.FinanceCharge.TenThousandths());
                    double paid = 0.0;
                    for (std::size_t k = 1; k < schedule->RecordList().size(); ++k) {
                        paid += schedule->RecordList()[k].Payment +
                                schedule->RecordList()[k].ExtraPayment;
                    }
                    EXPECT_NEAR(f.TotalOfPayments.ToDouble(), paid, 1e-6);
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
    EXPECT_EQ(checked, 4 * 3 * 2 * 3 + 3 * 3);
}

std::string Iso(TDayNumber date) {
    int d = 0;
    int m = 0;
    int y = 0;
    DateToDMY(date, d, m, y);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", m, d, y);
    return text;
}

TEST(AprPaymentStream, GroupsEqualConsecutivePaymentsWithTheirFirstDate) {
    TFlexScheduleInputs in = TwelveMonths();
    const auto plain = Calculated(in);
    const auto stream = BuildAprPaymentStream(*plain, Iso);
    ASSERT_EQ(stream.size(), 3u);
    EXPECT_EQ(stream[0].NumberOfPayments, 1);
    EXPECT_DOUBLE_EQ(stream[0].Amount, 0.0);
    EXPECT_EQ(stream[1].NumberOfPayments, 11);
    EXPECT_DOUBLE_EQ(stream[1].Amount, plain->RecordList()[1].Payment);
    EXPECT_EQ(stream[1].DueText, "Monthly Beginning 04/01/2026");
    EXPECT_EQ(stream[2].NumberOfPayments, 1);
    EXPECT_DOUBLE_EQ(stream[2].Amount, plain->Results().LastPayment.ToDouble());
    EXPECT_EQ(stream[2].DueText, "Monthly Beginning 03/01/2027");

    // Points paid at origination open the stream; points with the first payment make the
    // first payment a group of its own.
    in.PointsPercent = 1.0;
    const auto points = BuildAprPaymentStream(*Calculated(in), Iso);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[0].Amount, 10.0);
    EXPECT_EQ(points[0].DueText, "Monthly Beginning 03/01/2026");
    in.PointsPaid = kPointsWithFirst;
    const auto first = BuildAprPaymentStream(*Calculated(in), Iso);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[1].NumberOfPayments, 1);
    EXPECT_EQ(first[2].NumberOfPayments, 10);
    EXPECT_EQ(first[2].DueText, "Monthly Beginning 05/01/2026");
}

TEST(AprDetail, FiguresAndCopyText) {
    TFlexScheduleInputs in = TwelveMonths();
    in.OrigDate = D(2026, 2, 8);
    in.OddInterestWhen = kOddInterestWithOrigination;
    in.OddInterestCalc = 2;
    in.PointsPercent = 1.0;
    const auto schedule = Calculated(in);
    const TAprSolution apr = ComputeAPR(*schedule, Money::FromReal(5));
    const TAprDetail d = BuildAprDetail(*schedule, Money::FromReal(5), apr.Percent);
    EXPECT_DOUBLE_EQ(d.AmountOfLoan, 1000.0);
    EXPECT_DOUBLE_EQ(d.TotalOneTimeFees, 5.0);
    EXPECT_DOUBLE_EQ(d.Points, 10.0);
    EXPECT_DOUBLE_EQ(d.NetAmountFinanced, 1000.0 - 5.0 - 10.0 - d.OddDaysInterest);
    EXPECT_EQ(d.DaysToFirstPayment, D(2026, 4, 1) - D(2026, 2, 8));
    EXPECT_EQ(d.PaymentsPerYear, 12);
    EXPECT_EQ(d.NumberOfRegularPeriods, 12);
    EXPECT_DOUBLE_EQ(d.BalloonPaymentTotal, 0.0);
    EXPECT_EQ(d.DaysToMaturity, D(2027, 3, 1) - D(2026, 2, 8));

    const std::string text = AprDetailCopyText(d, Iso, LocaleConventions::EnUs());
    EXPECT_EQ(text.rfind("APR Detail\r\n\r\nAmount of Loan:           ", 0), 0u);
    EXPECT_NE(text.find("Odd Day's Interest:"), std::string::npos);
    char fraction[64];
    std::snprintf(fraction, sizeof fraction, "Fractional Period:           %16.4f\r\n",
                  d.FractionalPeriod);
    EXPECT_NE(text.find(fraction), std::string::npos);
    const std::size_t balloon = text.find("Balloon at Payment Number:");
    ASSERT_NE(balloon, std::string::npos);
    EXPECT_EQ(text.substr(balloon, 28 + 1 + 16 + 6),
              "Balloon at Payment Number:                  0\r\n\r\n\r\n");
    EXPECT_NE(text.find("\tOrigination Date:                  02/08/2026\r\n"), std::string::npos);
    EXPECT_NE(text.find("Amount of Loan:                  $1,000.00\t"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

}  // namespace
}  // namespace qv

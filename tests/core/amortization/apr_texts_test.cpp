/*
 * Tests two APR outputs built from a calculated schedule: the payment stream, which groups runs of
 * equal consecutive payments under the date of the first one, and the APR detail figures with
 * their copy text. Both take their schedule from test::Calculated over the loan of
 * test::TwelveMonths and format dates with Iso.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/amortization/apr_detail_text.h"
#include "core/amortization/apr_payment_stream.h"
#include "core/apr/schedule_apr.h"
#include "support/apr_test_loans.h"

namespace qv {
namespace {

using test::Calculated;
using test::D;
using test::Iso;
using test::TwelveMonths;

TEST(AprPaymentStream, GroupsEqualConsecutivePaymentsWithTheirFirstDate) {
    TFlexScheduleInputs in = TwelveMonths();
    const auto plain = Calculated(in);
    const auto stream = BuildAprPaymentStream(*plain, Iso);
    // There are three groups: row 0 with a zero amount, the eleven equal regular payments, and a
    // last payment that differs from them.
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
    // One percent of the 1,000 loan is 10.00, which becomes the amount of the opening group.
    const auto points = BuildAprPaymentStream(*Calculated(in), Iso);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_DOUBLE_EQ(points[0].Amount, 10.0);
    EXPECT_EQ(points[0].DueText, "Monthly Beginning 03/01/2026");
    in.PointsPaid = kPointsWithFirst;
    // With points paid with the first payment, that payment no longer equals the rest, so the
    // eleven split into a group of 1 and a run of 10 that starts a month later.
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
    // The same 5 of one-time fees goes to both ComputeAPR and BuildAprDetail, so the detail
    // describes the rate it is given.
    const TAprSolution apr = ComputeAPR(*schedule, Money::FromReal(5));
    const TAprDetail d = BuildAprDetail(*schedule, Money::FromReal(5), apr.Percent);
    EXPECT_DOUBLE_EQ(d.AmountOfLoan, 1000.0);
    EXPECT_DOUBLE_EQ(d.TotalOneTimeFees, 5.0);
    EXPECT_DOUBLE_EQ(d.Points, 10.0);
    // The net amount takes away the fees, the points and the odd days' interest, which is paid at
    // origination here.
    EXPECT_DOUBLE_EQ(d.NetAmountFinanced, 1000.0 - 5.0 - 10.0 - d.OddDaysInterest);
    // Day counts are differences of day numbers, so the expected values are computed the same way.
    EXPECT_EQ(d.DaysToFirstPayment, D(2026, 4, 1) - D(2026, 2, 8));
    EXPECT_EQ(d.PaymentsPerYear, 12);
    EXPECT_EQ(d.NumberOfRegularPeriods, 12);
    EXPECT_DOUBLE_EQ(d.BalloonPaymentTotal, 0.0);
    EXPECT_EQ(d.DaysToMaturity, D(2027, 3, 1) - D(2026, 2, 8));

    const std::string text = AprDetailCopyText(d, Iso, LocaleConventions::EnUs());
    EXPECT_EQ(text.rfind("APR Detail\r\n\r\nAmount of Loan:           ", 0), 0u);
    EXPECT_NE(text.find("Odd Day's Interest:"), std::string::npos);
    // The value is printed in a 16-wide field with four decimals after a fixed-width label, so the
    // expected line is built with the same format.
    char fraction[64];
    std::snprintf(fraction, sizeof fraction, "Fractional Period:           %16.4f\r\n",
                  d.FractionalPeriod);
    EXPECT_NE(text.find(fraction), std::string::npos);
    const std::size_t balloon = text.find("Balloon at Payment Number:");
    ASSERT_NE(balloon, std::string::npos);
    // The length reaches past the count to the three CR LF pairs after it, so the test also proves
    // that nothing else sits between the count and the blank lines.
    EXPECT_EQ(text.substr(balloon, 28 + 1 + 16 + 6),
              "Balloon at Payment Number:                  0\r\n\r\n\r\n");
    EXPECT_NE(text.find("\tOrigination Date:                  02/08/2026\r\n"), std::string::npos);
    EXPECT_NE(text.find("Amount of Loan:                  $1,000.00\t"), std::string::npos);
    // Lines end in CR LF, and so does the last line.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

}  // namespace
}  // namespace qv

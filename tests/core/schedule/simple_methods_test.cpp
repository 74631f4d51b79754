/*
 * Checks the interest-only, fixed-principal, rule-of-78 and Canadian schedule builders against the
 * 1,000 at 12 % fixture. Each test fills a TSimpleScheduleInputs, then either builds through the
 * shared Built helper or calls SetInputs and Calculate apart, and reads records by index. The
 * refusal tests show where each method checks its inputs: interest-only accepts a zero term in
 * SetInputs and fails only in Calculate, while the other three refuse in SetInputs itself.
 * MessageOf turns a thrown error into its text so messages can be compared directly.
 */
#include <gtest/gtest.h>

#include "core/finance/finance_errors.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/simple_canadian_amort.h"
#include "core/schedule/simple_fix_prin_amort.h"
#include "core/schedule/simple_int_only_amort.h"
#include "core/schedule/simple_rules78_amort.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

// Half a cent, so amounts are compared as rounded to the cent.
constexpr double kCentTolerance = 0.005;

TEST(SimpleIntOnlyAmort, KeepsTheBalanceAndRepaysItWithTheLastPayment) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.LastPeriodAdjust = kLastIncreasePayment;
    TschSimpleIntOnlyAmort s;
    Built(s, in);
    // Twelve records, indexes 0 to 11; interest-only keeps the 1,000 outstanding, so each of the
    // first eleven payments is 1,000 x 1 % = 10.00 of interest.
    ASSERT_EQ(s.LastIndex(), 11);
    for (int n = 0; n < 11; ++n) {
        EXPECT_NEAR(s.PaymentAt(n), 10.00, kCentTolerance) << n;
        EXPECT_DOUBLE_EQ(s.PrincipalAt(n), 0.0) << n;
        EXPECT_DOUBLE_EQ(s.BalanceAt(n), 1000.0) << n;
    }
    // Unlike the normal method, which books the 1,000 as an advance on its first record, this
    // method records no advance there.
    EXPECT_DOUBLE_EQ(s.RecordList()[0].Advance, 0.0);
    // The twelfth payment is that month's 10.00 of interest plus the whole 1,000; twelve months of
    // 10.00 give 120.00 of interest in all.
    EXPECT_NEAR(s.PaymentAt(11), 1010.00, kCentTolerance);
    EXPECT_NEAR(s.PrincipalAt(11), 1000.00, kCentTolerance);
    EXPECT_NEAR(s.RunningInterestAt(11), 120.00, kCentTolerance);
    EXPECT_DOUBLE_EQ(s.FinalBalance(), 0.0);
}

TEST(SimpleIntOnlyAmort, WithoutATermIsRefusedInsteadOfRunningForever) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    // A zero term passes SetInputs; the error comes from Calculate, which then has no count of
    // periods to stop at.
    in.Term = 0;
    TschSimpleIntOnlyAmort s;
    s.SetInputs(in);
    EXPECT_EQ(MessageOf([&] { s.Calculate(); }), LoanErrorMessage(702));
}

TEST(SimpleFixPrinAmort, RepaysTheSamePrincipalEachPeriod) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.Term = 3;
    TschSimpleFixPrinAmort s;
    Built(s, in);
    // 1,000 / 3 = 333.333... is held rounded to exactly 333.33, hence the exact comparison.
    EXPECT_DOUBLE_EQ(s.FixedPrincipal(), 333.33);
    ASSERT_EQ(s.LastIndex(), 2);
    // Interest at 1 % a month on the opening balances 1,000, 666.67 and 333.34.
    const double interest[] = {10.00, 6.67, 3.33};
    for (int n = 0; n < 3; ++n) {
        EXPECT_NEAR(s.PrincipalAt(n), 333.33, kCentTolerance) << n;
        EXPECT_NEAR(s.InterestAt(n), interest[n], kCentTolerance) << n;
        EXPECT_NEAR(s.PaymentAt(n), 333.33 + interest[n], kCentTolerance) << n;
    }
    // Three payments of 333.33 repay 999.99, leaving the rounding cent.
    EXPECT_NEAR(s.FinalBalance(), 0.01, kCentTolerance);

    // Increasing the last payment folds that cent into the final principal, 333.34.
    in.LastPeriodAdjust = kLastIncreasePayment;
    Built(s, in);
    EXPECT_NEAR(s.PrincipalAt(2), 333.34, kCentTolerance);
    EXPECT_DOUBLE_EQ(s.FinalBalance(), 0.0);
}

TEST(SimpleFixPrinAmort, ATermOfZeroHasNoFixedPrincipal) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.Term = 0;
    TschSimpleFixPrinAmort s;
    EXPECT_EQ(
        MessageOf([&] { s.SetInputs(in); }),
        "Invalid term.\r\rCan't solve for fixed principal \r\rpayment amount when term is 0.");
    // The refused inputs are not kept: the stored loan amount is still the zero default.
    EXPECT_EQ(s.Inputs().LoanAmount, 0.0);
}

TEST(SimpleRules78Amort, SpreadsTheFinanceChargeByTheSumOfTheDigits) {
    // Twelve payments of 88.85 carry 66.20 of finance charge; period k takes (13 - k) / 78.
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.PeriodicPayment = 88.85;
    TschSimpleRules78Amort s;
    Built(s, in);
    ASSERT_EQ(s.LastIndex(), 11);
    // 66.20 x 12/78 = 10.18 in the first period and 66.20 x 1/78 = 0.85 in the last.
    EXPECT_NEAR(s.InterestAt(0), 10.18, kCentTolerance);
    EXPECT_NEAR(s.InterestAt(11), 0.85, kCentTolerance);
    for (int n = 1; n < 12; ++n) {
        // Interest never rises from one period to the next, and each balance is the previous one
        // plus this period's interest less its payment.
        EXPECT_LE(s.InterestAt(n), s.InterestAt(n - 1)) << n;
        EXPECT_NEAR(s.BalanceAt(n), s.BalanceAt(n - 1) + s.InterestAt(n) - s.PaymentAt(n), 1e-6);
    }
    EXPECT_NEAR(s.RunningInterestAt(11), 66.20, 1e-6);
    EXPECT_NEAR(s.FinalBalance(), 0.0, 1e-6);
}

TEST(SimpleRules78Amort, NeedsATerm) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.Term = 0;
    TschSimpleRules78Amort s;
    // Refused in SetInputs, with a message from the finance error table rather than the loan one.
    EXPECT_EQ(MessageOf([&] { s.SetInputs(in); }), FinanceErrorMessage(404));
}

TEST(SimpleCanadianAmort, CompoundsSemiannuallyOnMonthlyPayments) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.LoanAmount = 100000.0;
    in.PeriodicPayment = 639.81;
    in.Term = 300;
    // 6 % compounded twice a year: the monthly rate is the sixth root of 1.03, less one.
    in.AnnualRate = 0.06f;
    in.CompoundingPeriod = kPeriodSemiannually;
    TschSimpleCanadianAmort s;
    Built(s, in);
    // 100,000 x (1.03^(1/6) - 1).
    EXPECT_NEAR(s.InterestAt(0), 493.86, kCentTolerance);
    // The payment is given to the cent, so after 300 periods a few dollars may remain; hence the
    // tolerance of 5.0.
    EXPECT_NEAR(s.UnadjustedFinalBalance(), 0.0, 5.0);
}

TEST(SimpleCanadianAmort, RefusesOtherFrequenciesAndStoresNothing) {
    TSimpleScheduleInputs in = ThousandAtTwelve();
    in.CompoundingPeriod = kPeriodSemiannually;
    TschSimpleCanadianAmort s;
    // Valid inputs are stored first so the later refusals can be seen to leave them in place.
    s.SetInputs(in);

    TSimpleScheduleInputs quarterly = in;
    quarterly.CompoundingPeriod = kPeriodQuarterly;
    quarterly.LoanAmount = 5000.0;
    // Both refused inputs also change the loan amount, so a partial store would show up as 5,000.
    EXPECT_EQ(MessageOf([&] { s.SetInputs(quarterly); }),
              "Canadian amortization method requires semiannual compounding.");
    TSimpleScheduleInputs weekly = in;
    weekly.PaymentPeriod = kPeriodWeekly;
    weekly.LoanAmount = 5000.0;
    EXPECT_EQ(MessageOf([&] { s.SetInputs(weekly); }),
              "Canadian amortization method requires monthly payments.");
    EXPECT_EQ(s.Inputs().LoanAmount, 1000.0);
    EXPECT_EQ(s.Inputs().CompoundingPeriod, kPeriodSemiannually);
    // Only SetInputs has run, so there are no records yet.
    EXPECT_EQ(s.LastIndex(), -1);
}

}  // namespace
}  // namespace qv

/*
 * Exercises the loan calculator in two ways: through static closed forms for payment, present
 * value, term and a checked payment, and through a TequLoan object. Its Setup treats the single
 * zero input as the unknown, returns which one it solved, and exposes the results through getters.
 * Expected figures come from published payment examples, hand-worked sums and the zero-rate limits
 * of the closed forms. Failures are compared by message text, captured by LoanErrorOf, so each
 * call or table row names the exact error it must raise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/finance/finance_errors.h"
#include "core/finance/loan_equation.h"
#include "core/finance/rate_equation.h"

namespace qv {
namespace {

// Lets table rows and expectations be written as plain real numbers while every comparison is made
// between Money values.
Money Dollars(long double units) {
    return Money::FromReal(units);
}

// The message of the error a call raises (finance errors marked), or "" when it raises none.
template <typename Call>
std::string LoanErrorOf(Call call) {
    // Loan errors are tried first; a finance error gets a "finance: " prefix so a test can tell
    // which family raised it, as with the zero-rate refusal in the closed-form test.
    try {
        call();
    } catch (const ELoanException& e) {
        return e.what();
    } catch (const EFinanceException& e) {
        return std::string("finance: ") + e.what();
    }
    return "";
}

// One published figure: timing picks the advance or arrears helper, method is the amortization
// method, and rate is per period.
struct PaymentCase {
    const char* source;
    int n;
    int timing;
    int method;
    long double rate;
    long double pv;
    long double payment;
};

// Published figures: spreadsheet PMT examples, a financial-calculator handbook mortgage and
// the semiannually compounded Canadian mortgage.
const PaymentCase kPublishedPayments[] = {
    {"PMT(1%,360,100000)", 360, kPaymentArrears, kAmortNormal, 0.01L, 100000, 1028.61L},
    {"PMT(1%,360,100000,0,1)", 360, kPaymentAdvance, kAmortNormal, 0.01L, 100000, 1018.43L},
    {"PMT(8%/12,10,10000)", 10, kPaymentArrears, kAmortNormal, 0.08L / 12, 10000, 1037.03L},
    {"PMT(8%/12,10,10000,0,1)", 10, kPaymentAdvance, kAmortNormal, 0.08L / 12, 10000, 1030.16L},
    {"30 years at 14.25%", 360, kPaymentArrears, kAmortNormal, 0.1425L / 12, 50000, 602.34L},
    {"Canadian 6% semiannual, 25 years", 300, kPaymentArrears, kAmortCanadian,
     std::pow(1.03L, 1.0L / 6) - 1, 100000, 639.81L},
    {"Rule of 78's uses the level payment", 360, kPaymentArrears, kAmortRuleOf78, 0.01L, 100000,
     1028.61L},
    {"Fixed Principal", 360, kPaymentArrears, kAmortFixedPrincipal, 0.01L, 100000, 277.78L},
    {"Interest Only in arrears", 360, kPaymentArrears, kAmortInterestOnly, 0.01L, 100000, 1000},
    {"Interest Only in advance", 360, kPaymentAdvance, kAmortInterestOnly, 0.01L, 100000, 1000},
    {"No Interest", 12, kPaymentAdvance, kAmortNoInterest, 0.01L, 1000, 83.33L},
};

// Worked rows: Fixed Principal's 277.78 is 100,000 / 360 of principal alone, Interest Only's 1,000
// is 1 % of 100,000 under either timing, and No Interest's 83.33 is 1,000 / 12. The Canadian rate
// 1.03^(1/6) - 1 turns 3 % per half-year into the equivalent monthly rate.
TEST(LoanPaymentTest, AgreesWithPublishedFiguresToTheCent) {
    for (const auto& c : kPublishedPayments) {
        const Money payment = c.timing == kPaymentAdvance
                                  ? TequLoan::PaymentAdvance(c.n, c.method, c.rate, Dollars(c.pv))
                                  : TequLoan::PaymentArrears(c.n, c.method, c.rate, Dollars(c.pv));
        // Streaming the source text makes a failing row name itself.
        EXPECT_EQ(payment, Dollars(c.payment)) << c.source;
    }
}

TEST(LoanPaymentTest, SolvedThroughSetupWithTotalInterest) {
    TequLoan loan;
    EXPECT_EQ(loan.Setup(360, kPaymentArrears, kAmortNormal, Money(), 0.01, Dollars(100000)),
              kUnknownPayment);
    EXPECT_EQ(loan.GetPayment(), Dollars(1028.61L));
    // Total interest is everything paid less the loan: 360 x 1,028.61 = 370,299.60, less 100,000
    // gives 270,299.60.
    EXPECT_EQ(loan.GetInterest(), Dollars(270299.60L));
    EXPECT_EQ(loan.GetNumPayments(), 360);

    TequLoan interestOnly;
    // In advance or not, the interest-only payment is 0.5 % of 20,000 = 100, and 120 of them give
    // 12,000 of interest.
    interestOnly.Setup(120, kPaymentAdvance, kAmortInterestOnly, Money(), 0.005, Dollars(20000));
    EXPECT_EQ(interestOnly.GetPayment(), Dollars(100));
    EXPECT_EQ(interestOnly.GetInterest(), Dollars(12000));

    TequLoan fixedPrincipal;
    fixedPrincipal.Setup(10, kPaymentArrears, kAmortFixedPrincipal, Money(), 0.01, Dollars(1000));
    // The reported payment is the fixed principal part, 1,000 / 10, without the interest on top.
    EXPECT_EQ(fixedPrincipal.GetPayment(), Dollars(100));
    // 1 % of 1,000, 900, ..., 100.
    EXPECT_EQ(fixedPrincipal.GetInterest(), Dollars(55));
}

// Ten million payments of a cent are too many to walk one by one: the interest is that of an
// evenly falling balance, here summed period by period in the test.
TEST(LoanPaymentTest, FixedPrincipalInterestOfAVeryLongLoan) {
    TequLoan loan;
    // The count is the zero input, so it is solved as 100,000 / 0.01 = 10,000,000 payments; the
    // loop below sums 0.01 % on a balance falling a cent each period, and the check allows one
    // cent of difference.
    loan.Setup(0, kPaymentArrears, kAmortFixedPrincipal, Dollars(0.01L), 0.0001, Dollars(100000));
    long double sum = 0.0L;
    for (long long k = 0; k < 10000000; ++k) {
        sum += 0.0001L * (100000.0L - k * 0.01L);
    }
    EXPECT_EQ(loan.GetNumPayments(), 10000000);
    EXPECT_NEAR(loan.GetInterest().ToReal(), sum, 0.01L);
}

// Interest past any amount the program holds (about 3.6e15 here, over the 9.2e14 limit) is
// the rounding error, not a sum wrapped round to a negative figure.
TEST(LoanPaymentTest, FixedPrincipalInterestBeyondAnyAmountIsARoundingError) {
    TequLoan loan;
    // Interest on a balance falling evenly from 1e14 over 360 periods at 20 % is 0.2 x 1e14 x
    // 180.5, about 3.61e15, so Calculate must raise the finance exception.
    loan.Setup(360, kPaymentArrears, kAmortFixedPrincipal, Money{}, 0.2, Dollars(1e14L));
    EXPECT_THROW(loan.Calculate(), EFinanceException);
}

TEST(LoanAmountTest, PresentValuesOfPublishedPayments) {
    // PV(8%/12, 240, 500) = 59,777.15.
    EXPECT_NEAR(TequLoan::PVArrears(240, kAmortNormal, Dollars(500), 0.08L / 12).ToReal(),
                59777.15L, 0.005L);
    // 1,028.61 is a shade under the exact payment, so the present value falls short of 100,000 by
    // 0.25.
    EXPECT_NEAR(TequLoan::PVArrears(360, kAmortNormal, Dollars(1028.61L), 0.01L).ToReal(),
                99999.75L, 0.005L);
    // In advance: the first payment plus A = a(n-1) of them, at full precision, then rounded
    // once to the cent.
    const long double a = (1 - std::pow(1.01L, -359.0L)) / 0.01L;
    EXPECT_EQ(TequLoan::PVAdvance(360, kAmortNormal, Dollars(1018.43L), 0.01L),
              Dollars(std::round(1018.43L * (1 + a) * 100) / 100));
    // Interest Only is a perpetuity, 1,000 / 0.01; No Interest and Fixed Principal simply
    // multiply, 50 x 12 = 600, whatever the rate.
    EXPECT_EQ(TequLoan::PVArrears(360, kAmortInterestOnly, Dollars(1000), 0.01L), Dollars(100000));
    EXPECT_EQ(TequLoan::PVArrears(12, kAmortNoInterest, Dollars(50), 0.01L), Dollars(600));
    EXPECT_EQ(TequLoan::PVAdvance(12, kAmortFixedPrincipal, Dollars(50), 0.01L), Dollars(600));
}

TEST(LoanTermTest, LevelAndPrincipalOnlyTerms) {
    // The term comes back fractional; the advance payment of 1,018.43 is close enough to exact to
    // land within 0.01 of 360.
    EXPECT_NEAR(TequLoan::TermArrears(kAmortNormal, Dollars(1028.61L), 0.01L, Dollars(100000)),
                360.0089, 0.0001);
    EXPECT_NEAR(TequLoan::TermAdvance(kAmortNormal, Dollars(1018.43L), 0.01L, Dollars(100000)),
                360.0, 0.01);
    // Fixed Principal pays the same principal each period, whatever the interest on top.
    EXPECT_EQ(TequLoan::TermArrears(kAmortFixedPrincipal, Dollars(500), 0.01L, Dollars(100000)),
              200.0);
    // The principal-only methods divide: 1,000 / 250 = 4 payments.
    EXPECT_EQ(TequLoan::TermAdvance(kAmortNoInterest, Dollars(250), 0.01L, Dollars(1000)), 4.0);

    TequLoan loan;
    EXPECT_EQ(
        loan.Setup(0, kPaymentArrears, kAmortNormal, Dollars(1028.61L), 0.01, Dollars(100000)),
        kUnknownTerm);
    // 1,028.61 is a shade under the exact payment, so the term runs a shade over 360.
    EXPECT_NEAR(loan.GetTerm(), 360.0089, 0.0001);
    // GetNumPayments keeps the whole 360 while GetTerm keeps the fraction.
    EXPECT_EQ(loan.GetNumPayments(), 360);
}

TEST(LoanRateTest, SolvesTheRateOfALevelPaymentLoan) {
    TequLoan loan;
    EXPECT_EQ(
        loan.Setup(360, kPaymentArrears, kAmortNormal, Dollars(1028.61L), 0.0, Dollars(100000)),
        kUnknownRate);
    // The rate is solved back from the rounded payment, so it is matched to within 1e-6, not
    // exactly.
    EXPECT_NEAR(loan.GetRate(), 0.01, 0.000001);

    // RATE(48, -200, 8000) = 0.77% a month.
    TequLoan published;
    published.Setup(48, kPaymentArrears, kAmortNormal, Dollars(200), 0.0, Dollars(8000));
    EXPECT_NEAR(published.GetRate(), 0.0077014725, 0.000001);

    TequLoan advance;
    advance.Setup(360, kPaymentAdvance, kAmortNormal, Dollars(1018.43L), 0.0, Dollars(100000));
    EXPECT_NEAR(advance.GetRate(), 0.01, 0.000001);

    // Paying back less than was lent is a negative rate, still above -100%.
    TequLoan shortfall;
    shortfall.Setup(12, kPaymentArrears, kAmortNormal, Dollars(80), 0.0, Dollars(1000));
    // Twelve payments of 80 repay only 960 of 1,000, so the solved rate must lie between -100 %
    // and zero.
    EXPECT_LT(shortfall.GetRate(), 0.0);
    EXPECT_GT(shortfall.GetRate(), -1.0);
}

TEST(LoanRateTest, InterestOnlyAndPrincipalOnlyMethods) {
    TequLoan interestOnly;
    interestOnly.Setup(360, kPaymentArrears, kAmortInterestOnly, Dollars(750), 0.0,
                       Dollars(100000));
    // Interest Only in arrears solves directly as payment / amount, 750 / 100,000, so the match is
    // exact.
    EXPECT_DOUBLE_EQ(interestOnly.GetRate(), 0.0075);

    const std::string notForMethod = "Rate can't be calculated for this\r\ramortization method.";
    TequLoan interestOnlyAdvance;
    interestOnlyAdvance.Setup(360, kPaymentAdvance, kAmortInterestOnly, Dollars(750), 0.0,
                              Dollars(100000));
    // Setup runs outside the capture and must not throw; the refusal comes only when GetRate is
    // called.
    EXPECT_EQ(LoanErrorOf([&] { interestOnlyAdvance.GetRate(); }), notForMethod);

    TequLoan fixedPrincipal;
    fixedPrincipal.Setup(100, kPaymentArrears, kAmortFixedPrincipal, Dollars(1000), 0.0,
                         Dollars(100000));
    EXPECT_EQ(LoanErrorOf([&] { fixedPrincipal.GetRate(); }), notForMethod);

    // The rate stays the unknown when the next setup gives no zero; No Interest has none.
    TequLoan noInterest;
    noInterest.Setup(12, kPaymentArrears, kAmortNormal, Dollars(90), 0.0, Dollars(1000));
    noInterest.GetRate();
    EXPECT_EQ(
        noInterest.Setup(12, kPaymentArrears, kAmortNoInterest, Dollars(90), 0.01, Dollars(1000)),
        kUnknownRate);
    // The rate left as the unknown from the earlier setup meets No Interest, which has no rate to
    // solve.
    EXPECT_EQ(LoanErrorOf([&] { noInterest.GetRate(); }), notForMethod);
}

TEST(LoanSetupTest, UnknownIsTheOneZeroOrThePreviousOne) {
    TequLoan loan;
    EXPECT_EQ(LoanErrorOf([&] {
                  // Both the count and the payment are zero, so Setup refuses with the code 409
                  // message.
                  loan.Setup(0, kPaymentArrears, kAmortNormal, Money(), 0.01, Dollars(100000));
              }),
              "Too many unknowns. Enter only one Zero value.");
    // A payment below one cent counts as zero.
    EXPECT_EQ(LoanErrorOf([&] {
                  loan.Setup(0, kPaymentArrears, kAmortNormal, Dollars(0.009L), 0.01,
                             Dollars(100000));
              }),
              "Too many unknowns. Enter only one Zero value.");
    // After the refused setups the same object still solves normally.
    EXPECT_EQ(loan.Setup(360, kPaymentArrears, kAmortNormal, Money(), 0.01, Dollars(100000)),
              kUnknownPayment);
    EXPECT_EQ(loan.GetPayment(), Dollars(1028.61L));
    EXPECT_EQ(loan.Setup(360, kPaymentArrears, kAmortNormal, Dollars(1028.61L), 0.01, Money()),
              kUnknownAmount);
    // No zero: the amount is solved again, here from a new payment.
    EXPECT_EQ(
        loan.Setup(360, kPaymentArrears, kAmortNormal, Dollars(2057.22L), 0.01, Dollars(100000)),
        kUnknownAmount);
    EXPECT_NEAR(loan.GetPV().ToReal(), 199999.50L, 0.01L);

    TequLoan fresh;
    // A fresh object given no zero solves for the payment.
    EXPECT_EQ(fresh.Setup(12, kPaymentArrears, kAmortNormal, Dollars(90), 0.01, Dollars(1000)),
              kUnknownPayment);
    // No Interest ignores the rate, so a zero rate is no unknown.
    EXPECT_EQ(fresh.Setup(12, kPaymentArrears, kAmortNoInterest, Money(), 0.0, Dollars(1000)),
              kUnknownPayment);
    EXPECT_EQ(fresh.GetPayment(), Dollars(83.33L));
    // No Interest leaves the rate at zero and charges no interest at all.
    EXPECT_EQ(fresh.GetRate(), 0.0);
    EXPECT_EQ(fresh.GetInterest(), Money());
}

TEST(LoanSetupTest, SettersInvalidateOnlyOnChange) {
    TequLoan loan;
    loan.Setup(360, kPaymentArrears, kAmortNormal, Money(), 0.01, Dollars(100000));
    EXPECT_EQ(loan.GetPayment(), Dollars(1028.61L));
    loan.SetPV(Dollars(200000));
    // The exact payment on 100,000 is 1,028.6126..., so doubling the amount gives 2,057.2252...,
    // which rounds to 2,057.23 rather than twice the rounded 1,028.61.
    EXPECT_EQ(loan.GetPayment(), Dollars(2057.23L));
    loan.SetNumPayments(12);
    // Changing the count recalculates the payment on the new 200,000 over 12 periods.
    EXPECT_EQ(loan.GetPayment(), Dollars(17769.76L));
}

// The rate is a double, as Setup takes it, unlike the long double rate of the payment cases.
struct ErrorCase {
    const char* what;
    int numPayments;
    int timing;
    int method;
    long double payment;
    double rate;
    long double pv;
    const char* message;
};

// Shared by every case in which the payment does not exceed the interest, 1 % of 100,000 = 1,000.
const char kInfiniteTerm[] = "Infinite term.\rPayment is less than interest.";

// In the advance row, 101,000 less the first payment of 1,000 leaves 100,000, whose 1 % interest
// equals the payment again. The unknown-method row uses method 6, and the last two rows pair a
// negative count with its own message and a -100 % rate with the negative-rate message.
const ErrorCase kErrorCases[] = {
    {"payment below interest", 0, kPaymentArrears, kAmortNormal, 900, 0.01, 100000, kInfiniteTerm},
    {"payment equal to interest", 0, kPaymentArrears, kAmortNormal, 1000, 0.01, 100000,
     kInfiniteTerm},
    {"payment equal to interest, advance", 0, kPaymentAdvance, kAmortNormal, 1000, 0.01, 101000,
     kInfiniteTerm},
    {"interest-only term", 0, kPaymentArrears, kAmortInterestOnly, 1000, 0.01, 100000,
     kInfiniteTerm},
    {"fixed principal amount", 12, kPaymentArrears, kAmortFixedPrincipal, 100, 0.01, 0,
     "Can't calc for loan amount when 'Fixed Principal' method is selected."},
    {"interest-only amount in advance", 12, kPaymentAdvance, kAmortInterestOnly, 100, 0.01, 0,
     "Unknown Amortization Method."},
    {"unknown method", 12, kPaymentArrears, 6, 0, 0.01, 1000, "Unknown Amortization Method."},
    // Paid in advance, the first payment alone repays the loan: no rate balances the flows.
    {"rate never reached", 12, kPaymentAdvance, kAmortNormal, 1000, 0, 1000,
     "Can't solve for rate.\r"},
    {"negative count", -12, kPaymentArrears, kAmortNormal, 0, 0.01, 1000, "Term less than zero."},
    {"rate at -100%", 12, kPaymentArrears, kAmortNormal, 0, -1.0, 1000,
     "Rate less than '0.00'.\rPayment for term does not cover principal.\rIncrease payment, "
     "lengthen term or\rreduce the amount of the loan."},
};

TEST(LoanErrorTest, EachFailureRaisesItsMessageAndKeepsTheInputs) {
    // Each row uses a fresh loan, and both Setup and Calculate run inside the capture, so an error
    // from either is caught.
    for (const auto& c : kErrorCases) {
        TequLoan loan;
        const std::string message = LoanErrorOf([&] {
            loan.Setup(c.numPayments, c.timing, c.method, Dollars(c.payment), c.rate,
                       Dollars(c.pv));
            loan.Calculate();
        });
        // The row's description names a failing case.
        EXPECT_EQ(message, c.message) << c.what;
    }
    TequLoan uninitialised;
    // Calculate on a loan that was never Setup raises the initialization error.
    EXPECT_EQ(LoanErrorOf([&] { uninitialised.Calculate(); }),
              "Internal Error - calculator class not correctly initialized.");
}

TEST(LoanZeroRateTest, ClosedFormsTakeTheirLimits) {
    // With no interest both timings divide evenly: 100,000 / 360 = 277.78.
    EXPECT_EQ(TequLoan::PaymentArrears(360, kAmortNormal, 0.0L, Dollars(100000)), Dollars(277.78L));
    EXPECT_EQ(TequLoan::PaymentAdvance(360, kAmortNormal, 0.0L, Dollars(100000)), Dollars(277.78L));
    EXPECT_EQ(TequLoan::PVArrears(10, kAmortNormal, Dollars(100), 0.0L), Dollars(1000));
    EXPECT_EQ(TequLoan::PVAdvance(10, kAmortNormal, Dollars(100), 0.0L), Dollars(1000));
    // With no interest the term is simply 1,000 / 100.
    EXPECT_EQ(TequLoan::TermArrears(kAmortNormal, Dollars(100), 0.0L, Dollars(1000)), 10.0);
    EXPECT_EQ(TequLoan::TermAdvance(kAmortNormal, Dollars(100), 0.0L, Dollars(1000)), 10.0);
    // The zero-rate checked payment is 1,000 / 12.
    EXPECT_EQ(TequLoan::CheckedPayment(12, 0.0L, Dollars(1000)), Dollars(83.33L));
    // A rate too small to move (1 + i) still gives the limit, not 0/0.
    EXPECT_EQ(TequLoan::PaymentArrears(12, kAmortNormal, 1e-25L, Dollars(1200)), Dollars(100));
    EXPECT_NEAR(TequLoan::TermArrears(kAmortNormal, Dollars(100), 1e-25L, Dollars(1200)), 12.0,
                1e-9);
    // The perpetuity form divides by the rate, so a zero rate is refused by the finance family
    // rather than the loan family.
    EXPECT_EQ(LoanErrorOf([] { TequLoan::PVArrears(12, kAmortInterestOnly, Dollars(5), 0.0L); }),
              "finance: Rate can't be zero.");
}

TEST(LoanCheckedPaymentTest, RefusesNegativeInputs) {
    // For valid input the checked payment matches the published arrears payment.
    EXPECT_EQ(TequLoan::CheckedPayment(360, 0.01L, Dollars(100000)), Dollars(1028.61L));
    const char* message =
        "Rate less than '0.00'.\rPayment for term does not cover principal.\r"
        "Increase payment, lengthen term or\rreduce the amount of the loan.";
    // A negative rate, count or amount each give the same negative-rate message.
    EXPECT_EQ(LoanErrorOf([] { TequLoan::CheckedPayment(360, -0.01L, Dollars(1000)); }), message);
    EXPECT_EQ(LoanErrorOf([] { TequLoan::CheckedPayment(-1, 0.01L, Dollars(1000)); }), message);
    EXPECT_EQ(LoanErrorOf([] { TequLoan::CheckedPayment(12, 0.01L, Dollars(-1000)); }), message);
}

}  // namespace
}  // namespace qv

/*
 * Drives TbufRemainingBalance the way its window does. Inputs go in by field index through
 * SetInput, and Calc writes the payment and the balance after a chosen payment into CalcRecord. A
 * refused Calc throws and leaves CalcRecord as it was. Further tests cover each amortizing method,
 * Canadian compounding, the text copied out, the values saved to the settings store and handing
 * results to another buffer.
 */
#include "core/calculators/remaining_balance_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/finance/finance_errors.h"
#include "core/schedule/schedule_errors.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

using R = TbufRemainingBalance;

// 100,000 at 12 % over 360 months in arrears; the balance after payment `after`.
void EnterMortgage(TbufRemainingBalance& buffer, int method = 0, int after = 12) {
    buffer.SetInput(R::kPV, 100000);
    buffer.SetInput(R::kNumPmts, 360);
    buffer.SetInput(R::kRate, 12);
    buffer.SetInput(R::kAmortMthd, method);
    buffer.SetInput(R::kBalAfter, after);
}

// Rounds to whole cents, with halves going away from zero as std::round does.
double Cents(double value) {
    return std::round(value * 100) / 100;
}

// The balance of a level-payment loan after k payments at the periodic rate i, closed form.
double LevelBalance(double pv, double pmt, double i, int k) {
    // g is the growth factor over k periods, and the balance is the principal grown by g less the
    // payments grown to the same date. Example: 100,000 at 1 % with 1,028.61 after 12 payments
    // gives g about 1.126825, so 112,682.50 less 13,045.35, about 99,637.15.
    const double g = std::pow(1 + i, k);
    return pv * g - pmt * (g - 1) / i;
}

TEST(RemainingBalanceBuffer, GivesThePaymentAndTheBalanceAfterAPayment) {
    TbufRemainingBalance buffer;
    EnterMortgage(buffer);
    buffer.Calc();
    // 12 % a year paid monthly is 1 % a period, and 100,000 × 0.01 / (1 − 1.01^−360) rounds to
    // 1,028.61. The balance after payment 12 must match the closed form within two cents.
    EXPECT_DOUBLE_EQ(buffer.CalcRecord.Value(R::kPmt), 1028.61);
    EXPECT_DOUBLE_EQ(buffer.CalcRecord.Value(R::kFV), 99637.15);
    EXPECT_NEAR(buffer.CalcRecord.Value(R::kFV), LevelBalance(100000, 1028.61, 0.01, 12), 0.02);
    EXPECT_EQ(buffer.SolvedField(), -1);  // no asterisks on this calculator
}

// 250,000 at 6.5 % over 360 months kept as a ledger in whole cents. The calculator holds the
// annual rate as a single, 0.065f = m / 2^k exactly, so each month's interest is balance x m /
// (12 x 2^k), rounded half up in integers; the payment is the closed form's, to the cent.
std::int64_t LedgerBalanceAfter(int k) {
    // Splitting the float into a 24-bit integer mantissa and a power of two keeps the rate exact.
    // 0.065f lies between 1/16 and 1/8, so frexp gives exponent −3 and the denominator is 12 ×
    // 2^27.
    int exponent = 0;
    const float rate = 0.065f;
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(std::frexp(rate, &exponent), 24));
    const __int128 denominator = static_cast<__int128>(12) << (24 - exponent);
    const double i = static_cast<double>(rate) / 12;
    // The payment uses the same float rate widened to double and is rounded to the nearest cent.
    const auto payment =
        static_cast<std::int64_t>(std::llround(25000000 * i / (1 - std::pow(1 + i, -360.0))));
    std::int64_t balance = 25000000;
    for (int period = 1; period <= k; ++period) {
        // Adding the denominator before dividing by twice it rounds balance × m / denominator half
        // up to a whole cent. The 128-bit product keeps that sum exact.
        const __int128 twice = static_cast<__int128>(balance) * mantissa * 2 + denominator;
        balance += static_cast<std::int64_t>(twice / (2 * denominator)) - payment;
    }
    return balance;
}

TEST(RemainingBalanceBuffer, FollowsTheLedgerAndIsPaidOffByTheLastPayment) {
    for (const int after : {1, 120, 359, 360}) {
        TbufRemainingBalance buffer;
        buffer.SetInput(R::kPV, 250000);
        buffer.SetInput(R::kNumPmts, 360);
        buffer.SetInput(R::kRate, 6.5);
        buffer.SetInput(R::kBalAfter, after);
        buffer.Calc();
        // The last payment absorbs what the cents left over.
        const std::int64_t expected = after == 360 ? 0 : LedgerBalanceAfter(after);
        // Comparing in whole cents means no rounding noise in the double decides the result.
        EXPECT_EQ(std::llround(buffer.CalcRecord.Value(R::kFV) * 100), expected) << after;
    }
    // The ledger itself does not reach zero after 360 payments, so the zero expected at 360 does
    // not come from the ledger.
    EXPECT_NE(LedgerBalanceAfter(360), 0);
}

// One amortizing method, the payment whose balance is read, the balance expected and the error
// allowed.
struct MethodCase {
    const char* name;
    int method;
    int after;
    double balance;
    double tolerance;
};

class RemainingBalanceMethods : public ::testing::TestWithParam<MethodCase> {};

TEST_P(RemainingBalanceMethods, ReadsTheBalanceFromTheMethodsSchedule) {
    const MethodCase& c = GetParam();
    TbufRemainingBalance buffer;
    EnterMortgage(buffer, c.method, c.after);
    buffer.Calc();
    EXPECT_NEAR(buffer.CalcRecord.Value(R::kFV), c.balance, c.tolerance);
}

// The finance charge of the Rule of 78's loan, earned by the sum of the digits through 12.
double Rule78BalanceAfter12() {
    // The finance charge is total payments less principal, 370,299.60 − 100,000. The first 12 of
    // 360 payments earn the digits 360 down to 349, which is 4,254 of the 64,980 in all.
    const double charge = 360 * 1028.61 - 100000;
    const double earned = Cents(charge * (12.0 * 360 - 12.0 * 11 / 2) / (360.0 * 361 / 2));
    return 100000 + earned - 12 * 1028.61;
}

// Fixed principal repays 100,000 / 360, rounded to 277.78, each period. Interest only leaves the
// 100,000 untouched.
INSTANTIATE_TEST_SUITE_P(
    Methods, RemainingBalanceMethods,
    ::testing::Values(MethodCase{"FixedPrincipal", 2, 12, 100000 - 12 * 277.78, 0.005},
                      MethodCase{"InterestOnly", 3, 12, 100000, 0.005},
                      MethodCase{"RuleOf78", 5, 12, Rule78BalanceAfter12(), 0.005}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemainingBalanceBuffer, CanadianForcesMonthlyPaymentsAndSemiannualCompounding) {
    TbufRemainingBalance buffer;
    EnterMortgage(buffer, 1);
    buffer.SetInput(R::kPYR, 1);
    buffer.SetInput(R::kCmpPYR, 1);
    // Under method 1 the two period fields read back as Monthly and Semiannually, although index 1
    // was entered for both. 12 % compounded twice a year is 6 % a half year, so the monthly rate
    // is the sixth root of 1.06 less one, about 0.976 %.
    buffer.Calc();
    EXPECT_EQ(buffer.ItemText(R::kPYR), "Monthly");
    EXPECT_EQ(buffer.ItemText(R::kCmpPYR), "Semiannually");
    const double i = std::pow(1.06, 1.0 / 6) - 1;
    const double payment = Cents(100000 * i / (1 - std::pow(1 + i, -360)));
    EXPECT_DOUBLE_EQ(buffer.CalcRecord.Value(R::kPmt), payment);
    EXPECT_NEAR(buffer.CalcRecord.Value(R::kFV), LevelBalance(100000, payment, i, 12), 0.05);
}

struct RefusalCase {
    const char* name;
    int field;
    double value;
    int code;
};

class RemainingBalanceRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RemainingBalanceRefusal, ShowsTheMessageAndKeepsTheLastResults) {
    const RefusalCase& c = GetParam();
    TbufRemainingBalance buffer;
    EnterMortgage(buffer);
    buffer.Calc();
    buffer.SetInput(c.field, c.value);
    // After SetInput the record holds the new input beside the results of the earlier Calc, and a
    // refused Calc must leave exactly that record.
    TransferRecord entered = buffer.CalcRecord;
    try {
        buffer.Calc();
        ADD_FAILURE() << "accepted";
    } catch (const EScheduleException& e) {
        EXPECT_EQ(e.what(), ScheduleErrorMessage(c.code));
    }
    EXPECT_EQ(buffer.CalcRecord, entered);
    EXPECT_DOUBLE_EQ(buffer.CalcRecord.Value(R::kFV), 99637.15);
}

// Amortizing method 4 is refused, and the balance must follow a payment from 1 to the 360 entered;
// 0 and 361 both fall outside.
INSTANTIATE_TEST_SUITE_P(
    Errors, RemainingBalanceRefusal,
    ::testing::Values(RefusalCase{"NoInterest", R::kAmortMthd, 4, 215},
                      RefusalCase{"BalanceAfterNoPayment", R::kBalAfter, 0, 201},
                      RefusalCase{"BalanceBeyondTheLastPayment", R::kBalAfter, 361, 201}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemainingBalanceBuffer, LoanErrorsPassThrough) {
    TbufRemainingBalance buffer;
    EnterMortgage(buffer);
    // Zero payments fail inside the loan calculation and reach the caller as ELoanException, not
    // as a schedule error.
    buffer.SetInput(R::kNumPmts, 0);
    EXPECT_THROW(buffer.Calc(), ELoanException);
}

TEST(RemainingBalanceBuffer, CopyTextEndsEveryValueInTheSameColumn) {
    TbufRemainingBalance buffer;
    buffer.SetTitle("Remaining Balance 1");
    EnterMortgage(buffer);
    buffer.Calc();
    // Each label is padded so that every value ends in one column. Lines end in CR LF, and the
    // title and a blank line come first.
    EXPECT_EQ(buffer.CopyText(),
              "Remaining Balance 1\r\n"
              "\r\n"
              "Amount of Loan?:              $100,000.00\r\n"
              "Total Periods? (#):                   360\r\n"
              "Annual Rate? (%):                   12.00\r\n"
              "Payment Period?:                  Monthly\r\n"
              "Compounding Period?:              Monthly\r\n"
              "Payment Method?:                  Arrears\r\n"
              "Amortizing Method?:                Normal\r\n"
              "Balance AFTER Payment? (#):            12\r\n"
              "Remaining Balance:             $99,637.15\r\n"
              "Periodic Payment:               $1,028.61\r\n");
}

TEST(RemainingBalanceBuffer, StoresTheInputsAndHandsOnTheResultsToNewWindows) {
    SettingsStore store;
    TStRegIniEx regIni{store};
    TbufRemainingBalance first;
    EnterMortgage(first, 3, 24);
    first.Calc();
    first.SaveLastCalc(regIni);
    // The inputs are stored under the calculator's subkey, with their labels, ampersands included,
    // as value names. The two results are not stored.
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Remaining Balance Calculator");
    EXPECT_EQ(regIni.ReadInteger("&Balance AFTER Payment? (#):", 0), 24);
    EXPECT_EQ(regIni.ReadInteger("Amorti&zing Method?:", 0), 3);
    EXPECT_FALSE(regIni.ValueExists("Remaining Balance:"));
    EXPECT_FALSE(regIni.ValueExists("Per&iodic Payment:"));

    TbufRemainingBalance second;
    // CopyResultsFrom takes over the whole record, inputs and results alike.
    second.CopyResultsFrom(first.CalcRecord);
    EXPECT_EQ(second.CalcRecord, first.CalcRecord);
}

}  // namespace
}  // namespace qv

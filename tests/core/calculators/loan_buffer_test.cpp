/*
 * Tests TbufLoan, which takes amount, term, rate, payment, frequencies and methods through
 * SetInput. Calc solves the one zero field among the first four and marks it, and any error leaves
 * CalcRecord exactly as entered. Other tests cover range errors on entry and on solved values, the
 * copy text and printout, and fixed-principal and Canadian amortizing. Settings tests cover the
 * last calculation, options and Reset through TStRegIniEx. The last checks that a new window takes
 * its starting values from the last calculated window still open.
 */
#include "core/calculators/loan_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/calculators/field_range_error.h"
#include "core/calculators/last_calculated.h"
#include "core/finance/finance_errors.h"
#include "core/printing/recording_canvas.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

using L = TbufLoan;

// Monthly/Monthly, Arrears, Normal unless a case says otherwise.
struct LoanInputs {
    double pv = 0;
    double numPmts = 0;
    double rate = 0;
    double pmt = 0;
    int pyr = 5;
    int cmpPyr = 6;
    int pmtMthd = 0;
};

// Writes all seven inputs so a reused buffer keeps nothing from an earlier case. The amortizing
// method is not touched.
void Enter(TbufLoan& loan, const LoanInputs& in) {
    loan.SetInput(L::kPV, in.pv);
    loan.SetInput(L::kNumPmts, in.numPmts);
    loan.SetInput(L::kRate, in.rate);
    loan.SetInput(L::kPmt, in.pmt);
    loan.SetInput(L::kPYR, in.pyr);
    loan.SetInput(L::kCmpPYR, in.cmpPyr);
    loan.SetInput(L::kPmtMthd, in.pmtMthd);
}

struct SolveCase {
    const char* name;
    LoanInputs inputs;
    int solved;
    double expected;
    double tolerance;
};

class LoanSolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(LoanSolveTest, SolvesTheZeroFieldAndMarksIt) {
    const SolveCase& c = GetParam();
    TbufLoan loan;
    Enter(loan, c.inputs);
    loan.Calc();
    EXPECT_EQ(loan.SolvedField(), c.solved);
    EXPECT_NEAR(loan.CalcRecord.Value(c.solved), c.expected, c.tolerance);
}

// 100,000 x 1 % / (1 - 1.01^-360) = 1,028.61. Since that payment was rounded down, the amount
// solves back to 99,999.75. In advance the payment is divided by 1.01: 1,018.43.
INSTANTIATE_TEST_SUITE_P(
    Unknowns, LoanSolveTest,
    ::testing::Values(SolveCase{"Payment", {100000, 360, 12, 0}, L::kPmt, 1028.61, 1e-9},
                      // 11.99997 %: 1,028.61 is 12 % rounded down to the cent (the rate field
                      // holds a single).
                      SolveCase{"Rate", {100000, 360, 0, 1028.61}, L::kRate, 11.99997, 5e-6},
                      SolveCase{"Amount", {0, 360, 12, 1028.61}, L::kPV, 99999.75, 0.01},
                      SolveCase{"Term", {100000, 0, 12, 1028.61}, L::kNumPmts, 360, 0},
                      // "Simple" compounding is compounding once per payment.
                      SolveCase{
                          "SimpleCompounding", {100000, 360, 12, 0, 5, 11}, L::kPmt, 1028.61, 1e-9},
                      SolveCase{"Advance", {100000, 360, 12, 0, 5, 6, 1}, L::kPmt, 1018.43, 1e-9}),
    [](const auto& info) { return info.param.name; });

TEST(LoanBuffer, PaymentCaseReportsTheInterestForTheTerm) {
    TbufLoan loan;
    Enter(loan, {100000, 360, 12, 0});
    loan.Calc();
    // 360 x 1,028.61 - 100,000 = 270,299.60.
    EXPECT_DOUBLE_EQ(loan.CalcRecord.Value(L::kInterest), 270299.60);
    EXPECT_DOUBLE_EQ(loan.CalcRecord.Value(L::kPV), 100000);
    EXPECT_EQ(loan.CalcRecord.Index(L::kNumPmts), 360);
}

TEST(LoanBuffer, ErrorsLeaveTheRecordAsEntered) {
    TbufLoan loan;
    Enter(loan, {100000, 360, 12, 0});
    loan.Calc();  // a first, good calculation is not what an error restores
    Enter(loan, {100000, 0, 12, 0});
    const TransferRecord entered = loan.CalcRecord;
    EXPECT_THROW(
        {
            try {
                // Term and payment are both zero here. The inner catch checks the message and
                // rethrows, so EXPECT_THROW still sees the type.
                loan.Calc();
            } catch (const ELoanException& error) {
                EXPECT_STREQ(error.what(), "Too many unknowns. Enter only one Zero value.");
                throw;
            }
        },
        ELoanException);
    EXPECT_EQ(loan.CalcRecord, entered);
}

// A payment a shade above the interest takes about 47,000 payments: more than the field holds.
TEST(LoanBuffer, SolvedTermBeyondTheFieldIsARangeErrorNotAWrap) {
    TbufLoan loan;
    // 0.1 % of 100,000 is 8.33 a month of interest, so a payment of 8.50 needs 47,184 payments,
    // beyond the field's short range.
    Enter(loan, {100000, 0, 0.1, 8.5});
    const TransferRecord entered = loan.CalcRecord;
    try {
        loan.Calc();
        FAIL() << "no range error";
    } catch (const EFieldRange& error) {
        EXPECT_STREQ(error.what(),
                     "Total Periods? (#): 47,184 is outside the range -32,768 to 32,767.");
    }
    EXPECT_EQ(loan.CalcRecord, entered);
}

TEST(LoanBuffer, EnteredValuesAreKeptAsTheirFieldsHoldThem) {
    TbufLoan loan;
    // 40,000 exceeds 32,767, and 10 is outside the payment period list. The rate is kept as a
    // float, so 7.1 reads back as 7.1f.
    EXPECT_THROW(loan.SetInput(L::kNumPmts, 40000), EFieldRange);
    EXPECT_THROW(loan.SetInput(L::kPYR, 10), EFieldRange);
    loan.SetInput(L::kRate, 7.1);
    EXPECT_EQ(loan.CalcRecord.Value(L::kRate), static_cast<double>(7.1f));
    loan.SetInput(L::kNumPmts, 32767);
    EXPECT_EQ(loan.CalcRecord.Index(L::kNumPmts), 32767);
}

TEST(LoanBuffer, CopyTextLinesUpLabelsAndValues) {
    TbufLoan loan;
    loan.SetTitle("Loan Calculator 1");
    Enter(loan, {100000, 360, 12, 0});
    loan.Calc();
    // As in the balloon text, each line is 41 characters wide, and the rate shows with two
    // decimals.
    EXPECT_EQ(loan.CopyText(),
              "Loan Calculator 1\r\n"
              "\r\n"
              "Amount of Loan?:              $100,000.00\r\n"
              "Total Periods? (#):                   360\r\n"
              "Annual Rate? (%):                   12.00\r\n"
              "Periodic Payment?:              $1,028.61\r\n"
              "Payment Period?:                  Monthly\r\n"
              "Compounding Period?:              Monthly\r\n"
              "Payment Method?:                  Arrears\r\n"
              "Amortizing Method?:                Normal\r\n"
              "Interest For Term:            $270,299.60\r\n");
}

TEST(LoanBuffer, PrintoutShowsTheRateToFourDecimals) {
    TbufLoan loan;
    loan.SetTitle("Loan Calculator 2");
    // The solved rate, 11.99997, prints as 12.0000, right-aligned.
    Enter(loan, {100000, 360, 0, 1028.61});
    loan.Calc();
    RecordingCanvas canvas;
    loan.Print(canvas, {"Courier New", 12});
    const RecordedText* title = canvas.Find("Loan Calculator 2");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    EXPECT_DOUBLE_EQ(title->x, 4.25);
    const RecordedText* rate = canvas.Find("12.0000");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->align, TextAlign::Right);
    EXPECT_NE(canvas.Find("Annual Rate? (%):"), nullptr);
    EXPECT_NE(canvas.Find("Compounding Period?:"), nullptr);
    EXPECT_EQ(canvas.Pages(), 1);
}

// A fixed principal of whole cents a month (the last payment repays what is left) and each
// month's interest, balance x numerator / denominator, rounded half up to the cent.
// In advance each payment falls at the start of its month, so a month's interest is on the
// balance after its payment and comes with the next one.
std::int64_t FixedPrincipalLedgerInterest(std::int64_t pvCents, int n, std::int64_t rateNumerator,
                                          std::int64_t rateDenominator, bool advance = false) {
    // The principal is pvCents / n rounded half up: 25,000,000 / 360 gives 69,444 cents.
    const std::int64_t principal = (pvCents * 2 + n) / (2 * n);
    const auto monthsInterest = [&](std::int64_t balance) {
        // Adding half the denominator before dividing rounds half up.
        return (balance * rateNumerator * 2 + rateDenominator) / (2 * rateDenominator);
    };
    std::int64_t balance = pvCents;
    std::int64_t interest = 0;
    for (int k = 1; k <= n; ++k) {
        if (!advance) {
            interest += monthsInterest(balance);
        }
        // The last payment clears whatever is left, so the principal's rounding lands on it.
        balance = k == n ? 0 : balance - principal;
        if (advance) {
            interest += monthsInterest(balance);
        }
    }
    return interest;
}

TEST(LoanBuffer, FixedPrincipalInterestIsWhatItsPaymentsCarry) {
    struct Case {
        double pv;
        int n;
        double ratePercent;
        // 6.5 % a year is 6.5 / 12 / 100 = 650 / 120,000 a month.
        std::int64_t numerator;  // the monthly rate as numerator / 120,000
        bool advance;
    };
    for (const Case& c : {Case{250000, 360, 6.5, 650, false}, Case{12000, 12, 12, 1200, false},
                          Case{987654.32, 240, 4.25, 425, false}, Case{1000.01, 7, 18, 1800, false},
                          Case{250000, 360, 6.5, 650, true}, Case{1000.01, 7, 18, 1800, true}}) {
        TbufLoan loan;
        loan.SetInput(L::kPV, c.pv);
        loan.SetInput(L::kNumPmts, c.n);
        loan.SetInput(L::kRate, c.ratePercent);
        loan.SetInput(L::kPmtMthd, c.advance ? 1 : 0);
        loan.SetInput(L::kAmortMthd, kAmortFixedPrincipal);
        loan.Calc();
        const auto pvCents = static_cast<std::int64_t>(std::llround(c.pv * 100));
        // Compared in whole cents, so float noise in the record cannot hide a one-cent difference.
        EXPECT_EQ(std::llround(loan.CalcRecord.Value(L::kInterest) * 100),
                  FixedPrincipalLedgerInterest(pvCents, c.n, c.numerator, 120000, c.advance))
            << c.pv << (c.advance ? " in advance" : "");
    }
    // 244,427.08 would be the interest of a principal of 694.444... a month, which no
    // borrower can pay.
    EXPECT_EQ(FixedPrincipalLedgerInterest(25000000, 360, 650, 120000), 24442864);
}

// A Canadian mortgage compounds semiannually and pays monthly whatever the combo boxes say,
// and the combo boxes show it after the calculation.
TEST(LoanBuffer, CanadianMortgagesPayMonthlyOnSemiannualCompounding) {
    TbufLoan loan;
    loan.SetInput(L::kPV, 250000);
    loan.SetInput(L::kNumPmts, 300);
    loan.SetInput(L::kRate, 6.5);
    loan.SetInput(L::kPYR, 7);     // Quarterly
    loan.SetInput(L::kCmpPYR, 6);  // Monthly
    loan.SetInput(L::kAmortMthd, kAmortCanadian);
    loan.Calc();
    // The monthly rate equal to 6.5 % compounded semiannually is (1 + 0.0325)^(1/6) - 1, giving
    // 1,674.56 over 300 payments.
    const long double i = std::pow(1.0L + 0.065L / 2, 1.0L / 6) - 1;
    const long double payment = 250000 * i / (1 - std::pow(1 + i, -300.0L));
    EXPECT_DOUBLE_EQ(loan.CalcRecord.Value(L::kPmt), std::round(payment * 100) / 100);
    EXPECT_DOUBLE_EQ(loan.CalcRecord.Value(L::kPmt), 1674.56);
    // Payment period 5 (Monthly) and compounding 9 replace the quarterly and monthly choices
    // entered.
    EXPECT_EQ(loan.CalcRecord.Index(L::kPYR), 5);
    EXPECT_EQ(loan.CalcRecord.Index(L::kCmpPYR), 9);
}

// Each test gets an empty SettingsStore. SelectLoanKey points reads and writes at the loan
// calculator's subkey.
class LoanSettingsTest : public ::testing::Test {
  protected:
    SettingsStore store;
    TStRegIniEx regIni{store};

    void SelectLoanKey() { regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Loan Calculator"); }
};

TEST_F(LoanSettingsTest, LastCalculationIsStoredUnderTheCaptions) {
    TbufLoan first;
    Enter(first, {100000, 360, 12, 0, 7, 8, 1});
    first.Calc();
    first.SaveLastCalc(regIni);

    SelectLoanKey();
    EXPECT_DOUBLE_EQ(regIni.ReadFloat("&Amount of Loan?:", 0), 100000);
    EXPECT_EQ(regIni.ReadInteger("&Total Periods? (#):", 0), 360);
    EXPECT_EQ(regIni.ReadInteger("Payme&nt Period?:", 0), 7);
    EXPECT_FALSE(regIni.ValueExists("Interest For Term:"));

    TbufLoan second;
    second.LoadLastCalc(regIni);
    // The interest is zeroed only so the two records can be compared; it is never written.
    first.CalcRecord.fields[L::kInterest].value = 0;  // never stored
    EXPECT_EQ(second.CalcRecord, first.CalcRecord);
}

TEST_F(LoanSettingsTest, UnreadableLastCalculationSwitchesToLocalDefaults) {
    SelectLoanKey();
    regIni.WriteFloat("&Amount of Loan?:", 5000);
    // 70,000 is outside the term's range, so the whole stored calculation is refused. The amount
    // stays 0, not 5,000, and the rate comes from the stored default.
    regIni.WriteInteger("&Total Periods? (#):", 70000);
    regIni.WriteFloat("DefaultAnnual &Rate? (%):", 6.5);

    TbufLoan loan;
    loan.LoadOptions(regIni);
    loan.ChooseStartingValues(regIni);
    EXPECT_EQ(loan.OptionsRecord.states, (OptionStates{.local = true,
                                                       .global = false,
                                                       .publisher = false,
                                                       .lastCalc = false,
                                                       .defaults = true}));
    EXPECT_DOUBLE_EQ(loan.CalcRecord.Value(L::kPV), 0);
    EXPECT_FLOAT_EQ(loan.CalcRecord.Value(L::kRate), 6.5f);
}

TEST_F(LoanSettingsTest, OptionsRoundTripUnderTheirValueNames) {
    TbufLoan loan;
    loan.OptionsRecord.fields[L::kDefaultPYR].value = 9;
    loan.OptionsRecord.fields[L::kDefaultRate].value = 8.25;
    loan.OptionsRecord.states = {
        .local = false, .global = true, .publisher = false, .lastCalc = false, .defaults = true};
    loan.SaveOptions(regIni);

    SelectLoanKey();
    // Option values are named "Default" plus their caption. The states are booleans, and the
    // publisher's state is written even when false.
    EXPECT_EQ(regIni.ReadInteger("DefaultPayme&nt Period?:", 0), 9);
    EXPECT_TRUE(regIni.ReadBoolean("DefaultGlobal", false));
    EXPECT_FALSE(regIni.ReadBoolean("DefaultLast entered calculation", true));
    EXPECT_TRUE(regIni.ValueExists("DefaultPublisher's"));

    TbufLoan other;
    other.LoadOptions(regIni);
    EXPECT_EQ(other.OptionsRecord, loan.OptionsRecord);
}

TEST_F(LoanSettingsTest, ResetWithGlobalDefaultsTakesTheGlobalsOverThePublishersValues) {
    regIni.SetDefaultRate(9.5f);
    regIni.SetPaymentPeriod(7);
    regIni.SetCompoundingPeriod(1);
    regIni.SetPaymentMethod(1);
    regIni.SetAmortizingMethod(2);
    TbufLoan loan;
    loan.OptionsRecord.states = {
        .local = false, .global = true, .publisher = false, .lastCalc = false, .defaults = true};
    loan.SaveOptions(regIni);
    // An entered 5,000 shows that Reset does not keep what is on screen.
    Enter(loan, {5000, 12, 3, 0});

    loan.Reset(regIni);
    EXPECT_FLOAT_EQ(loan.CalcRecord.Value(L::kRate), 9.5f);
    EXPECT_EQ(loan.CalcRecord.Index(L::kPYR), 7);
    EXPECT_EQ(loan.CalcRecord.Index(L::kCmpPYR), 1);
    EXPECT_EQ(loan.CalcRecord.Index(L::kPmtMthd), 1);
    EXPECT_EQ(loan.CalcRecord.Index(L::kAmortMthd), 2);
    EXPECT_EQ(loan.CalcRecord.Value(L::kPV), 0);  // publisher's, not the entered 5,000
}

TEST_F(LoanSettingsTest, NewWindowStartsFromTheLastCalculatedOpenOne) {
    auto first = std::make_unique<TbufLoan>();
    Enter(*first, {100000, 360, 12, 0});
    first->Calc();
    // MarkLastCalculated makes this window the starting point for new ones, as long as it is open.
    first->MarkLastCalculated();

    TbufLoan second;
    second.ChooseStartingValues(regIni);
    EXPECT_EQ(second.CalcRecord, first->CalcRecord);

    first.reset();  // a closed window is no longer a starting point
    EXPECT_EQ(LastCalculated("Loan Calculator"), nullptr);
    TbufLoan third;
    third.ChooseStartingValues(regIni);
    // With no open window to copy, the new window's payment starts at 0.
    EXPECT_EQ(third.CalcRecord.Value(L::kPmt), 0);
}

}  // namespace
}  // namespace qv

/*
 * Tests TbufBalloonPmt, which takes its inputs through SetInput. Calc solves the one field left at
 * zero, marks it for SolvedField and writes results into CalcRecord. A reference balloon is built
 * here month by month in whole cents and compared with the calculator. It is also checked against
 * the closed form. Further tests solve each other field back from that balloon, and check that
 * refusals raise EScheduleException while keeping the entered record. The rest cover the copy text
 * layout, printing, storing to and reloading from settings, and applying local defaults.
 */
#include "core/calculators/balloon_payment_buffer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/calculators/field_range_error.h"
#include "core/printing/recording_canvas.h"
#include "core/schedule/schedule_errors.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

using B = TbufBalloonPmt;

// The monthly payment entered on the 100,000 loan at 8 % in every test here.
constexpr double kPayment = 733.76;

// 100,000 at 8 %, monthly, with a balloon due at payment 60, worked out here month by month
// with each month's interest rounded to cents: the balance after 59 payments plus the 60th
// period's interest, and the interest through payment 60.
struct Worked {
    double balloon = 0;
    double interest = 0;
};

Worked WorkedBalloonAt60() {
    // The rate passes through a float, giving 8 % at single precision, which is how the loan tests
    // show the rate field keeps it.
    const double rate = static_cast<double>(0.08f) / 12.0;
    // 100,000.00 in cents.
    long long cents = 10000000;
    long long interest = 0;
    for (int month = 1; month <= 60; ++month) {
        // Each month's interest is rounded to the nearest cent before it joins the balance.
        const long long charged = std::llround(static_cast<double>(cents) * rate);
        interest += charged;
        // Payments 1 to 59 each take 73,376 cents off. Month 60 adds its interest but no payment,
        // so the final balance is the balloon itself.
        cents += charged - (month < 60 ? std::llround(kPayment * 100) : 0);
    }
    return {cents / 100.0, interest / 100.0};
}

// Sets the five solvable fields. Whichever one is 0 is the unknown that Calc solves.
void Enter(TbufBalloonPmt& buffer, double pv, double rate, int due, double pmt, double fv) {
    buffer.SetInput(B::kPV, pv);
    buffer.SetInput(B::kRate, rate);
    buffer.SetInput(B::kPeriodDue, due);
    buffer.SetInput(B::kPmt, pmt);
    buffer.SetInput(B::kFV, fv);
}

TEST(BalloonPaymentBuffer, SolvesTheBalloonAsTheBalanceBeforeItPlusItsPeriodsInterest) {
    TbufBalloonPmt buffer;
    Enter(buffer, 100000, 8, 60, kPayment, 0);
    buffer.Calc();
    const Worked worked = WorkedBalloonAt60();
    EXPECT_EQ(buffer.SolvedField(), B::kFV);
    EXPECT_NEAR(buffer.CalcRecord.Value(B::kFV), worked.balloon, 0.005);
    EXPECT_NEAR(buffer.CalcRecord.Value(B::kInterest), worked.interest, 0.005);
    // The closed form of the same loan, without the monthly rounding.
    const double i = 0.08 / 12;
    // g = (1 + i)^59. The balance after 59 payments, PV x g - P x (g - 1) / i, grows by one more
    // period's interest. The tolerance of 0.10 allows for the cent rounding the worked loan
    // applies each month.
    const double g = std::pow(1 + i, 59);
    EXPECT_NEAR(buffer.CalcRecord.Value(B::kFV), (100000 * g - kPayment * (g - 1) / i) * (1 + i),
                0.10);
}

struct SolveBackCase {
    const char* name;
    int field;
    double expected;
    double tolerance;
};

class BalloonSolveBack : public ::testing::TestWithParam<SolveBackCase> {};

// From the balloon solved above, each other field left at zero comes back as it was entered.
TEST_P(BalloonSolveBack, EachFieldLeftAtZeroIsSolvedAndMarked) {
    const SolveBackCase& c = GetParam();
    TbufBalloonPmt buffer;
    // Starts from a complete, consistent record carrying the worked balloon, then blanks one
    // field.
    Enter(buffer, 100000, 8, 60, kPayment, WorkedBalloonAt60().balloon);
    buffer.SetInput(c.field, 0);
    buffer.Calc();
    EXPECT_EQ(buffer.SolvedField(), c.field);
    EXPECT_NEAR(buffer.CalcRecord.Value(c.field), c.expected, c.tolerance);
    // Interest is checked only to a dollar, looser than the field's own tolerance, since a solved
    // input can differ slightly from the entered one.
    EXPECT_NEAR(buffer.CalcRecord.Value(B::kInterest), WorkedBalloonAt60().interest, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Unknowns, BalloonSolveBack,
                         ::testing::Values(SolveBackCase{"Payment", B::kPmt, kPayment, 0.01},
                                           SolveBackCase{"Amount", B::kPV, 100000, 0.02},
                                           SolveBackCase{"Rate", B::kRate, 8, 0.0001},
                                           SolveBackCase{"PaymentNumber", B::kPeriodDue, 60, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    double pv;
    double rate;
    int due;
    double pmt;
    double fv;
    // A schedule error code, turned into its text by ScheduleErrorMessage.
    int code;
    // The text when it is the calculator's own rather than the schedule error's.
    const char* message = nullptr;
};

class BalloonRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(BalloonRefusal, ShowsTheScheduleMessageAndKeepsTheEnteredValues) {
    const RefusalCase& c = GetParam();
    TbufBalloonPmt buffer;
    Enter(buffer, 100000, 8, 60, kPayment, 0);
    // A first good calculation fills the record with solved values. A refusal must go back to the
    // newly entered values, not to these.
    buffer.Calc();
    Enter(buffer, c.pv, c.rate, c.due, c.pmt, c.fv);
    // Snapshot taken after entering and before the failing Calc.
    const TransferRecord entered = buffer.CalcRecord;
    try {
        buffer.Calc();
        ADD_FAILURE() << "accepted";
    } catch (const EScheduleException& e) {
        EXPECT_EQ(e.what(), c.message != nullptr ? c.message : ScheduleErrorMessage(c.code));
    }
    EXPECT_EQ(buffer.CalcRecord, entered);
    // A refused Calc keeps the solved field marked by the earlier good one.
    EXPECT_EQ(buffer.SolvedField(), B::kFV);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BalloonRefusal,
    ::testing::Values(
        // Below the payment that retires the loan over 60 payments (2,027.64).
        RefusalCase{"BalloonBelowTheRetiringPayment", 100000, 8, 60, 0, 1500, 238},
        RefusalCase{"DueAtTheFirstPayment", 100000, 8, 1, kPayment, 0, 201},
        // The balloon and its payment number both left at zero count as two unknowns.
        RefusalCase{"BalloonAndPaymentNumberZero", 100000, 8, 0, kPayment, 0, 211},
        RefusalCase{"AmountAndRateZero", 0, 0, 60, kPayment, 30000, 211},
        // Nothing to solve: the window has no payment-forcing preference to point to.
        RefusalCase{"NothingZero", 100000, 8, 60, kPayment, 30000, 232,
                    "No unknowns. Enter '0' for unknown.\r\rEnter 0 in the one field to solve "
                    "for: the amount, the rate, the payment number, the payment or the balloon."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BalloonPaymentBuffer, CopyTextEndsEveryValueInTheSameColumn) {
    TbufBalloonPmt buffer;
    buffer.SetTitle("Balloon Payment 1");
    Enter(buffer, 100000, 8, 60, kPayment, 0);
    // Method 1 shows as "Advance" in the text.
    buffer.SetInput(B::kPmtMthd, 1);
    buffer.Calc();
    const std::string text = buffer.CopyText();
    // The comparison stops before the balloon line, whose amount comes from the calculation.
    EXPECT_EQ(text.substr(0, text.find("Final")),
              "Balloon Payment 1\r\n"
              "\r\n"
              "Amount of Loan?:              $100,000.00\r\n"
              "Annual Rate? (%):                    8.00\r\n"
              "Balloon Due at Payment No.?:           60\r\n"
              "Periodic Payment?:                $733.76\r\n");
    // With the payment method set to 1, the block after the balloon line shows Advance, with
    // monthly payment and compounding periods.
    EXPECT_NE(text.find("Payment Period?:                  Monthly\r\n"
                        "Compounding Period?:              Monthly\r\n"
                        "Payment Method?:                  Advance\r\n"
                        "Total Interest:                "),
              std::string::npos);
    std::size_t lines = 0;
    // Starts after the title and its blank line. Each body line, without its CRLF, must be 41
    // characters, with labels padded so that every value ends in the same column; 9 lines run from
    // Amount to Total Interest.
    for (std::size_t at = text.find("\r\n\r\n") + 4; at < text.size(); ++lines) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_EQ(end - at, 41u) << text.substr(at, end - at);
        at = end + 2;
    }
    EXPECT_EQ(lines, 9u);
}

TEST(BalloonPaymentBuffer, PrintsOnePageWithTheRateToFourDecimals) {
    TbufBalloonPmt buffer;
    buffer.SetTitle("Balloon Payment 2");
    // 7.125 is entered so that the printout must show four decimals, "7.1250".
    Enter(buffer, 100000, 7.125, 60, kPayment, 0);
    buffer.Calc();
    RecordingCanvas canvas;
    buffer.Print(canvas, {"Courier New", 10});
    const RecordedText* title = canvas.Find("Balloon Payment 2");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    // 4.25 inches is half of an 8.5-inch page, where the title is centred.
    EXPECT_DOUBLE_EQ(title->x, 4.25);
    ASSERT_NE(canvas.Find("7.1250"), nullptr);
    EXPECT_NE(canvas.Find("Balloon Due at Payment No.?:"), nullptr);
    EXPECT_NE(canvas.Find("60"), nullptr);
    EXPECT_NE(canvas.Find("Total Interest:"), nullptr);
    EXPECT_EQ(canvas.Pages(), 1);
}

TEST(BalloonPaymentBuffer, KeepsTheInputsButNotTheInterestInSettingsAndNewWindows) {
    SettingsStore store;
    TStRegIniEx regIni{store};
    TbufBalloonPmt first;
    Enter(first, 100000, 8, 60, kPayment, 0);
    // Compounding set to index 9, away from its default, so the stored value is seen to come from
    // this record.
    first.SetInput(B::kCmpPYR, 9);
    first.Calc();
    first.SaveLastCalc(regIni);
    // The stored values sit under a subkey named after the calculator, and their value names are
    // the field captions with their '&' marks.
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Balloon Payment Calculator");
    EXPECT_EQ(regIni.ReadInteger("Ball&oon Due at Payment No.?:", 0), 60);
    EXPECT_DOUBLE_EQ(regIni.ReadFloat("Final &Balloon Payment?:", 0),
                     first.CalcRecord.Value(B::kFV));
    EXPECT_EQ(regIni.ReadInteger("Compounding Perio&d?:", 0), 9);
    EXPECT_FALSE(regIni.ValueExists("Total Interest:"));

    TbufBalloonPmt second;
    // CopyResultsFrom carries over every input, including the solved balloon, but not the
    // interest.
    second.CopyResultsFrom(first.CalcRecord);
    for (const int field : {B::kPV, B::kRate, B::kPeriodDue, B::kPmt, B::kFV, B::kCmpPYR}) {
        EXPECT_EQ(second.CalcRecord.Value(field), first.CalcRecord.Value(field)) << field;
    }
    EXPECT_EQ(second.CalcRecord.Value(B::kInterest), 0);

    TbufBalloonPmt reloaded;
    // Reloading restores the inputs, with the interest at 0 because it was never stored.
    reloaded.LoadLastCalc(regIni);
    EXPECT_EQ(reloaded.CalcRecord.Index(B::kPeriodDue), 60);
    EXPECT_EQ(reloaded.CalcRecord.Value(B::kInterest), 0);
}

TEST(BalloonPaymentBuffer, DefaultsSetTheTimingFrequenciesAndRateOnly) {
    TbufBalloonPmt buffer;
    Enter(buffer, 100000, 8, 60, kPayment, 0);
    // Methods, frequencies and rate receive new defaults, while amount, due number and payment
    // keep what was entered.
    buffer.SetDefaultInput(B::kDefaultPmtMthd, 1);
    buffer.SetDefaultInput(B::kDefaultCmpPYR, 9);
    buffer.SetDefaultInput(B::kDefaultPYR, 7);
    buffer.SetDefaultInput(B::kDefaultRate, 6.5);
    buffer.ApplyLocalDefaults();
    EXPECT_EQ(buffer.CalcRecord.Index(B::kPmtMthd), 1);
    EXPECT_EQ(buffer.CalcRecord.Index(B::kCmpPYR), 9);
    EXPECT_EQ(buffer.CalcRecord.Index(B::kPYR), 7);
    EXPECT_DOUBLE_EQ(buffer.CalcRecord.Value(B::kRate), 6.5);
    EXPECT_EQ(buffer.CalcRecord.Value(B::kPV), 100000);
    EXPECT_EQ(buffer.CalcRecord.Index(B::kPeriodDue), 60);
    EXPECT_EQ(buffer.CalcRecord.Value(B::kPmt), kPayment);
}

}  // namespace
}  // namespace qv

/*
 * Tests the loan-comparison buffer from entry to output. Calc turns the record's fields into the
 * engine's two loans and keeps the previous narrative when the engine throws. SaveToFile writes a
 * fixed 5,229-byte file whose fields are checked at their offsets. LoadFromFile restores the
 * record, refusing damaged or foreign files with "Version Mismatch" and leaving the record
 * untouched. Settings round-trip the last calculation, defaults reach both loans, and copy text
 * and printout set the loans side by side. The fixture gives each test a settings store, an ini
 * wrapper over it and a scratch folder.
 */
#include "core/advisors/loan_compare_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advisor_test_support.h"
#include "core/advisors/advisor_errors.h"
#include "core/advisors/advisor_report.h"
#include "core/advisors/refinance_buffer.h"
#include "core/finance/finance_errors.h"
#include "core/printing/recording_canvas.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

using B = TbufLoanCompare;
using test::DamageCase;
using test::DoubleAt;
using test::Int16At;
using test::Int32At;
using test::SingleAt;
using test::TextAt;

// This is the byte offset where the record starts after the file's header; the tests address every
// field from it.
constexpr std::size_t kRecord = 19;

// Loan 1: 100,000 over 360 monthly payments at 7 % with 2 points amortized; loan 2: 100,000 over
// 780 biweekly payments at 7.5 % without points; sold after 5 years.
void EnterLoans(TbufLoanCompare& buffer) {
    buffer.SetInput(B::kPV1, 100000);
    buffer.SetInput(B::kPV2, 100000);
    buffer.SetInput(B::kNumPmts1, 360);
    buffer.SetInput(B::kNumPmts2, 780);
    buffer.SetInput(B::kRate1, 7);
    buffer.SetInput(B::kRate2, 7.5);
    // In the payment-period list, index 5 reads Monthly and 2 reads BiWeekly. The compounding list
    // has its own indexes, 6 for Monthly and 3 for BiWeekly, as the copy text shows.
    buffer.SetInput(B::kPYR1, 5);
    buffer.SetInput(B::kPYR2, 2);
    buffer.SetInput(B::kCmpPYR1, 6);
    buffer.SetInput(B::kCmpPYR2, 3);
    buffer.SetInput(B::kPoints1, 2);
    buffer.SetInput(B::kPoints2, 0);
    // In the points-paid list, index 1 is Amortized and 0 is With First.
    buffer.SetInput(B::kPointsHow1, 1);
    buffer.SetInput(B::kPointsHow2, 0);
    buffer.SetInput(B::kSoldAfter, 5);
}

class LoanCompareBuffer : public ::testing::Test {
  protected:
    SettingsStore store;
    TStRegIniEx regIni{store};
    test::ScratchFolder folder;
};

TEST_F(LoanCompareBuffer, CalcPassesTheListsAsTheEngineCountsThem) {
    TbufLoanCompare buffer;
    EnterLoans(buffer);
    buffer.Calc();
    const auto& [one, two] = buffer.Engine().Loans();
    // The payment and points indexes become the engine's period and points constants, while the
    // compounding indexes pass through unchanged.
    EXPECT_EQ(one.PYR, kPeriodMonthly);
    EXPECT_EQ(two.PYR, kPeriodBiWeekly);
    EXPECT_EQ(one.Comp, 6);
    EXPECT_EQ(two.Comp, 3);
    EXPECT_EQ(one.PointsHow, kPointsAmortized);
    EXPECT_EQ(two.PointsHow, kPointsWithFirst);
    EXPECT_EQ(one.Amount, Money::FromReal(100000));
    EXPECT_EQ(buffer.Engine().SoldAfter(), 5);
    EXPECT_EQ(buffer.Narrative(), buffer.Engine().Narrative());
    // This is the second loan's payment count over the holding period: 26 biweekly payments a year
    // for 5 years is 130.
    EXPECT_EQ(buffer.Engine().Costs()[1].Count, 130);
}

TEST_F(LoanCompareBuffer, AZeroRateIsRefusedAndTheNarrativeKept) {
    TbufLoanCompare buffer;
    EnterLoans(buffer);
    buffer.Calc();
    const std::vector<std::string> narrative = buffer.Narrative();
    buffer.SetInput(B::kRate2, 0);
    try {
        buffer.Calc();
        FAIL() << "nothing raised";
    } catch (const EAdvisorException& e) {
        EXPECT_EQ(std::string(e.what()), "Rate must be greater than zero.");
    }
    // A refused Calc keeps the last narrative and keeps the rate just entered in the record.
    EXPECT_EQ(buffer.Narrative(), narrative);
    EXPECT_EQ(buffer.CalcRecord.Value(B::kRate2), 0);
}

// The figures of a fuzzed ".lcm" file: at 1,920 % compounded daily a monthly payment worked out
// at the simple periodic rate never covers the interest, and over 766 payments the balance runs
// past what an amount can hold. The schedule stops with the error of an amount too large instead
// of wrapping its sums.
TEST_F(LoanCompareBuffer, ABalanceBeyondAnyAmountIsARoundingError) {
    TbufLoanCompare buffer;
    EnterLoans(buffer);
    buffer.Calc();
    const std::vector<std::string> narrative = buffer.Narrative();
    buffer.SetInput(B::kNumPmts2, 766);
    buffer.SetInput(B::kRate2, 1920);
    buffer.SetInput(B::kPYR2, 5);
    buffer.SetInput(B::kCmpPYR2, 11);
    try {
        buffer.Calc();
        FAIL() << "nothing raised";
    } catch (const EFinanceException& e) {
        EXPECT_EQ(std::string(e.what()), "Rounding Error.");
    }
    // The failed schedule leaves the earlier narrative in place.
    EXPECT_EQ(buffer.Narrative(), narrative);
}

TEST_F(LoanCompareBuffer, SavesFiveThousandTwoHundredTwentyNineBytesSignedPnt) {
    TbufLoanCompare buffer;
    EnterLoans(buffer);
    const auto path = folder / "loans.lcm";
    buffer.SaveToFile(path);
    const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    // The size is fixed: a 19-byte header plus a record ending 5,210 bytes after it. Changing any
    // field's width moves every later offset.
    ASSERT_EQ(bytes.size(), 5229u);
    // The signature reads from byte 0, and bytes 17 and 18 hold 1 and 0.
    EXPECT_EQ(TextAt(bytes, 0), "pnt");
    EXPECT_EQ(bytes[17], 1);
    EXPECT_EQ(bytes[18], 0);
    EXPECT_EQ(Int32At(bytes, kRecord), 0);
    // A 4-byte integer opens the record. Text fields then take 256 bytes each, as the offsets step
    // by 256 from +4.
    EXPECT_EQ(TextAt(bytes, kRecord + 4), "Loan 1");
    EXPECT_EQ(TextAt(bytes, kRecord + 260), "Loan 2");
    EXPECT_EQ(TextAt(bytes, kRecord + 516), "&Amount of loan? ($):");
    EXPECT_EQ(TextAt(bytes, kRecord + 772), "&Term, Number of Periods? (#):");
    EXPECT_EQ(TextAt(bytes, kRecord + 1028), "Annual &Interest rate? (%):");
    EXPECT_EQ(TextAt(bytes, kRecord + 1284), "Point&s? (#):");
    EXPECT_EQ(TextAt(bytes, kRecord + 1540), "Points Paid Ho&w?:");
    EXPECT_EQ(TextAt(bytes, kRecord + 1796), "P&roperty sold after how many years? (#)?");
    EXPECT_EQ(TextAt(bytes, kRecord + 2052),
              "This Advisor compares one loan with another. It considers the effect of points...");
    EXPECT_EQ(TextAt(bytes, kRecord + 2564),
              "You may press [F1] at any time for help with any input.");
    EXPECT_EQ(TextAt(bytes, kRecord + 2820), "1/1");
    // Amounts are 8-byte doubles, terms are 2-byte integers, and rates and points are 4-byte
    // singles.
    EXPECT_EQ(DoubleAt(bytes, kRecord + 3076), 100000.0);
    EXPECT_EQ(DoubleAt(bytes, kRecord + 3084), 100000.0);
    EXPECT_EQ(Int16At(bytes, kRecord + 3092), 360);
    EXPECT_EQ(Int16At(bytes, kRecord + 3094), 780);
    EXPECT_EQ(SingleAt(bytes, kRecord + 3096), 7.0f);
    EXPECT_EQ(SingleAt(bytes, kRecord + 3100), 7.5f);
    EXPECT_EQ(SingleAt(bytes, kRecord + 3104), 2.0f);
    EXPECT_EQ(SingleAt(bytes, kRecord + 3108), 0.0f);
    // Each list field stores its index as a 4-byte integer followed by its shown text, and the
    // next field starts 260 bytes past that text's start.
    EXPECT_EQ(Int32At(bytes, kRecord + 3112), 1);
    EXPECT_EQ(TextAt(bytes, kRecord + 3116), "Amortized");
    EXPECT_EQ(Int32At(bytes, kRecord + 3376), 0);
    EXPECT_EQ(TextAt(bytes, kRecord + 3380), "With First");
    // The sold-after years are a 2-byte integer, followed by the captions and lists of the period
    // fields.
    EXPECT_EQ(Int16At(bytes, kRecord + 3640), 5);
    EXPECT_EQ(TextAt(bytes, kRecord + 3642), "Pay&ment Period?:");
    EXPECT_EQ(Int32At(bytes, kRecord + 3898), 5);
    EXPECT_EQ(TextAt(bytes, kRecord + 3902), "Monthly");
    EXPECT_EQ(TextAt(bytes, kRecord + 4162), "Compounding Perio&d?:");
    EXPECT_EQ(Int32At(bytes, kRecord + 4418), 6);
    // Loan 2's period lists follow in the same layout.
    EXPECT_EQ(Int32At(bytes, kRecord + 4682), 2);
    EXPECT_EQ(TextAt(bytes, kRecord + 4686), "BiWeekly");
    EXPECT_EQ(Int32At(bytes, kRecord + 4946), 3);
    EXPECT_EQ(TextAt(bytes, kRecord + 4950), "BiWeekly");
}

TEST_F(LoanCompareBuffer, ASavedFileReloadsWithItsCaptionsForBothLoans) {
    TbufLoanCompare saved;
    EnterLoans(saved);
    const auto path = folder / "loans.lcm";
    saved.SaveToFile(path);

    TbufLoanCompare loaded;
    EnterLoans(loaded);
    loaded.SetInput(B::kSoldAfter, 30);
    loaded.Calc();
    const std::vector<std::string> narrative = loaded.Narrative();
    loaded.LoadFromFile(path);
    // The reloaded record matches the saved one field by field, even though it was entered with 30
    // years and calculated.
    EXPECT_EQ(loaded.CalcRecord, saved.CalcRecord);
    // Loading neither calculates nor drops the narrative shown.
    EXPECT_EQ(loaded.Narrative(), narrative);

    std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    // This changes the caption's first letter, one byte past the text field's start. Both loans
    // then show the change, so one stored rate caption serves both.
    bytes[kRecord + 1028 + 1] = 'a';
    test::WriteBytes(path, bytes);
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.CalcRecord.fields[B::kRate1].caption, "annual &Interest rate? (%):");
    EXPECT_EQ(loaded.CalcRecord.fields[B::kRate2].caption, "annual &Interest rate? (%):");
}

class LoanCompareFileRefused : public LoanCompareBuffer,
                               public ::testing::WithParamInterface<DamageCase> {};

// A damaged file is refused as a version mismatch, and the buffer's record is left as it was.
TEST_P(LoanCompareFileRefused, WithVersionMismatchAndNothingChanged) {
    TbufLoanCompare saved;
    EnterLoans(saved);
    const auto path = folder / "loans.lcm";
    saved.SaveToFile(path);
    test::Damage(path, GetParam());

    TbufLoanCompare buffer;
    const TransferRecord before = buffer.CalcRecord;
    try {
        buffer.LoadFromFile(path);
        FAIL() << "nothing raised";
    } catch (const EAdvisorException& e) {
        EXPECT_EQ(std::string(e.what()), "Version Mismatch");
    }
    EXPECT_EQ(buffer.CalcRecord, before);
}

// Each case writes a value of the given byte width at an offset. The cases are a changed byte 18,
// the refinance signature over the three signature letters, list indexes past their lists, and
// 2-byte fields above 32767.
INSTANTIATE_TEST_SUITE_P(
    Damage, LoanCompareFileRefused,
    ::testing::Values(DamageCase{"Version1Point1", 18, 1, 1},
                      DamageCase{"SignatureOfTheRefinance", 1, 'r' | 'e' << 8 | 'f' << 16, 3},
                      DamageCase{"PointsPaidPastItsList", kRecord + 3376, 2, 4},
                      DamageCase{"CompoundingPastItsList", kRecord + 4946, 12, 4},
                      DamageCase{"TermAbove32767", kRecord + 3092, 32768, 2},
                      DamageCase{"SoldAfterAbove32767", kRecord + 3640, 0xFFFF, 2}),
    [](const auto& info) { return info.param.name; });

// A refinance buffer's saved file carries a different signature, so loading it here throws.
TEST_F(LoanCompareBuffer, ARefinanceFileIsNotALoanComparison) {
    TbufRefinance refinance;
    const auto path = folder / "loan.ref";
    refinance.SaveToFile(path);
    TbufLoanCompare buffer;
    EXPECT_THROW(buffer.LoadFromFile(path), EAdvisorException);
}

TEST_F(LoanCompareBuffer, LoanTwoIsStoredUnderItsOwnNames) {
    TbufLoanCompare saved;
    EnterLoans(saved);
    saved.SaveLastCalc(regIni);
    // Loan 1's fields are stored under their captions and loan 2's under their own field names,
    // both in the advisor's subkey.
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Loan Comparison Advisor");
    EXPECT_EQ(regIni.ReadInteger("&Term, Number of Periods? (#):", 0), 360);
    EXPECT_EQ(regIni.ReadInteger("lNumPmtsText", 0), 780);
    EXPECT_DOUBLE_EQ(regIni.ReadFloat("lRateText", 0), 7.5);
    EXPECT_EQ(regIni.ReadInteger("Pay&ment Period?:", 0), 5);
    EXPECT_EQ(regIni.ReadInteger("lPYRText", 0), 2);
    EXPECT_EQ(regIni.ReadInteger("lCmpPYRText", 0), 3);
    // A default of -1 tells a stored 0 apart from a missing value.
    EXPECT_EQ(regIni.ReadInteger("Points Paid Ho&w?:", -1), 1);
    EXPECT_EQ(regIni.ReadInteger("lPointsPaidMthdSimpleText", -1), 0);
    EXPECT_EQ(regIni.ReadInteger("P&roperty sold after how many years? (#)?", 0), 5);

    TbufLoanCompare loaded;
    loaded.LoadLastCalc(regIni);
    EXPECT_EQ(loaded.CalcRecord, saved.CalcRecord);
}

TEST_F(LoanCompareBuffer, LocalDefaultsSetBothLoans) {
    TbufLoanCompare buffer;
    EnterLoans(buffer);
    buffer.SetDefaultInput(B::kDefaultRate, 6.5);
    buffer.SetDefaultInput(B::kDefaultPoints, 1.25);
    buffer.SetDefaultInput(B::kDefaultPointsHow, 1);
    buffer.SetDefaultInput(B::kDefaultPYR, 7);
    buffer.SetDefaultInput(B::kDefaultCmpPYR, 8);
    // Local defaults are written into both loans' fields; the two fields of each kind sit one
    // index apart.
    buffer.ApplyLocalDefaults();
    for (int loan = 0; loan < 2; ++loan) {
        const TransferRecord& r = buffer.CalcRecord;
        EXPECT_FLOAT_EQ(r.Value(B::kRate1 + loan), 6.5);
        EXPECT_FLOAT_EQ(r.Value(B::kPoints1 + loan), 1.25);
        EXPECT_EQ(r.Index(B::kPointsHow1 + loan), 1);
        EXPECT_EQ(r.Index(B::kPYR1 + loan), 7);
        EXPECT_EQ(r.Index(B::kCmpPYR1 + loan), 8);
    }
}

TEST_F(LoanCompareBuffer, GlobalDefaultsSetBothLoansButLeaveThePointsPaid) {
    regIni.SetDefaultRate(8.25f);
    regIni.SetDefaultPoints(0.5f);
    regIni.SetPaymentPeriod(9);
    regIni.SetCompoundingPeriod(10);
    regIni.SetPointsAre(2);
    TbufLoanCompare buffer;
    EnterLoans(buffer);
    buffer.ApplyGlobalDefaults(regIni);
    const TransferRecord& r = buffer.CalcRecord;
    for (int loan = 0; loan < 2; ++loan) {
        EXPECT_FLOAT_EQ(r.Value(B::kRate1 + loan), 8.25);
        EXPECT_FLOAT_EQ(r.Value(B::kPoints1 + loan), 0.5);
        EXPECT_EQ(r.Index(B::kPYR1 + loan), 9);
        EXPECT_EQ(r.Index(B::kCmpPYR1 + loan), 10);
    }
    // The points-are setting is not applied, so the points-paid indexes stay at the 1 and 0
    // entered.
    EXPECT_EQ(r.Index(B::kPointsHow1), 1);
    EXPECT_EQ(r.Index(B::kPointsHow2), 0);
}

TEST_F(LoanCompareBuffer, CopyTextSetsTheLoansSideBySide) {
    TbufLoanCompare buffer;
    buffer.SetTitle("Loan Comparison Advisor 1");
    EnterLoans(buffer);
    buffer.Calc();
    std::string narrative;
    for (const std::string& line : buffer.Narrative()) {
        // Narrative lines are joined with spaces, and each empty line becomes a blank line.
        narrative += line.empty() ? std::string("\r\n\r\n") : line + " ";
    }
    // Copy text shows rates and points to three decimals, drops the ampersands from labels, and
    // right-aligns the loan columns.
    EXPECT_EQ(buffer.CopyText(),
              "Loan Comparison Advisor 1\r\n\r\n"
              "                                           Loan 1               Loan 2 \r\n\r\n"
              "Amount of loan? ($):                  $100,000.00          $100,000.00 \r\n"
              "Term, Number of Periods? (#):                 360                  780 \r\n"
              "Annual Interest rate? (%):                  7.000                7.500 \r\n"
              "Payment Period?:                          Monthly             BiWeekly\r\n"
              "Compounding Period?:                      Monthly             BiWeekly\r\n"
              "Points? (#):                                2.000                0.000 \r\n"
              "Points Paid How?:                       Amortized           With First\r\n\r\n"
              "Property sold after how many years? (#)?            5\r\n\r\n" +
                  narrative);
}

TEST_F(LoanCompareBuffer, ThePrintoutRightAlignsTheLoansAtFiveAndAHalfAndSevenAndAHalf) {
    TbufLoanCompare buffer;
    buffer.SetTitle("Loan Comparison Advisor 1");
    EnterLoans(buffer);
    buffer.Calc();
    RecordingCanvas canvas(StandardPageSetup(kAdvisorReportMargins));
    buffer.Print(canvas, FontSpec{.name = "Courier New", .size = 10});

    const RecordedText* title = canvas.Find("Loan Comparison Advisor 1");
    ASSERT_NE(title, nullptr);
    // The bold title is placed at x 4.25, y 1.5.
    EXPECT_DOUBLE_EQ(title->x, 4.25);
    EXPECT_DOUBLE_EQ(title->y, 1.5);
    EXPECT_TRUE(title->font.bold);
    // Lines step by a sixth of the page unit.
    const double line = 1.0 / 6;
    const RecordedText* loan2 = canvas.Find("Loan 2");
    ASSERT_NE(loan2, nullptr);
    EXPECT_EQ(loan2->align, TextAlign::Right);
    EXPECT_DOUBLE_EQ(loan2->x, 7.5);
    EXPECT_NEAR(loan2->y, 1.5 + 3 * line, 1e-9);

    const std::vector<std::string> lines = canvas.TextLines();
    // TextLines joins each printed line's pieces with spaces. The eight input rows follow the
    // title and the column header, and rates and points print with two decimals here.
    const std::vector<std::string> rows(lines.begin() + 2, lines.begin() + 10);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Amount of loan? ($): $100,000.00 $100,000.00",
                        "Term, Number of Periods? (#): 360 780",
                        "Annual Interest rate? (%): 7.00 7.50",
                        "Payment Period?: Monthly BiWeekly",
                        "Compounding Period?: Monthly BiWeekly",
                        "Points? (#): 2.00 0.00",
                        "Points Paid How?: Amortized With First",
                        "Property sold after how many years? (#)? 5",
                    }));
    const RecordedText* amount = canvas.Find("Amount of loan? ($):");
    ASSERT_NE(amount, nullptr);
    EXPECT_DOUBLE_EQ(amount->x, 0.5);
    EXPECT_NEAR(amount->y, loan2->y + 3 * line, 1e-9);
    const RecordedText* term2 = canvas.Find("780");
    ASSERT_NE(term2, nullptr);
    EXPECT_DOUBLE_EQ(term2->x, 7.5);
    EXPECT_EQ(term2->align, TextAlign::Right);
    const RecordedText* sold = canvas.Find("5");
    ASSERT_NE(sold, nullptr);
    // The single sold-after value sits at 5.5, the first loan's column, rather than at 7.5.
    EXPECT_DOUBLE_EQ(sold->x, 5.5);

    const std::vector<std::string>& narrative = buffer.Narrative();
    const RecordedText* first = canvas.Find(narrative.front());
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->x, 0.5);
    // The narrative starts three lines below the last input row and fills the final lines, and the
    // whole report fits on one page.
    EXPECT_NEAR(first->y, sold->y + 3 * line, 1e-9);
    EXPECT_EQ(std::vector<std::string>(lines.end() - narrative.size(), lines.end()), narrative);
    EXPECT_EQ(canvas.Pages(), 1);
}

}  // namespace
}  // namespace qv

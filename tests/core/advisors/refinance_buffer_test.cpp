/*
 * Tests the refinance advisor's buffer: entering fields, the fixed-layout ".ref" file, reloading
 * it, refusing damaged files, storing the last calculation in settings, applying global and local
 * defaults, and the Calc, copy-text and print output. The fixture gives each test a settings store
 * wrapped by TStRegIniEx and a scratch folder for files. Most tests fill the buffer through
 * EnterRefinancing or EnterEverything and compare whole CalcRecord values, so a field lost
 * anywhere fails the comparison.
 */
#include "core/advisors/refinance_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "advisor_test_support.h"
#include "core/advisors/advisor_errors.h"
#include "core/advisors/advisor_report.h"
#include "core/calculators/field_range_error.h"
#include "core/printing/recording_canvas.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

using B = TbufRefinance;
using test::DamageCase;
using test::DoubleAt;
using test::Int16At;
using test::Int32At;
using test::SingleAt;
using test::TextAt;

// The ".ref" record starts after the 19-byte header.
constexpr std::size_t kRecord = 19;

// The first example of the advisor: 100,000 left over 360 monthly payments at 8 % against a new
// 100,000 over 360 at 7 % with 1 point and 1,500 of closing costs, sold after 5 years.
void EnterRefinancing(TbufRefinance& buffer) {
    // Text fields go through SetInputText, choices and numbers through SetInput. Period index 5
    // comes out as Monthly in the copy text, and as kPeriodMonthly in the engine.
    buffer.SetInputText(B::kAsset, "House");
    buffer.SetInput(B::kDeductible, kInterestDeductible);
    buffer.SetInput(B::kPointsAre, kRefinancePointsWithFirst);
    buffer.SetInput(B::kSoldAfter, 5);
    buffer.SetInput(B::kTaxBracket, 28);
    buffer.SetInput(B::kDiscountRate, 0);
    buffer.SetInput(B::kInvestDifference, kInvestNo);
    buffer.SetInputText(B::kCurrentLender, "First Bank");
    buffer.SetInput(B::kCurrentBalance, 100000);
    buffer.SetInput(B::kPeriodsRemaining, 360);
    buffer.SetInput(B::kCurrentRate, 8);
    buffer.SetInput(B::kCurrentPYR, 5);
    buffer.SetInputText(B::kPossibleLender, "Second Bank");
    buffer.SetInput(B::kNewPV, 100000);
    buffer.SetInput(B::kNumPmts, 360);
    buffer.SetInput(B::kPossibleRate, 7);
    buffer.SetInput(B::kPossiblePYR, 5);
    buffer.SetInput(B::kPoints, 1);
    buffer.SetInput(B::kMisc, 1500);
    buffer.SetInput(B::kPenalty, 0);
}

// Every value differs from the publisher's, so a reload that missed a field shows.
void EnterEverything(TbufRefinance& buffer) {
    // Each choice flips to its other item, and period 7 is saved with the text "Quarterly".
    EnterRefinancing(buffer);
    buffer.SetInput(B::kDeductible, kInterestNotDeductible);
    buffer.SetInput(B::kPointsAre, kRefinancePointsAmortized);
    buffer.SetInput(B::kInvestDifference, kInvestYes);
    buffer.SetInput(B::kDiscountRate, 6.25);
    buffer.SetInput(B::kCurrentPYR, 7);
    buffer.SetInput(B::kPossiblePYR, 7);
    buffer.SetInput(B::kPenalty, 321.5);
}

// A member's initialiser runs in declaration order, so store must come before regIni, which is
// built on it.
class RefinanceBuffer : public ::testing::Test {
  protected:
    SettingsStore store;
    TStRegIniEx regIni{store};
    test::ScratchFolder folder;
};

// Text fields are a length byte plus a fixed space: the asset at 2816 takes 31 bytes, up to 2847.
// Each choice is an Int32 index followed by a 260-byte text slot, as 2851 + 260 = 3111 shows.
// Terms are Int16, rates and points Single, amounts Double.
TEST_F(RefinanceBuffer, SavesEightThousandSixHundredSixtyTwoBytesFieldByField) {
    TbufRefinance buffer;
    EnterEverything(buffer);
    const auto path = folder / "loan.ref";
    buffer.SaveToFile(path);
    const std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    ASSERT_EQ(bytes.size(), 8662u);

    // The header holds the signature, 13 zero bytes, then byte 17 (1) and byte 18 (0). The damage
    // cases that change either of those two bytes get refused.
    EXPECT_EQ(TextAt(bytes, 0), "ref");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 17),
              std::vector<std::uint8_t>(13, 0));
    EXPECT_EQ(bytes[17], 1);
    EXPECT_EQ(bytes[18], 0);

    // Page one opens with 256-byte text and caption slots. The fifth slot, at 4 × 256, holds the
    // asset caption.
    EXPECT_EQ(TextAt(bytes, kRecord), "This Advisor will help you determine if it is advantagous");
    EXPECT_EQ(TextAt(bytes, kRecord + 4 * 256), "Asset &being financed?:");
    EXPECT_EQ(TextAt(bytes, kRecord + 10 * 256),
              "If proposed financing is greater, invest the difference?:");
    // 2816 = 11 × 256: the values start after page one's eleven slots.
    EXPECT_EQ(TextAt(bytes, kRecord + 2816), "House");
    EXPECT_EQ(Int32At(bytes, kRecord + 2847), 1);
    EXPECT_EQ(TextAt(bytes, kRecord + 2851), "Not Deductible");
    EXPECT_EQ(Int32At(bytes, kRecord + 3111), 1);
    EXPECT_EQ(TextAt(bytes, kRecord + 3115), "Amortized");
    // Sold-after is only two bytes wide, which is why the 16-bit term fields stop at 32767.
    EXPECT_EQ(Int16At(bytes, kRecord + 3375), 5);
    EXPECT_EQ(SingleAt(bytes, kRecord + 3377), 28.0f);
    EXPECT_EQ(SingleAt(bytes, kRecord + 3381), 6.25f);
    EXPECT_EQ(Int32At(bytes, kRecord + 3385), 1);
    EXPECT_EQ(TextAt(bytes, kRecord + 3389), "Yes");

    // Page two starts where the invest text slot ends: 3389 + 260 = 3649. Seven 256-byte slots
    // then run to 5441.
    EXPECT_EQ(TextAt(bytes, kRecord + 3649),
              "The following information pertains to the current loan.");
    EXPECT_EQ(TextAt(bytes, kRecord + 3649 + 6 * 256), "Current P&ayment Period ");
    EXPECT_EQ(TextAt(bytes, kRecord + 5441), "First Bank");
    EXPECT_EQ(DoubleAt(bytes, kRecord + 5472), 100000.0);
    EXPECT_EQ(Int16At(bytes, kRecord + 5480), 360);
    EXPECT_EQ(SingleAt(bytes, kRecord + 5482), 8.0f);
    EXPECT_EQ(Int32At(bytes, kRecord + 5486), 7);
    EXPECT_EQ(TextAt(bytes, kRecord + 5490), "Quarterly");

    // Page three starts at 5490 + 260. Ten 256-byte slots then run to 8310.
    EXPECT_EQ(TextAt(bytes, kRecord + 5750), "The following information is used to look at the");
    EXPECT_EQ(TextAt(bytes, kRecord + 5750 + 9 * 256), "Prepay&ment Penalty?:");
    EXPECT_EQ(TextAt(bytes, kRecord + 8310), "Second Bank");
    EXPECT_EQ(DoubleAt(bytes, kRecord + 8341), 100000.0);
    EXPECT_EQ(Int16At(bytes, kRecord + 8349), 360);
    EXPECT_EQ(SingleAt(bytes, kRecord + 8351), 7.0f);
    EXPECT_EQ(Int32At(bytes, kRecord + 8355), 7);
    // 8619 = 8355 + 4 + 260: points follow the possible period's index and its text slot.
    EXPECT_EQ(SingleAt(bytes, kRecord + 8619), 1.0f);
    EXPECT_EQ(DoubleAt(bytes, kRecord + 8623), 1500.0);
    EXPECT_EQ(DoubleAt(bytes, kRecord + 8631), 321.5);
    // The record ends at 8639 + 4 = 8643 bytes, which with the 19-byte header makes 8662.
    EXPECT_EQ(Int32At(bytes, kRecord + 8639), 0);
}

TEST_F(RefinanceBuffer, ASavedFileReloadsToTheSameFields) {
    TbufRefinance saved;
    EnterEverything(saved);
    const auto path = folder / "loan.ref";
    saved.SaveToFile(path);

    TbufRefinance loaded;
    loaded.LoadFromFile(path);
    // The equality covers every field, captions and texts included, so one field dropped on reload
    // fails here.
    EXPECT_EQ(loaded.CalcRecord, saved.CalcRecord);
}

TEST_F(RefinanceBuffer, LoadingTakesThePageTextsAndCaptionsOfTheFile) {
    TbufRefinance saved;
    EnterRefinancing(saved);
    const auto path = folder / "loan.ref";
    saved.SaveToFile(path);
    std::vector<std::uint8_t> bytes = test::ReadBytes(path);
    // This rewrites the first letter of the asset caption, which sits right after its length byte,
    // turning 'A' into 'a'. The lowercase caption after loading shows captions are read from the
    // file.
    bytes[kRecord + 4 * 256 + 1] = 'a';
    test::WriteBytes(path, bytes);

    TbufRefinance loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.CalcRecord.fields[B::kAsset].caption, "asset &being financed?:");
}

class RefinanceFileRefused : public RefinanceBuffer,
                             public ::testing::WithParamInterface<DamageCase> {};

// Nothing of a refused file is taken.
TEST_P(RefinanceFileRefused, WithVersionMismatchAndNothingChanged) {
    TbufRefinance saved;
    EnterEverything(saved);
    const auto path = folder / "loan.ref";
    saved.SaveToFile(path);
    test::Damage(path, GetParam());

    // The buffer holds other values than the saved file, so any field taken from a partial load
    // would differ from before.
    TbufRefinance buffer;
    EnterRefinancing(buffer);
    const TransferRecord before = buffer.CalcRecord;
    try {
        buffer.LoadFromFile(path);
        FAIL() << "nothing raised";
    } catch (const EAdvisorException& e) {
        // Every damage, including wrong lengths and bad values, gets this same message.
        EXPECT_EQ(std::string(e.what()), "Version Mismatch");
    }
    EXPECT_EQ(buffer.CalcRecord, before);
}

// Each case writes a little-endian value of the given width at an offset, as the 'p', 'n', 't'
// bytes over the signature show. kInfinity is the float's 32-bit pattern, for a Single field.
const std::uint64_t kNaN = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
const std::uint64_t kInfinity =
    std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity());

// The cases at 8661, 19 and 8662 aim at the exact 8662-byte length. The others put out-of-range
// indexes, text lengths over 30, terms over 32767 or non-finite numbers into the record.
INSTANTIATE_TEST_SUITE_P(
    Damage, RefinanceFileRefused,
    ::testing::Values(DamageCase{"MinorVersion1", 18, 1, 1}, DamageCase{"MajorVersion2", 17, 2, 1},
                      DamageCase{"SignatureOfTheComparison", 1, 'p' | 'n' << 8 | 't' << 16, 3},
                      DamageCase{"OneByteShort", 8661, 0, 0}, DamageCase{"OnlyTheHeader", 19, 0, 0},
                      DamageCase{"OneByteLonger", 8662, 0, 1},
                      DamageCase{"DeductibleIndexPastItsList", kRecord + 2847, 2, 4},
                      DamageCase{"NegativeInvestIndex", kRecord + 3385, 0xFFFFFFFF, 4},
                      DamageCase{"FrequencyIndexPastItsList", kRecord + 8355, 10, 4},
                      DamageCase{"AssetLongerThanThirty", kRecord + 2816, 31, 1},
                      DamageCase{"LenderLongerThanThirty", kRecord + 5441, 255, 1},
                      DamageCase{"SoldAfterAbove32767", kRecord + 3375, 32768, 2},
                      DamageCase{"PeriodsRemainingAbove32767", kRecord + 5480, 0xFFFF, 2},
                      DamageCase{"PaymentsDueAbove32767", kRecord + 8349, 40000, 2},
                      DamageCase{"AmountNotANumber", kRecord + 8341, kNaN, 8},
                      DamageCase{"InfiniteTaxBracket", kRecord + 3377, kInfinity, 4}),
    [](const auto& info) { return info.param.name; });

TEST_F(RefinanceBuffer, AFileOfAnotherKindIsRefused) {
    const auto path = folder / "other.ref";
    // A zero-filled file has the right size but no signature or version, so size alone is not
    // accepted.
    test::WriteBytes(path, std::vector<std::uint8_t>(8662, 0));
    TbufRefinance buffer;
    EXPECT_THROW(buffer.LoadFromFile(path), EAdvisorException);
    // A missing file raises the filesystem error, not the advisor's own exception.
    EXPECT_THROW(buffer.LoadFromFile(folder / "missing.ref"), std::filesystem::filesystem_error);
}

TEST_F(RefinanceBuffer, SixteenBitTermFieldsRefuseValuesAbove32767) {
    TbufRefinance buffer;
    for (int field : {B::kSoldAfter, B::kPeriodsRemaining, B::kNumPmts}) {
        // 32767 is accepted on each of the three Int16 term fields. 32768 throws EFieldRange and
        // leaves the earlier value in place.
        EXPECT_NO_THROW(buffer.SetInput(field, 32767));
        EXPECT_EQ(buffer.CalcRecord.Value(field), 32767);
        EXPECT_THROW(buffer.SetInput(field, 32768), EFieldRange);
        EXPECT_EQ(buffer.CalcRecord.Value(field), 32767);
    }
}

TEST_F(RefinanceBuffer, AStoredTermAbove32767IsNotTaken) {
    // Settings live under MainKey plus "\Refinance Advisor", each named by its field caption, &
    // included.
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Refinance Advisor");
    regIni.WriteInteger("Perio&ds remaining until paid off?:", 40000);
    TbufRefinance buffer;
    EnterRefinancing(buffer);
    EXPECT_THROW(buffer.LoadLastCalc(regIni), EFieldRange);
    // The throw leaves periods remaining at the 360 set by EnterRefinancing.
    EXPECT_EQ(buffer.CalcRecord.Value(B::kPeriodsRemaining), 360);
}

TEST_F(RefinanceBuffer, TheLastCalculationIsStoredUnderTheCaptions) {
    TbufRefinance saved;
    EnterEverything(saved);
    saved.SaveLastCalc(regIni);
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Refinance Advisor");
    // Text is stored as text, choices by index (period 7), and rates and amounts as floats.
    EXPECT_EQ(regIni.ReadString("Asset &being financed?:", ""), "House");
    EXPECT_EQ(regIni.ReadInteger("Property &Sold After? (Yrs):", 0), 5);
    EXPECT_EQ(regIni.ReadInteger("Current P&ayment Period ", 0), 7);
    EXPECT_DOUBLE_EQ(regIni.ReadFloat("Prepay&ment Penalty?:", 0), 321.5);
    EXPECT_DOUBLE_EQ(regIni.ReadFloat("&Discount Rate? (%):", 0), 6.25);

    TbufRefinance loaded;
    loaded.LoadLastCalc(regIni);
    // The stored set is complete enough to rebuild the very record that was saved.
    EXPECT_EQ(loaded.CalcRecord, saved.CalcRecord);
}

// global is the program-wide points timing, and advisor is the item the refinance field should end
// up on.
struct GlobalPointsCase {
    int global;
    int advisor;
};

class RefinanceGlobalPoints : public RefinanceBuffer,
                              public ::testing::WithParamInterface<GlobalPointsCase> {};

// "With Origination" and "With First" are both paid up front here.
TEST_P(RefinanceGlobalPoints, MapOntoTheAdvisorsTwoItems) {
    // Global values 0 and 1 both map to paying with the first loan, 2 to amortized.
    regIni.SetPointsAre(GetParam().global);
    TbufRefinance buffer;
    // The items are 0 and 1 (Amortized saves as 1), so 1 - advisor starts the field on the other
    // item and makes the change visible.
    buffer.SetInput(B::kPointsAre, 1 - GetParam().advisor);
    buffer.ApplyGlobalDefaults(regIni);
    EXPECT_EQ(buffer.CalcRecord.Index(B::kPointsAre), GetParam().advisor);
}

INSTANTIATE_TEST_SUITE_P(Timing, RefinanceGlobalPoints,
                         ::testing::Values(GlobalPointsCase{0, kRefinancePointsWithFirst},
                                           GlobalPointsCase{1, kRefinancePointsWithFirst},
                                           GlobalPointsCase{2, kRefinancePointsAmortized}));

TEST_F(RefinanceBuffer, GlobalDefaultsSetTheirSixFields) {
    regIni.SetDefaultPoints(1.5f);
    regIni.SetPaymentPeriod(7);
    regIni.SetDiscountRate(4.5f);
    regIni.SetDefaultRate(6.75f);
    regIni.SetInterestAndPointsAre(1);
    TbufRefinance buffer;
    EnterRefinancing(buffer);
    buffer.ApplyGlobalDefaults(regIni);
    const TransferRecord& r = buffer.CalcRecord;
    EXPECT_FLOAT_EQ(r.Value(B::kPoints), 1.5f);
    EXPECT_EQ(r.Index(B::kCurrentPYR), 7);
    EXPECT_FLOAT_EQ(r.Value(B::kDiscountRate), 4.5f);
    EXPECT_FLOAT_EQ(r.Value(B::kCurrentRate), 6.75f);
    EXPECT_EQ(r.Index(B::kDeductible), 1);
    // The possible loan keeps its period 5 and rate 7 from EnterRefinancing, so the global period
    // and rate reach only the current loan.
    EXPECT_EQ(r.Index(B::kPossiblePYR), 5);
    EXPECT_FLOAT_EQ(r.Value(B::kPossibleRate), 7);
}

TEST_F(RefinanceBuffer, LocalDefaultsSetTheirFieldsButNotTheInvestment) {
    TbufRefinance buffer;
    EnterRefinancing(buffer);
    buffer.SetDefaultInput(B::kDefaultCurrentPYR, 7);
    buffer.SetDefaultInput(B::kDefaultRate, 9.5);
    buffer.SetDefaultInput(B::kDefaultPoints, 2);
    buffer.SetDefaultInput(B::kDefaultDeductible, 1);
    buffer.SetDefaultInput(B::kDefaultPointsAre, 1);
    buffer.SetDefaultInput(B::kDefaultDiscountRate, 5);
    buffer.SetDefaultInput(B::kDefaultInvestDifference, 1);
    // ApplyLocalDefaults copies the values set through SetDefaultInput into their fields.
    buffer.ApplyLocalDefaults();
    const TransferRecord& r = buffer.CalcRecord;
    EXPECT_EQ(r.Index(B::kCurrentPYR), 7);
    EXPECT_FLOAT_EQ(r.Value(B::kCurrentRate), 9.5);
    EXPECT_FLOAT_EQ(r.Value(B::kPoints), 2);
    EXPECT_EQ(r.Index(B::kDeductible), 1);
    EXPECT_EQ(r.Index(B::kPointsAre), 1);
    EXPECT_FLOAT_EQ(r.Value(B::kDiscountRate), 5);
    // The invest default of 1 is not applied; the field keeps kInvestNo.
    EXPECT_EQ(r.Index(B::kInvestDifference), kInvestNo);
}

TEST_F(RefinanceBuffer, CalcAnalysesTheRecordAndAFailureKeepsTheNarrative) {
    TbufRefinance buffer;
    EnterRefinancing(buffer);
    buffer.Calc();
    ASSERT_FALSE(buffer.Narrative().empty());
    EXPECT_EQ(buffer.Engine().Inputs().CurrentLender, "First Bank");
    EXPECT_EQ(buffer.Engine().Inputs().NewPYR, kPeriodMonthly);
    // N is 60: sold after 5 years at 12 monthly payments a year.
    EXPECT_EQ(buffer.Engine().Results().N, 60);
    const std::vector<std::string> narrative = buffer.Narrative();

    // A zero sold-after makes Calc throw. The narrative and the entered record must both survive
    // the failed run.
    buffer.SetInput(B::kSoldAfter, 0);
    const TransferRecord entered = buffer.CalcRecord;
    try {
        buffer.Calc();
        FAIL() << "nothing raised";
    } catch (const EAdvisorException& e) {
        EXPECT_EQ(std::string(e.what()), "'Property will be sold after? (Yrs):' can't be zero.");
    }
    EXPECT_EQ(buffer.Narrative(), narrative);
    EXPECT_EQ(buffer.CalcRecord, entered);
}

// The narrative as the copy text gives it: each line and a blank, each empty line a line break.
std::string JoinedNarrative(const std::vector<std::string>& lines) {
    // This builds the same text as NarrativeCopyText for the lines Calc produced.
    std::string text;
    for (const std::string& line : lines) {
        text += line.empty() ? std::string("\r\n\r\n") : line + " ";
    }
    return text;
}

TEST_F(RefinanceBuffer, CopyTextListsThePagesAndThenTheNarrative) {
    TbufRefinance buffer;
    buffer.SetTitle("Refinance Advisor 1");
    EnterRefinancing(buffer);
    buffer.Calc();
    // The title and each page heading are followed by a blank line. Each caption, without its
    // accelerator, is padded so its value ends in a fixed column. Amounts show as money, the tax
    // bracket with 2 decimals and rates with 4.
    const std::string inputs =
        "Refinance Advisor 1\r\n\r\n"
        "General Information: \r\n\r\n"
        "Asset being financed?:                                   House\r\n"
        "Interest && Points are?:                            Deductible\r\n"
        "Points are?:                                        With First\r\n"
        "Property Sold After? (Yrs):                                  5\r\n"
        "Projected Tax Bracket?:                                  28.00\r\n"
        "Discount Rate? (%):                                     0.0000\r\n\r\n"
        "Current Financing: \r\n\r\n"
        "Current lender?:                                    First Bank\r\n"
        "Current loan balance?:                             $100,000.00\r\n"
        "Periods remaining until paid off?:                         360\r\n"
        "Annual Rate? (%):                                       8.0000\r\n"
        "Current Payment Period                                 Monthly\r\n\r\n"
        "Possible Financing: \r\n\r\n"
        "Possible lender?:                                  Second Bank\r\n"
        "New Loan Amount?:                                  $100,000.00\r\n"
        "Number of payments due?:                                   360\r\n"
        "Anticipated Annual Rate? (%):                           7.0000\r\n"
        "Possible Payment Period                                Monthly\r\n"
        "Points? (%):                                            1.0000\r\n"
        "Misc. Closing Costs?:                                $1,500.00\r\n"
        "Prepayment Penalty?:                                     $0.00\r\n\r\n";
    EXPECT_EQ(buffer.CopyText(), inputs + JoinedNarrative(buffer.Narrative()));
}

TEST_F(RefinanceBuffer, ThePrintoutCentresTheInputsAndStartsTheNarrativeHalfAnInchIn) {
    TbufRefinance buffer;
    buffer.SetTitle("Refinance Advisor 1");
    EnterRefinancing(buffer);
    buffer.Calc();
    // The recording canvas keeps each drawn string with its position, alignment and font, so the
    // layout can be checked without a printer.
    RecordingCanvas canvas(StandardPageSetup(kAdvisorReportMargins));
    buffer.Print(canvas, FontSpec{.name = "Courier New", .size = 10});

    const RecordedText* title = canvas.Find("Refinance Advisor 1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->align, TextAlign::Center);
    // The title is centred on x 4.25, which is also the x for the centred input lines.
    EXPECT_DOUBLE_EQ(title->x, 4.25);
    EXPECT_DOUBLE_EQ(title->y, 1.5);
    EXPECT_TRUE(title->font.bold);

    double y = title->y;
    // The headings are left-aligned at 1.65, not bold, and each lies below the one before.
    for (const char* heading :
         {"General Information: ", "Current Financing: ", "Possible Financing: "}) {
        const RecordedText* found = canvas.Find(heading);
        ASSERT_NE(found, nullptr) << heading;
        EXPECT_EQ(found->align, TextAlign::Left);
        EXPECT_DOUBLE_EQ(found->x, 1.65);
        EXPECT_GT(found->y, y);
        EXPECT_FALSE(found->font.bold);
        y = found->y;
    }
    // On the printout, points show with 2 decimals, where the copy text shows 4.
    const RecordedText* points =
        canvas.Find("Points? (%):                                              1.00");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(points->x, 4.25);
    const RecordedText* sold =
        canvas.Find("Property Sold After? (Yrs):                                  5");
    ASSERT_NE(sold, nullptr);

    const std::vector<std::string>& narrative = buffer.Narrative();
    const RecordedText* first = canvas.Find(narrative.front());
    ASSERT_NE(first, nullptr);
    // The narrative starts at x 0.5, below the inputs. Its lines end the canvas, so the last
    // narrative.size() lines must be exactly the narrative.
    EXPECT_DOUBLE_EQ(first->x, 0.5);
    EXPECT_GT(first->y, points->y);
    const std::vector<std::string> lines = canvas.TextLines();
    const std::vector<std::string> printedNarrative(lines.end() - narrative.size(), lines.end());
    EXPECT_EQ(printedNarrative, narrative);
}

}  // namespace
}  // namespace qv

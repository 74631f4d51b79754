/*
 * Checks the APR detail printout for a sample loan against labels and values written out by hand
 * in kPairs. AprDetailFields yields the thirteen pairs as one list, with the left field followed
 * by the right, and each field carries a window label and a print label. PrintAprDetail draws a
 * centered caption, then the four cells of each pair on one line of a RecordingCanvas. That canvas
 * is set up by AprDetailPageSetup, whose page settings are checked in a test of their own.
 */
#include "core/amortization/apr_detail_report.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/printing/recording_canvas.h"
#include "support/apr_detail_sample.h"

namespace qv {
namespace {

using test::Iso;
using test::SampleAprDetail;

// One printed line: a label and value for the left column, and another label and value for the
// right.
struct Pair {
    const char* leftLabel;
    const char* leftValue;
    const char* rightLabel;
    const char* rightValue;
};

// The sample's lines as the printout and the copy text label them, written out by hand.
const std::array<Pair, 13> kPairs = {{
    {"Amount of Loan:", "$125,000.00", "Total of Payments:", "$161,234.56"},
    {"Total One Time Fees:", "$350.00", "Origination Date:", "01/15/2025"},
    {"Points:", "$1,250.00", "1st Payment Date:", "03/01/2025"},
    {"Net Amount Financed:", "$123,400.00", "Days to First Payment:", "45"},
    {"Odd Day's Interest:", "$48.25", "Odd Days to First Period:", "14"},
    {"Total Finance Charge:", "$36,234.56", "Unit Periods to First:", "1"},
    {"First Payment Amount:", "$1,342.11", "Fractional Period:", "0.4516"},
    {"Regular Payment Amt:", "$1,342.10", "Last Payment Date:", "02/01/2035"},
    {"Last Payment Amount:", "$1,339.87", "Days to Maturity:", "3669"},
    {"Balloon Pmt Interest:", "$12.50", "Payments Per Year:", "12"},
    {"Balloon Payment Prin:", "$5,000.00", "Number of Regular Periods:", "120"},
    {"Balloon Payment Total:", "$5,012.50", "Balloon at Payment Number:", "120"},
    {"Quoted Nominal Rate (%):", "5.3750", "Disclosed Rate (APR) (%):", "5.6123"},
}};

TEST(AprDetailFields, LabelsAndValuesInCopyTextOrder) {
    const AprDetailFieldList fields =
        AprDetailFields(SampleAprDetail(), Iso, LocaleConventions::EnUs());
    for (std::size_t pair = 0; pair < kPairs.size(); ++pair) {
        const Pair& want = kPairs[pair];
        // The list interleaves the two columns, so pair p sits at 2p and 2p + 1.
        const AprDetailField& left = fields[2 * pair];
        const AprDetailField& right = fields[2 * pair + 1];
        EXPECT_EQ(left.printLabel, want.leftLabel);
        EXPECT_EQ(left.value, want.leftValue) << want.leftLabel;
        EXPECT_EQ(right.printLabel, want.rightLabel);
        EXPECT_EQ(right.value, want.rightValue) << want.rightLabel;
        // Right-hand fields use the same label in the window and the printout; left-hand labels
        // are checked separately below.
        EXPECT_EQ(right.label, right.printLabel);
    }
    // Only the window spells the odd days' interest without the apostrophe.
    EXPECT_EQ(fields[8].label, "Odd Days Interest:");
    // The first left field keeps its print label in the window as well.
    EXPECT_EQ(fields[0].label, "Amount of Loan:");
}

TEST(AprDetailReport, OnePortraitPageWithItsMarginsInInches) {
    const PageSetup setup = AprDetailPageSetup();
    EXPECT_EQ(setup.orientation, PageOrientation::Portrait);
    EXPECT_DOUBLE_EQ(setup.linesPerInch, 6);
    EXPECT_DOUBLE_EQ(setup.unitsFactor, 1);
    EXPECT_DOUBLE_EQ(setup.margins.left, 0.3);
    EXPECT_DOUBLE_EQ(setup.margins.top, 0.5);
    EXPECT_DOUBLE_EQ(setup.margins.bottom, 1);
    EXPECT_DOUBLE_EQ(setup.margins.right, 0);
    EXPECT_EQ(setup.copies, 1);
    EXPECT_EQ(setup.scaleX, 100);
    EXPECT_EQ(setup.scaleY, 100);
}

TEST(AprDetailReport, CaptionThenEachPairOnItsLineAtTheFourColumns) {
    RecordingCanvas canvas(AprDetailPageSetup());
    PrintAprDetail(canvas, SampleAprDetail(), Iso, LocaleConventions::EnUs());
    EXPECT_EQ(canvas.Pages(), 1);

    const auto& texts = canvas.Texts();
    // One caption plus four cells per pair, so 53 texts for the 13 pairs.
    ASSERT_EQ(texts.size(), 1 + 4 * kPairs.size());
    const RecordedText& caption = texts[0];
    EXPECT_EQ(caption.text, "APR Detail");
    EXPECT_EQ(caption.align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(caption.x, 4.25);
    EXPECT_DOUBLE_EQ(caption.y, 1.5);
    EXPECT_EQ(caption.font, (ReportFont{"Courier New", 10, true, false}));

    const ReportFont plain{"Courier New", 10, false, false};
    for (std::size_t pair = 0; pair < kPairs.size(); ++pair) {
        const Pair& want = kPairs[pair];
        // Two empty lines below the caption, then one line a pair at 6 lines an inch.
        const double y = 1.5 + (3.0 + static_cast<double>(pair)) / 6;
        const struct {
            const char* text;
            double x;
            TextAlign align;
        } cells[] = {{want.leftLabel, 0.75, TextAlign::Left},
                     {want.leftValue, 4.0, TextAlign::Right},
                     {want.rightLabel, 4.5, TextAlign::Left},
                     {want.rightValue, 7.5, TextAlign::Right}};
        for (std::size_t cell = 0; cell < 4; ++cell) {
            const RecordedText& text = texts[1 + 4 * pair + cell];
            SCOPED_TRACE(cells[cell].text);
            EXPECT_EQ(text.text, cells[cell].text);
            EXPECT_DOUBLE_EQ(text.x, cells[cell].x);
            EXPECT_EQ(text.align, cells[cell].align);
            // A tolerance is needed because dividing by 6 is not exact in binary floating point.
            EXPECT_NEAR(text.y, y, 1e-12);
            EXPECT_EQ(text.font, plain);
            EXPECT_EQ(text.page, 1);
        }
    }
    // The report draws text only, never lines.
    EXPECT_TRUE(canvas.Lines().empty());
}

}  // namespace
}  // namespace qv

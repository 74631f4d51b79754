/*
 * Prints a calculator's title and its caption/value lines onto a RecordingCanvas and checks what
 * was drawn. This covers the two tab stops SetStandardTabs gives each font size, the positions,
 * alignment and fonts of the texts, the centre moved by wider paper, and the font families
 * ResolveFontFamily substitutes. Captions carry '&' markers that are not printed.
 */
#include "core/printing/calculator_printout.h"

#include <gtest/gtest.h>

#include <array>

#include "core/printing/font_substitution.h"
#include "core/printing/recording_canvas.h"

namespace qv {
namespace {

// The '&' marks drop out of the printed text, so "&Amount of Loan:" prints as "Amount of Loan:".
const std::array<CaptionValue, 2> kLines = {
    {{"&Amount of Loan:", "$100,000.00"}, {"Annual &Rate (%):", "7.2500"}}};

TEST(StandardTabs, ColumnsMeetAtTheCentreAndWidenWithTheFont) {
    struct Case {
        int size;
        double labelStart;
        double valueEnd;
    };
    // Each two points less moves the label start right by 0.5 and the value end left by 0.5, with
    // both columns still meeting at 4.25: 12 spans 1.75 to 6.75, 8 spans 2.75 to 5.75.
    for (const Case& c : {Case{12, 1.75, 6.75}, Case{10, 2.25, 6.25}, Case{8, 2.75, 5.75}}) {
        RecordingCanvas canvas;
        // A leftover tab is set first, so the size of 2 shows SetStandardTabs replaces the
        // existing stops rather than adding to them.
        canvas.SetTab(0.5, TextAlign::Center, 1, 0);
        SetStandardTabs(canvas, c.size);
        ASSERT_EQ(canvas.Tabs().size(), 2u);
        const TabStop& label = canvas.Tabs()[0];
        const TabStop& value = canvas.Tabs()[1];
        EXPECT_DOUBLE_EQ(label.position, c.labelStart) << c.size;
        EXPECT_DOUBLE_EQ(label.Right(), 4.25);
        EXPECT_EQ(label.align, TextAlign::Left);
        EXPECT_DOUBLE_EQ(value.position, 4.25);
        EXPECT_DOUBLE_EQ(value.Right(), c.valueEnd);
        EXPECT_EQ(value.align, TextAlign::Right);
        EXPECT_EQ(label.margin, 2);
        EXPECT_FALSE(label.boxLines || value.boxLines);
        EXPECT_EQ(label.shading + value.shading, 0);
    }
}

TEST(CalculatorPrintout, PrintsTitleThenLabelAndValueColumns) {
    RecordingCanvas canvas;
    // The font is passed with underline set, yet the title comes out bold and not underlined, and
    // the lines come out plain.
    PrintCalculatorPrintout(canvas, "Loan Calculator 1", {"Courier New", 12, false, true}, kLines);

    EXPECT_EQ(canvas.TextLines(),
              (std::vector<std::string>{"Loan Calculator 1", "Amount of Loan: $100,000.00",
                                        "Annual Rate (%): 7.2500"}));
    const auto& texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_DOUBLE_EQ(texts[0].x, 4.25);
    EXPECT_DOUBLE_EQ(texts[0].y, 1.5);
    EXPECT_EQ(texts[0].align, TextAlign::Center);
    EXPECT_EQ(texts[0].font, (ReportFont{"Courier New", 12, true, false}));
    // two empty lines after the title
    EXPECT_DOUBLE_EQ(texts[1].y, 1.5 + 3.0 / 6);
    EXPECT_DOUBLE_EQ(texts[3].y, 1.5 + 4.0 / 6);
    // the label column spans 1.75-4.25 and the value column 4.25-6.75
    EXPECT_EQ(texts[1].align, TextAlign::Left);
    // The tab margin of 2 keeps text 0.02 inch inside the column: the label starts at 1.77, and
    // the value ends at 6.73.
    EXPECT_DOUBLE_EQ(texts[1].x, 1.75 + 0.02);
    EXPECT_EQ(texts[2].align, TextAlign::Right);
    EXPECT_DOUBLE_EQ(texts[2].x, 6.75 - 0.02);
    EXPECT_FALSE(texts[1].font.bold);
    EXPECT_FALSE(texts[1].font.underline);  // the stored style is not applied
    EXPECT_EQ(canvas.Pages(), 1);
}

TEST(CalculatorPrintout, WiderPaperMovesTheCentre) {
    // On 11-inch paper, a centre of 5.5 places the size-10 columns 2.0 either side, from 3.5 to
    // 7.5, just as 4.25 gives 2.25 to 6.25.
    RecordingCanvas canvas(StandardPageSetup(), 11.0);
    PrintCalculatorPrintout(canvas, "Compound Interest 1", {"Courier New", 10}, kLines, 5.5);
    EXPECT_DOUBLE_EQ(canvas.Texts()[0].x, 5.5);
    EXPECT_DOUBLE_EQ(canvas.Tabs()[0].position, 3.5);
    EXPECT_DOUBLE_EQ(canvas.Tabs()[1].Right(), 7.5);
}

TEST(FontSubstitution, UsesMetricCompatibleFamilies) {
    // The lookup ignores case, as "TIMES NEW ROMAN" shows, and a family with no substitute is
    // returned unchanged.
    EXPECT_EQ(ResolveFontFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(ResolveFontFamily("TIMES NEW ROMAN"), "Liberation Serif");
    EXPECT_EQ(ResolveFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(ResolveFontFamily("DejaVu Sans"), "DejaVu Sans");
}

}  // namespace
}  // namespace qv

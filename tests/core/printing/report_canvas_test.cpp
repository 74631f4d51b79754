/*
 * Drives the ReportCanvas line and tab model through a RecordingCanvas, which records each text,
 * line and page. Covers the starting position and line step taken from the page setup margins, the
 * lines left above the bottom margin, page breaks, and tab stops that chain from one to the next.
 * Also covers cell alignment with margins in hundredths of an inch, box lines, and the font in
 * force when each text is printed.
 */
#include "core/printing/report_canvas.h"

#include <gtest/gtest.h>

#include "core/printing/recording_canvas.h"

namespace qv {
namespace {

TEST(ReportCanvas, StartsOneLineBelowTheTopMarginAndStepsByLinesPerInch) {
    // The margins read as top, bottom, left and a fourth: the y start uses the first value and the
    // tabbed x uses the third.
    RecordingCanvas canvas(StandardPageSetup({0.5, 0.5, 0.75, 0.75}));
    EXPECT_DOUBLE_EQ(canvas.LineHeight(), 1.0 / 6);
    // The first line sits one line height below the top margin, at 6 lines per inch.
    EXPECT_DOUBLE_EQ(canvas.YPos(), 0.5 + 1.0 / 6);
    canvas.SetYPos(1.5);
    canvas.NewLine();
    EXPECT_DOUBLE_EQ(canvas.YPos(), 1.5 + 1.0 / 6);
    canvas.PrintTabbed("left margin");
    // With no tab stops set, tabbed text starts at the left margin.
    EXPECT_DOUBLE_EQ(canvas.Texts().back().x, 0.75);
}

TEST(ReportCanvas, CountsLinesLeftAboveTheBottomMargin) {
    RecordingCanvas canvas(StandardPageSetup({0, 1, 0, 0}));
    canvas.SetYPos(9.0);
    EXPECT_EQ(canvas.LinesLeft(), 6);  // one inch left above the bottom margin
    canvas.SetYPos(10.5);
    // A position past the bottom margin gives 0, not a negative count.
    EXPECT_EQ(canvas.LinesLeft(), 0);
}

TEST(ReportCanvas, NewPageRestartsAtTheTop) {
    RecordingCanvas canvas(StandardPageSetup({0.5, 0.5, 0, 0}));
    canvas.SetYPos(9.0);
    canvas.PrintLeft("first", 1);
    canvas.NewPage();
    canvas.PrintLeft("second", 1);
    EXPECT_EQ(canvas.Pages(), 2);
    ASSERT_EQ(canvas.Texts().size(), 2u);
    EXPECT_EQ(canvas.Texts()[0].page, 1);
    EXPECT_EQ(canvas.Texts()[1].page, 2);
    // After NewPage, the next text goes to page 2 and restarts one line below the top margin.
    EXPECT_DOUBLE_EQ(canvas.Texts()[1].y, 0.5 + 1.0 / 6);
}

TEST(ReportCanvas, TabStopsAlignTextInTheirColumns) {
    RecordingCanvas canvas;
    canvas.SetTab(1.0, TextAlign::Left, 2.0, 2);
    // A stop without a position starts where the previous one ends: 1.0 + 2.0 = 3.0, then 3.0 +
    // 1.5 = 4.5.
    canvas.SetTab(std::nullopt, TextAlign::Right, 1.5, 5);
    canvas.SetTab(std::nullopt, TextAlign::Center, 1.0, 0);
    ASSERT_EQ(canvas.Tabs().size(), 3u);
    EXPECT_DOUBLE_EQ(canvas.Tabs()[1].position, 3.0);
    EXPECT_DOUBLE_EQ(canvas.Tabs()[2].position, 4.5);

    canvas.PrintTabbed("lead\tlabel\tvalue\tmid\tbeyond");
    const auto& texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 5u);
    // Text before the first tab prints at the left margin, which is 0 here.
    EXPECT_DOUBLE_EQ(texts[0].x, 0.0);
    // A left cell starts its margin in hundredths of an inch inside the stop: 1.0 + 0.02.
    EXPECT_DOUBLE_EQ(texts[1].x, 1.02);
    EXPECT_EQ(texts[1].align, TextAlign::Left);
    // A right cell ends inside its right edge: 3.0 + 1.5 − 0.05 = 4.45.
    EXPECT_DOUBLE_EQ(texts[2].x, 4.45);
    EXPECT_EQ(texts[2].align, TextAlign::Right);
    // A centred cell anchors at its middle: 4.5 + 1.0 / 2.
    EXPECT_DOUBLE_EQ(texts[3].x, 5.0);
    EXPECT_EQ(texts[3].align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(texts[4].x, 5.5);  // past the last stop: where it ended

    // A new line starts again at the first stop; empty cells print nothing.
    canvas.NewLine();
    // Only the third cell has text, so a single entry is added, and it falls in the right-aligned
    // column.
    canvas.PrintTabbed("\t\tonly value");
    EXPECT_EQ(canvas.Texts().size(), 6u);
    EXPECT_DOUBLE_EQ(canvas.Texts().back().x, 4.45);
}

TEST(ReportCanvas, ClearTabsStartsANewSetAtTheLeftMargin) {
    RecordingCanvas canvas(StandardPageSetup({0, 0, 0.3, 0.2}));
    canvas.SetTab(4.0, TextAlign::Left, 1.0, 0);
    canvas.ClearTabs();
    canvas.SetTab(std::nullopt, TextAlign::Left, 1.0, 0);
    ASSERT_EQ(canvas.Tabs().size(), 1u);
    // After ClearTabs, a stop without a position starts at the left margin of 0.3, not after the
    // cleared stop.
    EXPECT_DOUBLE_EQ(canvas.Tabs()[0].position, 0.3);
}

TEST(ReportCanvas, BoxLinesFrameTheCell) {
    RecordingCanvas canvas;
    canvas.SetTab(1.0, TextAlign::Left, 2.0, 0, true);
    canvas.PrintTabbed("\tboxed");
    // The four lines framing the cell stay within the stop's span, from 1.0 to 3.0.
    ASSERT_EQ(canvas.Lines().size(), 4u);
    for (const auto& line : canvas.Lines()) {
        EXPECT_GE(std::min(line.x1, line.x2), 1.0);
        EXPECT_LE(std::max(line.x1, line.x2), 3.0);
    }
}

TEST(ReportCanvas, TextCarriesTheFontInForceAndPositionAnchors) {
    RecordingCanvas canvas;
    canvas.SetFont("Arial", 12);
    canvas.SetBold(true);
    // Bold and underline stay in force until changed, so each text records the font state at its
    // print.
    canvas.PrintCenter("Title", 4.25);
    canvas.SetBold(false);
    canvas.SetUnderline(true);
    canvas.PrintRight("7.5", 7.5);
    canvas.DrawLine(1, 2, 3, 2);
    const auto& texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font, (ReportFont{"Arial", 12, true, false}));
    EXPECT_EQ(texts[0].align, TextAlign::Center);
    EXPECT_EQ(texts[1].font, (ReportFont{"Arial", 12, false, true}));
    EXPECT_EQ(texts[1].align, TextAlign::Right);
    EXPECT_DOUBLE_EQ(texts[1].x, 7.5);
    ASSERT_EQ(canvas.Lines().size(), 1u);
    EXPECT_DOUBLE_EQ(canvas.Lines()[0].x2, 3);
    // Texts on one line are joined with a space; the drawn line adds no text.
    EXPECT_EQ(canvas.TextLines(), (std::vector<std::string>{"Title 7.5"}));
}

}  // namespace
}  // namespace qv

/*
 * Helpers that set a report's standard label and value columns and print its bold, centred title.
 */
#include "core/printing/report_layout.h"

#include "core/text/captions.h"

namespace qv {

void SetStandardTabs(ReportCanvas& canvas, int fontSize, double centre) {
    const double column = ReportValueTab(fontSize);
    canvas.ClearTabs();
    canvas.SetTab(centre - column, TextAlign::Left, column, kStandardTabMargin);
    canvas.SetTab(std::nullopt, TextAlign::Right, column, kStandardTabMargin);
}

void PrintReportTitle(ReportCanvas& canvas, std::string_view title, int emptyLines, double centre) {
    canvas.SetYPos(kReportTop);
    canvas.SetBold(true);
    canvas.PrintCenter(title, centre);
    canvas.SetBold(false);
    // Runs emptyLines + 1 times, because the first NewLine only ends the title's line; the default
    // of 2 leaves two blank lines.
    for (int line = 0; line <= emptyLines; ++line) {
        canvas.NewLine();
    }
}

}  // namespace qv

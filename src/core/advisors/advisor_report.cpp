/*
 * Prints narrative lines one per line at the narrative indent, checking for room before each so
 * that no line starts past the page's end.
 */
#include "core/advisors/advisor_report.h"

namespace qv {

void PrintNarrative(ReportCanvas& canvas, std::span<const std::string> lines) {
    for (const std::string& line : lines) {
        if (canvas.LinesLeft() < 1) {
            canvas.NewPage();
        }
        canvas.PrintLeft(line, kNarrativeLeft);
        canvas.NewLine();
    }
}

}  // namespace qv

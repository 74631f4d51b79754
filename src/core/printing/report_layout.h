#pragma once

#include <string_view>

#include "core/printing/report_canvas.h"

namespace qv {

// Page geometry shared by the reports, on paper 8.5 inches wide.
inline constexpr double kReportCentre = 4.25;  // titles are centred here
inline constexpr double kReportTop = 1.5;      // the title's line
inline constexpr int kStandardTabMargin = 2;

// Clears the tab stops and sets the two standard columns around centre:
// labels left-aligned in [centre - c, centre], values right-aligned in
// [centre, centre + c], with c = ReportValueTab(fontSize).
void SetStandardTabs(ReportCanvas& canvas, int fontSize, double centre = kReportCentre);

// Puts y at the top of the report, prints the title bold and centred, and
// leaves emptyLines blank lines below it.
void PrintReportTitle(ReportCanvas& canvas, std::string_view title, int emptyLines = 2,
                      double centre = kReportCentre);

}  // namespace qv

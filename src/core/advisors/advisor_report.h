#pragma once

#include <span>
#include <string>

#include "core/printing/page_setup.h"
#include "core/printing/report_canvas.h"

namespace qv {

// The advisors' printouts: one report object each, printed at once on the saved printer.
inline constexpr PageMargins kAdvisorReportMargins = {
    .top = 0, .bottom = 0, .left = 0.3, .right = 0.2};
// Where the narrative's lines start.
inline constexpr double kNarrativeLeft = 0.5;

// The narrative's lines, each on a line of its own, continued on a new page when the page is
// full.
void PrintNarrative(ReportCanvas& canvas, std::span<const std::string> lines);

}  // namespace qv

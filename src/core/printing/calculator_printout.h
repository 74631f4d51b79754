#pragma once

#include <span>
#include <string_view>

#include "core/printing/report_canvas.h"
#include "core/printing/report_layout.h"
#include "core/settings/printer_font.h"
#include "core/text/copy_text.h"

namespace qv {

// The one-page printout of a calculator: in the printer font's name and
// size, the title bold and centred 1.5 inches from the top, two empty lines,
// then per field its label (accelerator removed) in the label column and its
// value in the value column. Paper wider than 8.5 inches moves the centre.
void PrintCalculatorPrintout(ReportCanvas& canvas, std::string_view title, const FontSpec& font,
                             std::span<const CaptionValue> lines, double centre = kReportCentre);

}  // namespace qv

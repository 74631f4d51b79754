/*
 * Prints a calculator's fields as one titled page: font, standard tab stops about the centre, the
 * title, then one tabbed line per field.
 */
#include "core/printing/calculator_printout.h"

#include "core/text/captions.h"

namespace qv {

void PrintCalculatorPrintout(ReportCanvas& canvas, std::string_view title, const FontSpec& font,
                             std::span<const CaptionValue> lines, double centre) {
    canvas.SetFont(font.name, font.size);
    SetStandardTabs(canvas, font.size, centre);
    PrintReportTitle(canvas, title, 2, centre);
    for (const auto& line : lines) {
        // The leading tab leaves the left margin empty, so the label fills the first tab stop and
        // the value the second.
        canvas.PrintTabbedLn("\t" + StripAccelerator(line.caption) + "\t" + line.value);
    }
}

}  // namespace qv

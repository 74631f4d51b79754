/*
 * Two caption helpers: removing a label's first accelerator '&', and picking a printout's column
 * width in inches from a font size.
 */
#include "core/text/captions.h"

namespace qv {

std::string StripAccelerator(std::string_view caption) {
    std::string text(caption);
    if (const auto amp = text.find('&'); amp != std::string::npos) {
        text.erase(amp, 1);
    }
    return text;
}

double ReportValueTab(int fontSize) {
    if (fontSize >= 1 && fontSize <= 8) {
        return 1.5;
    }
    if (fontSize == 9 || fontSize == 10) {
        return 2.0;
    }
    if (fontSize == 11 || fontSize == 12) {
        return 2.5;
    }
    if (fontSize == 13 || fontSize == 14) {
        return 3.0;
    }
    // Sizes above 14, and zero or negative sizes, all get this widest tab.
    return 3.25;
}

}  // namespace qv

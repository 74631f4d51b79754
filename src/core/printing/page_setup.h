#pragma once

namespace qv {

enum class PageOrientation { Portrait, Landscape };

struct PageMargins {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// What a report object is set up with before it prints. Positions are in
// inches (units factor 1) from the paper's edges.
struct PageSetup {
    int copies = 1;
    int firstPage = 1;
    int lastPage = 9999;
    double linesPerInch = 6;
    PageMargins margins;
    PageOrientation orientation = PageOrientation::Portrait;
    int scaleX = 100;  // percent
    int scaleY = 100;
    double unitsFactor = 1;
};

// The set-up every report starts from; only the margins differ per report.
PageSetup StandardPageSetup(PageMargins margins = {});

}  // namespace qv

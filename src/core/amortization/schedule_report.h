#pragma once

#include <string>

#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"
#include "core/printing/page_setup.h"
#include "core/printing/report_canvas.h"
#include "core/settings/printer_font.h"

namespace qv {

class TMasks;
class TStRegIniEx;

// What the schedule report needs beyond the buffer.
struct TScheduleReportContext {
    // "Prepared By:".
    std::string Preparer;
    // "Prepared On:".
    TDayNumber Today = kNoDate;
    // The printer font; only its name and size are taken.
    FontSpec Font;
    // The short date with a two-digit year, for "Prepared On:".
    std::string ShortDatePicture = "mm/dd/yy";
};

// The context as the program has it: the settings' preparer, today, the printer font and the
// two-digit-year date picture of the masks.
TScheduleReportContext CurrentScheduleReportContext(const TStRegIniEx& regIni,
                                                    const TFontEx& printerFont,
                                                    const TMasks& masks);

// The page set-up of the schedule report: margins 0.5 in top and bottom, 0.75 in left and right.
PageSetup ScheduleReportPageSetup();

// The printed schedule: page 1 with the inputs, settings and events (and, when the buffer's
// PrintDetails is set, the collateral and the borrower), then the schedule pages with their
// heading, one row per period record, an "Extra:" row for each extra payment and the annual and
// running totals of every fiscal year.
void PrintAmortizationSchedule(ReportCanvas& canvas, const TbufFlexAmort& buffer,
                               const TScheduleReportContext& context);

}  // namespace qv

/*
 * Prints a report straight to the shared current printer: before-print event, printer choice, page
 * set-up, render.
 */
#include "app/printing/report_printer.h"

#include <QPrinter>

#include "app/printing/shared_printer.h"

namespace qv {

bool TReportPrinter::Execute(QWidget* parent) const {
    RunBeforePrint();
    QPrinter printer(QPrinter::HighResolution);
    if (!TargetAvailablePrinter(printer, parent)) {
        return false;
    }
    Configure(printer);
    Render(printer);
    return true;
}

}  // namespace qv

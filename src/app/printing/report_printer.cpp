#include "app/printing/report_printer.h"

#include <QPrinter>

#include "app/printing/printer_error.h"
#include "app/printing/shared_printer.h"

namespace qv {

bool TReportPrinter::Execute(QWidget* parent) const {
    RunBeforePrint();
    QPrinter printer(QPrinter::HighResolution);
    if (!TargetCurrentPrinter(printer, parent, PdfFileChoice::Ask)) {
        return false;
    }
    if (!printer.isValid()) {
        throw EPrinterError("The printer \"" + printer.printerName().toStdString() +
                            "\" is not available.");
    }
    Configure(printer);
    Render(printer);
    return true;
}

}  // namespace qv

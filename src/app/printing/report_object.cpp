#include "printing/report_object.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "printing/painter_canvas.h"
#include "printing/printer_error.h"

namespace qv {

ReportObject::ReportObject(const PageSetup& setup) : setup_(setup) {}

void ReportObject::RunBeforePrint() const {
    if (onBeforePrint_) {
        onBeforePrint_();
    }
}

void ReportObject::Configure(QPrinter& printer) const {
    printer.setFullPage(true);
    printer.setPageOrientation(setup_.orientation == PageOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setCopyCount(setup_.copies);
}

void ReportObject::Render(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw EPrinterError("The printer \"" + printer.printerName().toStdString() +
                            "\" could not be started.");
    }
    PainterCanvas canvas(painter, printer, setup_);
    if (onPrint_) {
        onPrint_(canvas);
    }
    painter.end();
}

}  // namespace qv

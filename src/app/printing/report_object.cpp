/*
 * Holds what both report kinds share. It applies the page set-up to a QPrinter and starts a
 * QPainter on it, turning a failure into EPrinterError. It then draws the report through the print
 * event on a PainterCanvas. Callers configure the printer first, then call Render, which wraps one
 * call of the print event in begin and end.
 */
#include "app/printing/report_object.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "app/printing/painter_canvas.h"
#include "app/printing/printer_error.h"

namespace qv {

ReportObject::ReportObject(const PageSetup& setup) : setup_(setup) {}

void ReportObject::RunBeforePrint() const {
    if (onBeforePrint_) {
        onBeforePrint_();
    }
}

void ReportObject::Configure(QPrinter& printer) const {
    // Full-page mode makes positions count from the paper's edges, which PainterCanvas relies on.
    printer.setFullPage(true);
    printer.setPageOrientation(setup_.orientation == PageOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setCopyCount(setup_.copies);
}

namespace {

// Why a file cannot be written, in the system's words. Opening it to append changes nothing in
// a file that is there; one the attempt creates is removed again.
QString WhyNotWritable(const QString& path) {
    // Checked before opening, because opening can create the file.
    const bool existed = QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return file.errorString();
    }
    file.close();
    if (!existed) {
        file.remove();
    }
    // Reached when the file opens now, so no system reason is available.
    return QStringLiteral("the file could not be opened for writing");
}

}  // namespace

void BeginPainting(QPainter& painter, QPrinter& printer) {
    if (!painter.begin(&printer)) {
        const QString file = printer.outputFileName();
        // PDF output with a file name reports the file's problem; anything else names the printer.
        if (printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
            throw EPrinterError(QStringLiteral("The file \"%1\" could not be written: %2.")
                                    .arg(QDir::toNativeSeparators(file), WhyNotWritable(file))
                                    .toStdString());
        }
        throw EPrinterError("The printer \"" + printer.printerName().toStdString() +
                            "\" could not be started.");
    }
}

void ReportObject::Render(QPrinter& printer) const {
    QPainter painter;
    BeginPainting(painter, printer);
    PainterCanvas canvas(painter, printer, setup_);
    // Without a print event, the printer is still started and ended with nothing drawn.
    if (onPrint_) {
        onPrint_(canvas);
    }
    painter.end();
}

}  // namespace qv

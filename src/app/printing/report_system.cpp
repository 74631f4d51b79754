#include "app/printing/report_system.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <exception>
#include <optional>
#include <string>

#include "app/printing/printer_error.h"
#include "app/printing/shared_printer.h"

namespace qv {

bool TReportSystem::Execute(QWidget* parent) const {
    RunBeforePrint();
    QPrinter printer(QPrinter::HighResolution);
    TargetCurrentPrinter(printer, parent, PdfFileChoice::Suggest);
    Configure(printer);
    QPrintDialog setup(&printer, parent);
    if (setup.exec() != QDialog::Accepted) {
        return false;
    }
    // The preview repaints from inside Qt's event handling, where an
    // exception must not escape; the first failure is kept and reported once
    // the preview is closed.
    std::optional<std::string> failure;
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this, &failure](QPrinter* target) {
                         try {
                             Render(*target);
                         } catch (const std::exception& error) {
                             failure = failure.value_or(error.what());
                         }
                     });
    preview.exec();
    if (failure) {
        throw EPrinterError(*failure);
    }
    return true;
}

}  // namespace qv

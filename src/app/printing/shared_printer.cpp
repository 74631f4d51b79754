/*
 * Keeps one printer list for the whole run and points a QPrinter at its current entry.
 * SharedPrinterDevice builds the list on first use from Qt's installed printers plus a final PDF
 * entry. SelectSavedPrinter changes the current entry from the settings, and SetPdfOutputFile sets
 * the file the PDF entry writes to. TargetCurrentPrinter reads both pieces of shared state, and
 * TargetAvailablePrinter adds a check that the chosen printer can still be used.
 */
#include "app/printing/shared_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "app/printing/printer_error.h"
#include "app/settings/file_dialogs.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

// CUPS gives no port; the location (or, without one, the spooler's name)
// stands in its place.
PrinterEntry EntryFor(const QPrinterInfo& info) {
    const QString location = info.location().isEmpty() ? QStringLiteral("CUPS") : info.location();
    return {info.printerName().toStdString(), location.toStdString()};
}

// The default index is that of the printer named as the system default. With no default name it is
// the PDF entry's index, and with a name that matches nothing it stays 0.
PrinterDevice InstalledPrinters() {
    std::vector<PrinterEntry> entries;
    std::size_t systemDefault = 0;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.printerName() == defaultName) {
            systemDefault = entries.size();
        }
        entries.push_back(EntryFor(info));
    }
    if (defaultName.isEmpty()) {
        systemDefault = entries.size();
    }
    // The PDF entry comes last and has an empty port, which is what TargetCurrentPrinter tests to
    // tell it from an installed printer.
    entries.push_back({kPdfPrinterName, ""});
    return PrinterDevice(std::move(entries), systemDefault);
}

QString& PdfOutputFile() {
    static QString path;
    return path;
}

}  // namespace

PrinterDevice& SharedPrinterDevice() {
    static PrinterDevice device = InstalledPrinters();
    return device;
}

void SelectSavedPrinter(const TStRegIniEx& regIni) {
    SharedPrinterDevice().SelectSaved(regIni.SelectedPrinter());
}

void SetPdfOutputFile(const QString& path) {
    PdfOutputFile() = path;
}

bool TargetCurrentPrinter(QPrinter& printer, QWidget* parent, PdfFileChoice choice) {
    const PrinterEntry& current = SharedPrinterDevice().Current();
    if (current.printer != kPdfPrinterName || !current.port.empty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QString::fromStdString(current.printer));
        return true;
    }
    QString file = PdfOutputFile();
    // A file already set is used as it is. Otherwise Suggest proposes report.pdf in the data
    // folder and Ask opens the save dialog.
    if (file.isEmpty() && choice == PdfFileChoice::Suggest) {
        file = QString::fromStdString((DataFolder() / "report.pdf").string());
    } else if (file.isEmpty()) {
        file = QString::fromStdString(SaveFileDialog("pdf", "PDF files (*.pdf)|*.pdf", "", parent));
    }
    // Only the save dialog can leave the name empty here, so this is the user cancelling.
    if (file.isEmpty()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

bool TargetAvailablePrinter(QPrinter& printer, QWidget* parent) {
    if (!TargetCurrentPrinter(printer, parent, PdfFileChoice::Ask)) {
        return false;
    }
    // This check runs for installed printers and for the PDF file alike, once the target has been
    // set.
    if (!printer.isValid()) {
        throw EPrinterError("The printer \"" + printer.printerName().toStdString() +
                            "\" is not available.");
    }
    return true;
}

}  // namespace qv

#pragma once

#include <QString>

#include "core/printing/printer_device.h"

class QPrinter;
class QWidget;

namespace qv {

class TStRegIniEx;

// The printer list and current printer of this run, shared by every report:
// the installed printers (CUPS through Qt) as "printer on location" entries
// and, last, the "PDF file" entry. Filled on first use; the system default
// printer is current until a selection succeeds.
PrinterDevice& SharedPrinterDevice();

// Selects the printer named by "Selected Printer"; a name that matches no
// printer leaves the current one.
void SelectSavedPrinter(const TStRegIniEx& regIni);

// Where the "PDF file" printer writes. Empty (the default) asks for the file
// with a save dialog each time.
void SetPdfOutputFile(const QString& path);

enum class PdfFileChoice {
    Ask,      // a save dialog asks for the file (unless one was set)
    Suggest,  // a file is proposed; the print dialog lets the user change it
};

// Points the printer at the shared current printer. False when the user
// cancels the dialog that asks for the PDF file.
bool TargetCurrentPrinter(QPrinter& printer, QWidget* parent, PdfFileChoice choice);

// The same for printing a page now, asking for the PDF file's name; a printer that has gone
// away raises EPrinterError.
bool TargetAvailablePrinter(QPrinter& printer, QWidget* parent);

}  // namespace qv

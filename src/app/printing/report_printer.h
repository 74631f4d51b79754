#pragma once

#include "app/printing/report_object.h"

class QWidget;

namespace qv {

// A report printed at once on the shared current printer, without any
// dialog (the "PDF file" printer asks only for its file).
class TReportPrinter : public ReportObject {
  public:
    using ReportObject::ReportObject;

    // Runs the before-print event, then the report. False when the user
    // cancelled the PDF file dialog; printer failures throw EPrinterError.
    bool Execute(QWidget* parent = nullptr) const;
};

}  // namespace qv

#pragma once

#include "app/printing/report_object.h"

class QWidget;

namespace qv {

// A report run through the print dialog (preset with the shared current
// printer) and then the print preview, from which the user prints.
class TReportSystem : public ReportObject {
  public:
    using ReportObject::ReportObject;

    // False when the user cancels the print dialog. A failure while drawing
    // throws EPrinterError after the preview has closed.
    bool Execute(QWidget* parent = nullptr) const;
};

}  // namespace qv

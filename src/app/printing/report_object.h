#pragma once

#include <functional>

#include "core/printing/page_setup.h"
#include "core/printing/report_canvas.h"

class QPainter;
class QPrinter;

namespace qv {

// What the two kinds of report share: the page set-up, the before-print
// event (most reports select the saved printer there) and the print event
// that draws the whole report in one pass.
class ReportObject {
  public:
    using PrintEvent = std::function<void(ReportCanvas&)>;
    using BeforePrintEvent = std::function<void()>;

    explicit ReportObject(const PageSetup& setup = StandardPageSetup());
    virtual ~ReportObject() = default;

    PageSetup& Setup() { return setup_; }
    const PageSetup& Setup() const { return setup_; }
    void SetOnPrint(PrintEvent event) { onPrint_ = std::move(event); }
    void SetOnBeforePrint(BeforePrintEvent event) { onBeforePrint_ = std::move(event); }

    // Draws the report on a printer that is set up but not yet printing.
    // Throws EPrinterError when the printer cannot start.
    void Render(QPrinter& printer) const;

  protected:
    void RunBeforePrint() const;
    // Applies the page set-up to the printer before it starts.
    void Configure(QPrinter& printer) const;

  private:
    PageSetup setup_;
    PrintEvent onPrint_;
    BeforePrintEvent onBeforePrint_;
};

// Starts `painter` on a printer that is set up but not yet printing. Throws EPrinterError
// naming the PDF file that cannot be written or the printer that cannot start.
void BeginPainting(QPainter& painter, QPrinter& printer);

}  // namespace qv

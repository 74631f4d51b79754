#pragma once

#include <QFont>

#include "core/printing/report_canvas.h"

class QPainter;
class QPrinter;

namespace qv {

// Draws a report with a QPainter that is active on a QPrinter (a printer, a
// PDF file or the print preview). The printer must print the full page so
// positions count from the paper's edges.
class PainterCanvas : public ReportCanvas {
  public:
    PainterCanvas(QPainter& painter, QPrinter& printer, const PageSetup& setup);

  protected:
    void DrawText(double x, double y, std::string_view text, TextAlign align) override;
    void DrawLineSegment(double x1, double y1, double x2, double y2) override;
    void FillRectangle(double x, double y, double width, double height, int percentGrey) override;
    void StartPage() override;
    void FontChanged(const ReportFont& font) override;

  private:
    QPointF ToDevice(double x, double y) const;

    QPainter& painter_;
    QPrinter& printer_;
    double dotsPerInchX_;
    double dotsPerInchY_;
};

}  // namespace qv

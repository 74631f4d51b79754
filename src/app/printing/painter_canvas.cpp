/*
 * Draws report output, given in inches from the paper's top-left corner, with a QPainter active on
 * a QPrinter. The constructor passes the full paper size to ReportCanvas. It derives dots per inch
 * from the printer's logical resolution and the set-up's percentage scales. Every drawing call
 * maps inches to device units through ToDevice.
 */
#include "app/printing/painter_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "app/printing/printer_error.h"
#include "app/widgets/qt_text.h"
#include "core/printing/font_substitution.h"

namespace qv {
namespace {

constexpr double kLineWidth = 0.01;  // inches

QSizeF PaperInches(QPrinter& printer) {
    return printer.pageLayout().fullRect(QPageLayout::Inch).size();
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, QPrinter& printer, const PageSetup& setup)
    : ReportCanvas(setup, PaperInches(printer).width(), PaperInches(printer).height()),
      painter_(painter),
      printer_(printer),
      dotsPerInchX_(printer.logicalDpiX() * setup.scaleX / 100.0),
      dotsPerInchY_(printer.logicalDpiY() * setup.scaleY / 100.0) {
    // The pen is 0.01 inch wide; at 600 dots per inch that is 6 dots.
    painter_.setPen(QPen(Qt::black, kLineWidth * dotsPerInchY_));
    // Applies the canvas's starting font so the first text drawn uses it.
    FontChanged(Font());
}

QPointF PainterCanvas::ToDevice(double x, double y) const {
    return {x * dotsPerInchX_, y * dotsPerInchY_};
}

void PainterCanvas::DrawText(double x, double y, std::string_view text, TextAlign align) {
    const QString line = ToQString(text);
    QPointF at = ToDevice(x, y);
    // Measured against the printer device, so the width is in printer units like the position it
    // shifts.
    const double width = QFontMetricsF(painter_.font(), &printer_).horizontalAdvance(line);
    if (align == TextAlign::Center) {
        at.rx() -= width / 2;
    } else if (align == TextAlign::Right) {
        at.rx() -= width;
    }
    painter_.drawText(at, line);
}

void PainterCanvas::DrawLineSegment(double x1, double y1, double x2, double y2) {
    painter_.drawLine(ToDevice(x1, y1), ToDevice(x2, y2));
}

void PainterCanvas::FillRectangle(double x, double y, double width, double height,
                                  int percentGrey) {
    // 0 percent is white and 100 is black; 25 gives 255 - 6375/100 = 192.
    const int level = 255 - 255 * std::clamp(percentGrey, 0, 100) / 100;
    painter_.fillRect(QRectF(ToDevice(x, y), ToDevice(x + width, y + height)),
                      QColor(level, level, level));
}

void PainterCanvas::StartPage() {
    // A failed page start aborts the report by throwing.
    if (!printer_.newPage()) {
        throw EPrinterError("The printer could not start a new page.");
    }
}

void PainterCanvas::FontChanged(const ReportFont& font) {
    QFont qfont(QString::fromStdString(ResolveFontFamily(font.name)));
    // A size of zero or less falls back to 10 points.
    qfont.setPointSizeF(font.size > 0 ? font.size : 10);
    qfont.setBold(font.bold);
    qfont.setUnderline(font.underline);
    painter_.setFont(qfont);
}

}  // namespace qv

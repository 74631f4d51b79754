/*
 * Prints one page drawn by a caller's function on the shared current printer. It targets the
 * printer, sets the orientation and starts painting, which throws on failure. It then passes the
 * painter and the printable area's size in device pixels.
 */
#include "app/printing/picture_printer.h"

#include <QPainter>
#include <QPrinter>

#include "app/printing/report_object.h"
#include "app/printing/shared_printer.h"

namespace qv {

bool PrintPicture(QWidget* parent, QPageLayout::Orientation orientation,
                  const PicturePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    if (!TargetAvailablePrinter(printer, parent)) {
        return false;
    }
    // Orientation is set before painting starts and before the page layout is read below.
    printer.setPageOrientation(orientation);
    QPainter painter;
    BeginPainting(painter, printer);
    // The painter starts at the printable area's corner.
    paint(painter,
          QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    painter.end();
    return true;
}

}  // namespace qv

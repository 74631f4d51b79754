#pragma once

#include <QPageLayout>
#include <functional>

class QPainter;
class QRectF;
class QWidget;

namespace qv {

// Prints one page drawn by `paint` (with the painter and the printable rectangle in device
// units) at once on the shared current printer, as a report printer does: no dialog but the
// PDF file's. False when the user cancelled the PDF file dialog; printer failures throw
// EPrinterError.
using PicturePainter = std::function<void(QPainter&, const QRectF&)>;
bool PrintPicture(QWidget* parent, QPageLayout::Orientation orientation,
                  const PicturePainter& paint);

}  // namespace qv

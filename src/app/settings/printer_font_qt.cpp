/*
 * Converts between the program's font description and QFont, and runs the font dialog on the
 * printer font.
 */
#include "app/settings/printer_font_qt.h"

#include <QFontDialog>
#include <cmath>

#include "core/printing/font_substitution.h"

namespace qv {

QFont ToQFont(const FontSpec& font) {
    // The family is resolved to one installed here; FromQFont keeps whatever family Qt reports.
    QFont qfont(QString::fromStdString(ResolveFontFamily(font.name)));
    qfont.setPointSize(font.size);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    return qfont;
}

FontSpec FromQFont(const QFont& font) {
    // pointSize() is -1 for a font sized in pixels, so the fractional size is rounded instead. A
    // size that is still not positive falls back to the default FontSpec size.
    const int size =
        font.pointSize() > 0 ? font.pointSize() : static_cast<int>(std::lround(font.pointSizeF()));
    return {font.family().toStdString(),
            size > 0 ? size : FontSpec{}.size,
            font.bold(),
            font.italic(),
            font.underline(),
            font.strikeOut()};
}

bool RunPrinterFontDialog(TFontEx& printerFont, QWidget* parent) {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, ToQFont(printerFont.Font()), parent);
    // Only an accepted dialog changes the printer font.
    if (chosen) {
        printerFont.Assign(FromQFont(font));
    }
    return chosen;
}

}  // namespace qv

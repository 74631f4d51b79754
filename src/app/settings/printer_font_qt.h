#pragma once

#include <QFont>

#include "core/settings/printer_font.h"

class QWidget;

namespace qv {

// The printer font as a QFont in an installed family, and back.
QFont ToQFont(const FontSpec& font);
FontSpec FromQFont(const QFont& font);

// The font dialog preset with the printer font; OK assigns (and so stores)
// the chosen font. True when the user chose one.
bool RunPrinterFontDialog(TFontEx& printerFont, QWidget* parent = nullptr);

}  // namespace qv

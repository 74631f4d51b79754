/*
 * Keeps the printer font in the Printer subkey through its own cursor. The constructor loads all
 * six values, using FontSpec's defaults as fallbacks. Assign replaces the font and writes all six
 * values back in one deferred save.
 */
#include "core/settings/printer_font.h"

#include "core/settings/program_settings.h"

namespace qv {
namespace {

constexpr char kFontName[] = "Font Name";
constexpr char kFontSize[] = "Font Size";
constexpr char kBold[] = "fsBold";
constexpr char kItalic[] = "fsItalic";
constexpr char kUnderline[] = "fsUnderline";
constexpr char kStrikeOut[] = "fsStrike Out";
constexpr int kLargestSize = 400;

}  // namespace

TFontEx::TFontEx(SettingsStore& store) : regIni_(store) {
    Load();
}

void TFontEx::Assign(const FontSpec& font) {
    font_ = font;
    Save();
}

void TFontEx::Load() {
    const FontSpec defaults;
    // The subkey is selected again on every load and save, so the cursor's earlier position never
    // matters.
    regIni_.SetCurrentSubKey(TStRegIniEx::PrinterKey);
    font_.name = regIni_.ReadString(kFontName, defaults.name);
    font_.size = regIni_.ReadInteger(kFontSize, defaults.size);
    // A size outside 1..400, for example 0 or 4000 from an edited file, falls back to the FontSpec
    // default of 10.
    if (font_.size < 1 || font_.size > kLargestSize) {
        font_.size = defaults.size;
    }
    font_.bold = regIni_.ReadBoolean(kBold, defaults.bold);
    font_.italic = regIni_.ReadBoolean(kItalic, defaults.italic);
    font_.underline = regIni_.ReadBoolean(kUnderline, defaults.underline);
    font_.strikeOut = regIni_.ReadBoolean(kStrikeOut, defaults.strikeOut);
}

void TFontEx::Save() {
    // All six writes rewrite the file only once.
    SettingsStore::DeferredSave oneWrite(regIni_.Store());
    regIni_.SetCurrentSubKey(TStRegIniEx::PrinterKey);
    regIni_.WriteString(kFontName, font_.name);
    regIni_.WriteInteger(kFontSize, font_.size);
    regIni_.WriteBoolean(kBold, font_.bold);
    regIni_.WriteBoolean(kItalic, font_.italic);
    regIni_.WriteBoolean(kUnderline, font_.underline);
    regIni_.WriteBoolean(kStrikeOut, font_.strikeOut);
}

}  // namespace qv

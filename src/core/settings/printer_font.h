#pragma once

#include <string>

#include "core/settings/reg_ini.h"

namespace qv {

struct FontSpec {
    std::string name = "Courier New";
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The printer font: loads itself from the "Printer" subkey when created and
// saves all six values whenever another font is assigned. It keeps its own
// cursor so it never disturbs the subkey another user of the store selected.
class TFontEx {
  public:
    explicit TFontEx(SettingsStore& store);

    const FontSpec& Font() const { return font_; }
    const std::string& Name() const { return font_.name; }
    int Size() const { return font_.size; }

    void Assign(const FontSpec& font);

  private:
    void Load();
    void Save();

    TStRegIni regIni_;
    FontSpec font_;
};

}  // namespace qv

#pragma once

#include <QString>
#include <memory>

namespace qv {

class SettingsStore;
class TMasks;
class TStRegIniEx;
class TFontEx;

// The application-wide objects, alive from before the first window until
// after the last one: Masks, RegIni (the settings) and PrinterFont.
class ApplicationObjects {
  public:
    // Creates them in their start-up order (Masks, RegIni, PrinterFont), then
    // makes sure every calculator's settings subkeys exist.
    ApplicationObjects();
    // Frees PrinterFont, then RegIni, then Masks. The run is not counted here:
    // only a clean end calls RegIni().EndRun().
    ~ApplicationObjects();
    ApplicationObjects(const ApplicationObjects&) = delete;
    ApplicationObjects& operator=(const ApplicationObjects&) = delete;

    TMasks& Masks() { return *masks_; }
    TStRegIniEx& RegIni() { return *regIni_; }
    TFontEx& PrinterFont() { return *printerFont_; }

    // Why the settings file could not be read (it was set aside and the run
    // uses defaults); empty when it was fine.
    QString LoadProblem() const;

  private:
    void CreateCalculatorSubkeys();

    std::unique_ptr<TMasks> masks_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<TStRegIniEx> regIni_;
    std::unique_ptr<TFontEx> printerFont_;
};

// The objects of the running program; only valid while an ApplicationObjects
// exists.
ApplicationObjects& AppObjects();

}  // namespace qv

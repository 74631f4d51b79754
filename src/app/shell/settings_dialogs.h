#pragma once

class QWidget;

namespace qv {

// The File and Preferences dialogs the main window opens; each is created,
// shown modally and freed in one call.
void ShowPrinterSetup(QWidget* owner);
void ShowGlobalOptions(QWidget* owner);
// A font dialog preset with the printer font; OK stores the chosen font.
void ChoosePrinterFont(QWidget* owner);

}  // namespace qv

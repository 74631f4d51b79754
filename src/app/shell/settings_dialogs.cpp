#include "shell/settings_dialogs.h"

#include "printing/frm_set_printer.h"
#include "settings/global_settings_dialog.h"
#include "settings/printer_font_qt.h"
#include "shell/app_objects.h"

namespace qv {

void ShowPrinterSetup(QWidget* owner) {
    PrinterSetup(AppObjects().RegIni(), owner);
}

void ShowGlobalOptions(QWidget* owner) {
    TfrmGlobalSettings dialog(AppObjects().RegIni(), owner);
    dialog.exec();
}

void ChoosePrinterFont(QWidget* owner) {
    RunPrinterFontDialog(AppObjects().PrinterFont(), owner);
}

}  // namespace qv

/*
 * Each call passes the owner widget and either the shared registry settings or the printer font
 * from AppObjects to one dialog routine.
 */
#include "app/shell/settings_dialogs.h"

#include "app/printing/frm_set_printer.h"
#include "app/settings/global_settings_dialog.h"
#include "app/settings/printer_font_qt.h"
#include "app/shell/app_objects.h"

namespace qv {

void ShowPrinterSetup(QWidget* owner) {
    PrinterSetup(AppObjects().RegIni(), owner);
}

void ShowGlobalOptions(QWidget* owner) {
    // The dialog lives on the stack, so it is destroyed as soon as exec returns.
    TfrmGlobalSettings dialog(AppObjects().RegIni(), owner);
    dialog.exec();
}

void ChoosePrinterFont(QWidget* owner) {
    RunPrinterFontDialog(AppObjects().PrinterFont(), owner);
}

}  // namespace qv

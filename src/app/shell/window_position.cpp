#include "shell/window_position.h"

#include <QWidget>

#include "settings/form_position.h"
#include "settings/reg_ini_ex.h"
#include "shell/app_objects.h"

namespace qv {

void SaveWindowPosition(const QWidget& window, const std::string& subkey) {
    auto& regIni = AppObjects().RegIni();
    regIni.SetCurrentSubKey(subkey);
    SaveFormPosition(regIni, {window.x(), window.y()});
}

void RestoreWindowPosition(QWidget& window, const std::string& subkey) {
    auto& regIni = AppObjects().RegIni();
    regIni.SetCurrentSubKey(subkey);
    const FormPosition position = RestoreFormPosition(regIni, {window.x(), window.y()});
    window.move(position.left, position.top);
}

}  // namespace qv

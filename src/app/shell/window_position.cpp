/*
 * Saves and restores a window's top-left corner under a settings subkey, using the shared RegIni
 * object. Both calls set the current subkey first, so the values are written to, and read from,
 * that key.
 */
#include "app/shell/window_position.h"

#include <QWidget>
#include <limits>

#include "app/shell/app_objects.h"
#include "core/settings/form_position.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

constexpr int kNoCoordinate = std::numeric_limits<int>::min();

}  // namespace

void SaveWindowPosition(const QWidget& window, const std::string& subkey) {
    auto& regIni = AppObjects().RegIni();
    regIni.SetCurrentSubKey(subkey);
    const QPoint client = window.geometry().topLeft();
    SaveFormPosition(regIni, {client.x(), client.y()});
}

bool RestoreWindowPosition(QWidget& window, const std::string& subkey) {
    auto& regIni = AppObjects().RegIni();
    regIni.SetCurrentSubKey(subkey);
    // kNoCoordinate is the default, so it marks a value that is absent. If either coordinate is
    // missing, the window stays where it is.
    const FormPosition stored = RestoreFormPosition(regIni, {kNoCoordinate, kNoCoordinate});
    if (stored.left == kNoCoordinate || stored.top == kNoCoordinate) {
        return false;
    }
    // The client area's place, as it was saved; move() would take it for the frame's.
    window.setGeometry(QRect(QPoint(stored.left, stored.top), window.size()));
    return true;
}

}  // namespace qv

#pragma once

#include <string>

class QWidget;

namespace qv {

// Window position memory in the program's settings: "Left" and "Top" of the given subkey (a
// full path below the root). They hold the top-left corner of the window's client area, which
// is saved and restored alike: the frame a window manager puts around a window once it is
// shown never shifts a restored window.
void SaveWindowPosition(const QWidget& window, const std::string& subkey);
// Moves the window to the stored position; false, and the window left where it is, when the
// subkey holds none.
bool RestoreWindowPosition(QWidget& window, const std::string& subkey);

}  // namespace qv

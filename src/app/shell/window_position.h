#pragma once

#include <string>

class QWidget;

namespace qv {

// Window position memory in the program's settings: "Left" and "Top" of the
// given subkey (a full path below the root).
void SaveWindowPosition(const QWidget& window, const std::string& subkey);
void RestoreWindowPosition(QWidget& window, const std::string& subkey);

}  // namespace qv

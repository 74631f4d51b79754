#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace qv {

// An open-file dialog for "*.extension" files (the extension cut to three
// characters) or all files, starting in folder or, when it is empty, the
// data folder. The file must exist. Returns the chosen file or "" on cancel.
std::string OpenFileDialog(std::string_view extension, std::string_view description,
                           std::string_view folder, QWidget* parent = nullptr);

// A save-file dialog with a filter given as "desc|pattern|desc|pattern".
// The chosen name always ends in the default extension (replacing another
// one); when that changes the name onto an existing file, the user is asked
// before it is overwritten. Returns the name or "" on cancel.
std::string SaveFileDialog(std::string_view extension, std::string_view filter,
                           std::string_view folder, QWidget* parent = nullptr);

}  // namespace qv

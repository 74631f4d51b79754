#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

// The rules behind the program's open and save dialogs, kept apart from the
// dialogs themselves.

// "desc|pattern|desc|pattern" (the form the windows give their filters in)
// as a Qt name filter list: "AMORT (*.amo);;All files (*)". A pattern "*.*"
// means every file, with or without an extension.
std::string DialogFilterToQt(std::string_view filter);

// The filter of the open dialog: description, "*." + the extension (up to
// three characters) and "All files (*.*)".
std::string OpenDialogFilter(std::string_view extension, std::string_view description);

// The folder a dialog starts in: the given one, else the program's data
// folder.
std::filesystem::path DialogStartFolder(std::string_view folder);

// The chosen name with its extension replaced by the default one, or the
// default one appended when it has none: ("x.txt", "amo") -> "x.amo".
std::string WithDefaultExtension(std::string_view fileName, std::string_view extension);

}  // namespace qv

#pragma once

#include <filesystem>

namespace qv {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableFolder();

// The folder an installed program keeps its read-only tables in (<prefix>/share/quorvant, found
// from the executable's folder <prefix>/bin); empty when the executable's folder is unknown.
std::filesystem::path InstalledDataFolder();

}  // namespace qv

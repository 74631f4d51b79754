#pragma once

#include <filesystem>

namespace qv {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableFolder();

// The folder an installed program keeps its read-only tables in (<prefix>/share/quorvant).
std::filesystem::path InstalledDataFolder();

}  // namespace qv

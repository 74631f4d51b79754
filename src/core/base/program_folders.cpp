#include "core/base/program_folders.h"

#include <system_error>

namespace qv {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path InstalledDataFolder() {
    // Found from the executable rather than the prefix it was built for, so an installation
    // staged elsewhere (DESTDIR) or moved as a whole finds its tables all the same.
    const std::filesystem::path executable = ExecutableFolder();
    return executable.empty() ? std::filesystem::path()
                              : (executable / QUORVANT_DATA_FROM_EXECUTABLE).lexically_normal();
}

}  // namespace qv

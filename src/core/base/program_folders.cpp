#include "core/base/program_folders.h"

#include <system_error>

namespace qv {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path InstalledDataFolder() {
    return QUORVANT_INSTALLED_DATA_DIR;
}

}  // namespace qv

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/settings/settings_store.h"
#include "fuzz/scratch_file.h"

// The settings file as the program starts on it: the store opened on the bytes takes the tree
// or, for a damaged file, moves it aside and starts empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = qv::fuzz::WriteScratchFile("settings.json", data, size);
    const qv::SettingsStore store(path);
    std::error_code ignored;
    std::filesystem::remove(qv::fuzz::ScratchPath("settings.json.damaged"), ignored);
    return 0;
}

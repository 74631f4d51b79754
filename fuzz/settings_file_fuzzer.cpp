#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/amortization/flex_amort_buffer.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"
#include "fuzz/buffer_fuzz.h"

// The settings file as the program starts on it: the store opened on the bytes (a damaged file
// is moved aside), the program's settings read from it, and a window's last calculation and
// options taken from its key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = qv::fuzz::WriteScratchFile("settings.json", data, size);
    {
        qv::SettingsStore store(path);
        qv::TStRegIniEx regIni(store);
        qv::TAccountInfo accountInfo;
        qv::TbufFlexAmort amort(accountInfo);
        qv::fuzz::Guarded([&] {
            amort.ApplyGlobalDefaults(regIni);
            amort.LoadOptions(regIni);
            amort.LoadLastCalc(regIni);
        });
    }
    std::error_code ignored;
    std::filesystem::remove(qv::fuzz::ScratchPath("settings.json.damaged"), ignored);
    return 0;
}

#pragma once

#include <cstdint>
#include <string>

#include "core/settings/global_defaults.h"
#include "core/settings/program_settings.h"

namespace qv {

// What the global options dialog edits, moved between the store and the dialog's controls: the
// global defaults and three texts. A default-constructed record holds the publisher's values
// ("Defaults").
struct GlobalSettingsRecord : GlobalDefaults {
    std::string dataPath;
    std::string preparedBy;
    std::string databasePath;

    friend bool operator==(const GlobalSettingsRecord&, const GlobalSettingsRecord&) = default;
};

inline constexpr std::size_t kPreparedByMaxLength = 40;
// Room for any Linux path (PATH_MAX).
inline constexpr std::size_t kFolderPathMaxLength = 4096;

GlobalSettingsRecord LoadGlobalSettings(const TStRegIniEx& regIni);
// Through the store's setters, so only changed values are written; the file
// is rewritten once.
void StoreGlobalSettings(const GlobalSettingsRecord& record, TStRegIniEx& regIni);

}  // namespace qv

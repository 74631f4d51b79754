/*
 * Moves the global options between the settings store and a GlobalSettingsRecord. Loading copies
 * the store's cached defaults and three texts, cutting the preparer to kPreparedByMaxLength
 * characters. Storing writes every table entry and the texts inside one deferred save.
 */
#include "core/settings/global_settings_record.h"

#include <variant>

namespace qv {

namespace {

// The first `count` characters of UTF-8 text, never splitting a character.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // The test is true at the start of character count + 1, so the prefix before it holds
        // exactly count characters.
        if (startsCharacter && characters++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

GlobalSettingsRecord LoadGlobalSettings(const TStRegIniEx& regIni) {
    GlobalSettingsRecord r;
    static_cast<GlobalDefaults&>(r) = regIni.Globals();
    r.dataPath = regIni.DataPath();
    r.preparedBy = FirstCharacters(regIni.Preparer(), kPreparedByMaxLength);
    r.databasePath = regIni.DatabasePath();
    return r;
}

void StoreGlobalSettings(const GlobalSettingsRecord& r, TStRegIniEx& regIni) {
    SettingsStore::DeferredSave batch(regIni.Store());
    for (const GlobalSetting& setting : GlobalSettings()) {
        std::visit([&](auto member) { regIni.SetGlobal(member, r.*member); }, setting.field);
    }
    regIni.SetDataPath(r.dataPath);
    regIni.SetDatabasePath(r.databasePath);
    regIni.SetPreparer(r.preparedBy);
}

}  // namespace qv

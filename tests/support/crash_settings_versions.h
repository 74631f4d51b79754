#pragma once

#include <optional>
#include <string>

#include "core/settings/reg_ini.h"
#include "core/settings/settings_store.h"

// The two versions of a settings file that the crash tests' saving program writes in turn:
// every value of a version carries its number, so a file holding part of each is told apart.
namespace qv::test {

inline constexpr int kCrashSettingsKeys = 60;

inline std::string CrashSettingsKey(int key) {
    return "Crash Test\\Window " + std::to_string(key);
}

inline std::string CrashSettingsText(int version) {
    return std::string(120, static_cast<char>('a' + version));
}

// Writes version 0 or 1 of every value and saves the file once.
inline void WriteCrashSettings(SettingsStore& store, int version) {
    SettingsStore::DeferredSave oneSave(store);
    TStRegIni regIni(store);
    for (int key = 0; key < kCrashSettingsKeys; ++key) {
        regIni.SetCurrentSubKey(CrashSettingsKey(key));
        regIni.WriteInteger("Version", version);
        regIni.WriteString("Text", CrashSettingsText(version));
        regIni.WriteFloat("Rate", 6.5 + version);
    }
}

// The version every value of the store holds, or nothing when they are missing or mixed.
inline std::optional<int> CrashSettingsVersion(SettingsStore& store) {
    TStRegIni regIni(store);
    std::optional<int> found;
    for (int key = 0; key < kCrashSettingsKeys; ++key) {
        regIni.SetCurrentSubKey(CrashSettingsKey(key));
        const int version = regIni.ReadInteger("Version", -1);
        if (version < 0 || version > 1 || (found && *found != version) ||
            regIni.ReadString("Text", "") != CrashSettingsText(version) ||
            regIni.ReadFloat("Rate", 0) != 6.5 + version) {
            return std::nullopt;
        }
        found = version;
    }
    return found;
}

}  // namespace qv::test

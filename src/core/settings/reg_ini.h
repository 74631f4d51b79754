#pragma once

#include <cstdint>
#include <string>

#include "core/settings/settings_store.h"

namespace qv {

// A registry-style cursor over a SettingsStore: select a subkey by its full
// path below the root, then read (with a default) or write named values of
// that subkey. Several cursors may share one store.
class TStRegIni {
  public:
    explicit TStRegIni(SettingsStore& store);
    virtual ~TStRegIni() = default;

    // Full path below the root, components separated by '\'. Selecting a key
    // that does not exist is allowed: reads give defaults, the first write
    // creates it.
    void SetCurrentSubKey(const std::string& path);
    const std::string& CurrentSubKey() const { return current_; }

    bool ReadBoolean(const std::string& name, bool defaultValue) const;
    std::int32_t ReadInteger(const std::string& name, std::int32_t defaultValue) const;
    std::string ReadString(const std::string& name, const std::string& defaultValue) const;
    double ReadFloat(const std::string& name, double defaultValue) const;

    void WriteBoolean(const std::string& name, bool value);
    void WriteInteger(const std::string& name, std::int32_t value);
    void WriteString(const std::string& name, const std::string& value);
    void WriteFloat(const std::string& name, double value);

    bool ValueExists(const std::string& name) const;
    bool KeyExists(const std::string& subkey) const;  // relative to the current subkey
    void CreateKey(const std::string& subkey);        // relative to the current subkey
    void DeleteKey(const std::string& subkey);        // relative, with all its subkeys

    SettingsStore& Store() { return store_; }

  private:
    const SettingsValue* Find(const std::string& name) const;
    void Put(const std::string& name, SettingsValue value);

    SettingsStore& store_;
    std::string current_;
};

}  // namespace qv

#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace qv::test {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // A value of nullopt removes the variable.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// A fresh temporary folder for one test, with the program's configuration
// and data folders pointed into it; everything is removed afterwards.
class ScratchSettingsFolders {
  public:
    ScratchSettingsFolders() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv-settings-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        environment_.Set("QUORVANT_CONFIG_DIR", Config().string());
        environment_.Set("QUORVANT_DATA_DIR", Data().string());
    }
    ~ScratchSettingsFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchSettingsFolders(const ScratchSettingsFolders&) = delete;
    ScratchSettingsFolders& operator=(const ScratchSettingsFolders&) = delete;

    std::filesystem::path Config() const { return root_ / "config"; }
    std::filesystem::path Data() const { return root_ / "data"; }
    std::filesystem::path SettingsFile() const { return Config() / "settings.json"; }
    ScopedEnvironment& Environment() { return environment_; }

  private:
    std::filesystem::path root_;
    ScopedEnvironment environment_;
};

}  // namespace qv::test

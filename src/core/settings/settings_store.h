#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace qv {

// One stored value. The kind is kept: a value read as another kind counts as
// missing. Booleans are kept as the integers 0/1 (as the registry did) and
// reals as decimal scientific text.
struct SettingsValue {
    enum class Kind { Integer, String };
    Kind kind = Kind::Integer;
    std::int32_t integer = 0;
    std::string text;
};

// A node of the key tree. Key names are single path components (they may
// contain '/', '&', '?', ':' and blanks; never '\'); value names are kept
// verbatim.
struct SettingsKey {
    std::map<std::string, SettingsValue> values;
    std::map<std::string, std::unique_ptr<SettingsKey>> subkeys;
};

// The persistent key/value tree that stands in for the registry. It lives in
// one JSON file, rewritten atomically (temporary file, flush, rename) after
// every change unless a DeferredSave is alive.
class SettingsStore {
  public:
    // An in-memory store with no file (tests, or a store that could not be
    // placed anywhere).
    SettingsStore();
    // Opens the file (it need not exist). A damaged file is renamed aside
    // (".damaged" suffix) and the store starts empty; LoadProblem() then
    // holds one sentence for the user. A file that cannot be read, or a
    // damaged one that cannot be moved, is left alone: the store then runs in
    // memory only, so the user's file is never overwritten.
    explicit SettingsStore(std::filesystem::path file);

    const std::optional<std::string>& LoadProblem() const { return loadProblem_; }
    const std::filesystem::path& File() const { return file_; }

    SettingsKey& Root() { return root_; }

    // Path components are split on '\' only; empty components are skipped.
    SettingsKey* FindKey(const std::string& path);
    SettingsKey& CreateKey(const std::string& path);
    void DeleteKey(const std::string& path);

    // Writes the file now (when the store has one). Failures are swallowed,
    // as registry write failures were never reported.
    void Save();
    void Changed();

    class DeferredSave {
      public:
        explicit DeferredSave(SettingsStore& store);
        ~DeferredSave();
        DeferredSave(const DeferredSave&) = delete;
        DeferredSave& operator=(const DeferredSave&) = delete;

      private:
        SettingsStore& store_;
    };

  private:
    void Load();

    std::filesystem::path file_;
    SettingsKey root_;
    std::optional<std::string> loadProblem_;
    int deferDepth_ = 0;
    bool dirty_ = false;
};

// Folders of the program's per-user files:
// $QUORVANT_CONFIG_DIR, else $XDG_CONFIG_HOME/quorvant, else ~/.config/quorvant;
// $QUORVANT_DATA_DIR, else $XDG_DATA_HOME/quorvant, else ~/.local/share/quorvant.
std::filesystem::path ConfigFolder();
std::filesystem::path DataFolder();
// The settings file inside ConfigFolder().
std::filesystem::path SettingsFilePath();

}  // namespace qv

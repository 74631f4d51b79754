/*
 * Keeps all settings as an in-memory tree of keys and values and mirrors that tree to a JSON file.
 * Load validates the whole file before adopting it and moves a damaged file aside. Every effective
 * change reaches Changed, which saves the whole tree at once unless a DeferredSave is alive; in
 * that case the outermost one saves on its destruction if anything changed. An empty file path
 * turns saving into a no-op. The free functions resolve the configuration and data folders from
 * the environment.
 */
#include "core/settings/settings_store.h"

#include "core/base/atomic_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace qv {

namespace {

using nlohmann::json;

// Written on save and required on load; a file without this exact name is treated as damaged.
constexpr char kFormatName[] = "quorvant-settings";
// Written on save; Load does not compare it.
constexpr int kFormatVersion = 1;
// Far below the program's own key paths' depth of a handful, and shallow enough that reading
// a tree level by level cannot run out of stack: a deeper file is taken as damaged.
constexpr int kDeepestKey = 64;

// Empty components are dropped, e.g. "A\\\\B\\" gives {"A", "B"} and "" gives nothing, which the
// key lookups treat as the root.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}

// The file format: {"format", "version", "root"}; a key is
// {"values": {name: integer | string}, "keys": {name: key}}. The JSON type
// carries the kind, so integers and strings come back as what they were.
json KeyToJson(const SettingsKey& key) {
    json values = json::object();
    for (const auto& [name, value] : key.values) {
        if (value.kind == SettingsValue::Kind::Integer) {
            values[name] = value.integer;
        } else {
            values[name] = value.text;
        }
    }
    json keys = json::object();
    for (const auto& [name, subkey] : key.subkeys) {
        // Recursion follows the tree's depth, which loading caps at kDeepestKey.
        keys[name] = KeyToJson(*subkey);
    }
    return json{{"values", std::move(values)}, {"keys", std::move(keys)}};
}

// Narrows a JSON number to a 32-bit integer, or nothing when out of range or not an integer:
// 4294967295 and 1.5 both give nothing, while -5 passes.
std::optional<std::int32_t> AsInt32(const json& value) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Checked first because is_number_integer also holds for unsigned values, and reading a large
    // one as int64 would wrap.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(Limits::max())
                   ? std::optional(static_cast<std::int32_t>(number))
                   : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= Limits::min() && number <= Limits::max()
                   ? std::optional(static_cast<std::int32_t>(number))
                   : std::nullopt;
    }
    return std::nullopt;
}

// The thrown error is caught in Load, which then sets the file aside.
void Refuse(const std::string& why) {
    throw std::runtime_error(why);
}

// Missing "values" or "keys" members are allowed and leave that part of the key empty.
void KeyFromJson(const json& node, SettingsKey& key, int depth) {
    if (depth > kDeepestKey) {
        Refuse("keys are nested too deeply");
    }
    if (!node.is_object()) {
        Refuse("a key is not an object");
    }
    if (const auto values = node.find("values"); values != node.end()) {
        if (!values->is_object()) {
            Refuse("values are not an object");
        }
        for (const auto& [name, value] : values->items()) {
            SettingsValue stored;
            if (value.is_string()) {
                stored.kind = SettingsValue::Kind::String;
                stored.text = value.get<std::string>();
            } else if (const auto integer = AsInt32(value)) {
                stored.kind = SettingsValue::Kind::Integer;
                stored.integer = *integer;
            } else {
                Refuse("a value is neither a 32-bit integer nor a string");
            }
            key.values[name] = std::move(stored);
        }
    }
    if (const auto keys = node.find("keys"); keys != node.end()) {
        if (!keys->is_object()) {
            Refuse("keys are not an object");
        }
        for (const auto& [name, child] : keys->items()) {
            // Such a name could never be reached by a path, since SplitPath splits on backslashes
            // and drops empty parts.
            if (name.empty() || name.find('\\') != std::string::npos) {
                Refuse("a key name is empty or holds a backslash");
            }
            auto subkey = std::make_unique<SettingsKey>();
            KeyFromJson(child, *subkey, depth + 1);
            key.subkeys[name] = std::move(subkey);
        }
    }
}

// Order of precedence: the program's own variable used as is, then an absolute XDG variable, then
// $HOME, then the password entry; the last three get the program's own subfolder appended. With no
// home found, the result is the relative path homeRelative followed by that subfolder.
std::filesystem::path FolderFromEnvironment(const char* override, const char* xdgVariable,
                                            const char* homeRelative) {
    if (const char* value = std::getenv(override); value != nullptr && *value != '\0') {
        return value;
    }
    // The XDG rules say a relative value is to be ignored.
    if (const char* value = std::getenv(xdgVariable); value != nullptr && value[0] == '/') {
        return std::filesystem::path(value) / "quorvant";
    }
    std::filesystem::path home;
    if (const char* value = std::getenv("HOME"); value != nullptr && *value != '\0') {
        home = value;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr) {
        home = entry->pw_dir;
    }
    return home / homeRelative / "quorvant";
}

}  // namespace

// Without a file path Save never writes, so this store lives in memory only.
SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void SettingsStore::Load() {
    RemoveAbandonedTemporaries(file_);
    std::error_code error;
    // A missing file, or one whose existence cannot be checked, leaves an empty tree; file_ is
    // kept, so the first change creates the file.
    if (!std::filesystem::exists(file_, error)) {
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // Checks the read itself; clearing file_ below makes every later Save return without writing.
    if (!in) {
        // Not ours to read (permissions or an I/O fault): keep the file as it is
        // and do not overwrite it later.
        loadProblem_ = "The settings file \"" + file_.string() +
                       "\" could not be read, so Quorvant! runs on default settings this "
                       "time and will not save changes to it.";
        file_.clear();
        return;
    }
    try {
        const json document = json::parse(content.str());
        // A "format" that is present but not a string makes value() throw, and that is caught
        // below like any other refusal.
        if (!document.is_object() || document.value("format", "") != kFormatName ||
            !document.contains("root")) {
            Refuse("not a settings file");
        }
        SettingsKey loaded;
        KeyFromJson(document.at("root"), loaded, 0);
        // root_ is replaced only after the whole tree is built, so a refused file leaves the empty
        // tree in place.
        root_ = std::move(loaded);
    } catch (const std::exception&) {
        std::filesystem::path aside = file_;
        aside += ".damaged";
        // The error_code overload does not throw; on success file_ is kept, so the next save
        // writes a fresh file at the original path.
        std::filesystem::rename(file_, aside, error);
        loadProblem_ = "The settings file \"" + file_.string() +
                       "\" was damaged; it was set aside as \"" + aside.string() +
                       "\" and Quorvant! starts with its default settings.";
        if (error) {
            loadProblem_ = "The settings file \"" + file_.string() +
                           "\" was damaged and could not be set aside, so Quorvant! runs on "
                           "default settings this time and will not save changes to it.";
            // When the damaged file cannot be moved, later saves must not overwrite it.
            file_.clear();
        }
    }
}

SettingsKey* SettingsStore::FindKey(const std::string& path) {
    SettingsKey* key = &root_;
    for (const std::string& part : SplitPath(path)) {
        const auto found = key->subkeys.find(part);
        if (found == key->subkeys.end()) {
            return nullptr;
        }
        key = found->second.get();
    }
    return key;
}

SettingsKey& SettingsStore::CreateKey(const std::string& path) {
    SettingsKey* key = &root_;
    bool created = false;
    for (const std::string& part : SplitPath(path)) {
        // operator[] inserts an empty slot for a missing part, which is then filled with a new
        // key.
        auto& slot = key->subkeys[part];
        if (!slot) {
            slot = std::make_unique<SettingsKey>();
            created = true;
        }
        key = slot.get();
    }
    // Only a newly created key counts as a change; an existing path saves nothing.
    if (created) {
        Changed();
    }
    return *key;
}

void SettingsStore::DeleteKey(const std::string& path) {
    std::vector<std::string> parts = SplitPath(path);
    // An empty path would name the root, which cannot be erased from a parent.
    if (parts.empty()) {
        return;
    }
    const std::string last = parts.back();
    parts.pop_back();
    SettingsKey* parent = &root_;
    for (const std::string& part : parts) {
        const auto found = parent->subkeys.find(part);
        if (found == parent->subkeys.end()) {
            return;
        }
        parent = found->second.get();
    }
    // Erasing the owning pointer frees the whole subtree.
    if (parent->subkeys.erase(last) > 0) {
        Changed();
    }
}

void SettingsStore::Save() {
    // Cleared even when nothing is written or the write fails, so a DeferredSave ending later does
    // not retry.
    dirty_ = false;
    if (file_.empty()) {
        return;
    }
    const json document{
        {"format", kFormatName}, {"version", kFormatVersion}, {"root", KeyToJson(root_)}};
    // Text that is not valid UTF-8 is replaced rather than losing the whole save.
    const std::string text = document.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
    std::error_code ignored;
    // Errors here are ignored; if the folder is missing, the write below fails and is ignored in
    // turn.
    std::filesystem::create_directories(file_.parent_path(), ignored);
    // A settings file that cannot be written is not reported: the program goes on with the
    // values in memory, and the old file stays as it was.
    try {
        ReplaceFileAtomically(
            file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            "Cannot save the settings");
    } catch (const std::filesystem::filesystem_error&) {
    }
}

void SettingsStore::Changed() {
    dirty_ = true;
    // Outside a DeferredSave every change rewrites the whole file at once.
    if (deferDepth_ == 0) {
        Save();
    }
}

SettingsStore::DeferredSave::DeferredSave(SettingsStore& store) : store_(store) {
    ++store_.deferDepth_;
}

SettingsStore::DeferredSave::~DeferredSave() {
    // With two nested guards the inner one takes the depth from 2 to 1 and does nothing; the outer
    // one takes it to 0 and saves if dirty_ is set.
    if (--store_.deferDepth_ == 0 && store_.dirty_) {
        store_.Save();
    }
}

std::filesystem::path ConfigFolder() {
    return FolderFromEnvironment("QUORVANT_CONFIG_DIR", "XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DataFolder() {
    return FolderFromEnvironment("QUORVANT_DATA_DIR", "XDG_DATA_HOME", ".local/share");
}

// The settings file sits directly in the configuration folder.
std::filesystem::path SettingsFilePath() {
    return ConfigFolder() / "settings.json";
}

}  // namespace qv

/*
 * Tests SettingsStore, both directly and through TStRegIni. The tests cover key-path parsing and
 * deletion, the JSON file's round trip, rejection of damaged files, crash safety, temporary-file
 * cleanup and folder lookup. File-backed tests use ScratchSettingsFolders, so SettingsFilePath()
 * points into a scratch folder for the test's lifetime. The damaged-file test shows that each
 * write saves at once. The deferred-save test shows that saving waits while a DeferredSave is
 * alive.
 */
#include "core/settings/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/settings/reg_ini.h"
#include "support/scratch_settings_folders.h"

namespace qv {
namespace {

// Binary mode keeps the bytes exactly as written, so they compare equal to WriteWholeFile's
// content.
std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteWholeFile(const std::filesystem::path& file, const std::string& content) {
    // Creates any missing parent folders so a file can be planted before any store has made the
    // folder.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// A settings file whose root holds a chain of `levels` keys, each named "k".
std::string NestedKeysFile(int levels) {
    // With levels = 2 the text is {"format": ..., "root": {"keys": {"k": {"keys": {"k": {}}}}}}.
    // Each level opens an object and its keys map, and two braces close it again.
    std::string text = R"({"format": "quorvant-settings", "root": )";
    for (int level = 0; level < levels; ++level) {
        text += R"({"keys": {"k": )";
    }
    text += "{}";
    for (int level = 0; level < levels; ++level) {
        text += "}}";
    }
    return text + "}";
}

TEST(SettingsStore, KeyPathsSplitOnBackslashOnly) {
    SettingsStore store;
    // The doubled backslash gives an empty segment and the trailing one an empty last segment;
    // both are skipped, and the slash stays inside the last name.
    store.CreateKey("Software\\\\Velmora\\Compound/Simple Interest Calculator\\");

    SettingsKey* velmora = store.Root().subkeys.at("Software")->subkeys.at("Velmora").get();
    ASSERT_EQ(velmora->subkeys.size(), 1u);
    EXPECT_EQ(velmora->subkeys.begin()->first, "Compound/Simple Interest Calculator");
    EXPECT_EQ(store.FindKey("\\Software\\Velmora\\Compound/Simple Interest Calculator"),
              store.FindKey("Software\\Velmora\\Compound/Simple Interest Calculator"));
    // The text before the slash is not a key of its own.
    EXPECT_EQ(store.FindKey("Software\\Velmora\\Compound"), nullptr);
}

TEST(SettingsStore, DeleteKeyRemovesTheWholeSubtreeOnly) {
    SettingsStore store;
    store.CreateKey("A\\B\\C\\D");
    store.CreateKey("A\\Other");

    store.DeleteKey("A\\B");
    // A path that doesn't exist and the empty path both leave the tree unchanged, as the A\Other
    // check shows.
    store.DeleteKey("A\\Missing\\Deeper");
    store.DeleteKey("");

    EXPECT_EQ(store.FindKey("A\\B"), nullptr);
    EXPECT_NE(store.FindKey("A\\Other"), nullptr);
}

TEST(SettingsStore, FileRoundTripKeepsNamesAndKinds) {
    test::ScratchSettingsFolders folders;
    {
        SettingsStore store(SettingsFilePath());
        TStRegIni cursor(store);
        cursor.SetCurrentSubKey("Main\\Compound/Simple Interest Calculator");
        // The name holds ampersands, question marks, spaces and a percent sign, and the value is
        // number-like text. Both must come back unchanged, and the value must keep the String
        // kind.
        cursor.WriteString("&Inflation Rate ? (%): ", "3.5E+00");
        // The lowest 32-bit integer is written this way because the literal 2147483648 doesn't fit
        // in int before negation.
        cursor.WriteInteger("Payme&nt Period?:", -2147483647 - 1);
        cursor.WriteString("Name", "Zoë \"quoted\" \\ back");
        // The file has no boolean kind, so this reloads as Integer 1.
        cursor.WriteBoolean("Show hints", true);
    }
    // The store went out of scope above, and by now its file must exist.
    ASSERT_TRUE(std::filesystem::exists(folders.SettingsFile()));

    SettingsStore reopened(SettingsFilePath());
    EXPECT_FALSE(reopened.LoadProblem());
    const SettingsKey* key = reopened.FindKey("Main\\Compound/Simple Interest Calculator");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.count("&Inflation Rate ? (%): "), 1u);
    EXPECT_EQ(key->values.at("&Inflation Rate ? (%): ").kind, SettingsValue::Kind::String);
    EXPECT_EQ(key->values.at("Payme&nt Period?:").kind, SettingsValue::Kind::Integer);
    EXPECT_EQ(key->values.at("Payme&nt Period?:").integer, -2147483647 - 1);
    EXPECT_EQ(key->values.at("Name").text, "Zoë \"quoted\" \\ back");
    EXPECT_EQ(key->values.at("Show hints").kind, SettingsValue::Kind::Integer);
    EXPECT_EQ(key->values.at("Show hints").integer, 1);
}

TEST(SettingsStore, MissingFileGivesAnEmptyStoreWithoutComplaint) {
    test::ScratchSettingsFolders folders;
    // The fresh scratch folder has no file, so the store starts empty and reports no problem.
    SettingsStore store(SettingsFilePath());
    EXPECT_FALSE(store.LoadProblem());
    EXPECT_TRUE(store.Root().values.empty());
    EXPECT_TRUE(store.Root().subkeys.empty());
}

TEST(SettingsStore, DeferredSaveWritesOnceWhenTheOutermostEnds) {
    test::ScratchSettingsFolders folders;
    SettingsStore store(SettingsFilePath());
    TStRegIni cursor(store);
    {
        SettingsStore::DeferredSave outer(store);
        {
            SettingsStore::DeferredSave inner(store);
            cursor.WriteInteger("Run times", 1);
        }
        // The inner guard has ended but the outer one is still alive, so nothing is on disk yet.
        EXPECT_FALSE(std::filesystem::exists(folders.SettingsFile()));
    }
    EXPECT_TRUE(std::filesystem::exists(folders.SettingsFile()));
}

TEST(SettingsStore, KeysNestedSixtyFourDeepLoad) {
    test::ScratchSettingsFolders folders;
    // Sixty-four levels is the deepest nesting the loader accepts; the damaged cases include 65.
    WriteWholeFile(folders.SettingsFile(), NestedKeysFile(64));

    SettingsStore store(SettingsFilePath());

    EXPECT_FALSE(store.LoadProblem());
    // Builds k\k\...\k with 64 segments to reach the innermost key.
    std::string path = "k";
    for (int level = 1; level < 64; ++level) {
        path += "\\k";
    }
    const SettingsKey* deepest = store.FindKey(path);
    ASSERT_NE(deepest, nullptr);
    EXPECT_TRUE(deepest->subkeys.empty());
}

struct DamagedCase {
    const char* label;
    std::string content;
};

class SettingsStoreDamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SettingsStoreDamagedFile, IsSetAsideReportedAndReplacedByDefaults) {
    test::ScratchSettingsFolders folders;
    WriteWholeFile(folders.SettingsFile(), GetParam().content);

    SettingsStore store(SettingsFilePath());

    // The problem must be one line that names the file and mentions default settings.
    ASSERT_TRUE(store.LoadProblem());
    const std::string& problem = *store.LoadProblem();
    EXPECT_NE(problem.find(folders.SettingsFile().string()), std::string::npos) << problem;
    EXPECT_NE(problem.find("default settings"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_TRUE(store.Root().subkeys.empty());
    // The damaged file is moved aside, byte for byte, under the same name plus .damaged, and the
    // original name is left free.
    EXPECT_FALSE(std::filesystem::exists(folders.SettingsFile()));
    std::filesystem::path aside = folders.SettingsFile();
    aside += ".damaged";
    EXPECT_EQ(ReadWholeFile(aside), GetParam().content);

    // The store goes on working and writes a sound file again.
    TStRegIni cursor(store);
    cursor.SetCurrentSubKey("Main");
    // This write saves immediately, because the reopened store below already sees Main while this
    // store is still alive.
    cursor.WriteInteger("Run times", 1);
    SettingsStore reopened(SettingsFilePath());
    EXPECT_FALSE(reopened.LoadProblem());
    EXPECT_NE(reopened.FindKey("Main"), nullptr);
}

// Each case breaks one rule: JSON syntax, the format marker, value kinds (a real, or an integer as
// large as 4294967296), a backslash in a key name, a key that is not an object, or the 64-level
// nesting limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreDamagedFile,
    ::testing::Values(
        DamagedCase{"TruncatedJson", R"({"format": "quorvant-settings", "root": {"keys": {)"},
        DamagedCase{"Empty", ""}, DamagedCase{"NotOurFormat", R"({"root": {}})"},
        DamagedCase{"RealNumberValue",
                    R"({"format": "quorvant-settings", "root": {"values": {"x": 1.5}}})"},
        DamagedCase{"IntegerBeyond32Bits",
                    R"({"format": "quorvant-settings", "root": {"values": {"x": 4294967296}}})"},
        DamagedCase{"BackslashInKeyName",
                    R"({"format": "quorvant-settings", "root": {"keys": {"a\\b": {}}}})"},
        DamagedCase{"KeyIsNotAnObject",
                    R"({"format": "quorvant-settings", "root": {"keys": {"a": [1]}}})"},
        DamagedCase{"KeysNestedOneLevelTooDeep", NestedKeysFile(65)},
        // Deep enough to overflow the stack of a reader that recurses.
        DamagedCase{"KeysNestedAHundredThousandDeep", NestedKeysFile(100000)}),
    [](const auto& info) { return std::string(info.param.label); });

// A child process rewrites the store in a loop, switching between two
// contents; killing it at any moment must leave one of them on disk.
TEST(SettingsStore, KillDuringWriteLeavesOldOrNewContent) {
    test::ScratchSettingsFolders folders;
    // With 2000 values each save takes long enough for the kill delays below to fall inside one.
    constexpr int kValues = 2000;
    const auto fill = [](TStRegIni& cursor, const std::string& text) {
        cursor.SetCurrentSubKey("Main\\Calculator");
        for (int i = 0; i < kValues; ++i) {
            cursor.WriteString("Value " + std::to_string(i), text);
        }
    };
    {
        // Seeds the file with every value set to A before any child runs, so the survivor always
        // has a complete file to load.
        SettingsStore store(SettingsFilePath());
        TStRegIni cursor(store);
        SettingsStore::DeferredSave batch(store);
        fill(cursor, "A");
    }

    for (const int delayMs : {1, 4, 9, 17, 33, 61}) {
        // Each delay forks a fresh child, which never leaves its loop and ends only by the kill.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            SettingsStore store(SettingsFilePath());
            TStRegIni cursor(store);
            for (int round = 0;; ++round) {
                // One DeferredSave per round makes each round a single save of all values,
                // alternating B and A.
                SettingsStore::DeferredSave batch(store);
                fill(cursor, round % 2 == 0 ? "B" : "A");
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have died from the signal rather than exiting on its own.
        ASSERT_TRUE(WIFSIGNALED(status));

        SettingsStore survivor(SettingsFilePath());
        ASSERT_FALSE(survivor.LoadProblem()) << "after " << delayMs << " ms";
        const SettingsKey* key = survivor.FindKey("Main\\Calculator");
        ASSERT_NE(key, nullptr);
        // Every value must be present and equal to the first one, because a mix of A and B would
        // mean a torn write.
        ASSERT_EQ(key->values.size(), static_cast<std::size_t>(kValues));
        const std::string first = key->values.begin()->second.text;
        EXPECT_TRUE(first == "A" || first == "B");
        for (const auto& [name, value] : key->values) {
            ASSERT_EQ(value.text, first) << name << " after " << delayMs << " ms";
        }
    }
}

TEST(SettingsStore, OpeningRemovesOnlyAbandonedTemporaryFiles) {
    test::ScratchSettingsFolders folders;
    const std::filesystem::path config = folders.Config();
    // The files are two temporaries of settings.json, a backup, and another file's temporary, and
    // all of them are made an hour old.
    for (const char* name : {"settings.json.tmp-Ab12Cd", "settings.json.tmp-Ef34Gh",
                             "settings.json.backup", "other.json.tmp-Ij56Kl"}) {
        WriteWholeFile(config / name, "{");
        std::filesystem::last_write_time(
            config / name, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // This temporary gets a fresh timestamp and is expected to survive.
    std::filesystem::last_write_time(config / "settings.json.tmp-Ef34Gh",
                                     std::filesystem::file_time_type::clock::now());

    SettingsStore store(SettingsFilePath());

    // Only the old temporary of settings.json is removed.
    EXPECT_FALSE(std::filesystem::exists(config / "settings.json.tmp-Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(config / "settings.json.tmp-Ef34Gh"));
    EXPECT_TRUE(std::filesystem::exists(config / "settings.json.backup"));
    EXPECT_TRUE(std::filesystem::exists(config / "other.json.tmp-Ij56Kl"));
}

TEST(SettingsFolders, OverridesAndXdgFolders) {
    test::ScratchSettingsFolders folders;
    EXPECT_EQ(ConfigFolder(), folders.Config());
    EXPECT_EQ(DataFolder(), folders.Data());
    EXPECT_EQ(SettingsFilePath(), folders.SettingsFile());

    test::ScopedEnvironment& environment = folders.Environment();
    // Both override variables are unset or empty, so the XDG variables decide; an empty override
    // counts as unset.
    environment.Set("QUORVANT_CONFIG_DIR", std::nullopt);
    environment.Set("QUORVANT_DATA_DIR", "");
    environment.Set("XDG_CONFIG_HOME", "/xdg/config");
    environment.Set("XDG_DATA_HOME", "relative/is/ignored");
    environment.Set("HOME", "/home/someone");
    // An absolute XDG_CONFIG_HOME is used, with the program's folder name appended.
    EXPECT_EQ(ConfigFolder(), std::filesystem::path("/xdg/config/quorvant"));
    // A relative XDG_DATA_HOME is ignored, so the data folder falls back to HOME/.local/share.
    EXPECT_EQ(DataFolder(), std::filesystem::path("/home/someone/.local/share/quorvant"));
}

}  // namespace
}  // namespace qv

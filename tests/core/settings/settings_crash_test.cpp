/*
 * Kills a child process while it saves settings in a loop, then checks that the settings file
 * reopens without a load problem and holds one complete version.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_store.h"
#include "support/crash_settings_versions.h"
#include "support/saving_child.h"
#include "support/scratch_folder.h"

namespace qv {
namespace {

TEST(SettingsCrash, AProgramKilledWhileSavingLeavesTheOldSettingsOrTheNewOnesNeverAMix) {
    test::ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "settings.json";

    test::KillWhileSaving({"settings", file.string()}, 24, 3000, [&] {
        SettingsStore store(file);
        // The streamed message is evaluated only when the check fails, so the optional is
        // dereferenced only when it holds a value.
        EXPECT_FALSE(store.LoadProblem()) << *store.LoadProblem();
        // The lambda returns whatever CrashSettingsVersion finds in the reloaded store.
        return test::CrashSettingsVersion(store);
    });
}

}  // namespace
}  // namespace qv

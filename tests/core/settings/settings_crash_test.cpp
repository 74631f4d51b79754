#include <gtest/gtest.h>

#include <random>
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

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int seen[2] = {0, 0};
    for (int round = 0; round < 24; ++round) {
        test::SavingChild child({"settings", file.string()});
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.KillSomewhereInASave(random, 3000))
            << "the saving program ended on its own";

        SettingsStore store(file);
        EXPECT_FALSE(store.LoadProblem()) << "round " << round << ": " << *store.LoadProblem();
        const std::optional<int> version = test::CrashSettingsVersion(store);
        ASSERT_TRUE(version) << "round " << round;
        ++seen[*version];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

}  // namespace
}  // namespace qv

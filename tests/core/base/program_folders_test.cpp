/*
 * Checks that the running program finds its own absolute folder and derives the installed data
 * folder from that folder alone.
 */
#include "core/base/program_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

TEST(ProgramFolders, TheExecutableFolderHoldsTheRunningProgram) {
    const std::filesystem::path folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    // Holds only while this test runs as the binary named here.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "test_core_base"));
}

TEST(ProgramFolders, TheInstalledDataFolderIsTheProgramsOwnShareFolder) {
    // <prefix>/bin/program finds <prefix>/share/quorvant, wherever the prefix now is.
    EXPECT_EQ(InstalledDataFolder(), ExecutableFolder().parent_path() / "share" / "quorvant");
}

}  // namespace
}  // namespace qv

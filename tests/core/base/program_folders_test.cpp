#include "core/base/program_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

TEST(ProgramFolders, TheExecutableFolderHoldsTheRunningProgram) {
    const std::filesystem::path folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "test_core_base"));
}

TEST(ProgramFolders, TheInstalledDataFolderIsTheProgramsOwnShareFolder) {
    const std::filesystem::path folder = InstalledDataFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(folder.filename(), "quorvant");
}

}  // namespace
}  // namespace qv

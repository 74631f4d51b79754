/*
 * Tests the file dialog helpers: default extensions, filters written as pipe-separated pairs and
 * their conversion to Qt's double-semicolon form, and the folder a dialog starts in.
 */
#include "settings/file_dialog_rules.h"

#include <gtest/gtest.h>

#include "scratch_settings_folders.h"

namespace qv {
namespace {

TEST(WithDefaultExtension, ReplacesOrAppendsTheDefaultExtension) {
    // Only the last dot of the file name counts; a dot in a directory name is left alone.
    EXPECT_EQ(WithDefaultExtension("x.txt", "amo"), "x.amo");
    EXPECT_EQ(WithDefaultExtension("/home/u/loan", "amo"), "/home/u/loan.amo");
    EXPECT_EQ(WithDefaultExtension("/home/u/loan.amo", "amo"), "/home/u/loan.amo");
    EXPECT_EQ(WithDefaultExtension("/data.v2/loan", "lb"), "/data.v2/loan.lb");
    EXPECT_EQ(WithDefaultExtension("my.loan.backup", "ref"), "my.loan.ref");
}

TEST(DialogFilters, BuildTheOpenFilterAndConvertToQtForm) {
    // Even with "amor" as the first argument, the pattern reads *.amo.
    EXPECT_EQ(OpenDialogFilter("amor", "AMORT (*.amo)"), "AMORT (*.amo)|*.amo|All files (*.*)|*.*");
    EXPECT_EQ(DialogFilterToQt(OpenDialogFilter("amo", "AMORT (*.amo)")),
              "AMORT (*.amo);;All files (*)");
    // Several patterns after one description become a space-separated list in parentheses.
    EXPECT_EQ(DialogFilterToQt("Lease files|*.lb;*.lbx"), "Lease files (*.lb *.lbx)");
}

TEST(DialogStartFolder, FallsBackToTheDataFolder) {
    test::ScratchSettingsFolders folders;
    EXPECT_EQ(DialogStartFolder("/srv/loans"), std::filesystem::path("/srv/loans"));
    // An empty folder falls back to the scratch data folder.
    EXPECT_EQ(DialogStartFolder(""), folders.Data());
}

}  // namespace
}  // namespace qv

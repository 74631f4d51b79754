/*
 * Tests TFontEx, which keeps the printer font in a settings store. A new instance reads its font
 * from the printer key or falls back to the default. Assign writes the name, the size and each
 * style flag there, and a later store opened on the same file reloads it.
 */
#include "core/settings/printer_font.h"

#include <gtest/gtest.h>

#include "core/settings/program_settings.h"
#include "support/scratch_settings_folders.h"

namespace qv {
namespace {

TEST(TFontEx, StartsWithTheDefaultFont) {
    SettingsStore store;
    const TFontEx font(store);
    // An empty store yields the default FontSpec at 10 points.
    EXPECT_EQ(font.Font(), FontSpec{});
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Size(), 10);
}

TEST(TFontEx, AssignedFontIsStoredAndReloadedByTheNextRun) {
    test::ScratchSettingsFolders folders;
    const FontSpec boldTwelve{"Arial", 12, true, false, true, false};
    {
        SettingsStore store(folders.SettingsFile());
        TFontEx font(store);
        font.Assign(boldTwelve);
        EXPECT_EQ(font.Font(), boldTwelve);
    }
    SettingsStore store(folders.SettingsFile());
    TStRegIni regIni(store);
    regIni.SetCurrentSubKey(TStRegIniEx::PrinterKey);
    EXPECT_EQ(regIni.ReadString("Font Name", ""), "Arial");
    EXPECT_EQ(regIni.ReadInteger("Font Size", 0), 12);
    EXPECT_TRUE(regIni.ReadBoolean("fsBold", false));
    EXPECT_FALSE(regIni.ReadBoolean("fsItalic", true));
    EXPECT_TRUE(regIni.ReadBoolean("fsUnderline", false));
    // False flags are read with true as the fallback, so a missing value would fail.
    EXPECT_FALSE(regIni.ReadBoolean("fsStrike Out", true));
    EXPECT_EQ(TFontEx(store).Font(), boldTwelve);
}

TEST(TFontEx, LeavesTheOtherCursorsSubkeyAlone) {
    SettingsStore store;
    TStRegIni regIni(store);
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey);
    TFontEx font(store);
    font.Assign({"Times New Roman", 9});
    // TFontEx moves only its own cursor; this one stays on the main key and finds no font value
    // there.
    EXPECT_EQ(regIni.CurrentSubKey(), TStRegIniEx::MainKey);
    EXPECT_FALSE(regIni.ValueExists("Font Size"));
}

TEST(TFontEx, ImpossibleStoredSizeFallsBackToTheDefault) {
    SettingsStore store;
    TStRegIni regIni(store);
    regIni.SetCurrentSubKey(TStRegIniEx::PrinterKey);
    regIni.WriteInteger("Font Size", -5);
    // A negative stored size is ignored in favour of 10.
    EXPECT_EQ(TFontEx(store).Size(), 10);
}

}  // namespace
}  // namespace qv

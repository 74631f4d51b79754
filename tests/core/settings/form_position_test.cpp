/*
 * Tests saving and restoring a form's left and top through a TStRegIni cursor. Values go under the
 * cursor's current subkey, and restoring from a subkey with nothing stored returns the position
 * passed in.
 */
#include "core/settings/form_position.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class FormPositionTest : public ::testing::Test {
  protected:
    FormPositionTest() { regIni.SetCurrentSubKey("Software\\Test\\Loan Calculator 1"); }

    SettingsStore store;
    TStRegIni regIni{store};
};

TEST_F(FormPositionTest, RestoreDefaultsToTheCurrentPosition) {
    EXPECT_EQ(RestoreFormPosition(regIni, {120, 80}), (FormPosition{120, 80}));
}

TEST_F(FormPositionTest, SavesIntoTheCurrentSubkeyAndRestores) {
    SaveFormPosition(regIni, {300, 200});
    // Stored as integers named Left and Top.
    EXPECT_EQ(regIni.ReadInteger("Left", 0), 300);
    EXPECT_EQ(regIni.ReadInteger("Top", 0), 200);
    EXPECT_EQ(RestoreFormPosition(regIni, {0, 0}), (FormPosition{300, 200}));

    regIni.SetCurrentSubKey("Software\\Test\\Loan Calculator 2");
    EXPECT_EQ(RestoreFormPosition(regIni, {5, 6}), (FormPosition{5, 6}));
}

TEST_F(FormPositionTest, NegativeCoordinatesAreSavedAsOne) {
    SaveFormPosition(regIni, {-40, -3});
    // Negative coordinates are stored as 1, while zero is kept.
    EXPECT_EQ(RestoreFormPosition(regIni, {0, 0}), (FormPosition{1, 1}));
    SaveFormPosition(regIni, {0, -1});
    EXPECT_EQ(RestoreFormPosition(regIni, {9, 9}), (FormPosition{0, 1}));
}

}  // namespace
}  // namespace qv

/*
 * Tests TStRegIni, a cursor over a SettingsStore. Each test writes typed values or keys through
 * the cursor, then reads them back through the cursor or checks the store directly. The fixture
 * sets the cursor to Software\Test before every test, so relative names resolve under that key. A
 * value read as another kind gives the caller's default, with two exceptions: booleans read as
 * integers, and reals read as their text.
 */
#include "core/settings/reg_ini.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

class RegIniTest : public ::testing::Test {
  protected:
    // Backslashes separate the levels of this path; every test starts from this key.
    RegIniTest() { cursor.SetCurrentSubKey("Software\\Test"); }

    SettingsStore store;
    // Declared after store because members are initialised in declaration order and the cursor is
    // built from store.
    TStRegIni cursor{store};
};

TEST_F(RegIniTest, ValuesReadBackAsTheKindTheyWereWritten) {
    cursor.WriteInteger("Count", -7);
    cursor.WriteBoolean("Flag", true);
    // A backslash inside a value's text stays text and is never treated as a key separator.
    cursor.WriteString("Text", "Software\\not a path");
    cursor.WriteFloat("Real", 8.5);

    EXPECT_EQ(cursor.ReadInteger("Count", 0), -7);
    EXPECT_TRUE(cursor.ReadBoolean("Flag", false));
    // A boolean is stored as an integer, so reading it as one gives 1 instead of the default 5.
    EXPECT_EQ(cursor.ReadInteger("Flag", 5), 1);
    EXPECT_EQ(cursor.ReadString("Text", ""), "Software\\not a path");
    EXPECT_EQ(cursor.ReadFloat("Real", 0), 8.5);
    // A real reads as string in exponent form with one digit before the point, so 8.5 comes back
    // as 8.5E+00.
    EXPECT_EQ(cursor.ReadString("Real", ""), "8.5E+00");
}

TEST_F(RegIniTest, AValueOfAnotherKindReadsAsMissing) {
    cursor.WriteInteger("Integer", 3);
    cursor.WriteString("String", "0");
    cursor.WriteFloat("Real", 3);

    EXPECT_EQ(cursor.ReadString("Integer", "default"), "default");
    EXPECT_EQ(cursor.ReadFloat("Integer", -1), -1);
    EXPECT_EQ(cursor.ReadInteger("String", -1), -1);
    // String text is not converted: "0" leaves the default true in place instead of reading as
    // false.
    EXPECT_TRUE(cursor.ReadBoolean("String", true));
    // A real written from the integer 3 keeps the real kind and won't read as an integer.
    EXPECT_EQ(cursor.ReadInteger("Real", -1), -1);
}

TEST_F(RegIniTest, RealsRoundTripExactly) {
    // The values include a decimal with no exact binary form, a repeating fraction, huge and tiny
    // magnitudes and the smallest denormal, so the stored text must keep every bit.
    for (const double value : {0.0, -0.1, 1.0 / 3.0, 123456789.125, 1e-300, -1.7e308,
                               std::numeric_limits<double>::denorm_min()}) {
        cursor.WriteFloat("Real", value);
        // On failure the stored text is printed to show which digits were lost.
        EXPECT_EQ(cursor.ReadFloat("Real", 42), value) << cursor.ReadString("Real", "");
    }
}

TEST_F(RegIniTest, RealTextIsParsedStrictly) {
    struct Case {
        const char* text;
        double expected;
    };
    // Zero-padded exponents such as E+0000 and lower-case e are accepted; surrounding spaces, a
    // decimal comma, an unfinished exponent, infinity, NaN and out-of-range values all fail and
    // give the default -1.
    const Case cases[] = {
        {"8.5000000000000000E+0000", 8.5},
        {"1.25e-3", 0.00125},
        {"-2E+01", -20},
        {"", -1},
        {" 8.5", -1},
        {"8.5 ", -1},
        {"8,5", -1},
        {"8.5E", -1},
        {"abc", -1},
        {"inf", -1},
        {"nan", -1},
        {"1E+999", -1},
    };
    for (const Case& c : cases) {
        cursor.WriteString("Real", c.text);
        EXPECT_EQ(cursor.ReadFloat("Real", -1), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(RegIniTest, ReadingAMissingKeyGivesDefaultsAndCreatesNothing) {
    // None of these three levels exists, and reading from them must not create any of them.
    cursor.SetCurrentSubKey("Software\\Nowhere\\Deeper");
    EXPECT_EQ(cursor.ReadInteger("Left", 17), 17);
    EXPECT_EQ(cursor.ReadString("Name", "none"), "none");
    EXPECT_FALSE(cursor.ValueExists("Left"));
    EXPECT_EQ(store.FindKey("Software\\Nowhere"), nullptr);

    // One write creates the whole missing chain of keys.
    cursor.WriteInteger("Left", 3);
    EXPECT_NE(store.FindKey("Software\\Nowhere\\Deeper"), nullptr);
    EXPECT_TRUE(cursor.ValueExists("Left"));
}

TEST_F(RegIniTest, SubkeysAreCreatedAndDeletedRelativeToTheCurrentKey) {
    // A forward slash is part of the name, so this is a single subkey under Software\Test.
    cursor.CreateKey("Compound/Simple Interest Calculator 1");
    EXPECT_TRUE(cursor.KeyExists("Compound/Simple Interest Calculator 1"));
    EXPECT_NE(store.FindKey("Software\\Test\\Compound/Simple Interest Calculator 1"), nullptr);

    cursor.SetCurrentSubKey("Software\\Test\\Compound/Simple Interest Calculator 1");
    cursor.WriteInteger("Top", 1);
    cursor.SetCurrentSubKey("Software");
    // An empty name deletes nothing, so Test is still there afterwards.
    cursor.DeleteKey("");
    EXPECT_TRUE(cursor.KeyExists("Test"));

    cursor.DeleteKey("Test");
    EXPECT_FALSE(cursor.KeyExists("Test"));
    EXPECT_NE(store.FindKey("Software"), nullptr);
}

TEST_F(RegIniTest, CursorsSharingAStoreSeeEachOthersWrites) {
    TStRegIni other(store);
    // Leading and trailing backslashes are ignored, so this is the same key the fixture's cursor
    // uses.
    other.SetCurrentSubKey("\\Software\\Test\\");
    cursor.WriteString("Selected Printer", "Laser");
    EXPECT_EQ(other.ReadString("Selected Printer", ""), "Laser");
}

}  // namespace
}  // namespace qv

/*
 * Tests conversion between Windows-1252 bytes and UTF-8. Each parameterized case must convert both
 * ways to its paired string. The encode tests cover the one-way losses, where no single byte can
 * hold the character or the UTF-8 is malformed.
 */
#include "core/base/win1252.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct CodePageCase {
    std::string bytes;
    std::string utf8;
};

class Win1252RoundTrip : public ::testing::TestWithParam<CodePageCase> {};

// Both directions are checked from the same pair, so every case must survive a round trip either
// way.
TEST_P(Win1252RoundTrip, DecodesAndEncodesBothWays) {
    EXPECT_EQ(Win1252ToUtf8(GetParam().bytes), GetParam().utf8);
    EXPECT_EQ(Utf8ToWin1252(GetParam().utf8), GetParam().bytes);
}

// The last case builds its string with an explicit length, so the embedded zero byte is kept
// instead of ending the literal.
INSTANTIATE_TEST_SUITE_P(
    Characters, Win1252RoundTrip,
    ::testing::Values(CodePageCase{"Loan 1", "Loan 1"}, CodePageCase{"\x86", "\u2020"},
                      CodePageCase{"\x87", "\u2021"}, CodePageCase{"\x80 5", "\u20AC 5"},
                      CodePageCase{"\x93quoted\x94", "\u201Cquoted\u201D"},
                      CodePageCase{"Caf\xE9 M\xFCller", "Caf\u00E9 M\u00FCller"},
                      CodePageCase{"\xA0\xFF", "\u00A0\u00FF"},
                      CodePageCase{"\x9F\x8A", "\u0178\u0160"},
                      // Unassigned bytes survive as C1 controls.
                      CodePageCase{"\x81\x9D", "\u0081\u009D"},
                      CodePageCase{std::string("a\0b", 3), std::string("a\0b", 3)}));

TEST(Win1252Encode, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToWin1252("\u4E2D x \U0001F600"), "? x ?");
    EXPECT_EQ(Utf8ToWin1252("\u0100"), "?");
}

// Decoding resumes right after each rejected byte, as the trailing x shows.
TEST(Win1252Encode, MalformedUtf8BecomesOneQuestionMarkPerBadByte) {
    EXPECT_EQ(Utf8ToWin1252("a\xC3"), "a?");            // truncated sequence
    EXPECT_EQ(Utf8ToWin1252("\xC0\xA9"), "??");         // overlong form
    EXPECT_EQ(Utf8ToWin1252("\xED\xA0\x80x"), "???x");  // surrogate
    EXPECT_EQ(Utf8ToWin1252("\xFF"), "?");
}

}  // namespace
}  // namespace qv

#include "core/advisors/narrative_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using Lines = std::vector<std::string>;

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

struct WrapCase {
    const char* name;
    std::string paragraph;
    Lines lines;
};

class NarrativeWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(NarrativeWrap, CutsLinesByTheRule) {
    EXPECT_EQ(WrapNarrative(GetParam().paragraph), GetParam().lines);
}

std::string Euros(int n) {
    std::string euros;
    for (int i = 0; i < n; ++i) {
        euros += "\u20ac";
    }
    return euros;
}

// 84 letters and a blank make 85 characters: the blank is the 85th, a word starting at the 86th.
const std::string k84 = Repeat('a', 84);

INSTANTIATE_TEST_SUITE_P(
    Rule, NarrativeWrap,
    ::testing::Values(
        WrapCase{"Empty", "", {}},
        WrapCase{"FitsWithItsTrailingBlank", "Why are you waiting? ", {"Why are you waiting? "}},
        WrapCase{"ExactlyEightyFive", Repeat('x', 85), {Repeat('x', 85)}},
        // The 86th character is a blank: the first 85 characters make the line.
        WrapCase{"BlankAfterTheEightyFifth", Repeat('x', 85) + " next", {Repeat('x', 85), "next"}},
        // A word running over the 85th character moves to the next line whole.
        WrapCase{"WordCarriedOver", k84 + " word", {k84, "word"}},
        WrapCase{"CutBeforeTheLastBlank",
                 "one two " + Repeat('b', 78) + " three",
                 {"one two", Repeat('b', 78) + " three"}},
        // Blanks at the cut are dropped from the line's end and skipped before the next.
        WrapCase{"BlanksAtTheCut",
                 Repeat('c', 80) + "   " + Repeat('d', 10),
                 {Repeat('c', 80), Repeat('d', 10)}},
        // A word longer than a line is cut after its 85th character.
        WrapCase{"LongWordCutAfterTheEightyFifth",
                 "see " + Repeat('w', 100) + " end",
                 {"see", Repeat('w', 85), Repeat('w', 15) + " end"}},
        // The indent of a paragraph stays with its first words.
        WrapCase{"IndentNotALineOfItsOwn",
                 "     " + Repeat('i', 90),
                 {"     " + Repeat('i', 80), Repeat('i', 10)}},
        // Characters are counted, not bytes: 84 euro signs and a blank fill a line.
        WrapCase{"CountsCharacters", Euros(84) + " tail", {Euros(84), "tail"}}),
    [](const auto& info) { return info.param.name; });

TEST(NarrativeWrap, EveryLineOfALongParagraphFitsAndLosesNoWord) {
    std::string paragraph = "    ";
    for (int i = 0; i < 60; ++i) {
        paragraph += " word" + std::to_string(i);
    }
    const Lines lines = WrapNarrative(paragraph);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), kNarrativeWidth);
        EXPECT_NE(line.back(), ' ');
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, paragraph);
}

TEST(NarrativeCopyText, EveryParagraphBecomesOneLine) {
    const Lines lines = {"first line", "of one", "", "second", ""};
    EXPECT_EQ(NarrativeCopyText(lines), "first line of one \r\n\r\nsecond \r\n\r\n");
}

TEST(NarrativeMoney, IsTheUsersCurrencyWithTwoDecimals) {
    EXPECT_EQ(NarrativeMoney(1234.5), "$1,234.50");
    EXPECT_EQ(NarrativeMoney(0), "$0.00");
    EXPECT_EQ(NarrativeMoney(-250), "($250.00)");
}

}  // namespace
}  // namespace qv

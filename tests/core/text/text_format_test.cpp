/*
 * Tests FormatText, a printf-like formatter with money (%m) and grouped number (%n) directives,
 * against en-US conventions and German ones from the test support code. A directive whose argument
 * is missing or of the wrong FormatArg kind throws invalid_argument.
 */
#include "core/text/text_format.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/german_locale.h"

namespace qv {
namespace {

const LocaleConventions kEnUs = LocaleConventions::EnUs();

struct FormatCase {
    const char* format;
    FormatArg arg;
    const char* expected;
};

class FormatTextEnUs : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextEnUs, FormatsOneArgument) {
    EXPECT_EQ(FormatText(GetParam().format, {GetParam().arg}, kEnUs), GetParam().expected);
}

// Money wraps negatives in parentheses and shows no sign once a value rounds to zero. %m and %n
// group thousands and default to two decimals, while %f never groups. 2.675 is slightly below
// 2.675 in binary, so the expected 2.68 shows rounding works on the decimal value.
INSTANTIATE_TEST_SUITE_P(
    CopyTextFormats, FormatTextEnUs,
    ::testing::Values(
        FormatCase{"%-24s|", "Amount of Loan:", "Amount of Loan:         |"},
        FormatCase{"%16s", "Monthly", "         Monthly"}, FormatCase{"%.3s", "Monthly", "Mon"},
        FormatCase{"%16.2m", 1234.5, "       $1,234.50"},
        FormatCase{"%16.2m", -1234.5, "     ($1,234.50)"},
        FormatCase{"%m", 1234567.891, "$1,234,567.89"}, FormatCase{"%.2m", 0.0, "$0.00"},
        FormatCase{"%.2m", -0.001, "$0.00"},  // rounds to zero: no parentheses
        FormatCase{"%.0m", 999.5, "$1,000"}, FormatCase{"%16.4n", 12345.6789, "     12,345.6789"},
        FormatCase{"%.2n", -1234567.0, "-1,234,567.00"}, FormatCase{"%.2n", 999.0, "999.00"},
        FormatCase{"%n", 5, "5.00"}, FormatCase{"%.2f", 1234.567, "1234.57"},
        FormatCase{"%.2f", 2.675, "2.68"},  // halves round away from zero
        FormatCase{"%.0f", 0.5, "1"}, FormatCase{"%.2f", 0.004, "0.00"},
        FormatCase{"%.2f", 99.999, "100.00"}, FormatCase{"%.4f", 1e-7, "0.0000"},
        FormatCase{"%.2f", 1e20, "100000000000000000000.00"},
        FormatCase{"%16d", 360, "             360"}, FormatCase{"%d", -42, "-42"},
        FormatCase{"%.3d", 7, "007"},
        FormatCase{"%d", -9223372036854775807LL - 1, "-9223372036854775808"},
        FormatCase{"%-6d|", 12, "12    |"},
        FormatCase{"%4s|", "\u2020\u2021", "  \u2020\u2021|"}));  // widths count characters

TEST(FormatText, CombinesTextAndArgumentsAndKeepsPercentSigns) {
    EXPECT_EQ(FormatText("%-24s %16.2m\r\n", {"Amount of Loan:", 100000.0}, kEnUs),
              "Amount of Loan:               $100,000.00\r\n");
    // %% gives a literal percent sign, and 7.125 rounds half away from zero to 7.13.
    EXPECT_EQ(FormatText("%.2n%%", {7.125}, kEnUs), "7.13%");
    EXPECT_EQ(FormatText("no directives", {}, kEnUs), "no directives");
}

TEST(FormatText, FollowsTheGivenLocale) {
    // German conventions put the euro sign after the amount with a space, use . for groups and ,
    // for decimals, and still wrap negatives in parentheses.
    EXPECT_EQ(FormatText("%.2m", {-1234.5}, GermanConventions()), "(1.234,50 \u20AC)");
    EXPECT_EQ(FormatText("%.2n", {1234567.25}, GermanConventions()), "1.234.567,25");
    LocaleConventions ungrouped = kEnUs;
    // A group size of 0 turns digit grouping off.
    ungrouped.groupSize = 0;
    EXPECT_EQ(FormatMoney(1234567, 2, ungrouped), "$1234567.00");
}

TEST(FormatText, UsesTheUserLocaleByDefault) {
    const LocaleConventions saved = UserLocale();
    // Calls without a locale use the one set here; restoring the saved locale brings back dollars.
    SetUserLocale(GermanConventions());
    EXPECT_EQ(FormatText("%.2m", {2.5}), "2,50 \u20AC");
    SetUserLocale(saved);
    EXPECT_EQ(FormatText("%.2m", {2.5}), "$2.50");
}

TEST(FormatText, RejectsMismatchedOrMissingArguments) {
    // %d rejects a real, %s an integer and %m text, and the second %s has no argument left to
    // take.
    EXPECT_THROW(FormatText("%d", {1.5}, kEnUs), std::invalid_argument);
    EXPECT_THROW(FormatText("%s", {3}, kEnUs), std::invalid_argument);
    EXPECT_THROW(FormatText("%m", {"x"}, kEnUs), std::invalid_argument);
    EXPECT_THROW(FormatText("%s %s", {"one"}, kEnUs), std::invalid_argument);
    // A width with no conversion letter and an unknown letter both throw.
    EXPECT_THROW(FormatText("%16", {1}, kEnUs), std::invalid_argument);
    EXPECT_THROW(FormatText("%q", {1}, kEnUs), std::invalid_argument);
}

}  // namespace
}  // namespace qv

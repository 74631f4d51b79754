/*
 * Tests EntryMask, which turns a value into text by a picture string and a locale's conventions
 * (Format) and reads text back (Parse). Parse returns nullopt for text it refuses. Accepts decides
 * whether a keystroke that changes the text from one state to another is allowed, and Largest
 * reports the biggest value a picture can show. Numbers, integers and dates are covered, with US
 * conventions unless a German case says otherwise.
 */
#include "core/calculators/entry_mask.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/finance/day_number.h"

#include "support/german_locale.h"

namespace qv {
namespace {

// The US conventions used everywhere except the euro cases.
const LocaleConventions kUs = LocaleConventions::EnUs();

struct FormatCase {
    const char* mask;
    double value;
    const char* text;
};

class EntryMaskFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(EntryMaskFormatTest, FormatsAndReadsBack) {
    const auto& c = GetParam();
    const EntryMask mask(c.mask);
    // A round trip: the text Format gives must Parse back to exactly the same double.
    EXPECT_EQ(mask.Format(c.value, kUs), c.text);
    EXPECT_EQ(mask.Parse(c.text, kUs), c.value);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EntryMaskFormatTest,
                         ::testing::Values(FormatCase{"$###,###,###.##", 100000, "$100,000.00"},
                                           FormatCase{"$###,###,###.##", -5.5, "($5.50)"},
                                           FormatCase{"##.####", 12.0002, "12.0002"},
                                           FormatCase{"ii,iii", 12345, "12,345"},
                                           FormatCase{"999,999", 360, "360"},
                                           FormatCase{"mm/dd/yyyy", 154786, "10/16/2023"}));

TEST(EntryMask, ReadsWhatTheUserTypes) {
    const EntryMask money("$###,###,###.##");
    // Empty text reads as 0, not as a refusal. Grouping commas and a leading minus are read, but
    // trailing letters refuse the whole text.
    EXPECT_EQ(money.Parse("", kUs), 0.0);
    EXPECT_EQ(money.Parse("1028.61", kUs), 1028.61);
    EXPECT_EQ(money.Parse("-1,000", kUs), -1000.0);
    EXPECT_EQ(money.Parse("12abc", kUs), std::nullopt);
    // With German conventions '.' groups and ',' marks the decimals, and the trailing currency
    // symbol is skipped.
    EXPECT_EQ(EntryMask("##,###,###.##CC").Parse("1.234,50 €", GermanConventions()), 1234.5);
}

TEST(EntryMask, DatesTakeTwoDigitYearsFromTheEpoch1980) {
    const EntryMask date("mm/dd/yyyy");
    // Two-digit years are placed from 1980: 85 goes to 1985 and 79 to 2079. February 30 is
    // refused, and the no-date value formats as empty text.
    EXPECT_EQ(date.Parse("1/2/85", kUs), DMYToDate(2, 1, 1985));
    EXPECT_EQ(date.Parse("1/2/79", kUs), DMYToDate(2, 1, 2079));
    EXPECT_EQ(date.Parse("2/30/2024", kUs), std::nullopt);
    EXPECT_EQ(date.Format(kNoDate, kUs), "");
}

struct AcceptCase {
    const char* mask;
    const char* before;
    const char* after;
    bool accepted;
};

class EntryMaskAcceptTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(EntryMaskAcceptTest, RefusesWhatThePictureDoesNotAllow) {
    const auto& c = GetParam();
    // Accepts is given the text before and after a keystroke, not a single character.
    EXPECT_EQ(EntryMask(c.mask).Accepts(c.before, c.after, kUs), c.accepted)
        << c.mask << ": " << c.before << " -> " << c.after;
}

INSTANTIATE_TEST_SUITE_P(
    Typing, EntryMaskAcceptTest,
    ::testing::Values(AcceptCase{"$###,###,###.##", "", "1", true},
                      AcceptCase{"$###,###,###.##", "1", "1x", false},
                      AcceptCase{"$###,###,###.##", "1.2", "1.23", true},
                      AcceptCase{"$###,###,###.##", "1.23", "1.234", false},
                      AcceptCase{"$###,###,###.##", "1.2", "1.2.", false},
                      AcceptCase{"$###,###,###.##", "", "-", true},
                      AcceptCase{"$###,###,###.##", "$1,000.00", "$1,0000.00", true},
                      AcceptCase{"$###,###,###.##", "123456789", "1234567890", false},
                      AcceptCase{"ii,iii", "9999", "99999", true},
                      AcceptCase{"ii,iii", "99999", "999999", false},
                      AcceptCase{"ii,iii", "3", "3.", false},
                      AcceptCase{"##.####", "12", "123", false},
                      AcceptCase{"mm/dd/yyyy", "1/2/", "1/2/8", true},
                      AcceptCase{"mm/dd/yyyy", "1/2", "1/2-", false}));

// Texts that a number reader of the standard library would take for infinity, NaN or an
// exponent, none of them a number as a field shows it.
const char* const kNotFiniteTexts[] = {"inf",  "-inf",  "infinity", "INF",  "nan",  "(nan)",
                                       "$inf", "1e999", "1e5",      "0x10", "+inf", "nan(1)"};

TEST(EntryMask, RefusesTextsThatAreNotFiniteNumbersInTheMasksForm) {
    // Every numeric picture is tried against every text in the list.
    for (const char* picture : {"$###,###,###.##", "##.####", "ii,iii", "999,999"}) {
        const EntryMask mask(picture);
        for (const char* text : kNotFiniteTexts) {
            EXPECT_EQ(mask.Parse(text, kUs), std::nullopt) << picture << ": " << text;
        }
    }
    const EntryMask euro("##,###,###.##CC");
    for (const char* text : {"inf €", "nan €", "1e999 €"}) {
        EXPECT_EQ(euro.Parse(text, GermanConventions()), std::nullopt) << text;
    }
    // Digit strings too long for a double are out of range, not infinite.
    EXPECT_EQ(EntryMask("$###,###,###.##").Parse(std::string(400, '9'), kUs), std::nullopt);
}

TEST(EntryMask, ShowsAValueThatIsNotFiniteAsAnEmptyText) {
    for (const char* picture : {"$###,###,###.##", "##.####", "ii,iii", "mm/dd/yyyy"}) {
        for (const double value :
             {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
              std::numeric_limits<double>::quiet_NaN()}) {
            // Infinities and NaN format as empty text in every picture, dates included.
            EXPECT_EQ(EntryMask(picture).Format(value, kUs), "") << picture << ": " << value;
        }
    }
}

TEST(EntryMaskTest, LargestIsWhatThePictureCanShow) {
    const struct {
        const char* picture;
        double largest;
    } cases[] = {{"$###,###,###.##", 999999999.99},
                 {"##.####", 99.9999},
                 {"###.####", 999.9999},
                 {"ii,iii", 99999}};
    for (const auto& c : cases) {
        // The value with every digit position of the picture set to 9: nine integer digits and two
        // decimals give 999,999,999.99.
        EXPECT_DOUBLE_EQ(EntryMask(c.picture).Largest(), c.largest) << c.picture;
    }
}

}  // namespace
}  // namespace qv

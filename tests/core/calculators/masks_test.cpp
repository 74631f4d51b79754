/*
 * Checks how TMasks picks its edit masks from a telephone country code and a short date pattern,
 * and how CountryCodeForTerritory turns a two-letter territory into that code. Each TMasks is
 * built once and only read through const getters, so the tests share no state.
 */
#include "core/calculators/masks.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// One country code, and the mask that both CurrencyMask and MoneyFieldMask must give for it.
struct CurrencyCase {
    int country;
    const char* mask;
};

class TMasksCurrency : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(TMasksCurrency, ChoosesTheMaskOfTheCountry) {
    const TMasks masks(GetParam().country);
    EXPECT_EQ(masks.CurrencyMask(), GetParam().mask);
    EXPECT_EQ(masks.MoneyFieldMask(), GetParam().mask);
}

// Codes 44 and 0 get the same dollar mask that country 1 gets in the next test.
INSTANTIATE_TEST_SUITE_P(
    Countries, TMasksCurrency,
    ::testing::Values(CurrencyCase{31, "c###,###,###.##"}, CurrencyCase{49, "##,###,###.##CC"},
                      CurrencyCase{358, "##,###,###.##CC"}, CurrencyCase{39, "CC##,###,###.##"},
                      CurrencyCase{41, "CCCC###,###.##"}, CurrencyCase{43, "C###,###,###.##"},
                      CurrencyCase{55, "CCC#,###,###.##"}, CurrencyCase{354, "#,###,###.##CCC"},
                      CurrencyCase{44, "$###,###,###.##"}, CurrencyCase{0, "$###,###,###.##"}));

TEST(TMasks, CountryOneKeepsTheDesignedFieldMasks) {
    const TMasks us(1);
    EXPECT_EQ(us.MoneyFieldMask(), "$###,###,###.##");
    EXPECT_EQ(us.RateFieldMask(), "##.####");
    EXPECT_EQ(us.CountFieldMask(), "ii,iii");

    // Germany keeps country 1's rate mask but has its own money and count masks. The two long
    // masks are static, so they are the same for every country.
    const TMasks germany(49);
    EXPECT_EQ(germany.MoneyFieldMask(), "##,###,###.##CC");
    EXPECT_EQ(germany.RateFieldMask(), "##.####");
    EXPECT_EQ(germany.CountFieldMask(), "999,999");
    EXPECT_EQ(TMasks::LongMoneyMask(), "$###,###,###.########");
    EXPECT_EQ(TMasks::LongNumberMask(), "#,###.###########");
}

// The lookup ignores letter case. Anything that is not a known two-letter territory gives 0,
// including an empty code and a three-letter one.
TEST(TMasks, MapsTerritoriesToTheirTelephoneCodes) {
    EXPECT_EQ(CountryCodeForTerritory("US"), 1);
    EXPECT_EQ(CountryCodeForTerritory("CA"), 1);
    EXPECT_EQ(CountryCodeForTerritory("DE"), 49);
    EXPECT_EQ(CountryCodeForTerritory("de"), 49);
    EXPECT_EQ(CountryCodeForTerritory("NL"), 31);
    EXPECT_EQ(CountryCodeForTerritory("PT"), 351);
    EXPECT_EQ(CountryCodeForTerritory("IS"), 354);
    EXPECT_EQ(CountryCodeForTerritory("FI"), 358);
    EXPECT_EQ(CountryCodeForTerritory("JP"), 0);
    EXPECT_EQ(CountryCodeForTerritory(""), 0);
    EXPECT_EQ(CountryCodeForTerritory("DEU"), 0);
}

// A short date pattern, whether the picture should carry a four-digit year, and the picture
// expected.
struct DateCase {
    const char* pattern;
    bool withCentury;
    const char* picture;
};

class TMasksDatePicture : public ::testing::TestWithParam<DateCase> {};

TEST_P(TMasksDatePicture, FollowsTheShortDatePattern) {
    EXPECT_EQ(TMasks(1, GetParam().pattern).DatePicture(GetParam().withCentury),
              GetParam().picture);
}

// Each field of the picture is two lower-case letters, and the year length follows withCentury
// rather than the pattern: "dd.MM.yyyy" without century gives "dd.mm.yy".
INSTANTIATE_TEST_SUITE_P(Patterns, TMasksDatePicture,
                         ::testing::Values(DateCase{"M/d/yy", false, "mm/dd/yy"},
                                           DateCase{"M/d/yy", true, "mm/dd/yyyy"},
                                           DateCase{"dd.MM.yyyy", false, "dd.mm.yy"},
                                           DateCase{"dd.MM.yyyy", true, "dd.mm.yyyy"},
                                           DateCase{"yyyy-MM-dd", true, "yyyy-mm-dd"},
                                           // cut to ten characters
                                           DateCase{"dd. MM. yyyy", true, "dd. mm. yy"}));

}  // namespace
}  // namespace qv

#include <gtest/gtest.h>

#include <string>

#include "core/schedule/period_label.h"

namespace qv {
namespace {

TEST(PeriodLabel, HoldsTextAndCutsLongTextAtAWholeCharacter) {
    struct Case {
        std::string Text;
        std::string Held;
    };
    const Case cases[] = {
        {"", ""},
        {"Init/1", "Init/1"},
        // Eight characters of a file, each three bytes in UTF-8, fit whole.
        {"\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC",
         "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC"},
        {std::string(40, 'a'), std::string(30, 'a')},
        // 29 bytes and a three-byte euro sign: the sign would be cut in two, so it goes.
        {std::string(29, 'a') + "\u20AC", std::string(29, 'a')},
        {std::string(28, 'a') + "\u00E9\u00E9", std::string(28, 'a') + "\u00E9"},
    };
    for (const Case& c : cases) {
        TPeriodLabel label;
        label = c.Text;
        EXPECT_EQ(label, c.Held) << c.Text;
        EXPECT_EQ(std::string(label.c_str()), c.Held);
    }
}

TEST(PeriodLabel, APeriodWrittenOverALongerLabelEqualsOneWrittenAfresh) {
    TPeriodLabel reused;
    reused = "a long label";
    reused.SetPeriod(7, 12);
    TPeriodLabel fresh;
    fresh.SetPeriod(7, 12);
    EXPECT_EQ(reused, "7/12");
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ("Period " + reused + ".", "Period 7/12.");
}

// The label of a period and loan year as a schedule shows it: the period, a slash and the year
// of at least two digits, eight characters at most.
std::string ShownLabel(int period, int year) {
    const std::string text =
        std::to_string(period) + "/" + (year < 10 ? "0" : "") + std::to_string(year);
    return text.substr(0, 8);
}

TEST(PeriodLabel, CountingUpGivesTheNextPeriodsLabelUntilItTakesAnotherDigit) {
    for (const int year : {1, 9, 10, 99, 100, 250}) {
        for (int period = 0; period < 32767; ++period) {
            TPeriodLabel label;
            label.SetPeriod(period, year);
            ASSERT_EQ(label, ShownLabel(period, year));
            const bool longer = std::to_string(period + 1).size() > std::to_string(period).size();
            ASSERT_EQ(label.CountUpPeriod(), !longer) << period << "/" << year;
            ASSERT_EQ(label, longer ? ShownLabel(period, year) : ShownLabel(period + 1, year))
                << period << "/" << year;
        }
    }
    TPeriodLabel origin;
    origin = "Init/1";
    EXPECT_FALSE(origin.CountUpPeriod());
    EXPECT_EQ(origin, "Init/1");
}

}  // namespace
}  // namespace qv

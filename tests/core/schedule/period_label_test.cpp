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

}  // namespace
}  // namespace qv

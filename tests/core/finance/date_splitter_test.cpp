#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/base/calendar_date.h"
#include "core/finance/day_number.h"

namespace qv {
namespace {

// Every day of the calendar, 1 January 1600 first, counted one day at a time from the rules of
// the Gregorian calendar (no leap day in a year divisible by 4000).
std::vector<CalendarDate> EveryDay() {
    const auto leap = [](int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); };
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<CalendarDate> days;
    for (int year = 1600; year <= 3999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int length = lengths[month - 1] + (month == 2 && leap(year) ? 1 : 0);
            for (int day = 1; day <= length; ++day) {
                days.push_back({year, month, day});
            }
        }
    }
    return days;
}

// Runs of dates as a splitter meets them: mostly rising by a day to a little over two months,
// now and then falling back, jumping far ahead, or leaving the calendar at either end; each
// split equals the calendar's own day, month and year (all 0 outside it).
TEST(DateSplitter, SplitsEveryRunOfDatesAsTheCalendarCountsThem) {
    const std::vector<CalendarDate> calendar = EveryDay();
    const auto last = static_cast<TDayNumber>(calendar.size()) - 1;
    std::mt19937 random(31);
    std::uniform_int_distribution<int> step(0, 70);
    std::uniform_int_distribution<int> jump(0, 40);
    std::uniform_int_distribution<TDayNumber> anywhere(-30, last + 30);
    // A walk that starts on each of the calendar's last days, to carry across its end.
    std::vector<TDayNumber> starts = {kNoDate, 0, last - 100, last - 10, last};
    for (int k = 0; k < 300; ++k) {
        starts.push_back(anywhere(random));
    }
    int mismatches = 0;
    for (const TDayNumber start : starts) {
        TDateSplitter splitter;
        TDayNumber date = start;
        for (int k = 0; k < 400; ++k) {
            int day = -1;
            int month = -1;
            int year = -1;
            splitter.Split(date, day, month, year);
            const CalendarDate expected =
                date >= 0 && date <= last ? calendar[date] : CalendarDate{};
            mismatches += day != expected.day || month != expected.month || year != expected.year;
            switch (jump(random)) {
                case 0:
                    date -= step(random);
                    break;
                case 1:
                    date += 63 + step(random) * 10;
                    break;
                case 2:
                    date = kNoDate;
                    break;
                default:
                    date += step(random);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace qv

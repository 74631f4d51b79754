/*
 * Checks the day-number calendar primitives against known calendar facts. Every date is a
 * TDayNumber counted from day 0 on 1 January 1600, and only years kMinYear to kMaxYear are valid.
 * Anything invalid or out of range yields kNoDate, and kNoDate yields zeros, kNoWeekday or kNoDate
 * again. The tests cover weekdays, leap years, building and splitting dates, month arithmetic with
 * both overflow policies, date differences, month boundaries, two-digit years and Julian days.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/finance/day_number.h"

namespace qv {
namespace {

// Holds the three outputs of DateToDMY so a test can compare them field by field.
struct Dmy {
    int day;
    int month;
    int year;
};

TDayNumber D(int day, int month, int year) {
    return DMYToDate(day, month, year);
}

// The r{} zero-initialisation means every field has a defined value even if DateToDMY leaves one
// untouched, so the kNoDate check at 69 really tests for zeros.
Dmy Split(TDayNumber date) {
    Dmy r{};
    DateToDMY(date, r.day, r.month, r.year);
    return r;
}

// Day 0 is the first day of the range, so weekdays cycle from Saturday: day 1 is Sunday.
TEST(DayNumberTest, DayZeroIsFirstOfJanuary1600AndASaturday) {
    EXPECT_EQ(D(1, 1, 1600), 0);
    EXPECT_EQ(DayOfWeek(0), kSaturday);
    EXPECT_EQ(DayOfWeek(1), kSunday);
    EXPECT_EQ(DayOfWeek(kNoDate), kNoWeekday);
    // 1 January 2000 was a Saturday, 15 September 2001 too.
    EXPECT_EQ(DayOfWeek(D(1, 1, 2000)), kSaturday);
    EXPECT_EQ(DayOfWeek(D(15, 9, 2001)), kSaturday);
    EXPECT_EQ(DayOfWeek(D(13, 12, 2024)), kFriday);
}

TEST(DayNumberTest, LeapYearsFollowTheGregorianRuleAndSkip4000) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    // 4000 is outside the valid range, so IsLeapYear reports it as not leap even though it is
    // divisible by 400.
    EXPECT_FALSE(IsLeapYear(4000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_TRUE(IsLeapYear(1600));
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(4, 2001), 30);
    EXPECT_EQ(DaysInMonth(12, 2001), 31);
    // An out-of-range month or year gives a length of 0 rather than an error.
    EXPECT_EQ(DaysInMonth(13, 2001), 0);
    EXPECT_EQ(DaysInMonth(0, 2001), 0);
    EXPECT_EQ(DaysInMonth(1, 1599), 0);
    EXPECT_EQ(DaysInMonth(1, 4000), 0);
    EXPECT_EQ(DaysInYear(2000), 366);
    EXPECT_EQ(DaysInYear(2001), 365);
    EXPECT_EQ(DaysInYear(4000), 0);
    EXPECT_EQ(DaysInYearOf(D(29, 2, 2024)), 366);
    EXPECT_EQ(DaysInYearOf(kNoDate), 0);
}

TEST(DayNumberTest, InvalidDayMonthOrYearGivesNoDate) {
    EXPECT_EQ(D(0, 1, 2000), kNoDate);
    EXPECT_EQ(D(32, 1, 2000), kNoDate);
    EXPECT_EQ(D(29, 2, 2001), kNoDate);
    EXPECT_EQ(D(1, 13, 2000), kNoDate);
    EXPECT_EQ(D(1, 0, 2000), kNoDate);
    // The valid range is exactly 1 January 1600 to 31 December 3999; one day past either end is
    // rejected.
    EXPECT_EQ(D(31, 12, 1599), kNoDate);
    EXPECT_EQ(D(1, 1, 4000), kNoDate);
    EXPECT_NE(D(31, 12, 3999), kNoDate);
    const Dmy none = Split(kNoDate);
    EXPECT_EQ(none.day, 0);
    EXPECT_EQ(none.month, 0);
    EXPECT_EQ(none.year, 0);
}

// Walks every valid day in order, so consecutive dates must get consecutive numbers from 0 and
// split back to the same day, month and year. ASSERT stops at the first failure to avoid a flood
// of messages.
TEST(DayNumberTest, EveryDayOfTheRangeRoundTrips) {
    TDayNumber expected = 0;
    for (int year = kMinYear; year <= kMaxYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(month, year); ++day) {
                ASSERT_EQ(D(day, month, year), expected) << day << "/" << month << "/" << year;
                const Dmy back = Split(expected);
                ASSERT_EQ(back.day, day);
                ASSERT_EQ(back.month, month);
                ASSERT_EQ(back.year, year);
                ++expected;
            }
        }
    }
    // expected is now one past 31 December 3999, which splits to all zeros.
    EXPECT_EQ(Split(expected).year, 0);
}

TEST(DayNumberTest, AddDMYSpillsDaysBeyond28) {
    // An impossible day overflows into the next month: 31 February 2001 is 3 days past a 28-day
    // February, so the result is 3 March. In 2000 February has 29 days, so only 2 days spill.
    EXPECT_EQ(AddDMY(D(31, 1, 2001), 0, 1, 0), D(3, 3, 2001));
    EXPECT_EQ(AddDMY(D(31, 1, 2000), 0, 1, 0), D(2, 3, 2000));
    EXPECT_EQ(AddDMY(D(30, 4, 2001), 0, 1, 0), D(30, 5, 2001));
    EXPECT_EQ(AddDMY(D(29, 2, 2000), 0, 0, 1), D(1, 3, 2001));
    EXPECT_EQ(AddDMY(D(15, 1, 2001), 0, 1, 0), D(15, 2, 2001));
    EXPECT_EQ(AddDMY(D(15, 11, 2001), 0, 3, 0), D(15, 2, 2002));
    EXPECT_EQ(AddDMY(D(15, 1, 2001), 0, -1, 0), D(15, 12, 2000));
    EXPECT_EQ(AddDMY(D(15, 1, 2001), 0, -13, 0), D(15, 12, 1999));
    EXPECT_EQ(AddDMY(D(15, 1, 2001), 10, 0, 0), D(25, 1, 2001));
    EXPECT_EQ(AddDMY(D(15, 1, 2001), 0, 0, -1), D(15, 1, 2000));
    EXPECT_EQ(AddDMY(kNoDate, 0, 1, 0), kNoDate);
    EXPECT_EQ(AddDMY(D(15, 12, 3999), 0, 1, 0), kNoDate);
    EXPECT_EQ(AddDMY(D(1, 1, 1600), -1, 0, 0), kNoDate);
    // Month or year counts this large must give kNoDate instead of wrapping.
    EXPECT_EQ(AddDMY(D(15, 1, 2001), 0, INT_MAX, INT_MAX), kNoDate);
    EXPECT_EQ(AddDMY(D(15, 1, 2001), INT_MAX, INT_MIN, 0), kNoDate);
    EXPECT_EQ(AddMonthsClamped(D(15, 1, 2001), INT_MIN, INT_MIN), kNoDate);
}

TEST(DayNumberTest, AddMonthsClampedKeepsTheTargetMonth) {
    // Unlike AddDMY, the day is cut to the target month's length: 31 January plus one month is the
    // last day of February.
    EXPECT_EQ(AddMonthsClamped(D(31, 1, 2001), 1, 0), D(28, 2, 2001));
    EXPECT_EQ(AddMonthsClamped(D(31, 1, 2000), 1, 0), D(29, 2, 2000));
    EXPECT_EQ(AddMonthsClamped(D(15, 1, 2001), 1, 0), D(15, 2, 2001));
    EXPECT_EQ(AddMonthsClamped(D(31, 3, 2001), -1, 0), D(28, 2, 2001));
    EXPECT_EQ(AddMonthsClamped(D(29, 2, 2000), 0, 1), D(28, 2, 2001));
    EXPECT_EQ(AddMonthsClamped(kNoDate, 1, 0), kNoDate);
}

TEST(DayNumberTest, DateDiffCountsAMonthEndAsDayZeroOfTheNextMonth) {
    int days = -1;
    int months = -1;
    int years = -1;
    DateDiff(D(15, 1, 2001), D(15, 2, 2001), days, months, years);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(months, 1);
    EXPECT_EQ(years, 0);
    // With the later date first, the result is still the positive gap: 1 January to 20 February is
    // 1 month and 19 days.
    DateDiff(D(20, 2, 2001), D(1, 1, 2001), days, months, years);  // order does not matter
    EXPECT_EQ(days, 19);
    EXPECT_EQ(months, 1);
    EXPECT_EQ(years, 0);
    DateDiff(D(20, 3, 2001), D(1, 4, 2001), days, months, years);
    EXPECT_EQ(days, 12);
    EXPECT_EQ(months, 0);
    // 31 March counts as day 0 of April and 30 April as day 0 of May, so the gap is exactly one
    // month.
    DateDiff(D(31, 3, 2001), D(30, 4, 2001), days, months, years);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(months, 1);
    DateDiff(D(10, 11, 2000), D(5, 2, 2003), days, months, years);
    EXPECT_EQ(days, 25);  // 5 + 30 days of November - 10
    EXPECT_EQ(months, 2);
    EXPECT_EQ(years, 2);
    DateDiff(D(31, 12, 2000), D(31, 12, 2001), days, months, years);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(months, 0);
    EXPECT_EQ(years, 1);
}

TEST(DayNumberTest, MonthBoundaries) {
    EXPECT_TRUE(IsMonthEnd(D(29, 2, 2000)));
    EXPECT_FALSE(IsMonthEnd(D(28, 2, 2000)));
    EXPECT_TRUE(IsMonthEnd(D(28, 2, 2001)));
    EXPECT_FALSE(IsMonthEnd(kNoDate));
    EXPECT_EQ(EndOfMonth(D(3, 2, 2000)), D(29, 2, 2000));
    EXPECT_EQ(FirstOfNextMonth(D(31, 12, 2000)), D(1, 1, 2001));
    EXPECT_EQ(FirstOfPriorMonth(D(15, 1, 2001)), D(1, 12, 2000));
    EXPECT_EQ(EndOfMonth(kNoDate), kNoDate);
    // The first of the next month would fall in 4000, which is outside the range.
    EXPECT_EQ(FirstOfNextMonth(D(5, 12, 3999)), kNoDate);
}

TEST(DayNumberTest, TwoDigitYearsUseEpoch1980) {
    // Values 0 to 79 map to 2000 to 2079 and 80 to 99 map to 1980 to 1999. Anything of 100 or more
    // is taken as a full year.
    EXPECT_EQ(ResolveTwoDigitYear(0), 2000);
    EXPECT_EQ(ResolveTwoDigitYear(79), 2079);
    EXPECT_EQ(ResolveTwoDigitYear(80), 1980);
    EXPECT_EQ(ResolveTwoDigitYear(99), 1999);
    EXPECT_EQ(ResolveTwoDigitYear(2024), 2024);
}

TEST(DayNumberTest, JulianDayAndTodayConversions) {
    EXPECT_EQ(DayNumberToJulianDay(D(1, 1, 2000)), 2451545);
    EXPECT_EQ(JulianDayToDayNumber(2451545), D(1, 1, 2000));
    EXPECT_EQ(DayNumberToJulianDay(kNoDate), -1);
    // Julian day 0 lies long before 1600 and so has no day number. kNoDate converts to the
    // sentinel -1.
    EXPECT_EQ(JulianDayToDayNumber(0), kNoDate);
    EXPECT_EQ(DayNumberOf({2024, 2, 29}), D(29, 2, 2024));
    EXPECT_EQ(DayNumberOf({2023, 2, 29}), kNoDate);
}

}  // namespace
}  // namespace qv

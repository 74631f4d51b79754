#pragma once

#include <cstdint>

#include "core/base/calendar_date.h"

namespace qv {

// A date as a count of days: 0 is Saturday 1 January 1600, each following day adds one.
// kNoDate (-1) means "no date" and propagates through the arithmetic below.
// Valid years are 1600 to 3999 of the Gregorian calendar (with the extra rule that a
// year divisible by 4000 is not a leap year).
using TDayNumber = std::int32_t;

inline constexpr TDayNumber kNoDate = -1;
inline constexpr int kMinYear = 1600;
inline constexpr int kMaxYear = 3999;
// Julian Day Number of day 0; lets QDate::fromJulianDay / toJulianDay stand in for the
// host's date type without this header knowing about Qt.
inline constexpr std::int64_t kJulianDayOfDayZero = 2305448;

// Days of the week as DayOfWeek returns them.
enum TWeekday : int {
    kSunday = 0,
    kMonday = 1,
    kTuesday = 2,
    kWednesday = 3,
    kThursday = 4,
    kFriday = 5,
    kSaturday = 6,
    kNoWeekday = 7,  // the day of the week of kNoDate
};

// Inline, as every step of a schedule's calendar asks for a month's length.
inline bool IsLeapYear(int year) {
    return year % 4 == 0 && year % 4000 != 0 && (year % 100 != 0 || year % 400 == 0);
}

// 28..31; 0 for a month outside 1..12 or a year outside 1600..3999.
inline int DaysInMonth(int month, int year) {
    if (year < kMinYear || year > kMaxYear) {
        return 0;
    }
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return IsLeapYear(year) ? 29 : 28;
        default:
            return 0;
    }
}
// 365 or 366; 0 for a year outside 1600..3999. The day count of "Actual/Actual".
int DaysInYear(int year);
// DaysInYear of the date's calendar year; 0 for kNoDate.
int DaysInYearOf(TDayNumber date);

// The day number, or kNoDate when the day, month or year is invalid.
TDayNumber DMYToDate(int day, int month, int year);
// The inverse; kNoDate (or any date out of range) gives 0, 0, 0.
void DateToDMY(TDayNumber date, int& day, int& month, int& year);
// DateToDMY for dates that mostly follow one another closely in rising order, as a schedule's
// payments do: a date at most two months after the one split before is reached from it by
// carrying the days into the months that follow, without the divisions of a full conversion.
// Any other date is converted in full. The parts are always DateToDMY's.
class TDateSplitter {
  public:
    void Split(TDayNumber date, int& day, int& month, int& year) {
        if (!Walk(date)) {
            SplitInFull(date);
        }
        day = day_;
        month = month_;
        year = year_;
    }

  private:
    // Carries the last date's parts forward to `date`; false when `date` is not near after it
    // or lies past the calendar's last year.
    bool Walk(TDayNumber date) {
        // Up to three month ends to carry past, a few comparisons each.
        constexpr TDayNumber kNearDays = 62;
        if (last_ == kNoDate || date < last_ || date - last_ > kNearDays) {
            return false;
        }
        int d = day_ + (date - last_);
        int m = month_;
        int y = year_;
        for (int length = DaysInMonth(m, y); d > length; length = DaysInMonth(m, y)) {
            if (length == 0) {
                return false;
            }
            d -= length;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        last_ = date;
        day_ = d;
        month_ = m;
        year_ = y;
        return true;
    }
    void SplitInFull(TDayNumber date);

    // The last date split, kNoDate when it was not a date of the calendar.
    TDayNumber last_ = kNoDate;
    int day_ = 0;
    int month_ = 0;
    int year_ = 0;
};
// 0 = Sunday .. 6 = Saturday; kNoWeekday for an invalid date.
int DayOfWeek(TDayNumber date);

// Adds days, months and years the way the payment calendar always has: a day above 28 is
// cut to 28 and the excess is added back after the months and years, so 31 January plus
// one month is 3 March (2 March in a leap year). kNoDate when the target is invalid.
TDayNumber AddDMY(TDayNumber date, int days, int months, int years);
// Months and years only; a day the target month lacks becomes its last day
// (31 January plus one month is 28 or 29 February).
TDayNumber AddMonthsClamped(TDayNumber date, int months, int years);
// The difference in days, months and years between two dates (in either order). A date
// on its month's last day counts as day 0 of the following month.
void DateDiff(TDayNumber date1, TDayNumber date2, int& days, int& months, int& years);

bool IsMonthEnd(TDayNumber date);
TDayNumber EndOfMonth(TDayNumber date);
TDayNumber FirstOfNextMonth(TDayNumber date);
TDayNumber FirstOfPriorMonth(TDayNumber date);

// A two-digit year typed by the user, resolved with the epoch 1980: 80..99 -> 1980..1999,
// 00..79 -> 2000..2079. Years of 100 and above are returned unchanged.
int ResolveTwoDigitYear(int year);

// Conversion to and from a Julian Day Number (whole days), the form the host's date types
// take. Out-of-range values give kNoDate / -1.
std::int64_t DayNumberToJulianDay(TDayNumber date);
TDayNumber JulianDayToDayNumber(std::int64_t julianDay);

// The day number of a calendar date (kNoDate when it does not exist); DayNumberOf(Today())
// is today's.
TDayNumber DayNumberOf(const CalendarDate& date);

}  // namespace qv

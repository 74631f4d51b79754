#include "core/finance/day_number.h"

namespace qv {

namespace {

// Days since 1 March of year 0 of the proleptic Gregorian calendar, the usual
// era-of-400-years formula. Every year this program accepts is far after year 0, so all terms
// are positive and unsigned 32-bit division by a constant is the cheapest form of them.
constexpr std::uint32_t DaysFromCivil(std::uint32_t y, std::uint32_t m, std::uint32_t d) {
    y -= m <= 2 ? 1 : 0;
    const std::uint32_t era = y / 400;
    const std::uint32_t yoe = y - era * 400;
    const std::uint32_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::uint32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

constexpr std::uint32_t kCivilOfDayZero = DaysFromCivil(1600, 1, 1);
constexpr TDayNumber kLastDay =
    static_cast<TDayNumber>(DaysFromCivil(3999, 12, 31) - kCivilOfDayZero);

bool IsValidYear(int year) {
    return year >= kMinYear && year <= kMaxYear;
}

bool IsValidDate(TDayNumber date) {
    return date >= 0 && date <= kLastDay;
}

// Moves month/year by the given months and years, carrying the months into the year. False
// when the year leaves the calendar (in 64 bits, so no count can overflow).
bool ShiftMonth(int& month, int& year, std::int64_t months, std::int64_t years) {
    std::int64_t zeroBased = month - 1 + months;
    std::int64_t newYear = year + years + zeroBased / 12;
    zeroBased %= 12;
    if (zeroBased < 0) {
        zeroBased += 12;
        --newYear;
    }
    if (newYear < kMinYear || newYear > kMaxYear) {
        return false;
    }
    month = static_cast<int>(zeroBased) + 1;
    year = static_cast<int>(newYear);
    return true;
}

TDayNumber CheckedSum(TDayNumber date, std::int64_t days) {
    const std::int64_t result = static_cast<std::int64_t>(date) + days;
    return result >= 0 && result <= kLastDay ? static_cast<TDayNumber>(result) : kNoDate;
}

}  // namespace

int DaysInYear(int year) {
    if (!IsValidYear(year)) {
        return 0;
    }
    return IsLeapYear(year) ? 366 : 365;
}

int DaysInYearOf(TDayNumber date) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    return DaysInYear(year);
}

TDayNumber DMYToDate(int day, int month, int year) {
    if (!IsValidYear(year) || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(month, year)) {
        return kNoDate;
    }
    return static_cast<TDayNumber>(DaysFromCivil(static_cast<std::uint32_t>(year),
                                                 static_cast<std::uint32_t>(month),
                                                 static_cast<std::uint32_t>(day)) -
                                   kCivilOfDayZero);
}

void DateToDMY(TDayNumber date, int& day, int& month, int& year) {
    if (!IsValidDate(date)) {
        day = month = year = 0;
        return;
    }
    // Inverse of DaysFromCivil. A valid date makes every term positive and small, and unsigned
    // 32-bit division by a constant is the cheapest form of the same quotients.
    const std::uint32_t z = static_cast<std::uint32_t>(date) + kCivilOfDayZero;
    const std::uint32_t era = z / 146097;
    const std::uint32_t doe = z - era * 146097;
    const std::uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::uint32_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

void TDateSplitter::SplitInFull(TDayNumber date) {
    DateToDMY(date, day_, month_, year_);
    last_ = IsValidDate(date) ? date : kNoDate;
}

int DayOfWeek(TDayNumber date) {
    if (!IsValidDate(date)) {
        return kNoWeekday;
    }
    return (date + 6) % 7;
}

TDayNumber AddDMY(TDayNumber date, int days, int months, int years) {
    if (months == 0 && years == 0) {
        // Equals the general path: the part of the day cut to 28 is added back with the days.
        return IsValidDate(date) ? CheckedSum(date, days) : kNoDate;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    if (year == 0) {
        return kNoDate;
    }
    int excess = 0;
    if (day > 28) {
        excess = day - 28;
        day = 28;
    }
    if (!ShiftMonth(month, year, months, years)) {
        return kNoDate;
    }
    const TDayNumber anchored = DMYToDate(day, month, year);
    if (anchored == kNoDate) {
        return kNoDate;
    }
    return CheckedSum(anchored, static_cast<std::int64_t>(excess) + days);
}

TDayNumber AddMonthsClamped(TDayNumber date, int months, int years) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    if (year == 0) {
        return kNoDate;
    }
    if (!ShiftMonth(month, year, months, years)) {
        return kNoDate;
    }
    const int length = DaysInMonth(month, year);
    if (length == 0) {
        return kNoDate;
    }
    return DMYToDate(day < length ? day : length, month, year);
}

void DateDiff(TDayNumber date1, TDayNumber date2, int& days, int& months, int& years) {
    if (date1 > date2) {
        const TDayNumber swap = date1;
        date1 = date2;
        date2 = swap;
    }
    int day1 = 0;
    int month1 = 0;
    int year1 = 0;
    int day2 = 0;
    int month2 = 0;
    int year2 = 0;
    DateToDMY(date1, day1, month1, year1);
    DateToDMY(date2, day2, month2, year2);
    if (year1 == 0 || year2 == 0) {
        days = months = years = 0;
        return;
    }

    // A month's last day is day 0 of the next month: the month number is raised, not
    // wrapped, so the year stays and December becomes month 13.
    if (day1 == DaysInMonth(month1, year1)) {
        day1 = 0;
        ++month1;
    }
    if (day2 == DaysInMonth(month2, year2)) {
        day2 = 0;
        ++month2;
    }
    if (day2 < day1) {
        // Only reachable when day1 was not raised, so month1 is a real month here.
        --month2;
        if (month2 == 0) {
            month2 = 12;
            --year2;
        }
        days = day2 + DaysInMonth(month1, year1) - day1;
    } else {
        days = day2 - day1;
    }
    if (month2 < month1) {
        month2 += 12;
        --year2;
    }
    months = month2 - month1;
    years = year2 - year1;
}

bool IsMonthEnd(TDayNumber date) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    return year != 0 && day == DaysInMonth(month, year);
}

TDayNumber EndOfMonth(TDayNumber date) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    if (year == 0) {
        return kNoDate;
    }
    return DMYToDate(DaysInMonth(month, year), month, year);
}

TDayNumber FirstOfNextMonth(TDayNumber date) {
    const TDayNumber end = EndOfMonth(date);
    return end == kNoDate ? kNoDate : CheckedSum(end, 1);
}

TDayNumber FirstOfPriorMonth(TDayNumber date) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    if (year == 0) {
        return kNoDate;
    }
    return ShiftMonth(month, year, -1, 0) ? DMYToDate(1, month, year) : kNoDate;
}

int ResolveTwoDigitYear(int year) {
    if (year < 0 || year >= 100) {
        return year;
    }
    return year < 80 ? 2000 + year : 1900 + year;
}

std::int64_t DayNumberToJulianDay(TDayNumber date) {
    return IsValidDate(date) ? date + kJulianDayOfDayZero : -1;
}

TDayNumber JulianDayToDayNumber(std::int64_t julianDay) {
    const std::int64_t date = julianDay - kJulianDayOfDayZero;
    return date >= 0 && date <= kLastDay ? static_cast<TDayNumber>(date) : kNoDate;
}

TDayNumber DayNumberOf(const CalendarDate& date) {
    return DMYToDate(date.day, date.month, date.year);
}

}  // namespace qv

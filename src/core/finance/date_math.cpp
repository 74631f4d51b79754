#include "core/finance/date_math.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "core/finance/frequency_tables.h"

namespace qv {

namespace {

struct Dmy {
    int day = 0;
    int month = 0;
    int year = 0;
};

Dmy Split(TDayNumber date) {
    Dmy r;
    DateToDMY(date, r.day, r.month, r.year);
    return r;
}

// Day `day` (cut to the month's length) of the month `months` after month/year.
TDayNumber KeptDayOfMonth(int day, int month, int year, int months) {
    const int index = year * 12 + (month - 1) + months;
    const int targetYear = index / 12;
    const int targetMonth = index % 12 + 1;
    const int length = DaysInMonth(targetMonth, targetYear);
    return length == 0 ? kNoDate : DMYToDate(std::min(day, length), targetMonth, targetYear);
}

// The month and year in which a monthly-or-longer payment date fell before any weekend shift:
// the month whose kept day is `date` itself or was moved to `date` by the weekend rule. A
// shift moves a date by two days at most, and the kept days of neighbouring months lie at
// least 28 days apart, so at most one month qualifies. A date on no kept day (one entered by
// hand) belongs to its own month.
Dmy UnshiftedMonth(TDayNumber date, int keep, int weekend) {
    const Dmy dmy = Split(date);
    for (const int offset : {0, -1, 1}) {
        const TDayNumber candidate = KeptDayOfMonth(keep, dmy.month, dmy.year, offset);
        if (candidate == date || (weekend != kWeekendNoAdjustment && candidate != kNoDate &&
                                  std::abs(candidate - date) <= 2 &&
                                  TDateMath::AdjustForWeekend(candidate, weekend) == date)) {
            return candidate == date ? dmy : Split(candidate);
        }
    }
    return dmy;
}

// The n-th weekday w (1 = Monday .. 5 = Friday) of the month of `date`.
TDayNumber NthWeekdayOfMonth(int n, int weekday, TDayNumber date) {
    const Dmy dmy = Split(date);
    const TDayNumber first = DMYToDate(1, dmy.month, dmy.year);
    if (first == kNoDate) {
        return kNoDate;
    }
    const int toWeekday = (weekday - DayOfWeek(first) + 7) % 7;
    return first + toWeekday + 7 * (n - 1);
}

// The weekday pairs: the n-th and (n+2)-th weekday w of every month. Forward gives the
// earliest schedule date after `date`, backward the latest one before it, whether or not
// `date` is itself on the schedule.
TDayNumber WeekdayPairDate(bool forward, TDayNumber date, int pair) {
    const int weekday = (pair - 3) % 5 + 1;
    const int n = pair <= 7 ? 1 : 2;
    if (forward) {
        for (const TDayNumber month : {date, FirstOfNextMonth(date)}) {
            if (month == kNoDate) {
                return kNoDate;
            }
            for (const int ordinal : {n, n + 2}) {
                const TDayNumber candidate = NthWeekdayOfMonth(ordinal, weekday, month);
                if (candidate > date) {
                    return candidate;
                }
            }
        }
        return kNoDate;
    }
    for (const int ordinal : {n + 2, n}) {
        const TDayNumber candidate = NthWeekdayOfMonth(ordinal, weekday, date);
        if (candidate < date) {
            return candidate;
        }
    }
    const TDayNumber prior = FirstOfPriorMonth(date);
    return prior == kNoDate ? kNoDate : NthWeekdayOfMonth(n + 2, weekday, prior);
}

// Under a weekend rule a "15th & Last Day" date may have been moved off a weekend by up to
// two days, possibly into the neighbouring month. The pair's own rule must start from the
// date it was moved from, or a Friday before a Saturday month end would step to that same
// month end (and be moved back to the same Friday) for ever.
TDayNumber UnshiftedHalfMonthDate(TDayNumber date, int weekend) {
    if (weekend == kWeekendNoAdjustment) {
        return date;
    }
    const Dmy dmy = Split(date);
    const TDayNumber candidates[] = {DMYToDate(15, dmy.month, dmy.year), EndOfMonth(date),
                                     AddDMY(date, -dmy.day, 0, 0)};
    for (const TDayNumber candidate : candidates) {
        if (candidate != kNoDate && std::abs(candidate - date) <= 2 &&
            TDateMath::AdjustForWeekend(candidate, weekend) == date) {
            return candidate;
        }
    }
    return date;
}

// Writes n in decimal just before `end` and returns where the text starts.
char* DigitsBefore(char* end, int n) {
    // The magnitude as unsigned so that the most negative int has one.
    unsigned magnitude = n < 0 ? 0U - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    do {
        *--end = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0) {
        *--end = '-';
    }
    return end;
}

}  // namespace

void TDateMath::Anchor(TDayNumber firstPaymentDate) {
    const Dmy dmy = Split(firstPaymentDate);
    dayToKeep_ = dmy.day;
    SetLastMonth(dmy.month);
}

int TDateMath::LastMonth() const {
    if (lastStepped_ == kNoDate) {
        return lastMonth_;
    }
    return lastSteppedYear_ != 0 ? lastSteppedMonth_ : Split(lastStepped_).month;
}

TDayNumber TDateMath::AdjustForWeekend(TDayNumber date, int weekend) {
    switch (DayOfWeek(date)) {
        case kSaturday:
            switch (weekend) {
                case kWeekendClosestDay:
                case kWeekendForceFriday:
                    return AddDMY(date, -1, 0, 0);
                case kWeekendForceMonday:
                    return AddDMY(date, 2, 0, 0);
                default:
                    return date;
            }
        case kSunday:
            switch (weekend) {
                case kWeekendClosestDay:
                case kWeekendForceMonday:
                    return AddDMY(date, 1, 0, 0);
                case kWeekendForceFriday:
                    return AddDMY(date, -2, 0, 0);
                default:
                    return date;
            }
        default:
            return date;
    }
}

TDayNumber TDateMath::SteppedDate(int code, TDayNumber prev, int weekend, int pair) {
    if (prev == kNoDate) {
        return kNoDate;
    }
    const bool monthly = IsMonthlyOrLonger(code);
    TDayNumber stepped = kNoDate;
    if (monthly) {
        // Every step starts again from the kept day, cut to the target month's length, so that
        // a payment on the 29th to 31st falls in every month (28 February, then back to the
        // 31st) and a date moved off a weekend, even into the neighbouring month, counts for
        // the month it was moved from.
        const int keep = dayToKeep_ >= 1 && dayToKeep_ <= 31 ? dayToKeep_ : Split(prev).day;
        const int months = MonthsPerPeriod(code);
        if (weekend == kWeekendNoAdjustment && prev == lastStepped_ && lastSteppedYear_ != 0 &&
            keep >= 1) {
            stepped = SteppedOnByMonths(months, keep);
        } else {
            const Dmy from = UnshiftedMonth(prev, keep, weekend);
            stepped = KeptDayOfMonth(keep, from.month, from.year, months);
            if (stepped != kNoDate) {
                const int index = from.year * 12 + (from.month - 1) + months;
                lastSteppedYear_ = index / 12;
                lastSteppedMonth_ = index % 12 + 1;
                lastSteppedFirst_ = DMYToDate(1, lastSteppedMonth_, lastSteppedYear_);
            }
        }
    } else {
        switch (code) {
            case kPeriodWeekly:
                stepped = AddDMY(prev, 7, 0, 0);
                break;
            case kPeriodBiWeekly:
                stepped = AddDMY(prev, 14, 0, 0);
                break;
            case kPeriodTwiceMonthly:
                stepped = TwiceMonthlyDate(true, prev, weekend, pair);
                break;
            case kPeriodEvery4Weeks:
                stepped = AddDMY(prev, 28, 0, 0);
                break;
            default:
                stepped = AddDMY(prev, 1, 0, 0);
                break;
        }
    }
    if (stepped == kNoDate) {
        return kNoDate;
    }
    if (!monthly) {
        lastSteppedYear_ = 0;
    }
    lastStepped_ = stepped;
    return monthly && weekend != kWeekendNoAdjustment ? AdjustForWeekend(stepped, weekend)
                                                      : stepped;
}

TDayNumber TDateMath::NextMonthEndPaymentDate(int code, TDayNumber prev, int weekend,
                                              int pair) const {
    if (prev == kNoDate) {
        return kNoDate;
    }
    TDayNumber result = kNoDate;
    switch (code) {
        case kPeriodWeekly:
            result = AddDMY(prev, 7, 0, 0);
            break;
        case kPeriodBiWeekly:
            result = AddDMY(prev, 14, 0, 0);
            break;
        case kPeriodTwiceMonthly:
            result = TwiceMonthlyDate(true, prev, weekend, pair);
            break;
        case kPeriodEvery4Weeks:
            result = AddDMY(prev, 28, 0, 0);
            break;
        case kPeriodMonthly:
        case kPeriodBiMonthly:
        case kPeriodQuarterly:
        case kPeriodSemiannually:
        case kPeriodAnnually: {
            // A month end moved forward off a weekend lands on the 1st or 2nd of the next
            // month; step from the month end it was moved from, or a month would be skipped.
            TDayNumber base = prev;
            const int day = Split(prev).day;
            if (weekend != kWeekendNoAdjustment && day <= 2) {
                const TDayNumber monthEnd = AddDMY(prev, -day, 0, 0);
                if (monthEnd != kNoDate && AdjustForWeekend(monthEnd, weekend) == prev) {
                    base = monthEnd;
                }
            }
            const TDayNumber stepped = AddMonthsClamped(base, MonthsPerPeriod(code), 0);
            result = stepped == kNoDate ? kNoDate : EndOfMonth(stepped);
            break;
        }
        default:
            // Daily payments have no month end to keep: the next day, as without the rule.
            return AddDMY(prev, 1, 0, 0);
    }
    if (result == kNoDate || weekend == kWeekendNoAdjustment) {
        return result;
    }
    return AdjustForWeekend(result, weekend);
}

TDayNumber TDateMath::PriorPaymentDate(int code, TDayNumber date, int weekend, int pair) const {
    if (date == kNoDate) {
        return kNoDate;
    }
    TDayNumber result = kNoDate;
    switch (code) {
        case kPeriodWeekly:
            result = AddDMY(date, -7, 0, 0);
            break;
        case kPeriodBiWeekly:
            result = AddDMY(date, -14, 0, 0);
            break;
        case kPeriodTwiceMonthly:
            result = TwiceMonthlyDate(false, date, weekend, pair);
            break;
        case kPeriodEvery4Weeks:
            result = AddDMY(date, -28, 0, 0);
            break;
        case kPeriodMonthly:
        case kPeriodBiMonthly:
        case kPeriodQuarterly:
        case kPeriodSemiannually:
        case kPeriodAnnually:
            // The date's day kept, cut to the month's length, as the forward steps keep it.
            result = AddMonthsClamped(date, -MonthsPerPeriod(code), 0);
            break;
        default:
            return date;
    }
    if (result == kNoDate || weekend == kWeekendNoAdjustment) {
        return result;
    }
    return AdjustForWeekend(result, weekend);
}

TDayNumber TDateMath::TwiceMonthlyDate(bool forward, TDayNumber date, int weekend, int pair) const {
    if (date == kNoDate) {
        return kNoDate;
    }
    if (pair >= 3 && pair <= 12) {
        return WeekdayPairDate(forward, date, pair);
    }
    if (pair == kPair15thAndLastDay) {
        const TDayNumber from = UnshiftedHalfMonthDate(date, weekend);
        const Dmy dmy = Split(from);
        if (forward) {
            if (IsMonthEnd(from)) {
                return AddDMY(from, 15, 0, 0);
            }
            return dmy.day < 15 ? DMYToDate(15, dmy.month, dmy.year) : EndOfMonth(from);
        }
        return dmy.day > 15 ? DMYToDate(15, dmy.month, dmy.year) : AddDMY(from, -dmy.day, 0, 0);
    }
    // "1st & 15th" and "1st & 16th" (and any unknown pair). A date a weekend rule moved back
    // by up to two days finds its neighbour from two days later.
    const int secondDay = pair == kPairFirstAnd16th ? 16 : 15;
    const TDayNumber working = weekend != kWeekendNoAdjustment ? AddDMY(date, 2, 0, 0) : date;
    if (working == kNoDate) {
        return kNoDate;
    }
    const Dmy dmy = Split(working);
    if (forward) {
        return dmy.day < secondDay ? DMYToDate(secondDay, dmy.month, dmy.year)
                                   : FirstOfNextMonth(working);
    }
    if (dmy.day > secondDay - 1) {
        return DMYToDate(1, dmy.month, dmy.year);
    }
    const Dmy prior = Split(FirstOfPriorMonth(working));
    return prior.year == 0 ? kNoDate : DMYToDate(secondDay, prior.month, prior.year);
}

long double TDateMath::OddPeriods(TDayNumber orig, TDayNumber first, int code) {
    totalDays_ = daysBeforeFirstPeriod_ = oddDays_ = wholePeriods_ = 0;
    if (orig == kNoDate || first == kNoDate || first <= orig) {
        return 0.0L;
    }
    const int span = first - orig;
    if (code < kPeriodWeekly || code > kPeriodAnnually) {
        totalDays_ = wholePeriods_ = oddDays_ = span;
        return span;
    }

    const int length = DaysPerPeriod(code);
    int whole = 0;
    long double result = 0.0L;
    if (code == kPeriodWeekly || code == kPeriodBiWeekly || code == kPeriodEvery4Weeks) {
        whole = span / length;
        oddDays_ = span % length;
        daysBeforeFirstPeriod_ = std::max(span - length, 0);
        result = static_cast<long double>(span) / length;
    } else {
        int days = 0;
        int months = 0;
        int years = 0;
        DateDiff(orig, first, days, months, years);
        int wholeMonths = months + 12 * std::max(years, 0);
        // Step back whole months from the first payment, keeping its day as the payment
        // dates do, to find the days left over. Stepping back from a month end may land past
        // the origination (30 April less a month is 30 March, after an origination on
        // 31 March): then the month end of the month is the true start, and failing that one
        // month fewer is whole. The days left are never negative.
        const auto stepBack = [&](int count) {
            if (count == 0) {
                return first;
            }
            const TDayNumber back = AddMonthsClamped(first, -count, 0);
            return back != kNoDate && back < orig && IsMonthEnd(first) ? EndOfMonth(back) : back;
        };
        TDayNumber back = stepBack(wholeMonths);
        while (wholeMonths > 0 && (back == kNoDate || back < orig)) {
            back = stepBack(--wholeMonths);
        }
        const int remainder = back - orig;

        if (code == kPeriodTwiceMonthly) {
            whole = 2 * wholeMonths + remainder / 15;
            oddDays_ = remainder % 15;
            // Half a month before the first payment, in the 15 days the periods are counted in.
            daysBeforeFirstPeriod_ = std::max(span - length, 0);
        } else {
            const int monthsPerPeriod = MonthsPerPeriod(code);
            whole = wholeMonths / monthsPerPeriod;
            oddDays_ = (wholeMonths % monthsPerPeriod) * 30 + remainder;
            const TDayNumber periodBefore = AddMonthsClamped(first, -monthsPerPeriod, 0);
            if (periodBefore != kNoDate) {
                daysBeforeFirstPeriod_ = std::max(periodBefore - orig, 0);
            }
        }
        // A month of 31 days can leave a whole 30-day period over; count it as whole so that
        // the odd days stay below one period and TotalDays does not count it twice.
        whole += oddDays_ / length;
        oddDays_ %= length;
        result = static_cast<long double>(oddDays_) / length + whole;
    }
    wholePeriods_ = whole;
    totalDays_ = length * wholePeriods_ + oddDays_;
    return result;
}

std::string TDateMath::PeriodLabel(int period, int year) {
    char text[kLongestPeriodLabel];
    return std::string(text, WritePeriodLabel(text, period, year));
}

std::size_t TDateMath::WritePeriodLabel(char* text, int period, int year) {
    constexpr int kLongestPeriod = 99999;
    constexpr int kLargestTwoDigitYear = 99;
    if (period >= 0 && period <= kLongestPeriod && year >= 0 && year <= kLargestTwoDigitYear) {
        const int periodDigits = period < 10      ? 1
                                 : period < 100   ? 2
                                 : period < 1000  ? 3
                                 : period < 10000 ? 4
                                                  : 5;
        text[periodDigits] = '/';
        text[periodDigits + 1] = static_cast<char>('0' + year / 10);
        text[periodDigits + 2] = static_cast<char>('0' + year % 10);
        for (int k = periodDigits - 1, rest = period; k >= 0; --k, rest /= 10) {
            text[k] = static_cast<char>('0' + rest % 10);
        }
        return static_cast<std::size_t>(periodDigits) + 3;
    }
    char digits[32];
    char* const end = digits + sizeof digits;
    char* start = DigitsBefore(end, year);
    if (year >= 0 && year < 10) {
        *--start = '0';
    }
    *--start = '/';
    start = DigitsBefore(start, period);
    const auto length =
        static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - start, kLongestPeriodLabel));
    std::copy_n(start, length, text);
    return length;
}

}  // namespace qv

#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/finance/day_number.h"

namespace qv {

// Payment period codes (the payment-period combo index plus one).
enum TPaymentPeriod : int {
    kPeriodDaily = 1,
    kPeriodWeekly = 2,
    kPeriodBiWeekly = 3,
    kPeriodTwiceMonthly = 4,
    kPeriodEvery4Weeks = 5,
    kPeriodMonthly = 6,
    kPeriodBiMonthly = 7,
    kPeriodQuarterly = 8,
    kPeriodSemiannually = 9,
    kPeriodAnnually = 10,
};

inline constexpr bool IsMonthlyOrLonger(int code) {
    return code >= kPeriodMonthly && code <= kPeriodAnnually;
}

// The months a monthly-or-longer period spans.
inline constexpr int MonthsPerPeriod(int code) {
    switch (code) {
        case kPeriodMonthly:
            return 1;
        case kPeriodBiMonthly:
            return 2;
        case kPeriodQuarterly:
            return 3;
        case kPeriodSemiannually:
            return 6;
        case kPeriodAnnually:
            return 12;
        default:
            return 0;
    }
}

// Weekend adjustment methods (item index of "Weekend Adjustment Method?:").
enum TWeekendMethod : int {
    kWeekendNoAdjustment = 0,
    kWeekendClosestDay = 1,
    kWeekendForceFriday = 2,
    kWeekendForceMonday = 3,
};

// Twice-monthly day pairs (item index of "Twice Monthly Days?:"): 0 "1st & 15th",
// 1 "1st & 16th", 2 "15th & Last Day", 3..7 the 1st and 3rd Monday..Friday,
// 8..12 the 2nd and 4th Monday..Friday.
inline constexpr int kPairFirstAnd15th = 0;
inline constexpr int kPairFirstAnd16th = 1;
inline constexpr int kPair15thAndLastDay = 2;

inline constexpr int kLongestPeriodLabel = 8;

// Turns a payment period code into payment dates. One object serves one schedule at a
// time: DayToKeep and LastMonth carry from one NextPaymentDate call to the next, and the
// four counters hold the measure of the last OddPeriods call.
class TDateMath {
  public:
    // The day of the month that monthly-and-longer stepping keeps (cut to each month's
    // length), and the month (1..12) of the last date NextPaymentDate produced before any
    // weekend shift. A schedule sets both from its first payment date with Anchor before
    // stepping. The step itself finds the month a shifted date was moved from by the date
    // alone, so a list of rows built elsewhere can be stepped on from its last date.
    int DayToKeep() const { return dayToKeep_; }
    int LastMonth() const;
    void SetDayToKeep(int day) { dayToKeep_ = day; }
    void SetLastMonth(int month) {
        lastMonth_ = month;
        lastStepped_ = kNoDate;
    }
    void Anchor(TDayNumber firstPaymentDate);

    // Results of the last OddPeriods call.
    int TotalDays() const { return totalDays_; }
    int DaysBeforeFirstPeriod() const { return daysBeforeFirstPeriod_; }
    int OddDays() const { return oddDays_; }
    int WholePeriods() const { return wholePeriods_; }

    inline TDayNumber NextPaymentDate(int code, TDayNumber prev, int weekend, int pair);
    // The step used when payments fall on month ends.
    TDayNumber NextMonthEndPaymentDate(int code, TDayNumber prev, int weekend, int pair) const;
    TDayNumber PriorPaymentDate(int code, TDayNumber date, int weekend, int pair) const;
    // The neighbouring date of the twice-monthly day pair, not itself moved off a weekend.
    TDayNumber TwiceMonthlyDate(bool forward, TDayNumber date, int weekend, int pair) const;
    // Saturday and Sunday moved by the method; any other day (or method 0) unchanged.
    static TDayNumber AdjustForWeekend(TDayNumber date, int weekend);

    // The number of payment periods from origination to the first payment, and the four
    // counters. Zero (counters 0) when the dates are equal, out of order or invalid.
    long double OddPeriods(TDayNumber orig, TDayNumber first, int code);

    // "7/12", "12/03": the period, a slash and the year of at least two digits; 8 characters
    // (kLongestPeriodLabel) at most.
    static std::string PeriodLabel(int period, int year);
    // The same label written into `text`, which has room for kLongestPeriodLabel characters;
    // returns its length.
    static std::size_t WritePeriodLabel(char* text, int period, int year);

  private:
    // NextPaymentDate from its start.
    TDayNumber SteppedDate(int code, TDayNumber prev, int weekend, int pair);
    // The kept day `months` months after lastStepped_, whose month is known (lastSteppedYear_
    // not 0); kNoDate when that month is outside the calendar.
    inline TDayNumber SteppedOnByMonths(int months, int keep);

    int dayToKeep_ = 1;
    int lastMonth_ = 0;
    // The last unshifted date stepped to; its month, split only when asked for, is LastMonth.
    // Most schedules never ask, and splitting every date cost a good part of each step.
    TDayNumber lastStepped_ = kNoDate;
    // The month and year of lastStepped_ when a monthly-or-longer step made it (year 0
    // otherwise), so that the next step need not split it again.
    int lastSteppedMonth_ = 0;
    int lastSteppedYear_ = 0;
    // The first day of that month.
    TDayNumber lastSteppedFirst_ = kNoDate;
    int totalDays_ = 0;
    int daysBeforeFirstPeriod_ = 0;
    int oddDays_ = 0;
    int wholePeriods_ = 0;
};

// In the header: a schedule steps every row on from the one before, which needs no more than
// the month lengths in between.
inline TDayNumber TDateMath::NextPaymentDate(int code, TDayNumber prev, int weekend, int pair) {
    if (IsMonthlyOrLonger(code) && weekend == kWeekendNoAdjustment && prev == lastStepped_ &&
        lastSteppedYear_ != 0 && dayToKeep_ >= 1 && dayToKeep_ <= 31) {
        const TDayNumber stepped = SteppedOnByMonths(MonthsPerPeriod(code), dayToKeep_);
        if (stepped != kNoDate) {
            lastStepped_ = stepped;
            return stepped;
        }
    }
    return SteppedDate(code, prev, weekend, pair);
}

// Stepping on from the date this object stepped to last, which no weekend rule moved: its
// month, year and the first day of its month are known, and the first day of the month
// stepped to is that many days of months later.
inline TDayNumber TDateMath::SteppedOnByMonths(int months, int keep) {
    int month = lastSteppedMonth_;
    int year = lastSteppedYear_;
    TDayNumber first = lastSteppedFirst_;
    for (int k = 0; k < months; ++k) {
        first += DaysInMonth(month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    const int length = DaysInMonth(month, year);
    if (length == 0) {
        return kNoDate;
    }
    lastSteppedYear_ = year;
    lastSteppedMonth_ = month;
    lastSteppedFirst_ = first;
    return first + std::min(keep, length) - 1;
}

}  // namespace qv

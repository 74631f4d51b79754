#pragma once

#include <algorithm>

#include "core/base/calendar_date.h"
#include "core/finance/day_number.h"

namespace qv {

// The unit-period of Regulation Z, Appendix J: the time step of the actuarial APR.
enum class TUnitKind { Day, Week, Semimonth, Month, Year };

struct TUnitPeriod {
    TUnitKind Kind = TUnitKind::Month;
    // Days, weeks or months per unit-period (1 for a semimonth and a year).
    int Length = 1;

    // 365 / days, 52 / weeks, 24, 12 / months or 1.
    long double PerYear() const;
};

// The time from the beginning of the term to a flow: whole unit-periods and the fraction of one.
struct TUnitSpan {
    long long Whole = 0;
    long double Fraction = 0.0L;
};

// A TUnitSpan as it is counted: whole unit-periods and `Left` of the `Per` parts of a
// unit-period (days, or months of a year's unit-period) left over. Fractions of one transaction
// are equal exactly when their counts are, or both are 0, and counts compare far quicker.
struct TUnitCount {
    long long Whole = 0;
    int Left = 0;
    int Per = 1;

    bool SameFraction(const TUnitCount& other) const {
        return Left == other.Left && (Left == 0 || Per == other.Per);
    }
    TUnitSpan Span() const {
        TUnitSpan span;
        span.Whole = Whole;
        if (Left != 0) {
            span.Fraction = static_cast<long double>(Left) / Per;
        }
        return span;
    }
};

// The unit-period of a payment period code (1 "Daily" .. 10 "Annually"); std::invalid_argument
// for any other code.
TUnitPeriod UnitPeriodOf(int paymentPeriod);

// A single advance repaid by a single payment: the term is the unit-period, capped at a year
// (a term of whole months counts 12 / months unit-periods a year, any other 365 / days).
TUnitPeriod SinglePaymentUnitPeriod(TDayNumber advance, TDayNumber payment);

// Unit-periods from `start` to `date` (not before it) as Appendix J counts them: months are
// measured back from the later date and the days left over count a thirtieth of a month each;
// weeks and days divide the days. A later date on the last day of its month stands for the
// day `seriesDay` of the series it belongs to (31 for payments on month ends), so 28 February
// in a series on the 30th is a whole month after 30 January.
TUnitSpan MeasureUnitPeriods(const TUnitPeriod& unit, TDayNumber start, TDayNumber date,
                             int seriesDay);

// MeasureUnitPeriods for many dates from one start, what only depends on the start worked out
// once: its month, and the first day and length of its month and the month after, the only
// months whole months measured back from a later date can reach.
class TUnitPeriodMeter {
  public:
    TUnitPeriodMeter(const TUnitPeriod& unit, TDayNumber start, int seriesDay);

    // Whether the unit-period is counted in days (days and weeks) rather than in months.
    bool ByDays() const { return unit_.Kind == TUnitKind::Day || unit_.Kind == TUnitKind::Week; }

    TUnitSpan Measure(TDayNumber date) const { return Count(date).Span(); }
    TUnitCount Count(TDayNumber date) const {
        if (ByDays()) {
            const int length = unit_.Length * (unit_.Kind == TUnitKind::Week ? 7 : 1);
            const int elapsed = date - start_;
            if (length == 1) {
                return {elapsed, 0, 1};
            }
            return {elapsed / length, elapsed % length, length};
        }
        return CountInMonths(date, SplitDate(date));
    }
    // Count of a date counted in months, its day, month and year already split. Inline, as a
    // schedule counts every payment: only a year's unit-period and dates in or before the
    // start's own month take the longer way.
    TUnitCount CountInMonths(TDayNumber date, const CalendarDate& split) const {
        if (unit_.Kind == TUnitKind::Year) {
            return CountInYears(date, split);
        }
        long long months = 0;
        long long days = 0;
        FullMonths(date, split, months, days);
        const int length =
            unit_.Kind == TUnitKind::Semimonth ? kDaysPerSemimonth : kDaysPerMonth * unit_.Length;
        // Any two dates of the calendar are less than a million days apart, so the count fits an
        // int, whose division is much the quicker; a month's 30 days are divided by a constant.
        const int total = static_cast<int>(months * kDaysPerMonth + days);
        if (length == kDaysPerMonth) {
            return {total / kDaysPerMonth, total % kDaysPerMonth, kDaysPerMonth};
        }
        return {total / length, total % length, length};
    }
    static CalendarDate SplitDate(TDayNumber date);

  private:
    static constexpr int kDaysPerMonth = 30;
    static constexpr int kDaysPerSemimonth = 15;

    // Whole months from the start to `date`, measured back from `date`, and the days left
    // before the first of them.
    void FullMonths(TDayNumber date, const CalendarDate& to, long long& months,
                    long long& days) const {
        const int monthsAfter = to.year * 12 + to.month - startMonthIndex_;
        if (to.year == 0 || monthsAfter < 1 || startMonthFirst_ == kNoDate ||
            nextMonthFirst_ == kNoDate) {
            FullMonthsFromScratch(date, months, days);
            return;
        }
        // Moved back from `date` by monthsAfter months it lands in the start's month, by one
        // month less in the month after it. Only a day from the 28th on can be its month's last.
        int day = to.day;
        constexpr int kShortestMonth = 28;
        if (day >= kShortestMonth && day == DaysInMonth(to.month, to.year)) {
            day = std::max(day, seriesDay_);
        }
        months = monthsAfter;
        TDayNumber reached = startMonthFirst_ + std::min(day, startMonthDays_) - 1;
        if (reached < start_) {
            --months;
            reached = nextMonthFirst_ + std::min(day, nextMonthDays_) - 1;
        }
        days = reached - start_;
    }
    // FullMonths of a date in or before the start's month, or outside the calendar.
    void FullMonthsFromScratch(TDayNumber date, long long& months, long long& days) const;
    TUnitCount CountInYears(TDayNumber date, const CalendarDate& split) const;

    TUnitPeriod unit_;
    TDayNumber start_;
    int seriesDay_;
    int startMonthIndex_ = 0;
    TDayNumber startMonthFirst_ = kNoDate;
    int startMonthDays_ = 0;
    TDayNumber nextMonthFirst_ = kNoDate;
    int nextMonthDays_ = 0;
};

}  // namespace qv

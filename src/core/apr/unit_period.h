#pragma once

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

    TUnitSpan Measure(TDayNumber date) const {
        if (ByDays()) {
            const int length = unit_.Length * (unit_.Kind == TUnitKind::Week ? 7 : 1);
            const int elapsed = date - start_;
            TUnitSpan span;
            if (length == 1) {
                span.Whole = elapsed;
                return span;
            }
            span.Whole = elapsed / length;
            span.Fraction = static_cast<long double>(elapsed % length) / length;
            return span;
        }
        return MeasureInMonths(date, SplitDate(date));
    }
    // Measure of a date counted in months, its day, month and year already split.
    TUnitSpan MeasureInMonths(TDayNumber date, const CalendarDate& split) const;
    static CalendarDate SplitDate(TDayNumber date);

  private:
    // Whole months from the start to `date`, measured back from `date`, and the days left
    // before the first of them.
    void FullMonths(TDayNumber date, const CalendarDate& to, long long& months,
                    long long& days) const;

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

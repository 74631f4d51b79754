#include "core/apr/unit_period.h"

#include <algorithm>
#include <stdexcept>

#include "core/finance/date_math.h"

namespace qv {

namespace {

struct Dmy {
    int day = 0;
    int month = 0;
    int year = 0;
};

Dmy Split(TDayNumber date) {
    Dmy dmy;
    DateToDMY(date, dmy.day, dmy.month, dmy.year);
    return dmy;
}

int MonthIndex(const Dmy& dmy) {
    return dmy.year * 12 + dmy.month;
}

// `date` (split) moved back `months` months, keeping its day (or the series day on a month
// end) and cutting it to the target month's length.
TDayNumber MonthsBack(const Dmy& date, int months, int seriesDay) {
    int day = date.day;
    if (date.year != 0 && day == DaysInMonth(date.month, date.year)) {
        day = std::max(day, seriesDay);
    }
    const int index = date.year * 12 + (date.month - 1) - months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    return DMYToDate(std::min(day, DaysInMonth(month, year)), month, year);
}

// Whole months from `start` (whose month index is `startMonthIndex`) to `date` measured back
// from `date`, and the days left before the first of them.
void FullMonths(TDayNumber start, int startMonthIndex, TDayNumber date, int seriesDay,
                long long& months, long long& days) {
    const Dmy to = Split(date);
    // Back into the start's own month, or one month less when that overshoots the start.
    months = std::max(0, MonthIndex(to) - startMonthIndex);
    TDayNumber reached = MonthsBack(to, static_cast<int>(months), seriesDay);
    if (reached < start) {
        --months;
        reached = MonthsBack(to, static_cast<int>(months), seriesDay);
    }
    days = reached - start;
}

}  // namespace

long double TUnitPeriod::PerYear() const {
    switch (Kind) {
        case TUnitKind::Day:
            return 365.0L / Length;
        case TUnitKind::Week:
            return 52.0L / Length;
        case TUnitKind::Semimonth:
            return 24.0L;
        case TUnitKind::Month:
            return 12.0L / Length;
        case TUnitKind::Year:
            return 1.0L;
    }
    return 1.0L;
}

TUnitPeriod UnitPeriodOf(int paymentPeriod) {
    switch (paymentPeriod) {
        case kPeriodDaily:
            return {TUnitKind::Day, 1};
        case kPeriodWeekly:
            return {TUnitKind::Week, 1};
        case kPeriodBiWeekly:
            return {TUnitKind::Week, 2};
        case kPeriodTwiceMonthly:
            return {TUnitKind::Semimonth, 1};
        case kPeriodEvery4Weeks:
            return {TUnitKind::Week, 4};
        case kPeriodMonthly:
            return {TUnitKind::Month, 1};
        case kPeriodBiMonthly:
            return {TUnitKind::Month, 2};
        case kPeriodQuarterly:
            return {TUnitKind::Month, 3};
        case kPeriodSemiannually:
            return {TUnitKind::Month, 6};
        case kPeriodAnnually:
            return {TUnitKind::Year, 1};
        default:
            throw std::invalid_argument("unknown payment period");
    }
}

TUnitPeriod SinglePaymentUnitPeriod(TDayNumber advance, TDayNumber payment) {
    long long months = 0;
    long long days = 0;
    FullMonths(advance, MonthIndex(Split(advance)), payment, 0, months, days);
    if (months >= 12) {
        return {TUnitKind::Year, 1};
    }
    if (days == 0 && months > 0) {
        return {TUnitKind::Month, static_cast<int>(months)};
    }
    return {TUnitKind::Day, std::max(payment - advance, 1)};
}

TUnitPeriodMeter::TUnitPeriodMeter(const TUnitPeriod& unit, TDayNumber start, int seriesDay)
    : unit_(unit), start_(start), seriesDay_(seriesDay) {
    if (unit.Kind == TUnitKind::Day || unit.Kind == TUnitKind::Week) {
        return;
    }
    const Dmy from = Split(start);
    startMonthIndex_ = MonthIndex(from);
    if (from.year == 0) {
        return;
    }
    startMonthFirst_ = DMYToDate(1, from.month, from.year);
    startMonthDays_ = DaysInMonth(from.month, from.year);
    const int next = from.month % 12 + 1;
    const int nextYear = from.year + (next == 1 ? 1 : 0);
    nextMonthFirst_ = DMYToDate(1, next, nextYear);
    nextMonthDays_ = DaysInMonth(next, nextYear);
}

CalendarDate TUnitPeriodMeter::SplitDate(TDayNumber date) {
    // Each part in its own variable: read back together from one record, the parts just
    // written one by one would wait for every write to land.
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    return {year, month, day};
}

void TUnitPeriodMeter::FullMonthsFromScratch(TDayNumber date, long long& months,
                                             long long& days) const {
    qv::FullMonths(start_, startMonthIndex_, date, seriesDay_, months, days);
}

TUnitCount TUnitPeriodMeter::CountInYears(TDayNumber date, const CalendarDate& split) const {
    long long months = 0;
    long long days = 0;
    FullMonths(date, split, months, days);
    const long long years = months / 12;
    // What is left over counts in months when it is whole months, else in days.
    if (days == 0) {
        return {years, static_cast<int>(months % 12), 12};
    }
    const TDayNumber yearsBack = MonthsBack(Split(date), static_cast<int>(years * 12), seriesDay_);
    return {years, yearsBack - start_, 365};
}

TUnitSpan MeasureUnitPeriods(const TUnitPeriod& unit, TDayNumber start, TDayNumber date,
                             int seriesDay) {
    return TUnitPeriodMeter(unit, start, seriesDay).Measure(date);
}

}  // namespace qv

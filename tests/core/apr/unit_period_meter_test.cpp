#include <gtest/gtest.h>

#include <algorithm>

#include "core/apr/unit_period.h"
#include "core/finance/day_number.h"
#include "support/apr_test_loans.h"

namespace qv {
namespace {

using test::D;

// A date `back` months before the month of (day, month, year), the day cut to that month.
TDayNumber MonthsBefore(int day, int month, int year, int back) {
    int index = year * 12 + month - 1 - back;
    const int y = index / 12;
    const int m = index % 12 + 1;
    return DMYToDate(std::min(day, DaysInMonth(m, y)), m, y);
}

// Appendix J's count, one month at a time: step back from the date a month at a time while the
// step stays on or after the start; the days from the start to the last step are left over. A
// date on its month's last day stands for the series' day.
TUnitSpan ReferenceSpan(const TUnitPeriod& unit, TDayNumber start, TDayNumber date, int seriesDay) {
    TUnitSpan span;
    if (unit.Kind == TUnitKind::Day || unit.Kind == TUnitKind::Week) {
        const int length = unit.Length * (unit.Kind == TUnitKind::Week ? 7 : 1);
        span.Whole = (date - start) / length;
        span.Fraction = static_cast<long double>((date - start) % length) / length;
        return span;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    if (day == DaysInMonth(month, year)) {
        day = std::max(day, seriesDay);
    }
    int months = 0;
    while (MonthsBefore(day, month, year, months + 1) >= start) {
        ++months;
    }
    const long long days = MonthsBefore(day, month, year, months) - start;
    if (unit.Kind == TUnitKind::Year) {
        span.Whole = months / 12;
        span.Fraction =
            days == 0
                ? static_cast<long double>(months % 12) / 12.0L
                : static_cast<long double>(
                      MonthsBefore(day, month, year, static_cast<int>(span.Whole) * 12) - start) /
                      365.0L;
        return span;
    }
    const long long length = unit.Kind == TUnitKind::Semimonth ? 15 : 30LL * unit.Length;
    const long long total = months * 30LL + days;
    span.Whole = total / length;
    span.Fraction = static_cast<long double>(total % length) / length;
    return span;
}

// Every day of three years after starts on the days that month ends cut or move, in every
// unit-period, against the count made one month at a time.
TEST(UnitPeriodMeter, MeasuresEveryDateAsCountingMonthsOneByOne) {
    const TDayNumber starts[] = {D(2024, 1, 31), D(2024, 2, 29),  D(2023, 2, 28),  D(2024, 3, 30),
                                 D(2024, 4, 1),  D(2024, 12, 31), D(2025, 12, 15), D(2024, 8, 29)};
    const TUnitPeriod units[] = {{TUnitKind::Day, 1},       {TUnitKind::Week, 2},
                                 {TUnitKind::Semimonth, 1}, {TUnitKind::Month, 1},
                                 {TUnitKind::Month, 3},     {TUnitKind::Year, 1}};
    for (const TDayNumber start : starts) {
        for (const TUnitPeriod& unit : units) {
            for (const int seriesDay : {0, 29, 30, 31}) {
                const TUnitPeriodMeter meter(unit, start, seriesDay);
                int mismatches = 0;
                for (TDayNumber date = start; date <= start + 3 * 366; ++date) {
                    const TUnitSpan span = meter.Measure(date);
                    const TUnitSpan expected = ReferenceSpan(unit, start, date, seriesDay);
                    mismatches +=
                        span.Whole != expected.Whole || span.Fraction != expected.Fraction;
                }
                EXPECT_EQ(mismatches, 0)
                    << "start " << start << " unit " << static_cast<int>(unit.Kind) << "x"
                    << unit.Length << " series day " << seriesDay;
            }
        }
    }
}

}  // namespace
}  // namespace qv

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/apr/unit_period.h"
#include "core/finance/date_math.h"
#include "core/finance/day_number.h"
#include "core/schedule/schedule_codes.h"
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

// A year's unit-period leaves months over some dates and days over others: three months and
// three days are different fractions, though both leave 3; nothing left is one fraction.
TEST(UnitPeriodMeter, CountsTellFractionsApartInEveryUnitPeriod) {
    struct Case {
        TUnitPeriod unit;
        TDayNumber first;
        TDayNumber second;
    };
    const TDayNumber start = D(2026, 1, 15);
    const Case cases[] = {
        {{TUnitKind::Year, 1}, D(2027, 4, 15), D(2027, 1, 18)},
        {{TUnitKind::Year, 1}, D(2027, 4, 15), D(2028, 4, 15)},
        {{TUnitKind::Year, 1}, D(2027, 1, 15), D(2026, 4, 15)},
        {{TUnitKind::Year, 1}, D(2027, 1, 15), D(2028, 1, 15)},
        {{TUnitKind::Month, 1}, D(2026, 3, 18), D(2026, 5, 18)},
        {{TUnitKind::Month, 1}, D(2026, 3, 18), D(2026, 5, 19)},
        {{TUnitKind::Semimonth, 1}, D(2026, 1, 30), D(2026, 2, 14)},
        {{TUnitKind::Week, 2}, D(2026, 1, 18), D(2026, 2, 1)},
        {{TUnitKind::Week, 2}, D(2026, 1, 18), D(2026, 2, 2)},
    };
    for (const Case& c : cases) {
        const TUnitPeriodMeter meter(c.unit, start, 15);
        const bool same = meter.Count(c.first).SameFraction(meter.Count(c.second));
        EXPECT_EQ(same, ReferenceSpan(c.unit, start, c.first, 15).Fraction ==
                            ReferenceSpan(c.unit, start, c.second, 15).Fraction)
            << test::Iso(c.first) << " " << test::Iso(c.second);
    }
}

// The payment dates of random schedules, split one after another as the APR splits them and
// counted from origination, against the count made one month at a time: every payment period,
// odd first periods, first payments on month ends and on the 29th to the 31st, leap days. Two
// payments' counts say their fractions are equal exactly when the reference's fractions are.
TEST(UnitPeriodMeter, CountsEachPaymentOfRandomSchedulesAsCountingMonthsOneByOne) {
    std::mt19937 random(2026);
    const auto pick = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    int measured = 0;
    for (int trial = 0; trial < 200; ++trial) {
        TFlexScheduleInputs in = test::TwelveMonths();
        const int period = trial % 10 + 1;
        in.PaymentPeriod = static_cast<std::uint8_t>(period);
        in.CompoundingPeriod = in.PaymentPeriod;
        // At most 240 payments and 40 years, the calendar's payments ending before 2079.
        const int paymentsIn40Years[] = {240, 240, 240, 240, 240, 240, 240, 160, 80, 40};
        in.Term = pick(2, paymentsIn40Years[period - 1]);
        in.LoanAmount = Money::FromReal(pick(1000, 500000));
        in.AnnualRate = pick(1, 2400) / 100.0;
        in.OrigDate = D(pick(2020, 2030), pick(1, 12), pick(1, 28));
        if (pick(0, 3) == 0) {
            in.OrigDate = EndOfMonth(in.OrigDate);
        }
        in.FirstPmtDate = TDateMath().NextPaymentDate(period, in.OrigDate, 0, 0);
        switch (pick(0, 3)) {
            case 0:
                in.FirstPmtDate = EndOfMonth(in.FirstPmtDate);
                break;
            case 1:
                in.FirstPmtDate += pick(1, 20);
                break;
            case 2: {
                int day = 0;
                int month = 0;
                int year = 0;
                DateToDMY(in.FirstPmtDate, day, month, year);
                in.FirstPmtDate = D(year, month, std::min(pick(29, 31), DaysInMonth(month, year)));
                break;
            }
            default:
                break;
        }
        if (period == kPeriodMonthly && pick(0, 4) == 0) {
            in.AccelMethod = kAccelHalfMonthly;
        }
        const auto schedule = test::Calculated(in);
        const auto& rows = schedule->RecordList();
        ASSERT_GE(rows.size(), 2u);
        const TUnitPeriod unit = UnitPeriodOf(rows[1].PaymentPeriod);
        const bool byDays = unit.Kind == TUnitKind::Day || unit.Kind == TUnitKind::Week;
        // The latest day of the month any payment falls on, for units counted in months.
        int seriesDay = 0;
        if (!byDays) {
            seriesDay = 1;
            for (std::size_t k = 1; k < rows.size(); ++k) {
                int day = 0;
                int month = 0;
                int year = 0;
                DateToDMY(rows[k].Date, day, month, year);
                seriesDay = std::max(seriesDay, day);
            }
        }
        const TDayNumber start = in.OrigDate;
        const TUnitPeriodMeter meter(unit, start, seriesDay);
        TDateSplitter splitter;
        TUnitCount before;
        TUnitSpan expectedBefore;
        int mismatches = 0;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const TDayNumber date = rows[k].Date;
            CalendarDate split;
            splitter.Split(date, split.day, split.month, split.year);
            const TUnitCount count = byDays ? meter.Count(date) : meter.CountInMonths(date, split);
            const TUnitSpan span = count.Span();
            const TUnitSpan expected = ReferenceSpan(unit, start, date, seriesDay);
            mismatches += span.Whole != expected.Whole || span.Fraction != expected.Fraction;
            if (k > 1) {
                mismatches +=
                    count.SameFraction(before) != (expected.Fraction == expectedBefore.Fraction);
            }
            before = count;
            expectedBefore = expected;
            ++measured;
        }
        EXPECT_EQ(mismatches, 0) << "trial " << trial << " period " << period << " from "
                                 << test::Iso(start) << " first " << test::Iso(in.FirstPmtDate);
    }
    EXPECT_GT(measured, 10000);
}

}  // namespace
}  // namespace qv

/*
 * Checks TDateMath, the payment-date arithmetic of schedules. It covers moving dates off weekends,
 * stepping to the next or prior payment date for each period code, twice-monthly pairs, month-end
 * stepping and measuring an odd first period. Anchor records the day of the month to keep, and
 * NextPaymentDate records in LastMonth the month of its date before any weekend shift, so later
 * steps return to the kept day. OddPeriods sets the counters read back by OddDays, WholePeriods,
 * TotalDays and DaysBeforeFirstPeriod. The last test gives every operation out-of-range codes,
 * methods and dates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/finance/date_math.h"

namespace qv {
namespace {

TDayNumber D(int day, int month, int year) {
    return DMYToDate(day, month, year);
}

TEST(DateMathWeekendTest, SaturdayAndSundayMoveByMethod) {
    // 15 September 2001 is a Saturday. Closest day sends Saturday back to Friday and Sunday on to
    // Monday, Force Friday moves both back, and Force Monday moves both forward.
    const TDayNumber saturday = D(15, 9, 2001);
    const TDayNumber sunday = D(16, 9, 2001);
    const TDayNumber monday = D(17, 9, 2001);
    EXPECT_EQ(TDateMath::AdjustForWeekend(saturday, kWeekendClosestDay), saturday - 1);
    EXPECT_EQ(TDateMath::AdjustForWeekend(sunday, kWeekendClosestDay), sunday + 1);
    EXPECT_EQ(TDateMath::AdjustForWeekend(saturday, kWeekendForceFriday), saturday - 1);
    EXPECT_EQ(TDateMath::AdjustForWeekend(sunday, kWeekendForceFriday), sunday - 2);
    EXPECT_EQ(TDateMath::AdjustForWeekend(saturday, kWeekendForceMonday), saturday + 2);
    EXPECT_EQ(TDateMath::AdjustForWeekend(sunday, kWeekendForceMonday), sunday + 1);
    EXPECT_EQ(TDateMath::AdjustForWeekend(saturday, kWeekendNoAdjustment), saturday);
    // A weekday is left alone whatever the method.
    for (int method = 0; method <= 3; ++method) {
        EXPECT_EQ(TDateMath::AdjustForWeekend(monday, method), monday);
    }
    // kNoDate passes through unchanged.
    EXPECT_EQ(TDateMath::AdjustForWeekend(kNoDate, kWeekendForceMonday), kNoDate);
}

TEST(DateMathNextTest, ForceMondayReanchorsOnTheKeptDay) {
    TDateMath math;
    TDayNumber date = D(15, 9, 2001);  // a Saturday
    // Anchoring on the 15th makes 15 the kept day for every later step.
    math.Anchor(date);
    const std::vector<TDayNumber> expected = {D(15, 10, 2001), D(15, 11, 2001), D(17, 12, 2001),
                                              D(15, 1, 2002)};
    for (const TDayNumber want : expected) {
        // The 17 December result is 15 December moved off a Saturday. The step after it returns to
        // the 15th, giving 15 January rather than the 17th.
        date = math.NextPaymentDate(kPeriodMonthly, date, kWeekendForceMonday, 0);
        EXPECT_EQ(date, want);
    }
    EXPECT_EQ(DayOfWeek(D(15, 10, 2001)), kMonday);
    EXPECT_EQ(DayOfWeek(D(15, 11, 2001)), kThursday);
    EXPECT_EQ(DayOfWeek(D(17, 12, 2001)), kMonday);
    EXPECT_EQ(DayOfWeek(D(15, 1, 2002)), kTuesday);
}

TEST(DateMathNextTest, KeptDayOf30thGivesOneDateForEveryMonthUnderForceMonday) {
    TDateMath math;
    TDayNumber date = D(30, 1, 2001);
    // Anchored on the 30th, February gives its last day, the 28th, and March returns to the 30th.
    math.Anchor(date);
    // 30 June and 30 September 2001 are weekend days moved to Monday in the next month;
    // the following date still belongs to the month after the unshifted one.
    const std::vector<TDayNumber> expected = {D(28, 2, 2001),  D(30, 3, 2001),  D(30, 4, 2001),
                                              D(30, 5, 2001),  D(2, 7, 2001),   D(30, 7, 2001),
                                              D(30, 8, 2001),  D(1, 10, 2001),  D(30, 10, 2001),
                                              D(30, 11, 2001), D(31, 12, 2001), D(30, 1, 2002)};
    int month = 1;
    for (const TDayNumber want : expected) {
        date = math.NextPaymentDate(kPeriodMonthly, date, kWeekendForceMonday, 0);
        EXPECT_EQ(date, want);
        // LastMonth follows the month before the shift. The 2 July date belongs to June, so it
        // reads 6 there, and the 1 October date reads 9.
        month = month % 12 + 1;
        EXPECT_EQ(math.LastMonth(), month);
    }
}

TEST(DateMathNextTest, WithoutWeekendRuleLateDaysAreCutToTheMonth) {
    // Each run starts a fresh object anchored on its first date, so the kept day is that date's
    // day.
    const auto stepsFrom = [](TDayNumber first, int code, int steps) {
        TDateMath math;
        math.Anchor(first);
        std::vector<TDayNumber> dates;
        TDayNumber date = first;
        for (int step = 0; step < steps; ++step) {
            date = math.NextPaymentDate(code, date, kWeekendNoAdjustment, 0);
            dates.push_back(date);
        }
        return dates;
    };
    // 31 January is cut to 28 February. March returns to the 31st, and April gives its last day,
    // the 30th.
    EXPECT_EQ(stepsFrom(D(31, 1, 2001), kPeriodMonthly, 3),
              (std::vector<TDayNumber>{D(28, 2, 2001), D(31, 3, 2001), D(30, 4, 2001)}));
    EXPECT_EQ(stepsFrom(D(29, 1, 2025), kPeriodMonthly, 3),
              (std::vector<TDayNumber>{D(28, 2, 2025), D(29, 3, 2025), D(29, 4, 2025)}));
    EXPECT_EQ(stepsFrom(D(30, 11, 2001), kPeriodQuarterly, 2),
              (std::vector<TDayNumber>{D(28, 2, 2002), D(30, 5, 2002)}));
    // 2024 is a leap year, so 31 August 2023 steps to 29 February.
    EXPECT_EQ(stepsFrom(D(31, 8, 2023), kPeriodSemiannually, 2),
              (std::vector<TDayNumber>{D(29, 2, 2024), D(31, 8, 2024)}));
    // 29 February 2000 is cut to 28 February in each year until the next leap year, 2004.
    EXPECT_EQ(
        stepsFrom(D(29, 2, 2000), kPeriodAnnually, 4),
        (std::vector<TDayNumber>{D(28, 2, 2001), D(28, 2, 2002), D(28, 2, 2003), D(29, 2, 2004)}));
    EXPECT_EQ(stepsFrom(D(15, 11, 2001), kPeriodQuarterly, 1),
              (std::vector<TDayNumber>{D(15, 2, 2002)}));
    // Without Anchor, the daily, weekly, two-weekly and four-weekly codes add 1, 7, 14 and 28 days
    // across month and year ends.
    TDateMath math;
    EXPECT_EQ(math.NextPaymentDate(kPeriodDaily, D(31, 12, 2001), 0, 0), D(1, 1, 2002));
    EXPECT_EQ(math.NextPaymentDate(kPeriodWeekly, D(28, 12, 2001), 0, 0), D(4, 1, 2002));
    EXPECT_EQ(math.NextPaymentDate(kPeriodBiWeekly, D(1, 1, 2002), 0, 0), D(15, 1, 2002));
    EXPECT_EQ(math.NextPaymentDate(kPeriodEvery4Weeks, D(1, 1, 2002), 0, 0), D(29, 1, 2002));
    // No date in gives no date out.
    EXPECT_EQ(math.NextPaymentDate(kPeriodMonthly, kNoDate, 0, 0), kNoDate);
    // Daily and weekly steps are never moved off a weekend.
    EXPECT_EQ(math.NextPaymentDate(kPeriodDaily, D(14, 9, 2001), kWeekendForceMonday, 0),
              D(15, 9, 2001));
}

// A schedule built elsewhere is stepped on from its last row by an object anchored only on
// the first payment: the month that row was moved from comes from the row's date, not from
// the month of the first payment.
TEST(DateMathNextTest, StepsOnFromTheLastRowOfAnotherList) {
    for (int weekend = kWeekendNoAdjustment; weekend <= kWeekendForceMonday; ++weekend) {
        TDateMath built;
        built.Anchor(D(31, 1, 2030));
        TDayNumber date = D(31, 1, 2030);
        std::vector<TDayNumber> dates;
        for (int step = 0; step < 30; ++step) {
            date = built.NextPaymentDate(kPeriodMonthly, date, weekend, 0);
            dates.push_back(date);
        }
        // Each row goes to a fresh object that knows only the first payment. It must give the same
        // next date as the object that built the list, so the answer cannot depend on state left
        // by earlier calls.
        for (std::size_t row = 0; row + 1 < dates.size(); ++row) {
            TDateMath fresh;
            fresh.Anchor(D(31, 1, 2030));
            EXPECT_EQ(fresh.NextPaymentDate(kPeriodMonthly, dates[row], weekend, 0), dates[row + 1])
                << weekend << " row " << row;
        }
    }
}

// Every kept day, with and without a weekend rule, and every monthly-or-longer period: the dates
// rise strictly, each unshifted date is the kept day (or the month's last day) of the month one
// period after the one before, and the weekend shift is at most two days.
TEST(DateMathNextTest, WeekendRulesKeepOneDatePerPeriodForEveryKeptDay) {
    // A period code of a month or longer, and its length in months.
    struct Period {
        int code;
        int months;
    };
    const Period periods[] = {{kPeriodMonthly, 1},
                              {kPeriodBiMonthly, 2},
                              {kPeriodQuarterly, 3},
                              {kPeriodSemiannually, 6},
                              {kPeriodAnnually, 12}};
    for (const Period period : periods) {
        for (int weekend = kWeekendNoAdjustment; weekend <= kWeekendForceMonday; ++weekend) {
            for (int keep = 1; keep <= 31; ++keep) {
                TDateMath math;
                const TDayNumber first = D(std::min(keep, DaysInMonth(1, 2001)), 1, 2001);
                math.Anchor(first);
                TDayNumber date = first;
                // month and year track the unshifted date expected at each step, carrying into the
                // next year past December.
                int month = 1;
                int year = 2001;
                for (int step = 0; step < 48; ++step) {
                    const TDayNumber next = math.NextPaymentDate(period.code, date, weekend, 0);
                    month += period.months;
                    while (month > 12) {
                        month -= 12;
                        ++year;
                    }
                    // The unshifted date is the kept day cut to the target month: keep 31 in a
                    // quarterly run gives 30 April, then 31 July.
                    const TDayNumber unshifted =
                        D(std::min(keep, DaysInMonth(month, year)), month, year);
                    ASSERT_GT(next, date) << period.code << " " << weekend << " " << keep;
                    ASSERT_LE(std::abs(next - unshifted), 2);
                    // The stepped date must equal the static weekend rule applied to the unshifted
                    // date, so stepping and AdjustForWeekend agree.
                    ASSERT_EQ(next, TDateMath::AdjustForWeekend(unshifted, weekend));
                    ASSERT_EQ(math.LastMonth(), month);
                    date = next;
                }
            }
        }
    }
}

TEST(DateMathTwiceMonthlyTest, FirstAndFifteenth) {
    const TDateMath math;
    // Forward from the 15th goes to the 1st of the next month, and from the 1st to the 15th. The
    // 14th, which is off the pair, goes to the next pair date, the 15th.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(15, 1, 2001), 0, kPairFirstAnd15th), D(1, 2, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(1, 1, 2001), 0, kPairFirstAnd15th), D(15, 1, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(14, 1, 2001), 0, kPairFirstAnd15th), D(15, 1, 2001));
    // With a weekend rule the working date is two days later.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(14, 1, 2001), kWeekendForceFriday, kPairFirstAnd15th),
              D(1, 2, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(false, D(15, 1, 2001), 0, kPairFirstAnd15th), D(1, 1, 2001));
    // Backward from the 1st crosses into the previous month's 15th, here in December 2000.
    EXPECT_EQ(math.TwiceMonthlyDate(false, D(1, 1, 2001), 0, kPairFirstAnd15th), D(15, 12, 2000));
    // With the 1st-and-16th pair, the second date is the 16th in both directions.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(16, 1, 2001), 0, kPairFirstAnd16th), D(1, 2, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(15, 1, 2001), 0, kPairFirstAnd16th), D(16, 1, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(false, D(1, 2, 2001), 0, kPairFirstAnd16th), D(16, 1, 2001));
}

TEST(DateMathTwiceMonthlyTest, FifteenthAndLastDay) {
    const TDateMath math;
    // The second date of this pair is the month's last day, which is 28 February in 2001.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(15, 2, 2001), 0, kPair15thAndLastDay), D(28, 2, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(28, 2, 2001), 0, kPair15thAndLastDay), D(15, 3, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(3, 2, 2001), 0, kPair15thAndLastDay), D(15, 2, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(false, D(28, 2, 2001), 0, kPair15thAndLastDay), D(15, 2, 2001));
    // Backward from 15 March goes to the last day of February.
    EXPECT_EQ(math.TwiceMonthlyDate(false, D(15, 3, 2001), 0, kPair15thAndLastDay), D(28, 2, 2001));
    // 30 June 2001 was a Saturday: moved back to Friday the 29th, the next date is 15 July,
    // not 30 June again.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(29, 6, 2001), kWeekendForceFriday, kPair15thAndLastDay),
              D(15, 7, 2001));
    // 15 September 2001 was a Saturday, moved back to the 14th.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(14, 9, 2001), kWeekendForceFriday, kPair15thAndLastDay),
              D(30, 9, 2001));
    // 2 July 2001 is read as 30 June moved forward to Monday, so stepping back gives 15 June.
    EXPECT_EQ(math.TwiceMonthlyDate(false, D(2, 7, 2001), kWeekendForceMonday, kPair15thAndLastDay),
              D(15, 6, 2001));
}

// Under the month-end rule every step passes through the weekend rule; the sequence
// must still rise strictly and name each half month once.
TEST(DateMathTwiceMonthlyTest, FifteenthAndLastDayRisesStrictlyUnderEveryWeekendRule) {
    for (int weekend = kWeekendNoAdjustment; weekend <= kWeekendForceMonday; ++weekend) {
        const TDateMath math;
        TDayNumber date = D(31, 1, 2001);
        // 144 half-month steps make six years.
        for (int step = 0; step < 24 * 6; ++step) {
            const TDayNumber next = math.NextMonthEndPaymentDate(kPeriodTwiceMonthly, date, weekend,
                                                                 kPair15thAndLastDay);
            ASSERT_GT(next, date) << weekend;
            ASSERT_GE(next - date, 11) << weekend;
            ASSERT_LE(next - date, 20) << weekend;
            date = next;
        }
        // 144 half months after 31 January 2001 is 31 January 2007, moved off no weekend.
        EXPECT_EQ(date, D(31, 1, 2007));
    }
}

TEST(DateMathTwiceMonthlyTest, WeekdayPairs) {
    const TDateMath math;
    const int firstAndThirdMonday = 3;
    const int secondAndFourthFriday = 12;
    // January 2001: Mondays 1, 8, 15, 22, 29; Fridays 5, 12, 19, 26.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(1, 1, 2001), 0, firstAndThirdMonday), D(15, 1, 2001));
    // From the third Monday of January, the 15th, the next date is the first Monday of February,
    // the 5th.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(15, 1, 2001), 0, firstAndThirdMonday), D(5, 2, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(false, D(5, 2, 2001), 0, firstAndThirdMonday), D(15, 1, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(false, D(15, 1, 2001), 0, firstAndThirdMonday), D(1, 1, 2001));
    // From the second Friday, the 12th, the next date is the fourth, the 26th, and after that the
    // second Friday of February, the 9th.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(12, 1, 2001), 0, secondAndFourthFriday),
              D(26, 1, 2001));
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(26, 1, 2001), 0, secondAndFourthFriday), D(9, 2, 2001));
    // A date off the schedule steps to the next schedule date after it.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(3, 1, 2001), 0, firstAndThirdMonday), D(15, 1, 2001));
    // 30 January lies after the third Monday, so the next date is February's first Monday.
    EXPECT_EQ(math.TwiceMonthlyDate(true, D(30, 1, 2001), 0, firstAndThirdMonday), D(5, 2, 2001));
}

// NextMonthEndPaymentDate needs no Anchor. Each monthly step lands on the last day of the next
// month, whatever day it starts from.
TEST(DateMathMonthEndTest, StepsFromMonthEndToMonthEnd) {
    const TDateMath math;
    TDayNumber date = D(31, 1, 2001);
    const std::vector<TDayNumber> expected = {D(28, 2, 2001), D(31, 3, 2001), D(30, 4, 2001)};
    for (const TDayNumber want : expected) {
        date = math.NextMonthEndPaymentDate(kPeriodMonthly, date, 0, 0);
        EXPECT_EQ(date, want);
    }
    // A 29 February start steps a year to 28 February 2001, and quarterly from 30 November to the
    // end of February 2002.
    EXPECT_EQ(math.NextMonthEndPaymentDate(kPeriodAnnually, D(29, 2, 2000), 0, 0), D(28, 2, 2001));
    EXPECT_EQ(math.NextMonthEndPaymentDate(kPeriodQuarterly, D(30, 11, 2001), 0, 0),
              D(28, 2, 2002));
    // Weekly steps add 7 days and ignore the month end.
    EXPECT_EQ(math.NextMonthEndPaymentDate(kPeriodWeekly, D(31, 1, 2001), 0, 0), D(7, 2, 2001));
    // The daily step is one day, with or without a weekend rule.
    EXPECT_EQ(math.NextMonthEndPaymentDate(kPeriodDaily, D(31, 1, 2001), 0, 0), D(1, 2, 2001));
    // 14 September 2001 is a Friday, and the next day, a Saturday, is returned unmoved.
    EXPECT_EQ(math.NextMonthEndPaymentDate(kPeriodDaily, D(14, 9, 2001), kWeekendForceFriday, 0),
              D(15, 9, 2001));
}

TEST(DateMathMonthEndTest, MonthEndMovedForwardDoesNotSkipAMonth) {
    const TDateMath math;
    // 30 June 2001 was a Saturday: Force Monday gives 2 July, and the next is 31 July.
    const TDayNumber june =
        math.NextMonthEndPaymentDate(kPeriodMonthly, D(31, 5, 2001), kWeekendForceMonday, 0);
    EXPECT_EQ(june, D(2, 7, 2001));
    // The moved June date, 2 July, must not push the next step to August; the next date is 31
    // July.
    EXPECT_EQ(math.NextMonthEndPaymentDate(kPeriodMonthly, june, kWeekendForceMonday, 0),
              D(31, 7, 2001));
    // Moved back, it stays in its month.
    const TDayNumber juneBack =
        math.NextMonthEndPaymentDate(kPeriodMonthly, D(31, 5, 2001), kWeekendForceFriday, 0);
    EXPECT_EQ(juneBack, D(29, 6, 2001));
    EXPECT_EQ(math.NextMonthEndPaymentDate(kPeriodMonthly, juneBack, kWeekendForceFriday, 0),
              D(31, 7, 2001));
    // For 120 months each result must be the weekend-adjusted end of the month that many months
    // after January 2001, so no shift carries into later steps.
    for (int weekend = kWeekendClosestDay; weekend <= kWeekendForceMonday; ++weekend) {
        TDayNumber date = D(31, 1, 2001);
        for (int step = 1; step <= 120; ++step) {
            const TDayNumber next = math.NextMonthEndPaymentDate(kPeriodMonthly, date, weekend, 0);
            const TDayNumber unshifted = EndOfMonth(AddMonthsClamped(D(31, 1, 2001), step, 0));
            ASSERT_EQ(next, TDateMath::AdjustForWeekend(unshifted, weekend)) << step;
            date = next;
        }
    }
}

TEST(DateMathPriorTest, StepsBackOnePeriod) {
    const TDateMath math;
    // PriorPaymentDate keeps the day and steps back a month, half year or year. Weekly and
    // four-weekly steps subtract 7 and 28 days.
    EXPECT_EQ(math.PriorPaymentDate(kPeriodMonthly, D(15, 1, 2001), 0, 0), D(15, 12, 2000));
    EXPECT_EQ(math.PriorPaymentDate(kPeriodAnnually, D(15, 1, 2001), 0, 0), D(15, 1, 2000));
    EXPECT_EQ(math.PriorPaymentDate(kPeriodSemiannually, D(15, 1, 2001), 0, 0), D(15, 7, 2000));
    EXPECT_EQ(math.PriorPaymentDate(kPeriodWeekly, D(15, 1, 2001), 0, 0), D(8, 1, 2001));
    EXPECT_EQ(math.PriorPaymentDate(kPeriodEvery4Weeks, D(15, 1, 2001), 0, 0), D(18, 12, 2000));
    // The daily code returns the date unchanged, and the twice-monthly code steps from the 15th
    // back to the 1st.
    EXPECT_EQ(math.PriorPaymentDate(kPeriodDaily, D(15, 1, 2001), 0, 0), D(15, 1, 2001));
    EXPECT_EQ(math.PriorPaymentDate(kPeriodTwiceMonthly, D(15, 1, 2001), 0, 0), D(1, 1, 2001));
    // The day is kept, cut to the month's length, as the forward steps keep it.
    EXPECT_EQ(math.PriorPaymentDate(kPeriodMonthly, D(31, 3, 2001), 0, 0), D(28, 2, 2001));
    EXPECT_EQ(math.PriorPaymentDate(kPeriodMonthly, D(29, 3, 2000), 0, 0), D(29, 2, 2000));
    EXPECT_EQ(math.PriorPaymentDate(kPeriodQuarterly, D(31, 5, 2001), 0, 0), D(28, 2, 2001));
    // 29 February 2000 stepped back a year is cut to 28 February 1999.
    EXPECT_EQ(math.PriorPaymentDate(kPeriodAnnually, D(29, 2, 2000), 0, 0), D(28, 2, 1999));
    // 15 October 2001 less a month is Saturday 15 September.
    EXPECT_EQ(math.PriorPaymentDate(kPeriodMonthly, D(15, 10, 2001), kWeekendForceMonday, 0),
              D(17, 9, 2001));
    // A week before 3 January 1600 gives kNoDate rather than a date in 1599.
    EXPECT_EQ(math.PriorPaymentDate(kPeriodWeekly, D(3, 1, 1600), 0, 0), kNoDate);
}

// One first period: the origination date, the first payment date, the period code, and the
// expected OddPeriods result and counters.
struct OddCase {
    TDayNumber orig;
    TDayNumber first;
    int code;
    long double periods;
    int oddDays;
    int wholePeriods;
    int totalDays;
    int daysBefore;
};

TEST(DateMathOddPeriodsTest, MeasuresTheFirstPeriod) {
    // Months count as 30 days, so 15 January to 15 February is one whole period of 30 days. For 1
    // January to 20 February, one period back from 20 February is 20 January, which leaves 19 odd
    // days: the result is 1 + 19/30 and the total 49. Weekly, 10 days is one week and 3 odd days.
    // Annually, 1 January 2001 to 1 April 2002 is one year of 360 days plus 90.
    const OddCase cases[] = {
        {D(15, 1, 2001), D(15, 2, 2001), kPeriodMonthly, 1.0L, 0, 1, 30, 0},
        {D(1, 1, 2001), D(20, 2, 2001), kPeriodMonthly, 19.0L / 30 + 1, 19, 1, 49, 19},
        {D(20, 3, 2001), D(1, 4, 2001), kPeriodMonthly, 12.0L / 30, 12, 0, 12, 0},
        {D(31, 3, 2001), D(30, 4, 2001), kPeriodMonthly, 1.0L, 0, 1, 30, 0},
        {D(31, 1, 2001), D(28, 2, 2001), kPeriodMonthly, 1.0L, 0, 1, 30, 0},
        {D(10, 3, 2001), D(1, 5, 2001), kPeriodMonthly, 22.0L / 30 + 1, 22, 1, 52, 22},
        {D(1, 1, 2001), D(1, 1, 2001), kPeriodMonthly, 0.0L, 0, 0, 0, 0},
        {D(1, 1, 2001), D(11, 1, 2001), kPeriodDaily, 10.0L, 10, 10, 10, 0},
        {D(1, 1, 2001), D(11, 1, 2001), kPeriodWeekly, 10.0L / 7, 3, 1, 10, 3},
        {D(1, 1, 2001), D(20, 1, 2001), kPeriodBiWeekly, 19.0L / 14, 5, 1, 19, 5},
        // Twice monthly, the stretch before the first payment's half month is 15 days short
        // of the whole span.
        {D(1, 1, 2001), D(20, 2, 2001), kPeriodTwiceMonthly, 4.0L / 15 + 3, 4, 3, 49, 35},
        {D(10, 1, 2026), D(1, 2, 2026), kPeriodTwiceMonthly, 7.0L / 15 + 1, 7, 1, 22, 7},
        {D(20, 1, 2026), D(1, 2, 2026), kPeriodTwiceMonthly, 12.0L / 15, 12, 0, 12, 0},
        // A first payment on the 31st steps back to 28 February, not to 3 March.
        {D(27, 2, 2025), D(31, 3, 2025), kPeriodMonthly, 1.0L / 30 + 1, 1, 1, 31, 1},
        {D(10, 1, 2025), D(31, 3, 2025), kPeriodMonthly, 21.0L / 30 + 2, 21, 2, 81, 49},
        {D(1, 12, 2023), D(31, 5, 2024), kPeriodQuarterly, 2.0L, 0, 2, 180, 90},
        {D(1, 1, 2001), D(1, 4, 2001), kPeriodBiMonthly, 30.0L / 60 + 1, 30, 1, 90, 31},
        {D(1, 1, 2001), D(15, 5, 2001), kPeriodQuarterly, 44.0L / 90 + 1, 44, 1, 134, 45},
        {D(1, 1, 2001), D(1, 1, 2002), kPeriodAnnually, 1.0L, 0, 1, 360, 0},
        {D(1, 1, 2001), D(1, 4, 2002), kPeriodAnnually, 90.0L / 360 + 1, 90, 1, 450, 90},
    };
    for (const OddCase& c : cases) {
        TDateMath math;
        // A fresh object for each case, so no counters carry over from the one before.
        const long double periods = math.OddPeriods(c.orig, c.first, c.code);
        EXPECT_DOUBLE_EQ(static_cast<double>(periods), static_cast<double>(c.periods))
            << c.orig << " " << c.first << " " << c.code;
        EXPECT_EQ(math.OddDays(), c.oddDays) << c.orig << " " << c.first << " " << c.code;
        EXPECT_EQ(math.WholePeriods(), c.wholePeriods) << c.orig << " " << c.first;
        EXPECT_EQ(math.TotalDays(), c.totalDays) << c.orig << " " << c.first;
        EXPECT_EQ(math.DaysBeforeFirstPeriod(), c.daysBefore) << c.orig << " " << c.first;
    }
}

TEST(DateMathOddPeriodsTest, ExactValuesOfTheStatedCases) {
    TDateMath math;
    // These are compared exactly as long doubles, not through double.
    EXPECT_EQ(math.OddPeriods(D(15, 1, 2001), D(15, 2, 2001), kPeriodMonthly), 1.0L);
    EXPECT_EQ(math.OddPeriods(D(1, 1, 2001), D(20, 2, 2001), kPeriodMonthly), 19.0L / 30 + 1);
    EXPECT_EQ(math.OddPeriods(D(20, 3, 2001), D(1, 4, 2001), kPeriodMonthly), 12.0L / 30);
    EXPECT_EQ(math.OddPeriods(D(31, 3, 2001), D(30, 4, 2001), kPeriodMonthly), 1.0L);
}

TEST(DateMathOddPeriodsTest, CountersResetAndReversedDatesGiveZero) {
    TDateMath math;
    // This first call leaves non-zero counters, so the reversed call must reset all four.
    math.OddPeriods(D(1, 1, 2001), D(20, 2, 2001), kPeriodMonthly);
    EXPECT_EQ(math.OddPeriods(D(20, 2, 2001), D(1, 1, 2001), kPeriodMonthly), 0.0L);
    EXPECT_EQ(math.OddDays(), 0);
    EXPECT_EQ(math.WholePeriods(), 0);
    EXPECT_EQ(math.TotalDays(), 0);
    EXPECT_EQ(math.DaysBeforeFirstPeriod(), 0);
    // A kNoDate origination also gives 0.
    EXPECT_EQ(math.OddPeriods(kNoDate, D(1, 1, 2001), kPeriodMonthly), 0.0L);
}

// Every origination over two years, every first payment up to 400 days later, every period
// code: the odd days lie within one period, the whole periods agree with the result, and the
// result never falls short of the whole periods or exceeds them by a period.
TEST(DateMathOddPeriodsTest, OddDaysAreNeverNegativeNorAWholePeriod) {
    // Each period's length in days under 30-day months, indexed by period code. The loop reads
    // only the entries from kPeriodWeekly on.
    const int lengths[] = {0, 1, 7, 14, 15, 28, 30, 60, 90, 180, 360};
    TDateMath math;
    for (TDayNumber orig = D(1, 1, 2000); orig < D(1, 1, 2002); ++orig) {
        // Spans go day by day up to 69 days, then in steps of seven up to 400.
        for (int span = 1; span <= 400; span += (span < 70 ? 1 : 7)) {
            for (int code = kPeriodWeekly; code <= kPeriodAnnually; ++code) {
                const long double periods = math.OddPeriods(orig, orig + span, code);
                const int length = lengths[code];
                ASSERT_GE(math.OddDays(), 0) << orig << " " << span << " " << code;
                ASSERT_LT(math.OddDays(), length) << orig << " " << span << " " << code;
                // WholePeriods is the result truncated, and TotalDays is rebuilt from it and the
                // odd days.
                ASSERT_EQ(math.WholePeriods(), static_cast<int>(periods));
                ASSERT_EQ(math.TotalDays(), length * math.WholePeriods() + math.OddDays());
                ASSERT_GE(math.DaysBeforeFirstPeriod(), 0);
                ASSERT_GE(periods, 0.0L);
            }
        }
    }
}

TEST(DateMathLabelTest, PeriodAndTwoDigitYear) {
    // The year shows as two digits, padded with a zero and cut to its first two: 3 gives 03 and
    // 678 gives 67. The period number is not cut.
    EXPECT_EQ(TDateMath::PeriodLabel(7, 12), "7/12");
    EXPECT_EQ(TDateMath::PeriodLabel(12, 3), "12/03");
    EXPECT_EQ(TDateMath::PeriodLabel(1, 1), "1/01");
    EXPECT_EQ(TDateMath::PeriodLabel(360, 30), "360/30");
    EXPECT_EQ(TDateMath::PeriodLabel(12345, 678), "12345/67");
}

// Codes, weekend methods and day pairs outside their lists, and dates at the ends of the
// calendar: every operation answers a valid date or kNoDate.
TEST(DateMathLimitsTest, OutOfRangeArgumentsGiveADateOrNoDate) {
    const TDayNumber last = D(31, 12, 3999);
    // kNoDate, the day numbers 0, 1 and 15, an ordinary date, and the last days up to 31 December
    // 3999.
    const TDayNumber dates[] = {kNoDate, 0, 1, 15, D(31, 1, 2001), last - 40, last - 1, last};
    // A valid answer is kNoDate or a day number from 0 through 31 December 3999.
    auto valid = [last](TDayNumber date) { return date == kNoDate || (date >= 0 && date <= last); };
    for (int code = -1; code <= 12; ++code) {
        for (int weekend = -1; weekend <= 4; ++weekend) {
            for (int pair = -1; pair <= 13; ++pair) {
                for (const TDayNumber date : dates) {
                    TDateMath math;
                    // The pair value also sets a kept day from −3 to 39 and a last month from −1
                    // to 13, beyond a month's days and the twelve months.
                    math.SetDayToKeep(pair * 3);
                    math.SetLastMonth(pair);
                    EXPECT_TRUE(valid(math.NextPaymentDate(code, date, weekend, pair)));
                    EXPECT_TRUE(valid(math.NextMonthEndPaymentDate(code, date, weekend, pair)));
                    EXPECT_TRUE(valid(math.PriorPaymentDate(code, date, weekend, pair)));
                    EXPECT_TRUE(valid(math.TwiceMonthlyDate(true, date, weekend, pair)));
                    EXPECT_TRUE(valid(math.TwiceMonthlyDate(false, date, weekend, pair)));
                    EXPECT_TRUE(valid(TDateMath::AdjustForWeekend(date, weekend)));
                    // OddPeriods from day 0 to each date must stay finite, and its odd days must
                    // not be negative.
                    const long double periods = math.OddPeriods(0, date, code);
                    EXPECT_TRUE(std::isfinite(periods));
                    EXPECT_GE(math.OddDays(), 0);
                }
            }
        }
    }
}

}  // namespace
}  // namespace qv

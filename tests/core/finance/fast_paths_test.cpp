/*
 * Checks that each shortcut in the finance core gives exactly the result of the slower general
 * computation it replaces. Reference functions here rebuild the general forms: the rounding with
 * its tie slack, signed 64-bit calendar formulas both ways, and label building by string
 * concatenation. Each shortcut is then compared on edge values or across the whole calendar. The
 * TDateMath tests step payment dates with weekend adjustment turned off, check the month it tracks
 * after every step, and check that monthly steps keep the anchor's day cut to each month.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/finance/date_math.h"
#include "core/finance/day_number.h"
#include "core/finance/money.h"
#include "core/finance/power.h"
#include "core/finance/rounding.h"

namespace qv {
namespace {

// Each fast path must give exactly what the general path it skips gives.

TEST(FastPaths, PowerOverOnePeriodEqualsRepeatedSquaring) {
    for (const long double x : {1.0L, 1.00541666666666667L, 1.0002L, 0.5L, 2.0L, -3.25L, 1e-300L,
                                1e300L, -0.0L, 1.0L + 1e-18L, 123456.789L}) {
        // A count of one must give the identical long double that IntPower gives, including for
        // negative, tiny and huge inputs. EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of
        // zero is not checked here.
        EXPECT_EQ(TequPower::Power(1.0L, x), TequPower::IntPower(1, x)) << static_cast<double>(x);
    }
}

// Values a whole number, a tie or the least step away from one, both signs, and random ones.
std::vector<long double> RoundingProbes() {
    // Probes include ties at .5, values just short of an integer, values around 4503599627370496
    // where a double's spacing reaches one, the int64 limits and infinities.
    std::vector<long double> probes = {0.0L,
                                       -0.0L,
                                       0.3L,
                                       -0.3L,
                                       0.5L,
                                       -0.5L,
                                       1.5L,
                                       -2.5L,
                                       5.99999999999999999L,
                                       -5.99999999999999999L,
                                       4503599627370495.5L,
                                       4503599627370496.0L,
                                       9223372036854775807.0L,
                                       -9223372036854775808.0L,
                                       1e30L,
                                       INFINITY,
                                       -INFINITY};
    for (const long double whole : {1.0L, 2.0L, 1e6L, 4503599627370495.0L, 1e17L}) {
        for (const long double x : {whole, whole + 0.5L}) {
            // The neighbours toward zero and away from it bracket each whole number and each half.
            for (const long double near : {std::nextafter(x, 0.0L), x, std::nextafter(x, 1e40L)}) {
                probes.push_back(near);
                probes.push_back(-near);
            }
        }
    }
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> spread(-1e7, 1e7);
    for (int k = 0; k < 20000; ++k) {
        // The growing factor gives the products long double bits beyond a double's precision, so
        // the random values are not all exact doubles.
        probes.push_back(static_cast<long double>(spread(random)) * (1.0L + 1e-12L * k));
    }
    return probes;
}

bool SameBits(long double a, long double b) {
    // Equal values must also share a sign, so 0.0 and -0.0 differ. Two NaNs count as the same.
    return (a == b && std::signbit(a) == std::signbit(b)) || (a != a && b != b);
}

// RoundDigits as it stood with the library's truncation, the tie slack included.
long double ReferenceRoundDigits(int k, bool roundHalfEven, long double x) {
    const long double scale = std::pow(10.0L, static_cast<long double>(k));
    // The integer part is split off only when k > 0. For k = 0 the whole value is scaled by 1 and
    // rounded directly.
    const long double whole = k > 0 ? std::trunc(x) : 0.0L;
    const long double y = (x - whole) * scale;
    if (roundHalfEven) {
        return whole + RoundHalfEven(y) / scale;
    }
    const long double kept = std::trunc(y);
    const long double dropped = y - kept;
    // A dropped fraction within slack of 0.5 is treated as a tie and rounded away from zero.
    // Example: k = 2 and x = 1.005 gives y near 0.5, and slack = max(1e-9, 1.005e-13) = 1e-9, so
    // the result is 1 + 1/100 = 1.01 whichever side of 0.5 y lands.
    const long double slack = std::max(1e-9L, std::fabs(x) * scale * 1e-15L);
    if (std::fabs(dropped) < 0.5L - slack) {
        return whole + kept / scale;
    }
    // The step goes in the direction of the dropped part's sign, so negative values round toward
    // minus infinity.
    return whole + (dropped > 0 ? kept + 1.0L : kept - 1.0L) / scale;
}

TEST(FastPaths, RoundDigitsEqualsItsDefinitionBitForBit) {
    for (const long double x : RoundingProbes()) {
        // Infinities are skipped because trunc and the subtraction give no finite whole or
        // fraction to compare.
        if (!std::isfinite(x)) {
            continue;
        }
        for (const int k : {0, 1, 2, 4}) {
            for (const bool even : {false, true}) {
                // Dividing by 1000 and multiplying by a non-terminating factor move digits below
                // the kept places, so ties and near-ties occur at every k.
                for (const long double value : {x, x / 1000.0L, x * 1.00541666666666667L}) {
                    EXPECT_TRUE(
                        SameBits(RoundDigits(k, even, value), ReferenceRoundDigits(k, even, value)))
                        << static_cast<double>(value) << " k " << k << " even " << even;
                }
            }
        }
    }
}

// Months plus twelve less a year is the same shift, taken through the general path.
TEST(FastPaths, AddingDaysOnlyEqualsTheGeneralPath) {
    const TDayNumber last = DMYToDate(31, 12, kMaxYear);
    // The list includes kNoDate and last + 1, which is outside the calendar, so the invalid-input
    // results must match too.
    const TDayNumber dates[] = {kNoDate,
                                0,
                                1,
                                DMYToDate(28, 2, 2024),
                                DMYToDate(29, 2, 2024),
                                DMYToDate(30, 1, 2025),
                                DMYToDate(31, 1, 2025),
                                DMYToDate(31, 12, 2079),
                                DMYToDate(1, 1, 2000),
                                last - 1,
                                last,
                                last + 1};
    for (const TDayNumber date : dates) {
        // INT_MIN and INT_MAX days check that both paths give the same answer when the sum cannot
        // be represented.
        for (const int days :
             {INT_MIN, -1000000, -400, -31, -1, 0, 1, 3, 7, 14, 28, 366, 1000000, INT_MAX}) {
            EXPECT_EQ(AddDMY(date, days, 0, 0), AddDMY(date, days, 12, -1))
                << date << " + " << days;
        }
    }
}

// The era formula in signed 64-bit arithmetic, as the calendar split dates before.
void ReferenceDateToDMY(TDayNumber date, int& day, int& month, int& year) {
    // The offset moves day numbers so that day 0 falls on 1 January 1600, as the check at 398
    // confirms. 146097 is the number of days in 400 Gregorian years. Years here start on 1 March,
    // so a leap day is the last day of its year.
    const std::int64_t z = date + 584328;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // The correction terms remove the leap days already passed inside the era, so dividing by 365
    // gives the whole years elapsed.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp is the month counted from March as 0. The next line turns mp into the day of the month.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Indices 10 and 11 are January and February, and 391 moves them into the following civil
    // year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

TEST(FastPaths, UnsignedDateSplitEqualsTheSignedFormulaOnEveryDay) {
    int day = 0;
    int month = 0;
    int year = 0;
    ReferenceDateToDMY(0, day, month, year);
    // Day 0 must split to 1600-01-01, packed as year, month and day digits, or the comparison
    // below would be against a shifted calendar.
    ASSERT_EQ(year * 10000 + month * 100 + day, 16000101);
    const TDayNumber last = DMYToDate(31, 12, kMaxYear);
    int mismatches = 0;
    for (TDayNumber date = 0; date <= last; ++date) {
        int d = 0;
        int m = 0;
        int y = 0;
        DateToDMY(date, d, m, y);
        ReferenceDateToDMY(date, day, month, year);
        mismatches += d != day || m != month || y != year ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0);
}

// The month of the last step is split from the stepped date only when asked for; it must be
// the month that splitting every stepped date gave.
TEST(FastPaths, LastMonthIsTheMonthOfTheLastUnshiftedStep) {
    for (const int code : {kPeriodDaily, kPeriodWeekly, kPeriodTwiceMonthly, kPeriodMonthly,
                           kPeriodQuarterly, kPeriodAnnually}) {
        TDateMath math;
        TDayNumber date = DMYToDate(31, 1, 2024);
        // Anchoring sets the tracked month to that of the anchor date, January here.
        math.Anchor(date);
        EXPECT_EQ(math.LastMonth(), 1);
        for (int step = 0; step < 40; ++step) {
            // With no weekend adjustment, each returned date is the plain step, so its own month
            // is what LastMonth must report.
            date = math.NextPaymentDate(code, date, kWeekendNoAdjustment, kPairFirstAnd15th);
            int day = 0;
            int month = 0;
            int year = 0;
            DateToDMY(date, day, month, year);
            EXPECT_EQ(math.LastMonth(), month) << code << " step " << step;
        }
        // SetLastMonth overrides the tracked month directly, without any stepping.
        math.SetLastMonth(7);
        EXPECT_EQ(math.LastMonth(), 7);
    }
}

// Stepping on from the last step counts the days of the months between: each date must be the
// kept day, cut to its month's length, of the month that many periods on, and no date at all
// once the calendar ends.
TEST(FastPaths, MonthlyStepsKeepTheDayCutToEachMonthToTheCalendarsEnd) {
    const int codes[][2] = {{kPeriodMonthly, 1},
                            {kPeriodBiMonthly, 2},
                            {kPeriodQuarterly, 3},
                            {kPeriodSemiannually, 6},
                            {kPeriodAnnually, 12}};
    for (const auto& [code, months] : codes) {
        for (const int keep : {1, 15, 28, 29, 30, 31}) {
            for (const int firstYear : {2024, 3990}) {
                // Every start is in January, so the month count below begins at month 0 of
                // firstYear.
                const TDayNumber first = DMYToDate(std::min(keep, 31), 1, firstYear);
                TDateMath math;
                math.Anchor(first);
                TDayNumber date = first;
                // Stepping stops once a date falls off the calendar, since stepping from kNoDate
                // has no defined next date.
                for (int step = 1; step <= 200 && date != kNoDate; ++step) {
                    date =
                        math.NextPaymentDate(code, date, kWeekendNoAdjustment, kPairFirstAnd15th);
                    // Example: firstYear 2024, quarterly, step 1 gives index 24291. That is year
                    // 2024 and month 24291 % 12 + 1 = 4, so keep 31 expects 30 April 2024. The
                    // next quarter returns to 31, because the day comes from keep and not from the
                    // previous cut date.
                    const int index = firstYear * 12 + step * months;
                    const int year = index / 12;
                    const int month = index % 12 + 1;
                    const TDayNumber expected =
                        year > kMaxYear
                            ? kNoDate
                            : DMYToDate(std::min(keep, DaysInMonth(month, year)), month, year);
                    ASSERT_EQ(date, expected) << code << " keep " << keep << " step " << step;
                }
            }
        }
    }
}

// The era formula's inverse in signed 64-bit arithmetic, as dates were numbered before.
std::int64_t ReferenceDayNumber(std::int64_t y, int m, int d) {
    // Jan and Feb belong to the previous March-based year.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 first makes the division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year: (153 * months since March + 2) / 5 gives the days before that
    // month.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 584328;
}

TEST(FastPaths, UnsignedDayNumberEqualsTheSignedFormulaOnEveryDay) {
    int mismatches = 0;
    for (int year = kMinYear; year <= kMaxYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(month, year); ++day) {
                mismatches += DMYToDate(day, month, year) != ReferenceDayNumber(year, month, day);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(DMYToDate(1, 1, kMinYear), 0);
}

// The label as it was built by string concatenation.
std::string ReferenceLabel(int period, int year) {
    std::string label = std::to_string(period) + "/";
    // Only years 0 to 9 get a leading zero, so year 5 gives "12/05" for period 12. Negative years
    // are not padded.
    if (year >= 0 && year < 10) {
        label += "0";
    }
    label += std::to_string(year);
    // The label is cut to 8 characters, so period 123456789 gives "12345678" with no slash.
    return label.substr(0, 8);
}

TEST(FastPaths, PeriodLabelEqualsConcatenation) {
    for (const int period :
         {0, 1, 9, 10, 12, 99, 360, 14600, 32767, 99999, 100000, 123456789, -1, INT_MIN, INT_MAX}) {
        for (const int year : {0, 1, 9, 10, 30, 99, 100, 32767, -1, -10, INT_MIN, INT_MAX}) {
            EXPECT_EQ(TDateMath::PeriodLabel(period, year), ReferenceLabel(period, year))
                << period << "/" << year;
        }
    }
}

}  // namespace
}  // namespace qv

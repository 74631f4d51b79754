#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/finance/date_math.h"
#include "core/schedule/flex_calendar.h"
#include "core/schedule/normal_amort.h"
#include "flex_test_support.h"

namespace qv {
namespace {

// A calendar of the test's own, so that the expected dates owe nothing to the code under test.
bool Leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonthLength(int month, int year) {
    static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && Leap(year) ? 29 : kLengths[month - 1];
}

// Days since Saturday 1 January 1600, counted a year and a month at a time.
TDayNumber Serial(int day, int month, int year) {
    static const std::vector<int> kYearStarts = [] {
        std::vector<int> starts(2200 - 1600 + 1, 0);
        for (std::size_t n = 1; n < starts.size(); ++n) {
            starts[n] = starts[n - 1] + (Leap(1600 + static_cast<int>(n) - 1) ? 366 : 365);
        }
        return starts;
    }();
    int days = kYearStarts[static_cast<std::size_t>(year - 1600)];
    for (int m = 1; m < month; ++m) {
        days += MonthLength(m, year);
    }
    return days + day - 1;
}

bool IsWeekday(TDayNumber date) {
    const int weekday = (date + 6) % 7;  // 0 Sunday .. 6 Saturday
    return weekday >= 1 && weekday <= 5;
}

struct TMonthlyPeriod {
    int Code;
    int Months;
};

constexpr TMonthlyPeriod kMonthlyPeriods[] = {{kPeriodMonthly, 1},
                                              {kPeriodBiMonthly, 2},
                                              {kPeriodQuarterly, 3},
                                              {kPeriodSemiannually, 6},
                                              {kPeriodAnnually, 12}};

// A first payment on the 28th to the 31st and the rules it is stepped under.
struct TLateDayLoan {
    TMonthlyPeriod Period;
    int Day;
    int Month;
    int Year;
    int Weekend;
    int MonthEnd;

    // "Adjust" only holds a first payment that is itself its month's last day to month ends.
    bool OnMonthEnds() const { return MonthEnd != 0 && Day == MonthLength(Month, Year); }

    // Payment `step` after the first, before any weekend shift: the first payment's day in
    // the month `step` periods on, cut to that month's length (its last day on month ends).
    TDayNumber Unshifted(int step) const {
        const int index = Year * 12 + Month - 1 + step * Period.Months;
        const int year = index / 12;
        const int month = index % 12 + 1;
        const int length = MonthLength(month, year);
        return Serial(OnMonthEnds() ? length : std::min(Day, length), month, year);
    }
    int Steps() const { return 40 * 12 / Period.Months; }
};

// Every payment after the first against its unshifted date: equal without a weekend rule;
// under one, a weekday is kept and a Saturday or Sunday moves at most two days the way the
// rule says, onto a weekday.
void ExpectDueDates(const TLateDayLoan& loan, const std::vector<TDayNumber>& dates) {
    ASSERT_EQ(static_cast<int>(dates.size()), loan.Steps() + 1);
    for (int step = 1; step <= loan.Steps(); ++step) {
        const TDayNumber date = dates[static_cast<std::size_t>(step)];
        const TDayNumber unshifted = loan.Unshifted(step);
        ASSERT_GT(date, dates[static_cast<std::size_t>(step) - 1]) << step;
        if (loan.Weekend == kWeekendNoAdjustment || IsWeekday(unshifted)) {
            ASSERT_EQ(date, unshifted) << step;
            continue;
        }
        ASSERT_TRUE(IsWeekday(date)) << step;
        ASSERT_LE(std::abs(date - unshifted), 2) << step;
        if (loan.Weekend == kWeekendForceFriday) {
            ASSERT_LT(date, unshifted) << step;
        } else if (loan.Weekend == kWeekendForceMonday) {
            ASSERT_GT(date, unshifted) << step;
        } else {
            ASSERT_EQ(std::abs(date - unshifted), 1) << step;
        }
    }
    if (loan.Weekend != kWeekendNoAdjustment) {
        return;
    }
    // Without a weekend rule each month of the span holds exactly one due date when a period
    // starts in it, and none in between.
    std::vector<int> perMonth(static_cast<std::size_t>(loan.Steps() * loan.Period.Months) + 1, 0);
    // The dates rise, so one cursor walks the months after the first payment's.
    std::size_t offset = 0;
    const auto startOfMonth = [&loan](std::size_t months) {
        const int index = loan.Year * 12 + loan.Month - 1 + static_cast<int>(months);
        return Serial(1, index % 12 + 1, index / 12);
    };
    for (const TDayNumber date : dates) {
        while (startOfMonth(offset + 1) <= date) {
            ++offset;
        }
        ASSERT_LT(offset, perMonth.size());
        ++perMonth[offset];
    }
    for (std::size_t offset = 0; offset < perMonth.size(); ++offset) {
        ASSERT_EQ(perMonth[offset], offset % static_cast<std::size_t>(loan.Period.Months) == 0)
            << "month " << offset;
    }
}

std::vector<TDayNumber> SteppedDates(const TLateDayLoan& loan) {
    TDateMath math;
    TDayNumber date = Serial(loan.Day, loan.Month, loan.Year);
    math.Anchor(date);
    std::vector<TDayNumber> dates = {date};
    for (int step = 1; step <= loan.Steps(); ++step) {
        date = loan.OnMonthEnds()
                   ? math.NextMonthEndPaymentDate(loan.Period.Code, date, loan.Weekend, 0)
                   : math.NextPaymentDate(loan.Period.Code, date, loan.Weekend, 0);
        dates.push_back(date);
    }
    return dates;
}

std::string Describe(const TLateDayLoan& loan) {
    return "code " + std::to_string(loan.Period.Code) + " first " + std::to_string(loan.Day) + "/" +
           std::to_string(loan.Month) + "/" + std::to_string(loan.Year) + " weekend " +
           std::to_string(loan.Weekend) + " month end " + std::to_string(loan.MonthEnd);
}

// Every monthly-or-longer period, every first payment day from the 28th on in every month of
// leap, ordinary and century years and of random years, every weekend and month-end setting.
TEST(FlexCalendarProperty, DateStepsGiveOneDueDateInEveryPeriodsMonthOverFortyYears) {
    std::mt19937 random(20260110);
    std::vector<int> years = {1999, 2000, 2023, 2024, 2027, 2028, 2100};
    for (int n = 0; n < 3; ++n) {
        years.push_back(std::uniform_int_distribution<int>(1700, 2150)(random));
    }
    for (const TMonthlyPeriod period : kMonthlyPeriods) {
        for (const int year : years) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 28; day <= MonthLength(month, year); ++day) {
                    for (int weekend = 0; weekend <= kWeekendForceMonday; ++weekend) {
                        for (int monthEnd = 0; monthEnd <= 1; ++monthEnd) {
                            const TLateDayLoan loan{period, day, month, year, weekend, monthEnd};
                            SCOPED_TRACE(Describe(loan));
                            ExpectDueDates(loan, SteppedDates(loan));
                            if (HasFatalFailure()) {
                                return;
                            }
                        }
                    }
                }
            }
        }
    }
}

// The same through built schedules: a solved monthly-or-longer loan over 40 years, originated
// one period before its first payment on the 28th to the 31st of a random month (leap
// Februaries included).
TEST(FlexCalendarProperty, ScheduleRowsGiveOneDueDateInEveryPeriodsMonthOverFortyYears) {
    std::mt19937 random(4044);
    struct TFirst {
        int Day;
        int Month;
        int Year;
    };
    std::vector<TFirst> firsts = {{29, 2, 2028}, {28, 2, 2027}, {31, 1, 2024}, {30, 4, 2025}};
    while (firsts.size() < 12) {
        const int year = std::uniform_int_distribution<int>(1990, 2037)(random);
        const int month = std::uniform_int_distribution<int>(1, 12)(random);
        const int day = std::uniform_int_distribution<int>(28, MonthLength(month, year))(random);
        firsts.push_back({day, month, year});
    }
    for (const TMonthlyPeriod period : kMonthlyPeriods) {
        for (const TFirst first : firsts) {
            for (int weekend = 0; weekend <= kWeekendForceMonday; ++weekend) {
                for (int monthEnd = 0; monthEnd <= 1; ++monthEnd) {
                    const TLateDayLoan loan{period,     first.Day, first.Month,
                                            first.Year, weekend,   monthEnd};
                    SCOPED_TRACE(Describe(loan));
                    const TDayNumber firstDate = Serial(first.Day, first.Month, first.Year);
                    TFlexScheduleInputs in =
                        MonthlyLoan(100000.0, 6.0, loan.Steps() + 1, loan.Unshifted(-1), firstDate);
                    in.PaymentPeriod = static_cast<std::uint8_t>(period.Code);
                    in.CompoundingPeriod = static_cast<std::uint8_t>(period.Code);
                    in.WeekendAdjust = static_cast<std::uint8_t>(weekend);
                    in.MonthEndAdjust = static_cast<std::uint8_t>(monthEnd);
                    TschNormalAmort s;
                    s.SetInputs(in);
                    s.Calculate();
                    std::vector<TDayNumber> dates;
                    for (std::size_t row = 1; row < s.RecordList().size(); ++row) {
                        dates.push_back(s.RecordList()[row].Date);
                    }
                    ExpectDueDates(loan, dates);
                    if (HasFatalFailure()) {
                        return;
                    }
                }
            }
        }
    }
}

// Odd days of a long first period under twice-monthly payments. Row 0 carries the stretch
// from origination to one payment period before the first payment: under the ordinary basis
// the span less 15 days (the half month the periods are counted in), under an actual basis
// the span to the day pair's date before the first payment. Amounts are in cents, rates in
// hundredths of a percent.
struct TTwiceMonthlyLoan {
    const char* Name;
    std::int64_t AmountCents;
    std::int64_t RateHundredths;
    TDayNumber Orig;
    TDayNumber First;
    int Pair;
    // The periods before the last regular one, as a count of fifteenths.
    int FifteenthsBefore;
    // The day pair's date before the first payment.
    TDayNumber PriorPairDate;
};

const TTwiceMonthlyLoan kTwiceMonthlyLoans[] = {
    // 22 days: one half month and 7 odd days.
    {"Published", 10000000, 1200, Serial(10, 1, 2026), Serial(1, 2, 2026), kPairFirstAnd15th, 7,
     Serial(15, 1, 2026)},
    // 44 days: 3 January to 16 January is a month less, then 13 days.
    {"FirstAnd16th", 25000000, 650, Serial(3, 1, 2026), Serial(16, 2, 2026), kPairFirstAnd16th,
     15 + 13, Serial(1, 2, 2026)},
    // Two whole months and 11 days: four half months and 11 odd days.
    {"FourHalfMonths", 8000000, 900, Serial(20, 11, 2025), Serial(1, 2, 2026), kPairFirstAnd15th,
     3 * 15 + 11, Serial(15, 1, 2026)},
    {"FifteenthAndLastDay", 5000000, 1000, Serial(5, 3, 2026), Serial(31, 3, 2026),
     kPair15thAndLastDay, 11, Serial(15, 3, 2026)},
    // Three whole months and 30 days: eight half months, no odd days left over.
    {"EightHalfMonths", 3750000, 775, Serial(2, 12, 2025), Serial(1, 4, 2026), kPairFirstAnd15th,
     7 * 15, Serial(15, 3, 2026)},
};

std::int64_t RoundHalfUp(std::int64_t numerator, std::int64_t denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

// Cents of interest on the loan's amount, growing by (1 + r/24) a half month, over `exponent`
// half months (Prorated, and the compound calculations at the equivalent daily rate).
std::int64_t CompoundCents(const TTwiceMonthlyLoan& loan, long double exponent) {
    const long double r = loan.RateHundredths / 10000.0L;
    const long double cents = loan.AmountCents * (std::pow(1.0L + r / 24.0L, exponent) - 1.0L);
    // The reference must not sit on a half cent that its own rounding could tip.
    EXPECT_GT(std::fabs(cents - std::floor(cents) - 0.5L), 1e-6L) << loan.Name;
    return static_cast<std::int64_t>(std::floor(cents + 0.5L));
}

std::int64_t ExpectedOddCents(const TTwiceMonthlyLoan& loan, int calc, int days) {
    switch (calc) {
        case 1:
            return CompoundCents(loan, loan.FifteenthsBefore / 15.0L);
        case 2:
        case 3:
            return RoundHalfUp(loan.AmountCents * loan.RateHundredths * days,
                               10000LL * (calc == 2 ? 360 : 365));
        default:
            return CompoundCents(loan, 24.0L * days / (calc == 4 ? 360 : 365));
    }
}

TEST(FlexTwiceMonthlyOddDays, LongFirstPeriodChargesItsOddDaysByEveryCalculation) {
    for (const TTwiceMonthlyLoan& loan : kTwiceMonthlyLoans) {
        for (const int basis : {kBasisOrdinary, kBasisActual360, kBasisActual365}) {
            const int days = basis == kBasisOrdinary ? loan.First - loan.Orig - 15
                                                     : loan.PriorPairDate - loan.Orig;
            for (int calc = 1; calc <= 5; ++calc) {
                for (const int when :
                     {kOddInterestWithOrigination, kOddInterestWithFirst, kOddInterestAmortized}) {
                    SCOPED_TRACE(testing::Message() << loan.Name << " basis " << basis << " calc "
                                                    << calc << " when " << when);
                    TFlexScheduleInputs in =
                        MonthlyLoan(loan.AmountCents / 100.0, loan.RateHundredths / 100.0, 48,
                                    loan.Orig, loan.First);
                    in.PaymentPeriod = kPeriodTwiceMonthly;
                    in.CompoundingPeriod = kPeriodTwiceMonthly;
                    in.TwiceMonthlyDays = static_cast<std::uint8_t>(loan.Pair);
                    in.RateBasis = static_cast<std::uint8_t>(basis);
                    in.OddInterestCalc = static_cast<std::uint8_t>(calc);
                    in.OddInterestWhen = static_cast<std::uint8_t>(when);
                    TschNormalAmort s;
                    s.SetInputs(in);
                    s.Calculate();
                    const std::int64_t odd = ExpectedOddCents(loan, calc, days);
                    const TPeriodRecord& row0 = s.RecordList()[0];
                    EXPECT_EQ(s.FirstPeriodKind(), kFirstPeriodLong);
                    EXPECT_EQ(row0.Days, days);
                    EXPECT_EQ(s.Results().OddInterest.TenThousandths(), odd * 100);
                    EXPECT_EQ(Cents4(row0.Interest),
                              when == kOddInterestWithOrigination ? odd * 100 : 0);
                    EXPECT_EQ(
                        Cents4(row0.Balance),
                        loan.AmountCents * 100 + (when == kOddInterestAmortized ? odd * 100 : 0));
                    EXPECT_TRUE(InvariantFaults(s).empty());
                }
            }
        }
    }
}

TEST(FlexTwiceMonthlyOddDays, PublishedLoanHasSevenOddDaysAndChargesThemSimple360) {
    TFlexScheduleInputs in =
        MonthlyLoan(100000.0, 12.0, 48, Serial(10, 1, 2026), Serial(1, 2, 2026));
    in.PaymentPeriod = kPeriodTwiceMonthly;
    in.CompoundingPeriod = kPeriodTwiceMonthly;
    in.OddInterestCalc = 2;
    in.OddInterestWhen = kOddInterestWithOrigination;
    TschNormalAmort s;
    s.SetInputs(in);
    s.Calculate();
    EXPECT_EQ(s.Results().OddDaysCount, 7);
    EXPECT_EQ(s.Results().WholePeriodsBefore, 1);
    EXPECT_EQ(s.Results().OddInterest, Money::FromReal(233.33));
    EXPECT_DOUBLE_EQ(s.RecordList()[0].Interest, 233.33);
}

// Whole years from one date to a later one as the loan years count them: a month's last day is
// day 0 of the month after it (the month number raised, the year kept), so the anniversary of a
// first payment on 28 February 2027 is 29 February 2028.
int WholeYears(int day1, int month1, int year1, int day2, int month2, int year2) {
    const auto monthEnd = [](int& day, int& month, int year) {
        if (day == MonthLength(month, year)) {
            day = 0;
            ++month;
        }
    };
    monthEnd(day1, month1, year1);
    monthEnd(day2, month2, year2);
    const bool beforeAnniversary = month2 < month1 || (month2 == month1 && day2 < day1);
    return year2 - year1 - (beforeAnniversary ? 1 : 0);
}

// Rows stepped by the schedule's calendar take their loan year, the whole years from the first
// payment to the row's date plus one, and their label and days from the date alone: each is
// worked out here from the row's day, month and year. Weekly and daily rows cross every
// anniversary within days, the weekend rules move month ends off it, and daily rows from the
// end of February meet one in a leap year.
TEST(FlexRowCalendar, RowsTakeTheirLoanYearLabelAndDaysFromTheirDate) {
    struct TCase {
        int Period;
        int Weekend;
        int MonthEnd;
        int Day, Month, Year;
        int Rows;
    };
    const TCase cases[] = {
        {kPeriodWeekly, kWeekendNoAdjustment, 0, 15, 3, 2024, 300},
        {kPeriodBiWeekly, kWeekendForceMonday, 0, 2, 1, 2026, 150},
        {kPeriodDaily, kWeekendNoAdjustment, 0, 28, 2, 2027, 1200},
        {kPeriodMonthly, kWeekendForceFriday, 0, 31, 1, 2025, 80},
        {kPeriodMonthly, kWeekendClosestDay, 1, 30, 4, 2025, 80},
        {kPeriodQuarterly, kWeekendForceMonday, 0, 1, 1, 2028, 40},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << c.Period << " first " << c.Day << "/"
                                        << c.Month << "/" << c.Year);
        TFlexScheduleInputs in;
        in.PaymentPeriod = static_cast<std::uint8_t>(c.Period);
        in.WeekendAdjust = static_cast<std::uint8_t>(c.Weekend);
        in.MonthEndAdjust = static_cast<std::uint8_t>(c.MonthEnd);
        in.RateBasis = kBasisActual365;
        in.FirstPmtDate = Serial(c.Day, c.Month, c.Year);
        TFlexCalendar calendar;
        calendar.Start(in);
        std::vector<TPeriodRecord> rows(1);
        rows[0].Date = in.FirstPmtDate;
        rows[0].PeriodNumber = 1;
        rows[0].PaymentCount = 1;
        rows[0].YearNumber = 1;
        for (int n = 2; n <= c.Rows; ++n) {
            TPeriodRecord row;
            calendar.Step(in, rows.back(), row);
            int day = 0;
            int month = 0;
            int year = 0;
            DateToDMY(row.Date, day, month, year);
            const int loanYear = WholeYears(c.Day, c.Month, c.Year, day, month, year) + 1;
            const std::string shortYear = (loanYear < 10 ? "0" : "") + std::to_string(loanYear);
            ASSERT_EQ(row.Date, Serial(day, month, year)) << n;
            ASSERT_EQ(row.PeriodNumber, n);
            ASSERT_EQ(row.PaymentCount, n);
            ASSERT_EQ(row.YearNumber, loanYear) << n;
            ASSERT_EQ(row.Label, std::to_string(n) + "/" + shortYear);
            ASSERT_EQ(row.Days, row.Date - rows.back().Date) << n;
            rows.push_back(row);
        }
    }
}

// Daily to every-four-weeks rows: a fixed number of days apart, unless the month-end rule and a
// weekend rule together move them, as the date stepping does.
TEST(FlexRowCalendar, FixedDayPeriodsStepAsTheDateSteppingDoes) {
    struct TFixedPeriod {
        int Code;
        int Days;
    };
    const TFixedPeriod periods[] = {
        {kPeriodDaily, 1}, {kPeriodWeekly, 7}, {kPeriodBiWeekly, 14}, {kPeriodEvery4Weeks, 28}};
    const int weekends[] = {kWeekendNoAdjustment, kWeekendForceMonday, kWeekendClosestDay};
    for (const TFixedPeriod& period : periods) {
        for (const int weekend : weekends) {
            for (const int monthEnd : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "period " << period.Code << " weekend "
                                                << weekend << " month end " << monthEnd);
                TFlexScheduleInputs in;
                in.PaymentPeriod = static_cast<std::uint8_t>(period.Code);
                in.WeekendAdjust = static_cast<std::uint8_t>(weekend);
                in.MonthEndAdjust = static_cast<std::uint8_t>(monthEnd);
                // A Saturday at a month's end.
                in.FirstPmtDate = Serial(31, 5, 2025);
                TFlexCalendar calendar;
                calendar.Start(in);
                TDateMath stepping;
                stepping.Anchor(in.FirstPmtDate);
                TPeriodRecord prev;
                prev.Date = in.FirstPmtDate;
                prev.PeriodNumber = 1;
                prev.YearNumber = 1;
                bool moved = false;
                for (int n = 2; n <= 400; ++n) {
                    TPeriodRecord row;
                    calendar.Step(in, prev, row);
                    const TDayNumber expected =
                        monthEnd != 0
                            ? stepping.NextMonthEndPaymentDate(period.Code, prev.Date, weekend, 0)
                            : stepping.NextPaymentDate(period.Code, prev.Date, weekend, 0);
                    ASSERT_EQ(row.Date, expected) << n;
                    if (monthEnd == 0 || weekend == kWeekendNoAdjustment ||
                        period.Code == kPeriodDaily) {
                        ASSERT_EQ(row.Date, in.FirstPmtDate + (n - 1) * period.Days) << n;
                    }
                    moved = moved || row.Date - prev.Date != period.Days;
                    prev = row;
                }
                // Under both rules the Saturdays a whole number of weeks on are moved.
                EXPECT_EQ(moved, monthEnd != 0 && weekend != kWeekendNoAdjustment &&
                                     period.Code != kPeriodDaily);
            }
        }
    }
}

TEST(FlexRowCalendar, NoRowFallsAfterTheFirstDayOf2079) {
    TFlexScheduleInputs in;
    in.PaymentPeriod = kPeriodDaily;
    in.FirstPmtDate = Serial(30, 12, 2078);
    TFlexCalendar calendar;
    calendar.Start(in);
    EXPECT_EQ(calendar.DateLimit(), Serial(1, 1, 2079));
    TPeriodRecord first;
    first.Date = in.FirstPmtDate;
    TPeriodRecord second;
    calendar.Step(in, first, second);
    TPeriodRecord third;
    calendar.Step(in, second, third);
    EXPECT_EQ(third.Date, Serial(1, 1, 2079));
    TPeriodRecord beyond;
    EXPECT_THROW(calendar.Step(in, third, beyond), EScheduleException);
}

}  // namespace
}  // namespace qv

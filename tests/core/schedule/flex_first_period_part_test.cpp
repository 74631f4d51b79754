#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/finance/date_math.h"
#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/flex_first_period.h"
#include "core/schedule/row_money.h"
#include "core/schedule/schedule_codes.h"
#include "flex_test_support.h"

namespace qv {
namespace {

struct TDmy {
    int Day, Month, Year;
};

TFlexScheduleInputs Dated(int period, int basis, TDmy orig, TDmy first) {
    TFlexScheduleInputs in;
    in.PaymentPeriod = static_cast<std::uint8_t>(period);
    in.CompoundingPeriod = static_cast<std::uint8_t>(period);
    in.RateBasis = static_cast<std::uint8_t>(basis);
    in.OrigDate = DMYToDate(orig.Day, orig.Month, orig.Year);
    in.FirstPmtDate = DMYToDate(first.Day, first.Month, first.Year);
    return in;
}

// Rows 0 and 1 as a schedule makes them: a regular period's days, row 1 on the first payment.
void NewRows(const TFlexScheduleInputs& in, int regularDays, TPeriodRecord& row0,
             TPeriodRecord& row1) {
    row0.Days = static_cast<std::int16_t>(regularDays);
    row1.Days = static_cast<std::int16_t>(regularDays);
    row1.Date = in.FirstPmtDate;
}

// The day counts are counted on the calendar by hand; `Fraction` is the odd stretch in periods.
struct TMeasureCase {
    const char* Name;
    int Period;
    int Basis;
    TDmy Orig;
    TDmy First;
    int RegularDays;
    int Kind;
    int OddDays;
    int WholeBefore;
    double Fraction;
    // Row 0 once measured, row 1 once it has taken its length, and row 1 given a regular
    // period ending on the first payment.
    double Row0Periods;
    int Row0Days;
    double Row1Periods;
    int Row1Days;
    int RegularRow1Days;
};

const TMeasureCase kMeasures[] = {
    {"MonthlyRegular",
     kPeriodMonthly,
     kBasisOrdinary,
     {1, 3, 2026},
     {1, 4, 2026},
     30,
     kFirstPeriodRegular,
     0,
     1,
     0.0,
     1.0,
     30,
     1.0,
     30,
     30},
    // March has 31 days.
    {"MonthlyRegularActual",
     kPeriodMonthly,
     kBasisActual365,
     {1, 3, 2026},
     {1, 4, 2026},
     30,
     kFirstPeriodRegular,
     0,
     1,
     0.0,
     1.0,
     31,
     1.0,
     31,
     31},
    // 20 March to 1 April: 12 days of a 30-day period.
    {"MonthlyShort",
     kPeriodMonthly,
     kBasisOrdinary,
     {20, 3, 2026},
     {1, 4, 2026},
     30,
     kFirstPeriodShort,
     12,
     0,
     0.4,
     0.4,
     12,
     0.4,
     12,
     30},
    // 10 March to 1 April, 22 days, then April's 30: row 0 keeps the 22.
    {"MonthlyLongActual",
     kPeriodMonthly,
     kBasisActual365,
     {10, 3, 2026},
     {1, 5, 2026},
     30,
     kFirstPeriodLong,
     22,
     1,
     22.0 / 30.0,
     22.0 / 30.0,
     22,
     1.0,
     30,
     30},
    // Wednesday 4 March to Friday 20 March, 16 days: two weeks and two days, row 0 keeping the
    // 9 days before the last week.
    {"WeeklyLong",
     kPeriodWeekly,
     kBasisOrdinary,
     {4, 3, 2026},
     {20, 3, 2026},
     7,
     kFirstPeriodLong,
     2,
     2,
     2.0 / 7.0,
     9.0 / 7.0,
     9,
     1.0,
     7,
     7},
    {"WeeklyLongActual",
     kPeriodWeekly,
     kBasisActual365,
     {4, 3, 2026},
     {20, 3, 2026},
     7,
     kFirstPeriodLong,
     2,
     2,
     2.0 / 7.0,
     9.0 / 7.0,
     9,
     1.0,
     7,
     7},
    // On the 1st and 15th: 10 March to 1 April is 22 days, one half month of 15 and 7 odd days
    // counted; on the calendar the period before the first payment starts on 15 March.
    {"TwiceMonthlyLongActual",
     kPeriodTwiceMonthly,
     kBasisActual365,
     {10, 3, 2026},
     {1, 4, 2026},
     15,
     kFirstPeriodLong,
     7,
     1,
     7.0 / 15.0,
     7.0 / 15.0,
     5,
     1.0,
     17,
     17},
    // Daily payments: the first period runs from origination, two days.
    {"DailyActual",
     kPeriodDaily,
     kBasisActual365,
     {1, 3, 2026},
     {3, 3, 2026},
     1,
     kFirstPeriodRegular,
     0,
     0,
     0.0,
     2.0,
     2,
     2.0,
     2,
     0},
    {"InAdvance",
     kPeriodMonthly,
     kBasisOrdinary,
     {1, 4, 2026},
     {1, 4, 2026},
     30,
     kFirstPeriodRegular,
     0,
     0,
     0.0,
     0.0,
     0,
     0.0,
     0,
     30},
    // 15 February to 1 March: 15 days in a leap year, 14 in a common one; a regular period
    // before 1 March is 29 or 28 days.
    {"ShortOverLeapFebruary",
     kPeriodMonthly,
     kBasisActualActual,
     {15, 2, 2024},
     {1, 3, 2024},
     30,
     kFirstPeriodShort,
     15,
     0,
     0.5,
     0.5,
     15,
     0.5,
     15,
     29},
    {"ShortOverCommonFebruary",
     kPeriodMonthly,
     kBasisActualActual,
     {15, 2, 2025},
     {1, 3, 2025},
     30,
     kFirstPeriodShort,
     14,
     0,
     14.0 / 30.0,
     14.0 / 30.0,
     14,
     14.0 / 30.0,
     14,
     28},
    // Month end to month end is a regular period, though 30 April less a month is 30 March.
    {"MonthEndToMonthEnd",
     kPeriodMonthly,
     kBasisActual365,
     {31, 3, 2026},
     {30, 4, 2026},
     30,
     kFirstPeriodRegular,
     0,
     1,
     0.0,
     1.0,
     30,
     1.0,
     30,
     31},
};

TEST(FlexFirstPeriodPart, MeasuresTheFirstPeriodOnTheCalendar) {
    for (const TMeasureCase& c : kMeasures) {
        SCOPED_TRACE(c.Name);
        const TFlexScheduleInputs in = Dated(c.Period, c.Basis, c.Orig, c.First);
        TFlexFirstPeriod first;
        TFlexScheduleResults out;
        TPeriodRecord row0;
        TPeriodRecord row1;
        NewRows(in, c.RegularDays, row0, row1);
        first.Measure(in, row0, out);
        EXPECT_EQ(first.Kind(), c.Kind);
        EXPECT_EQ(out.OddDaysCount, c.OddDays);
        EXPECT_EQ(out.WholePeriodsBefore, c.WholeBefore);
        EXPECT_NEAR(out.ShortFraction, c.Fraction, 1e-12);
        EXPECT_NEAR(row0.Periods, c.Row0Periods, 1e-12);
        EXPECT_EQ(row0.Days, c.Row0Days);

        TPeriodRecord regular = row1;
        first.SetRegularLength(in, regular);
        EXPECT_EQ(regular.Periods, 1.0);
        EXPECT_EQ(regular.Days, c.RegularRow1Days);

        first.SetLength(in, row0, row1);
        EXPECT_NEAR(row1.Periods, c.Row1Periods, 1e-12);
        EXPECT_EQ(row1.Days, c.Row1Days);
        // Row 0 keeps only the odd stretch of a long first period.
        if (c.Kind != kFirstPeriodLong) {
            EXPECT_EQ(row0.Periods, 0.0);
            EXPECT_EQ(row0.Days, 0);
        } else {
            EXPECT_EQ(row0.Days, c.Row0Days);
        }
    }
}

// 10,000 at 12 % from 10 March to a first monthly payment on 1 May: one whole period and 22
// odd days, 22/30 of a period. `Growth` is the factor each method grows the balance by over
// them, in closed form.
struct TChargeCase {
    const char* Name;
    int Calc;
    int When;
    int PointsPaid;
    long double Growth;
};

// A month's growth at 12 % compounded monthly.
constexpr long double kMonth = 1.01L;

const TChargeCase kCharges[] = {
    {"Simple365WithOrigination", kOddCalcSimple365, kOddInterestWithOrigination, 0,
     1.0L + 0.12L / 365.0L * 22.0L},
    {"Simple360WithFirst", kOddCalcSimple360, kOddInterestWithFirst, kPointsWithFirst,
     1.0L + 0.12L / 360.0L * 22.0L},
    {"ProratedAmortizedOverFinancedPoints", kOddCalcProrated, kOddInterestAmortized,
     kPointsAmortized, std::pow(kMonth, 22.0L / 30.0L)},
    {"Compound365WithOriginationAndPoints", kOddCalcCompound365, kOddInterestWithOrigination,
     kPointsWithOrigination, std::pow(kMonth, 12.0L * 22.0L / 365.0L)},
    {"Compound360WithFirst", kOddCalcCompound360, kOddInterestWithFirst, kPointsAmortized,
     std::pow(kMonth, 12.0L * 22.0L / 360.0L)},
    {"NotCharged", kOddCalcSimple365, kOddInterestNone, kPointsWithFirst, 1.0L},
    {"NoMethod", kOddCalcNone, kOddInterestWithOrigination, kPointsWithOrigination, 1.0L},
};

TEST(FlexFirstPeriodPart, ChargesOddDaysInterestAndPointsWhereAsked) {
    constexpr std::int64_t kPoints = 2000000;  // 2 % of 10,000
    for (const TChargeCase& c : kCharges) {
        SCOPED_TRACE(c.Name);
        TFlexScheduleInputs in = Dated(kPeriodMonthly, kBasisOrdinary, {10, 3, 2026}, {1, 5, 2026});
        in.OddInterestCalc = static_cast<std::uint8_t>(c.Calc);
        in.OddInterestWhen = static_cast<std::uint8_t>(c.When);
        in.PointsPaid =
            static_cast<std::uint8_t>(c.PointsPaid == 0 ? kPointsWithFirst : c.PointsPaid);
        TFlexScheduleResults out;
        out.PointsAmount = Money::FromTenThousandths(c.PointsPaid == 0 ? 0 : kPoints);
        TFlexFirstPeriod first;
        TPeriodRecord row0;
        TPeriodRecord row1;
        NewRows(in, 30, row0, row1);
        first.Measure(in, row0, out);
        row0.AccrualRate = 12.0;
        row0.Balance = 10000.0;

        // A ledger in cents: financed points are lent before the odd days accrue on them.
        const std::int64_t points = out.PointsAmount.TenThousandths() / 100;
        const std::int64_t lent = 1000000 + (c.PointsPaid == kPointsAmortized ? points : 0);
        const std::int64_t odd = RoundedCents(lent * (c.Growth - 1.0L));

        const std::int64_t financed = first.ChargeOrigination(in, row0, out);
        EXPECT_EQ(out.OddInterest.TenThousandths(), odd * 100);
        const std::int64_t atOrigination = (c.PointsPaid == kPointsWithOrigination ? points : 0) +
                                           (c.When == kOddInterestWithOrigination ? odd : 0);
        EXPECT_EQ(ToRowCount(row0.Interest), atOrigination * 100);
        const std::int64_t oddFinanced = c.When == kOddInterestAmortized ? odd : 0;
        EXPECT_EQ(ToRowCount(row0.Balance), (lent + oddFinanced) * 100);
        EXPECT_EQ(financed, oddFinanced * 100);
        EXPECT_EQ(TFlexFirstPeriod::PointsWithFirst(in, out),
                  c.PointsPaid == kPointsWithFirst ? points * 100 : 0);
        EXPECT_EQ(first.OddInterestWithFirst(in), c.When == kOddInterestWithFirst ? odd * 100 : 0);
    }
}

TEST(FlexFirstPeriodPart, OnlyALongFirstPeriodHasOddDaysInterest) {
    for (const TDmy orig : {TDmy{1, 4, 2026}, TDmy{20, 4, 2026}}) {
        TFlexScheduleInputs in = Dated(kPeriodMonthly, kBasisOrdinary, orig, {1, 5, 2026});
        in.OddInterestCalc = kOddCalcSimple365;
        in.OddInterestWhen = kOddInterestWithOrigination;
        TFlexScheduleResults out;
        TFlexFirstPeriod first;
        TPeriodRecord row0;
        TPeriodRecord row1;
        NewRows(in, 30, row0, row1);
        first.Measure(in, row0, out);
        row0.AccrualRate = 12.0;
        row0.Balance = 10000.0;
        EXPECT_EQ(first.ChargeOrigination(in, row0, out), 0);
        EXPECT_TRUE(out.OddInterest.IsZero()) << orig.Day;
        EXPECT_EQ(row0.Interest, 0.0) << orig.Day;
    }
}

}  // namespace
}  // namespace qv

/*
 * Checks how TschNormalAmort measures and charges the first period: regular, short, long and
 * paid-in-advance starts, short-interest reduction, where odd-day interest and points are charged,
 * month-end date rolling and daily accrual. Each test starts from MonthlyLoan inputs and changes a
 * few fields. It then calls SetInputs before Calculate, either directly or through Built. Row 0 of
 * RecordList is the origination row and row 1 the first payment; tests read these alongside
 * Results() and Inputs(). Every test also requires InvariantFaults to come back empty, so each
 * scenario must also pass the support header's general schedule checks.
 */
#include <gtest/gtest.h>

#include "core/schedule/normal_amort.h"
#include "flex_test_support.h"

namespace qv {
namespace {

// Applies the inputs and calculates in the order the schedule needs, since Calculate works from
// what SetInputs stored. It returns the same object so a caller can build and read in one
// expression.
TschNormalAmort& Built(TschNormalAmort& s, const TFlexScheduleInputs& in) {
    s.SetInputs(in);
    s.Calculate();
    return s;
}

// 10,000 at 12 % over 12 monthly payments of 900.00; a month's interest is 100.00.
TFlexScheduleInputs TenThousand(TDayNumber orig, TDayNumber first) {
    // The fixed payment of 900.00 is kept as entered rather than solved; the financed-odd-interest
    // test clears it to Money{} to make the schedule solve one. At 12 % a year, a month's rate is
    // 1 %, so 10,000 x 1 % gives the 100.00 monthly interest used throughout.
    TFlexScheduleInputs in = MonthlyLoan(10000.0, 12.0, 12, orig, first);
    in.PeriodicPayment = Money::FromReal(900.0);
    return in;
}

// Row 1 is the first payment. From 1 March to 1 April is one whole month, so the start is regular.
// From 20 March it is 12 days, which as 12/30 of a month gives 0.4 periods, so the start is short.
// From 10 March to 1 May there is one whole period plus 22 odd days, which makes a long start
// while row 1 still covers one period. When origination equals the first payment the loan is paid
// in advance and row 1 accrues nothing.
TEST(FlexFirstPeriod, RegularShortLongAndInAdvanceAreMeasured) {
    struct TCase {
        TDayNumber Orig;
        TDayNumber First;
        int Kind;
        int OddDays;
        int WholeBefore;
        double Row1Periods;
        double Row1Interest;
    };
    const TDayNumber first = DMYToDate(1, 4, 2026);
    const TCase cases[] = {
        {DMYToDate(1, 3, 2026), first, kFirstPeriodRegular, 0, 1, 1.0, 100.00},
        // 10,000 x (1.01^0.4 - 1) = 39.88.
        {DMYToDate(20, 3, 2026), first, kFirstPeriodShort, 12, 0, 0.4, 39.88},
        {DMYToDate(10, 3, 2026), DMYToDate(1, 5, 2026), kFirstPeriodLong, 22, 1, 1.0, 100.00},
        {first, first, kFirstPeriodRegular, 0, 0, 0.0, 0.0},
    };
    // A fresh schedule per case, so no state carries from one case to the next.
    for (const TCase& c : cases) {
        TschNormalAmort s;
        Built(s, TenThousand(c.Orig, c.First));
        const auto& rows = s.RecordList();
        // Streaming the origination day into each expectation names the failing case in its
        // message.
        EXPECT_EQ(s.FirstPeriodKind(), c.Kind) << c.Orig;
        EXPECT_EQ(s.Results().OddDaysCount, c.OddDays) << c.Orig;
        EXPECT_EQ(s.Results().WholePeriodsBefore, c.WholeBefore) << c.Orig;
        // The period count is fractional, such as 0.4, so it is compared within a tolerance.
        // Interest is compared as a cent figure.
        EXPECT_NEAR(rows[1].Periods, c.Row1Periods, 1e-12) << c.Orig;
        EXPECT_DOUBLE_EQ(rows[1].Interest, c.Row1Interest) << c.Orig;
        // Only the case whose origination equals its first payment counts as paid in advance.
        EXPECT_EQ(s.PaidInAdvance(), c.Orig == c.First);
        EXPECT_TRUE(InvariantFaults(s).empty()) << c.Orig;
    }
}

TEST(FlexFirstPeriod, ShortPeriodReduceFirstChargesOnlyTheDaysElapsed) {
    TFlexScheduleInputs in = TenThousand(DMYToDate(20, 3, 2026), DMYToDate(1, 4, 2026));
    in.ShortInterestPaid = kShortReduceFirst;
    TschNormalAmort s;
    Built(s, in);
    // "Reduce First" takes the uncharged part of a full month off the first payment: 900.00 -
    // (100.00 - 39.88) = 839.88.
    EXPECT_DOUBLE_EQ(s.RecordList()[1].Payment, 900.0 - (100.00 - 39.88));
    EXPECT_EQ(s.Results().FirstPeriodPayment, Money::FromReal(839.88));
    EXPECT_TRUE(InvariantFaults(s).empty());

    // "Reduce All" keeps the full first payment, as "No Reduction" does.
    in.ShortInterestPaid = kShortReduceAll;
    TschNormalAmort all;
    Built(all, in);
    EXPECT_DOUBLE_EQ(all.RecordList()[1].Payment, 900.0);
}

// Under an actual-day basis, row 1 counts the 12 real days from 20 March to 1 April, and row 2
// counts the 30 days of April.
TEST(FlexFirstPeriod, ShortPeriodUnderActualBasisAccruesItsDays) {
    TFlexScheduleInputs in = TenThousand(DMYToDate(20, 3, 2026), DMYToDate(1, 4, 2026));
    in.RateBasis = kBasisActual365;
    TschNormalAmort s;
    Built(s, in);
    EXPECT_EQ(s.RecordList()[1].Days, 12);
    EXPECT_EQ(s.RecordList()[2].Days, 30);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

// When holds the placement code for the odd interest. The Row0 fields describe the origination row
// and the Row1 fields the first payment row.
struct TOddCase {
    const char* Name;
    int When;
    double Row0Interest;
    double Row0Balance;
    double Row1Interest;
    double Row1Payment;
};

class FlexOddInterest : public ::testing::TestWithParam<TOddCase> {};

// 10 March to 1 May: one whole period and 22 odd days; "Simple 365" charges
// 10,000 x 12 % / 365 x 22 = 72.33.
TEST_P(FlexOddInterest, LongFirstPeriodChargesOddDaysWhereAsked) {
    const TOddCase& c = GetParam();
    TFlexScheduleInputs in = TenThousand(DMYToDate(10, 3, 2026), DMYToDate(1, 5, 2026));
    // This method's charge for the 22 odd days is the 72.33 worked out in the comment above.
    in.OddInterestCalc = 3;
    in.OddInterestWhen = static_cast<std::uint8_t>(c.When);
    TschNormalAmort s;
    Built(s, in);
    const auto& rows = s.RecordList();
    // Row 0 spans the odd days from 10 March to 1 April.
    EXPECT_EQ(rows[0].Days, 22);
    EXPECT_DOUBLE_EQ(rows[0].Interest, c.Row0Interest);
    // Row 0 pays exactly its own interest and no principal. Its balance therefore stays at 10,000
    // except when the odd interest is financed, giving 10,000 + 72.33 = 10,072.33 and a row 1
    // interest of 1 % of that, 100.72.
    EXPECT_DOUBLE_EQ(rows[0].Payment, c.Row0Interest);
    EXPECT_DOUBLE_EQ(rows[0].Principal, 0.0);
    EXPECT_DOUBLE_EQ(rows[0].Balance, c.Row0Balance);
    EXPECT_DOUBLE_EQ(rows[1].Interest, c.Row1Interest);
    EXPECT_DOUBLE_EQ(rows[1].Payment, c.Row1Payment);
    // Only "None" leaves the reported odd interest at zero. Every other placement reports the same
    // 72.33, whichever row carries it.
    EXPECT_EQ(s.Results().OddInterest,
              c.When == kOddInterestNone ? Money{} : Money::FromReal(72.33));
    EXPECT_TRUE(InvariantFaults(s).empty());
}

// The name generator turns each case's Name into the test's suffix, such as
// Cases/FlexOddInterest.LongFirstPeriodChargesOddDaysWhereAsked/WithFirst.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlexOddInterest,
    ::testing::Values(
        TOddCase{"None", kOddInterestNone, 0.0, 10000.0, 100.0, 900.0},
        TOddCase{"WithOrigination", kOddInterestWithOrigination, 72.33, 10000.0, 100.0, 900.0},
        TOddCase{"WithFirst", kOddInterestWithFirst, 0.0, 10000.0, 172.33, 972.33},
        // The payment was entered, so financing the odd interest does not recompute it.
        TOddCase{"Amortized", kOddInterestAmortized, 0.0, 10072.33, 100.72, 900.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FlexFirstPeriod, FinancedOddInterestRecomputesASolvedPayment) {
    TFlexScheduleInputs in = TenThousand(DMYToDate(10, 3, 2026), DMYToDate(1, 5, 2026));
    // With no payment entered, Calculate solves one and writes it back into Inputs(). That is why
    // the test reads the payment from plain.Inputs() and financed.Inputs().
    in.PeriodicPayment = Money{};
    TschNormalAmort plain;
    Built(plain, in);
    in.OddInterestCalc = 3;
    in.OddInterestWhen = kOddInterestAmortized;
    TschNormalAmort financed;
    Built(financed, in);
    // 888.49 on 10,000 over 12 months; on 10,072.33 it is 894.91.
    EXPECT_EQ(plain.Inputs().PeriodicPayment, Money::FromReal(888.49));
    EXPECT_EQ(financed.Inputs().PeriodicPayment, Money::FromReal(894.91));
    // 13 rows means the origination row plus the 12 payments. A final adjustment under 0.10 shows
    // that the payment solved on the larger balance retires the loan on time.
    EXPECT_EQ(financed.RecordList().size(), 13u);
    EXPECT_LT(std::fabs(financed.Results().LastAdjustment.ToReal()), 0.10L);
    EXPECT_TRUE(InvariantFaults(financed).empty());
}

// Paid holds the points placement code. Row0 and Row1 describe the origination and first payment
// rows, as in TOddCase.
struct TPointsCase {
    const char* Name;
    int Paid;
    double Row0Interest;
    double Row0Balance;
    double Row1Interest;
};

class FlexPoints : public ::testing::TestWithParam<TPointsCase> {};

// 1 % points on 100,000.00 at 12 % monthly over 12 payments.
TEST_P(FlexPoints, PointsArePaidWhereAsked) {
    const TPointsCase& c = GetParam();
    TFlexScheduleInputs in =
        MonthlyLoan(100000.0, 12.0, 12, DMYToDate(1, 3, 2026), DMYToDate(1, 4, 2026));
    // 1 % of 100,000.00 gives the 1,000.00 of points checked below.
    in.PointsPercent = 1.0;
    in.PointsPaid = static_cast<std::uint8_t>(c.Paid);
    TschNormalAmort s;
    Built(s, in);
    const auto& rows = s.RecordList();
    // With origination, row 0 charges the 1,000.00 as interest. With the first payment, row 1
    // charges 1,000 + 1,000 = 2,000 and its payment rises by 1,000. When amortized, row 0's
    // balance becomes 101,000, row 1's interest is 1 % of it, 1,010, and the solved payment grows
    // from 8,884.88 to 8,973.73.
    EXPECT_EQ(s.Results().PointsAmount, Money::FromReal(1000.0));
    EXPECT_DOUBLE_EQ(rows[0].Interest, c.Row0Interest);
    EXPECT_DOUBLE_EQ(rows[0].Balance, c.Row0Balance);
    EXPECT_DOUBLE_EQ(rows[0].Principal, 0.0);
    EXPECT_DOUBLE_EQ(rows[1].Interest, c.Row1Interest);
    // The payment amortizes the balance of row 0 over the term.
    const double level = c.Paid == kPointsAmortized ? 8973.73 : 8884.88;
    EXPECT_EQ(s.Inputs().PeriodicPayment, Money::FromReal(level));
    EXPECT_DOUBLE_EQ(rows[1].Payment, level + (c.Paid == kPointsWithFirst ? 1000.0 : 0.0));
    EXPECT_TRUE(InvariantFaults(s).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlexPoints,
    ::testing::Values(TPointsCase{"WithOrigination", kPointsWithOrigination, 1000.0, 100000.0,
                                  1000.0},
                      TPointsCase{"WithFirst", kPointsWithFirst, 0.0, 100000.0, 2000.0},
                      TPointsCase{"Amortized", kPointsAmortized, 0.0, 101000.0, 1010.0}),
    [](const auto& info) { return std::string(info.param.Name); });

// "Adjust" keeps a first payment on a month's last day on every month's last day; otherwise
// the first payment's day is kept, cut to each month's length.
TEST(FlexCalendar, MonthEndsAreKeptOrTheDayOfTheFirstPaymentIsCutToTheMonth) {
    // Expected holds the dates of rows 2 to 4, the second to fourth payments.
    struct TCase {
        TDayNumber Orig;
        TDayNumber First;
        int Adjust;
        TDayNumber Expected[3];
    };
    // The cases show two rules. A first payment on 31 January gives 28 February, 31 March and 30
    // April whether or not Adjust is set, because day 31 is cut to each month's length. In 2028
    // the same start yields 29 February. Day 29 drops to 28 February in 2025 and then returns to
    // 29 March. Only a start of 28 February, which is itself a month end, is moved to month ends
    // by Adjust (31 March, 30 April, 31 May); without Adjust it stays on the 28th.
    const TCase cases[] = {
        {DMYToDate(31, 12, 2025),
         DMYToDate(31, 1, 2026),
         1,
         {DMYToDate(28, 2, 2026), DMYToDate(31, 3, 2026), DMYToDate(30, 4, 2026)}},
        {DMYToDate(31, 12, 2025),
         DMYToDate(31, 1, 2026),
         0,
         {DMYToDate(28, 2, 2026), DMYToDate(31, 3, 2026), DMYToDate(30, 4, 2026)}},
        {DMYToDate(31, 12, 2027),
         DMYToDate(31, 1, 2028),
         0,
         {DMYToDate(29, 2, 2028), DMYToDate(31, 3, 2028), DMYToDate(30, 4, 2028)}},
        {DMYToDate(29, 12, 2024),
         DMYToDate(29, 1, 2025),
         0,
         {DMYToDate(28, 2, 2025), DMYToDate(29, 3, 2025), DMYToDate(29, 4, 2025)}},
        {DMYToDate(30, 12, 2025),
         DMYToDate(30, 1, 2026),
         0,
         {DMYToDate(28, 2, 2026), DMYToDate(30, 3, 2026), DMYToDate(30, 4, 2026)}},
        {DMYToDate(28, 1, 2026),
         DMYToDate(28, 2, 2026),
         1,
         {DMYToDate(31, 3, 2026), DMYToDate(30, 4, 2026), DMYToDate(31, 5, 2026)}},
        {DMYToDate(28, 1, 2026),
         DMYToDate(28, 2, 2026),
         0,
         {DMYToDate(28, 3, 2026), DMYToDate(28, 4, 2026), DMYToDate(28, 5, 2026)}},
    };
    for (const TCase& c : cases) {
        TFlexScheduleInputs in = MonthlyLoan(10000.0, 12.0, 12, c.Orig, c.First);
        in.MonthEndAdjust = static_cast<std::uint8_t>(c.Adjust);
        TschNormalAmort s;
        Built(s, in);
        // The first payment date is kept as entered in every case.
        EXPECT_EQ(s.RecordList()[1].Date, c.First);
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(s.RecordList()[static_cast<std::size_t>(n) + 2].Date, c.Expected[n])
                << c.First << " adjust " << c.Adjust << " row " << n + 2;
        }
        EXPECT_TRUE(InvariantFaults(s).empty());
    }
}

TEST(FlexCalendar, DailyPaymentsUnderAnActualBasisAccrueFromOrigination) {
    TFlexScheduleInputs in =
        MonthlyLoan(10000.0, 10.0, 100, DMYToDate(1, 3, 2026), DMYToDate(11, 3, 2026));
    in.PaymentPeriod = kPeriodDaily;
    in.CompoundingPeriod = kPeriodDaily;
    in.RateBasis = kBasisActual365;
    TschNormalAmort s;
    Built(s, in);
    // Row 1 carries all 10 days from origination, yet the first period is still classed as
    // regular. Each later row then accrues a single day.
    EXPECT_EQ(s.FirstPeriodKind(), kFirstPeriodRegular);
    EXPECT_EQ(s.RecordList()[1].Days, 10);
    EXPECT_EQ(s.RecordList()[2].Days, 1);
    EXPECT_TRUE(InvariantFaults(s).empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(FlexFirstPeriod, FinancedOddInterestUnderHalfMonthlyPaysHalfTheMonthlyPayment) {
    TFlexScheduleInputs in =
        MonthlyLoan(100000.0, 6.0, 360, DMYToDate(10, 3, 2026), DMYToDate(1, 5, 2026));
    in.OddInterestCalc = 3;
    in.OddInterestWhen = kOddInterestAmortized;
    in.AccelMethod = kAccelHalfMonthly;
    TschNormalAmort s;
    // The same SetInputs-then-Calculate order as Built, written out.
    s.SetInputs(in);
    s.Calculate();
    // The rows are measured in two-week periods: 10 March to 1 May leaves 38 odd days, and
    // 100,000 x 6 % / 365 x 38 = 624.66 is financed. The monthly payment on 100,624.66 over
    // 360 months is 603.30.
    EXPECT_EQ(s.RecordList()[0].Days, 38);
    EXPECT_EQ(s.Results().OddInterest, Money::FromReal(624.66));
    EXPECT_DOUBLE_EQ(s.RecordList()[0].Balance, 100624.66);
    // The stored periodic payment is half the monthly figure: 603.30 / 2 = 301.65.
    EXPECT_EQ(s.Inputs().PeriodicPayment, Money::FromReal(603.30 / 2.0));
    EXPECT_TRUE(InvariantFaults(s).empty());
}

}  // namespace
}  // namespace qv

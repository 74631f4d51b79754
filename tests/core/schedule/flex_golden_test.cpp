/*
 * Guards every figure of a set of varied schedules against unintended change. Each GoldenCase is
 * turned into inputs, built through CreateFlexSchedule, calculated, and hashed by Checksum, which
 * runs FNV-1a over every field of every row plus the totals. The result is compared with a
 * recorded hash, row count and total interest in ten-thousandths. GoldenVariant entries reuse a
 * kCases entry by index, add further settings, optionally edit the calculated rows and call
 * Recalc, so kCases must keep its order. SpotRow entries spell out a few rows in clear figures so
 * that a changed hash can be traced to a date, label or amount.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/finance/day_number.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/flex_schedule_factory.h"
#include "core/schedule/schedule_codes.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {
namespace {

// A varied schedule: method, payment period, compounding, basis, first payment date and a few
// settings; 100,000 at 7.25 % from 15 March 2024 unless the case says otherwise.
struct GoldenCase {
    // Method, period, compounding and basis are raw codes cast to std::uint8_t in Inputs. The
    // first payment date is given as day, month and year, while origination stays fixed at 15
    // March 2024.
    int method;
    int period;
    int compounding;
    int basis;
    int firstDay, firstMonth, firstYear;
    int term;
    int weekend;
    int monthEnd;
    int oddCalc, oddWhen;
    bool optimize;
    // The recorded hash, the expected row count, and the total interest in ten-thousandths; for
    // example, 1455800400 is 145,580.04.
    std::uint64_t checksum;
    int rows;
    std::int64_t totalInterest;
};

// FNV-1a over the bytes of every figure of every row and of the totals.
class Fnv {
  public:
    template <typename T>
    void Add(const T& value) {
        // memcpy copies the value's object representation, so a double is hashed by its exact
        // bits. Even a one-ulp change in any figure therefore changes the hash. This also ties the
        // recorded values to the platform's type sizes and byte order.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        AddBytes(bytes, sizeof(T));
    }
    void Add(const std::string& text) {
        // The bytes are followed by the length, so "ab" then "c" hashes differently from "a" then
        // "bc".
        AddBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        Add(text.size());
    }
    std::uint64_t Value() const { return hash_; }

  private:
    void AddBytes(const unsigned char* bytes, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            // XOR then multiply is the FNV-1a order. The multiplication by the 64-bit FNV prime
            // wraps modulo 2^64 because the hash is unsigned.
            hash_ = (hash_ ^ bytes[k]) * 1099511628211ULL;
        }
    }
    // Starts from the 64-bit FNV offset basis.
    std::uint64_t hash_ = 14695981039346656037ULL;
};

std::uint64_t Checksum(const TschFlexAmort& s) {
    Fnv h;
    // Fields are hashed in a fixed order, so adding, removing or reordering a field changes every
    // recorded checksum.
    for (const TPeriodRecord& r : s.RecordList()) {
        h.Add(r.Date);
        h.Add(r.YearNumber);
        h.Add(r.PeriodNumber);
        h.Add(r.PaymentCount);
        h.Add(std::string(r.Label));
        h.Add(r.Payment);
        h.Add(r.CalcPayment);
        h.Add(r.ExtraPayment);
        h.Add(r.Principal);
        h.Add(r.Interest);
        h.Add(r.AccruedInterest);
        h.Add(r.Balance);
        h.Add(r.Days);
        h.Add(r.Periods);
        h.Add(r.Rate);
        h.Add(r.AccrualRate);
        h.Add(r.PeriodRate);
        h.Add(r.DailyRate);
        h.Add(r.RunningPayment);
        h.Add(r.RunningExtra);
        h.Add(r.RunningPrincipal);
        h.Add(r.RunningInterest);
        h.Add(r.RunningAccrued);
    }
    const TFlexScheduleResults& out = s.Results();
    // Money totals are hashed as their integer ten-thousandths. The periodic payment is read from
    // Inputs() because a solved payment is written back there.
    for (const Money m : {out.PointsAmount, out.OddInterest, out.FirstPeriodPayment,
                          out.FinalBalance, out.LastAdjustment, out.LastPayment, out.TotalPayments,
                          out.TotalInterest, s.Inputs().PeriodicPayment}) {
        h.Add(m.TenThousandths());
    }
    h.Add(out.LastPaymentDate);
    h.Add(out.LastYear);
    return h.Value();
}

// Only the case's own settings vary. Loan amount, rate, origination and a last-period rule that
// raises the payment are the same for every case, and all other fields keep TFlexScheduleInputs'
// defaults.
TFlexScheduleInputs Inputs(const GoldenCase& c) {
    TFlexScheduleInputs in;
    in.Term = c.term;
    in.OrigDate = DMYToDate(15, 3, 2024);
    in.FirstPmtDate = DMYToDate(c.firstDay, c.firstMonth, c.firstYear);
    in.LoanAmount = Money::FromReal(100000.0);
    in.AnnualRate = 7.25;
    in.AmortMethod = static_cast<std::uint8_t>(c.method);
    in.PaymentPeriod = static_cast<std::uint8_t>(c.period);
    in.CompoundingPeriod = static_cast<std::uint8_t>(c.compounding);
    in.RateBasis = static_cast<std::uint8_t>(c.basis);
    in.WeekendAdjust = static_cast<std::uint8_t>(c.weekend);
    in.MonthEndAdjust = static_cast<std::uint8_t>(c.monthEnd);
    in.OddInterestCalc = static_cast<std::uint8_t>(c.oddCalc);
    in.OddInterestWhen = static_cast<std::uint8_t>(c.oddWhen);
    in.OptimizePmts = c.optimize;
    in.LastPeriodAdjust = kLastIncreasePayment;
    return in;
}

std::unique_ptr<TschFlexAmort> Calculated(const TFlexScheduleInputs& in) {
    // The factory picks the schedule class from AmortMethod, so each method code in the table
    // exercises its own class through the common TschFlexAmort interface.
    auto s = CreateFlexSchedule(in.AmortMethod);
    s->SetInputs(in);
    s->Calculate();
    return s;
}

std::unique_ptr<TschFlexAmort> Build(const GoldenCase& c) {
    return Calculated(Inputs(c));
}

// Recorded from the schedule as it stood before its speed-ups; any change to a figure, a date
// or a label of any row changes the checksum. Re-recorded since: the actual-basis cases once
// their solved payment retired the loan over the real calendar, the Rule of 78's cases once
// their interest was whole cents.
constexpr GoldenCase kCases[] = {
    // clang-format off
    {0, kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 15, 4, 2024, 360, 0, 0, 0, 0, false, 0x38c6cdc90c2546f8ULL, 361, 1455800400},
    {1, kPeriodMonthly, kPeriodSemiannually, kBasisOrdinary, 15, 4, 2024, 120, 0, 0, 0, 0, false, 0xfa31d036d10cc970ULL, 121, 402153500},
    {2, kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 15, 4, 2024, 120, 0, 0, 0, 0, false, 0x9863e67523655b96ULL, 121, 365522400},
    {3, kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 15, 4, 2024, 120, 0, 0, 0, 0, false, 0x38681a4eb81e28b5ULL, 121, 725004000},
    {4, kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 15, 4, 2024, 120, 0, 0, 0, 0, false, 0x55493a115d1758b7ULL, 121, 0},
    {5, kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 15, 4, 2024, 120, 0, 0, 0, 0, false, 0xcf8d4c702af1354fULL, 121, 408812000},
    {0, kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 15, 4, 2024, 360, 0, 0, 0, 0, true, 0x38c6cdc90c2546f8ULL, 361, 1455800400},
    {0, kPeriodDaily, kPeriodDaily, kBasisActual365, 16, 3, 2024, 14600, 0, 0, 0, 0, false, 0x68d2ee07bc7e2accULL, 14601, 2068860700},
    {0, kPeriodDaily, kPeriodMonthly, kBasisActual360, 16, 3, 2024, 1000, 0, 0, 0, 0, false, 0x20c3cf8ac90aab07ULL, 1001, 103853900},
    {0, kPeriodWeekly, kPeriodWeekly, kBasisOrdinary, 22, 3, 2024, 520, 0, 0, 0, 0, false, 0x51a900953c2fef68ULL, 521, 406585700},
    {0, kPeriodBiWeekly, kPeriodMonthly, kBasisActual365, 29, 3, 2024, 260, 1, 0, 0, 0, false, 0x62a252825a5c21b9ULL, 261, 405293300},
    // Row 0 holds the 2 days from origination to half a month before the first payment.
    {0, kPeriodTwiceMonthly, kPeriodTwiceMonthly, kBasisOrdinary, 1, 4, 2024, 240, 0, 0, 0, 0, false, 0x8bc40398781dc99fULL, 241, 407370800},
    {0, kPeriodEvery4Weeks, kPeriodEvery4Weeks, kBasisActualActual, 12, 4, 2024, 130, 0, 0, 0, 0, false, 0x0997f8debbc32757ULL, 131, 406977500},
    {0, kPeriodBiMonthly, kPeriodBiMonthly, kBasisOrdinary365, 15, 5, 2024, 60, 0, 0, 0, 0, false, 0x47032cbf7ea3d852ULL, 61, 405486900},
    {0, kPeriodQuarterly, kPeriodQuarterly, kBasisOrdinary360, 15, 6, 2024, 40, 2, 0, 0, 0, false, 0xaab1090e1fa5532dULL, 41, 414575900},
    {0, kPeriodSemiannually, kPeriodAnnually, kBasisOrdinary, 15, 9, 2024, 20, 0, 0, 0, 0, false, 0x555e522d60cc0e6aULL, 21, 415073800},
    {0, kPeriodAnnually, kPeriodAnnually, kBasisActual365, 15, 3, 2025, 15, 3, 0, 0, 0, false, 0x5238f2ad1b17b59eULL, 16, 673553000},
    {0, kPeriodMonthly, kCompoundContinuous, kBasisOrdinary, 15, 4, 2024, 180, 0, 0, 0, 0, false, 0x339b3b77a00c109aULL, 181, 645381800},
    {0, kPeriodMonthly, kCompoundContinuous, kBasisActual365, 15, 4, 2024, 180, 0, 0, 0, 0, false, 0x5b7b2c1deb225594ULL, 181, 646072800},
    {0, kPeriodMonthly, kCompoundSimple, kBasisActual360, 15, 4, 2024, 180, 0, 0, 0, 0, false, 0xf11711a75865aae7ULL, 181, 654087500},
    {0, kPeriodMonthly, kCompoundSimple, kBasisOrdinary, 15, 4, 2024, 180, 0, 0, 0, 0, false, 0xba23cab7fada1335ULL, 181, 643158500},
    {0, kPeriodMonthly, kPeriodDaily, kBasisActualActual, 15, 4, 2024, 360, 1, 0, 0, 0, false, 0xd0a1d5dd00495dc5ULL, 361, 1461237300},
    {0, kPeriodMonthly, kPeriodQuarterly, kBasisActual365, 15, 4, 2024, 360, 0, 0, 0, 0, false, 0x0c1f5d70188cf8a1ULL, 361, 1446726400},
    {0, kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 1, 4, 2024, 360, 0, 0, 0, 0, false, 0xef9af74b2bf6b8f2ULL, 358, 1433168900},
    {0, kPeriodMonthly, kPeriodMonthly, kBasisActual365, 30, 4, 2024, 360, 0, 1, 0, 0, false, 0xd991aeac9a7c0789ULL, 361, 1457544300},
    {0, kPeriodMonthly, kPeriodMonthly, kBasisOrdinary, 1, 5, 2024, 360, 0, 0, 1, 1, false, 0x5f1e2b73288759a9ULL, 361, 1459219500},
    {0, kPeriodMonthly, kPeriodMonthly, kBasisActual360, 1, 5, 2024, 360, 0, 0, 2, 2, false, 0xafa502096ff8c97aULL, 361, 1485166100},
    {0, kPeriodMonthly, kPeriodMonthly, kBasisActual365, 1, 5, 2024, 360, 0, 0, 3, 3, false, 0x38cbb02ca4a3b1b4ULL, 361, 1461977500},
    {0, kPeriodMonthly, kPeriodMonthly, kBasisActualActual, 1, 5, 2024, 240, 0, 0, 4, 2, false, 0x34286114ac032c27ULL, 241, 900283200},
    {1, kPeriodMonthly, kPeriodSemiannually, kBasisActual365, 1, 5, 2024, 240, 0, 0, 5, 3, true, 0x5978c92ae8cbd5a3ULL, 241, 884995400},
    {3, kPeriodWeekly, kPeriodMonthly, kBasisActual365, 22, 3, 2024, 300, 0, 0, 0, 0, false, 0xdfd2fe9d35952f8bULL, 301, 416160000},
    {5, kPeriodQuarterly, kPeriodQuarterly, kBasisOrdinary, 15, 6, 2024, 40, 0, 0, 0, 0, false, 0xdd6257d91abe504fULL, 41, 414576000},
    // clang-format on
};

// kCases is indexed by position from kVariants and kSpotRows. For example, case 6 differs from
// case 0 only in optimize, and both record the same hash and totals. Case 23's first payment falls
// on 1 April, giving 358 rows where a 360 term otherwise gives 361.
class FlexGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(FlexGolden, EveryRowAndTotalIsUnchanged) {
    const GoldenCase& c = GetParam();
    const auto s = Build(c);
    // Hash, row count and total interest are checked separately, so a failure shows whether rows
    // were gained or lost as well as changed.
    EXPECT_EQ(Checksum(*s), c.checksum);
    EXPECT_EQ(static_cast<int>(s->RecordList().size()), c.rows);
    EXPECT_EQ(s->Results().TotalInterest.TenThousandths(), c.totalInterest);
}

// Without a name generator these instances are named by their position in kCases.
INSTANTIATE_TEST_SUITE_P(VariedSchedules, FlexGolden, testing::ValuesIn(kCases));

// The settings the table above leaves at their defaults, and the recalculations after edits: a
// case of the table above built with these changes, then edited and recalculated.
enum class Edit { None, Unedited, SkippedPayments, ExtraPayment, RateChange };

// baseCase indexes kCases. A zero in balloonPeriod or pointsPaid leaves that setting off.
// Edit::None returns the first calculation, while Edit::Unedited passes the unchanged rows through
// Recalc. The first three variants therefore record the same hash as base cases 0, 7 and 21,
// showing that a Recalc without edits reproduces Calculate.
struct GoldenVariant {
    const char* name;
    int baseCase;
    int usRule;
    int accel;
    int intOnly;
    int balloonPeriod;
    int pointsPaid;
    int shortPaid;
    bool recalcAfterZero;
    Edit edit;
    std::uint64_t checksum;
    int rows;
    std::int64_t totalInterest;
};

std::unique_ptr<TschFlexAmort> BuildVariant(const GoldenVariant& v) {
    TFlexScheduleInputs in = Inputs(kCases[v.baseCase]);
    in.USRule = static_cast<std::uint8_t>(v.usRule);
    in.AccelMethod = static_cast<std::uint8_t>(v.accel);
    in.IntOnlyPeriods = v.intOnly;
    in.BalloonPeriod = v.balloonPeriod;
    // A payment of 700.00 is entered so the balloon comes out as whatever remains at its period
    // rather than being solved.
    if (v.balloonPeriod > 0) {
        // The balloon is what the payment leaves owing at its period.
        in.PeriodicPayment = Money::FromReal(700.0);
    }
    if (v.pointsPaid > 0) {
        // 1.5 % of the 100,000 loan is 1,500 of points.
        in.PointsPercent = 1.5;
        in.PointsPaid = static_cast<std::uint8_t>(v.pointsPaid);
    }
    in.ShortInterestPaid = static_cast<std::uint8_t>(v.shortPaid);
    in.RecalcAfterZero = v.recalcAfterZero;
    auto s = Calculated(in);
    if (v.edit == Edit::None) {
        return s;
    }
    // Recalc receives an edited copy of the calculated rows. The indices used below assume the
    // base case has at least 62 rows, since the rate change starts at row 61.
    std::vector<TPeriodRecord> rows = s->RecordList();
    switch (v.edit) {
        case Edit::SkippedPayments:
            for (const std::size_t k : {10u, 11u}) {
                // Both the payment shown and the calculated payment are cleared, so rows 10 and 11
                // act as skipped payments.
                rows[k].Payment = 0.0;
                rows[k].CalcPayment = 0;
            }
            break;
        case Edit::ExtraPayment:
            rows[12].ExtraPayment = 5000.0;
            break;
        case Edit::RateChange:
            // Both the rate and the accrual rate change to 8.5 from row 61 to the end.
            for (std::size_t k = 61; k < rows.size(); ++k) {
                rows[k].Rate = 8.5;
                rows[k].AccrualRate = 8.5;
            }
            break;
        case Edit::None:
        case Edit::Unedited:
            break;
    }
    s->Recalc(&rows);
    return s;
}

// Recorded before the schedule's second round of speed-ups, like the table above.
constexpr GoldenVariant kVariants[] = {
    // clang-format off
    {"MonthlyUnedited", 0, 0, 0, 0, 0, 0, 0, false, Edit::Unedited, 0x38c6cdc90c2546f8ULL, 361, 1455800400},
    {"DailyUnedited", 7, 0, 0, 0, 0, 0, 0, false, Edit::Unedited, 0x68d2ee07bc7e2accULL, 14601, 2068860700},
    {"ActualActualDailyCompoundingUnedited", 21, 0, 0, 0, 0, 0, 0, false, Edit::Unedited, 0xd0a1d5dd00495dc5ULL, 361, 1461237300},
    {"UsRuleSkippedPayments", 0, 1, 0, 0, 0, 0, 0, true, Edit::SkippedPayments, 0x392f737a6d2974a6ULL, 361, 1470916500},
    {"UsRuleEvery4WeeksActualActualSkipped", 12, 1, 0, 0, 0, 0, 0, false, Edit::SkippedPayments, 0xc5f30f06bb867773ULL, 131, 427089000},
    {"UsRuleDaily", 7, 1, 0, 0, 0, 0, 0, true, Edit::SkippedPayments, 0xef5cf465018fed65ULL, 14596, 2068866800},
    {"HalfMonthly", 0, 0, 1, 0, 0, 0, 0, false, Edit::None, 0xa2e5dd52be899833ULL, 611, 1078201300},
    {"HalfMonthlyRecalc", 23, 0, 1, 0, 0, 0, 0, false, Edit::ExtraPayment, 0x9d38052afa955af9ULL, 541, 889536700},
    {"PrepaidPrincipal", 0, 0, 2, 0, 0, 0, 0, false, Edit::None, 0x62c143c1e8652c35ULL, 221, 857142700},
    {"ExtraPaymentShortens", 0, 0, 0, 0, 0, 0, 0, false, Edit::ExtraPayment, 0xf2e7908d4b552f54ULL, 310, 1157381200},
    {"RateChangeResolvesPayment", 22, 0, 0, 0, 0, 0, 0, false, Edit::RateChange, 0xaa427e79d2a0ce78ULL, 361, 1678468000},
    {"InterestOnlyPeriods", 0, 0, 0, 24, 0, 0, 0, false, Edit::Unedited, 0x7be6aba0be112f8eULL, 361, 1484067600},
    {"Balloon", 0, 0, 0, 0, 84, 0, 0, false, Edit::Unedited, 0xffa6225f65946ecfULL, 85, 483532600},
    {"PointsAmortizedShortReduced", 23, 0, 0, 0, 0, 3, 1, false, Edit::None, 0xc99427a1d5fbe178ULL, 361, 1475001000},
    {"PointsWithFirstShortReduced", 23, 0, 0, 0, 0, 2, 1, false, Edit::Unedited, 0x457af7dc9c01a52fULL, 361, 1468177800},
    {"FixedPrincipalRecalc", 2, 0, 0, 0, 0, 0, 0, false, Edit::ExtraPayment, 0x465a1321d6f53dd1ULL, 116, 333652300},
    {"InterestOnlyRecalc", 3, 0, 0, 0, 0, 0, 0, false, Edit::RateChange, 0x1785546d0cce7f57ULL, 121, 786458400},
    {"NoInterestRecalc", 4, 0, 0, 0, 0, 0, 0, false, Edit::ExtraPayment, 0xda1162cae8c78907ULL, 116, 0},
    {"RuleOf78sWithPoints", 31, 0, 0, 0, 0, 2, 0, false, Edit::None, 0x420dfd301165c71dULL, 41, 429576000},
    {"TwiceMonthlyRecalc", 11, 1, 0, 0, 0, 0, 0, true, Edit::SkippedPayments, 0x87c80ef135359d44ULL, 241, 411868100},
    // clang-format on
};

// The fixture only carries the GoldenVariant parameter.
class FlexGoldenVariant : public testing::TestWithParam<GoldenVariant> {};

TEST_P(FlexGoldenVariant, EveryRowAndTotalIsUnchanged) {
    const GoldenVariant& v = GetParam();
    const auto s = BuildVariant(v);
    EXPECT_EQ(Checksum(*s), v.checksum);
    EXPECT_EQ(static_cast<int>(s->RecordList().size()), v.rows);
    EXPECT_EQ(s->Results().TotalInterest.TenThousandths(), v.totalInterest);
}

// Each instance is named by the variant's name field, so every name must be unique and a valid
// test-name suffix.
INSTANTIATE_TEST_SUITE_P(SettingsAndRecalculations, FlexGoldenVariant, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<GoldenVariant>& info) {
                             return std::string(info.param.name);
                         });

// A few rows in clear, so that a changed checksum can be told apart at a glance.
struct SpotRow {
    int caseIndex;
    int row;
    int day, month, year;
    const char* label;
    std::int64_t interest;
    std::int64_t principal;
    std::int64_t balance;
};

constexpr SpotRow kSpotRows[] = {
    {0, 1, 15, 4, 2024, "1/01", 6041700, 780100, 999219900},
    {0, 360, 15, 3, 2054, "360/30", 40700, 6733500, 0},
    {7, 365, 15, 3, 2025, "365/01", 197800, 12400, 995620600},
    {7, 14600, 5, 3, 2064, "14600/40", 0, 150900, 0},
    {11, 3, 1, 5, 2024, "3/01", 3003600, 2860400, 991444600},
    {24, 10, 31, 1, 2025, "10/01", 6116200, 710300, 992513700},
    {25, 0, 15, 3, 2024, "Init/1", 3419100, 0, 1000000000},
    {25, 1, 1, 5, 2024, "1/01", 6041700, 780100, 999219900},
    {27, 1, 1, 5, 2024, "1/01", 5978800, 869400, 1002507300},
};

TEST(FlexGoldenRows, SpotRowsKeepTheirDateLabelAndFigures) {
    for (const SpotRow& spot : kSpotRows) {
        // Each entry rebuilds its whole case, including the 14,601-row daily schedule of case 7
        // twice.
        const auto s = Build(kCases[spot.caseIndex]);
        // at() throws if the schedule has fewer rows than the entry names, so that case fails
        // rather than reading past the end.
        const TPeriodRecord& r = s->RecordList().at(static_cast<std::size_t>(spot.row));
        int day = 0;
        int month = 0;
        int year = 0;
        DateToDMY(r.Date, day, month, year);
        // Adds the case and row to every failure raised in this iteration.
        SCOPED_TRACE(testing::Message() << "case " << spot.caseIndex << " row " << spot.row);
        EXPECT_EQ(day, spot.day);
        EXPECT_EQ(month, spot.month);
        EXPECT_EQ(year, spot.year);
        EXPECT_EQ(r.Label, spot.label);
        // The figures are converted to integer ten-thousandths so that the comparison is exact.
        EXPECT_EQ(ToTenThousandths(r.Interest), spot.interest);
        EXPECT_EQ(ToTenThousandths(r.Principal), spot.principal);
        EXPECT_EQ(ToTenThousandths(r.Balance), spot.balance);
    }
}

}  // namespace
}  // namespace qv

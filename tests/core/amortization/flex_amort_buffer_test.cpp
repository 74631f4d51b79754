/*
 * Tests TbufFlexAmort, which holds a loan's inputs in CalcRecord, Settings, Preferences and
 * Events, calculates a schedule of period rows, and recalculates after rows are edited. It also
 * saves the last calculation to settings and whole loans to files, and loads both back. Tests
 * enter a loan with test::EnterMonthlyLoan and call Calculate; edits go through EditablePeriods
 * and reach the schedule only through ReCalc. The file tests check the byte size, a byte-for-byte
 * reload, and that a damaged or short file throws and leaves the buffer's account, inputs and rows
 * as they were.
 */
#include "core/amortization/flex_amort_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/base/today.h"
#include "core/calculators/field_range_error.h"
#include "core/finance/day_number.h"
#include "core/finance/finance_errors.h"
#include "core/schedule/schedule_adjustments.h"
#include "core/schedule/schedule_errors.h"
#include "core/settings/program_settings.h"
#include "support/loan_entry.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<std::uint8_t>;
using B = TbufFlexAmort;

// Takes year, month and day, the reverse of DMYToDate's argument order.
TDayNumber D(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

using test::EnterMonthlyLoan;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
TBytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const TBytes& bytes) {
    // Truncates the file first so that no older, longer content remains after the new bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class AmortBufferTest : public ::testing::Test {
  protected:
    // Each process gets its own folder named by its id, so runs at the same time share no files,
    // and the destructor removes the folder with everything in it.
    AmortBufferTest()
        : folder_(fs::temp_directory_path() / ("qv_amort_" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~AmortBufferTest() override { fs::remove_all(folder_); }
    fs::path File(const char* name) const { return folder_ / name; }

    // Declared before buffer_ so that today is fixed when the buffer is built and takes its
    // default dates.
    ScopedToday today_{{2026, 3, 15}};
    TAccountInfo account_;
    TbufFlexAmort buffer_{account_};

  private:
    fs::path folder_;
};

TEST(AmortBufferStart, FirstPaymentIsTheFirstOfTheMonthAfterNextUnlessStartedOnAFirst) {
    struct Case {
        TDayNumber Origin;
        TDayNumber First;
    };
    // A loan started on the 15th first pays two months on, one started on the 1st pays the next
    // month, and late-year starts roll into the next year.
    const Case cases[] = {{D(2026, 3, 15), D(2026, 5, 1)},
                          {D(2026, 3, 1), D(2026, 4, 1)},
                          {D(2026, 11, 2), D(2027, 1, 1)},
                          {D(2026, 12, 31), D(2027, 2, 1)},
                          {D(2026, 12, 1), D(2027, 1, 1)}};
    for (const Case& c : cases) {
        EXPECT_EQ(B::FirstPaymentDateFor(c.Origin), c.First) << c.Origin;
    }
}

TEST(AmortBufferStart, ANewBufferStartsAtTheStoredSettingsReadDefaultsWithQuickSaveOn) {
    ScopedToday today({2026, 3, 15});
    TAccountInfo account;
    const TbufFlexAmort b(account);
    // A new buffer takes default settings, origination today and the first payment date from
    // FirstPaymentDateFor. Its period fields hold indexes, with 5 shown as Monthly.
    EXPECT_EQ(b.Settings, TLoanSettings{});
    EXPECT_EQ(b.Settings.PointsPaidHow, 1);
    EXPECT_EQ(b.Settings.ShortInterestCalc, 2);
    EXPECT_TRUE(b.Preferences.QuickSaveAndLoad);
    EXPECT_EQ(b.CalcRecord.Index(B::kOrgDate), D(2026, 3, 15));
    EXPECT_EQ(b.CalcRecord.Index(B::kFirstPmtDate), D(2026, 5, 1));
    EXPECT_EQ(b.CalcRecord.Index(B::kPYR), 5);
    EXPECT_EQ(b.CalcRecord.Index(B::kCmpPYR), 6);
    EXPECT_EQ(b.PaymentPeriodText(), "Monthly");
    EXPECT_EQ(b.RateBasisText(), "Ordinary");
}

TEST_F(AmortBufferTest, MethodRulesWriteTheirValuesBackOrRefuse) {
    // Canadian amortization overrides the entered payment period: after Calculate the entered 1
    // shows as Monthly, with semiannual compounding.
    EnterMonthlyLoan(buffer_, 100000, 8, 360, D(2026, 3, 1));
    buffer_.Preferences.OptimizePayments = false;
    buffer_.SetInput(B::kAmortMthd, kAmortCanadian);
    buffer_.SetInput(B::kPYR, 1);
    buffer_.Calculate();
    EXPECT_EQ(buffer_.PaymentPeriodText(), "Monthly");
    EXPECT_EQ(buffer_.CompoundingText(), "Semiannually");

    // Interest Only needs the payment solved, so with a payment entered and ForcePaymentCalc off
    // it throws PaymentMustBeSolved; with ForcePaymentCalc on it calculates.
    buffer_.SetInput(B::kAmortMthd, kAmortInterestOnly);
    buffer_.SetInput(B::kPmt, 100);
    buffer_.Preferences.ForcePaymentCalc = false;
    try {
        buffer_.Calculate();
        FAIL() << "Interest Only with an entered payment calculated";
    } catch (const EScheduleException& e) {
        EXPECT_EQ(std::string(e.what()), ScheduleErrorMessage(ScheduleError::PaymentMustBeSolved));
    }
    buffer_.Preferences.ForcePaymentCalc = true;
    buffer_.Calculate();
    EXPECT_TRUE(buffer_.HasSchedule());

    // No Interest writes the rate back as zero, even though 8 was entered.
    buffer_.SetInput(B::kAmortMthd, kAmortNoInterest);
    buffer_.SetInput(B::kRate, 8);
    buffer_.SetInput(B::kPmt, 0);
    buffer_.Calculate();
    EXPECT_EQ(buffer_.CalcRecord.Value(B::kRate), 0.0);
}

// The level payment of the closed form, rounded up to the cent the way a schedule can retire
// the loan in its term, must be what the buffer writes into the payment field.
TEST_F(AmortBufferTest, SolvedPaymentIsWrittenBackAndMarkedOnlyWhenSolved) {
    EnterMonthlyLoan(buffer_, 100000, 6, 360, D(2026, 3, 1));
    buffer_.Preferences.OptimizePayments = false;
    buffer_.Calculate();
    EXPECT_EQ(buffer_.SolvedFor(), TAmortUnknown::Payment);
    EXPECT_EQ(buffer_.SolvedField(), B::kPmt);
    // At 0.5 % a month, 100000 × 0.005 / (1 − 1.005^−360) ≈ 599.55.
    const long double i = 0.005L;
    const long double closedForm = 100000.0L * i / (1.0L - std::pow(1.0L + i, -360.0L));
    EXPECT_NEAR(buffer_.CalcRecord.Value(B::kPmt), static_cast<double>(closedForm), 0.01);
    // Rows of a solved payment carry a nonzero CalcPayment; after solving for the number of
    // periods, none do.
    EXPECT_NE(buffer_.Periods()[5].CalcPayment, 0);

    // A zero count makes the number of payments the unknown; it comes back as 360 because the
    // payment field now holds the solved payment.
    buffer_.SetInput(B::kNumPmts, 0);
    buffer_.Calculate();
    EXPECT_EQ(buffer_.SolvedFor(), TAmortUnknown::Periods);
    EXPECT_EQ(buffer_.CalcRecord.Index(B::kNumPmts), 360);
    for (const TPeriodRecord& row : buffer_.Periods()) {
        EXPECT_EQ(row.CalcPayment, 0) << row.PeriodNumber;
    }
}

// The solved rate is the one whose closed-form payment is the entered payment, kept in single
// precision as the field holds it; a solved amount is whole ten-thousandths.
TEST_F(AmortBufferTest, SolvedRateAndAmountAreKeptAsTheirFieldsHoldThem) {
    // A zero rate with an entered payment makes the rate the unknown.
    EnterMonthlyLoan(buffer_, 100000, 0, 360, D(2026, 3, 1));
    buffer_.Preferences.OptimizePayments = false;
    buffer_.SetInput(B::kPmt, 665.30);
    buffer_.Calculate();
    ASSERT_EQ(buffer_.SolvedFor(), TAmortUnknown::Rate);
    const double rate = buffer_.CalcRecord.Value(B::kRate);
    // A round trip through float proves the rate is kept in single precision.
    EXPECT_EQ(rate, static_cast<double>(static_cast<float>(rate)));
    const long double i = rate / 1200.0L;
    const long double payment = 100000.0L * i / (1.0L - std::pow(1.0L + i, -360.0L));
    EXPECT_NEAR(static_cast<double>(payment), 665.30, 0.01);

    // A zero amount makes the amount the unknown.
    buffer_.SetInput(B::kRate, 7);
    buffer_.SetInput(B::kPV, 0);
    buffer_.Calculate();
    ASSERT_EQ(buffer_.SolvedFor(), TAmortUnknown::Amount);
    const double amount = buffer_.CalcRecord.Value(B::kPV);
    EXPECT_EQ(amount, Money::FromReal(amount).ToDouble());
    // This is the present value of 360 payments of 665.30 at 7/12 % a month.
    const long double j = 7.0L / 1200.0L;
    EXPECT_NEAR(amount, static_cast<double>(665.30L * (1.0L - std::pow(1.0L + j, -360.0L)) / j),
                0.5);
}

TEST_F(AmortBufferTest, AnEngineErrorLeavesTheScheduleAndInputsAsTheyWere) {
    EnterMonthlyLoan(buffer_, 100000, 6, 360, D(2026, 3, 1));
    buffer_.Calculate();
    const auto rows = buffer_.Periods();
    const TransferRecord inputs = buffer_.CalcRecord;
    // Method code 9 makes Calculate throw; once the field is restored, the whole CalcRecord and
    // the rows must match what they were before.
    buffer_.CalcRecord.fields[B::kAmortMthd].value = 9;
    EXPECT_THROW(buffer_.Calculate(), EScheduleException);
    buffer_.CalcRecord.fields[B::kAmortMthd].value = inputs.Value(B::kAmortMthd);
    EXPECT_EQ(buffer_.CalcRecord, inputs);
    EXPECT_EQ(buffer_.Periods(), rows);
}

TEST_F(AmortBufferTest, RecalcKeepsEditedRowsAndTheSolvedMarker) {
    EnterMonthlyLoan(buffer_, 50000, 7, 120, D(2026, 3, 1));
    buffer_.Calculate();
    const double totalBefore = buffer_.Results().TotalInterest.ToDouble();
    // A 5,000 extra payment at period 12 only. ReCalc keeps it and the solved marker, lowers the
    // total interest, and ends the loan in fewer than the 121 rows that 120 payments plus period 0
    // take.
    WritePeriods(buffer_.EditablePeriods(), kFieldExtraPayment, 12, 12, 5000.0);
    buffer_.ReCalc();
    EXPECT_EQ(buffer_.SolvedFor(), TAmortUnknown::Payment);
    EXPECT_EQ(buffer_.Periods()[12].ExtraPayment, 5000.0);
    EXPECT_LT(buffer_.Results().TotalInterest.ToDouble(), totalBefore);
    EXPECT_LT(buffer_.Periods().size(), 121u);
}

// Recalculating a schedule nobody edited changes nothing, for the loans whose recalculation
// starts from figures their calculation had changed: a Half Monthly loan (its solved payment is
// already the half payment, its rows two weeks apart) and a balloon loan (whose equation needs
// the solved figure as its unknown).
struct TUneditedLoan {
    const char* Name;
    int Method;
    int Accel;
    int BalloonPeriod;
    double BalloonAmount;
};

TEST_F(AmortBufferTest, RecalcOfAnUneditedScheduleChangesNothing) {
    const TUneditedLoan loans[] = {
        {"half monthly", kAmortNormal, kAccelHalfMonthly, 0, 0},
        {"half monthly, fixed principal", kAmortFixedPrincipal, kAccelHalfMonthly, 0, 0},
        {"balloon", kAmortNormal, kAccelNone, 36, 20000},
        {"half monthly balloon", kAmortNormal, kAccelHalfMonthly, 36, 20000}};
    for (const TUneditedLoan& loan : loans) {
        TbufFlexAmort b(account_);
        EnterMonthlyLoan(b, 50000, 7, 120, D(2026, 3, 1));
        b.SetInput(B::kAmortMthd, loan.Method);
        // AccelMethod is a byte field, hence the cast.
        b.Settings.AccelMethod = static_cast<std::uint8_t>(loan.Accel);
        b.Preferences.OptimizePayments = false;
        b.Events.BalloonPeriod = loan.BalloonPeriod;
        b.Events.FinalBalloonAmount = loan.BalloonAmount;
        b.Calculate();
        const std::vector<TPeriodRecord> rows = b.Periods();
        const TFlexScheduleResults results = b.Results();
        ASSERT_NO_THROW(b.ReCalc()) << loan.Name;
        ASSERT_EQ(b.Periods().size(), rows.size()) << loan.Name;
        // std::mismatch finds the first changed row so that the failure can name it.
        const auto differs = std::mismatch(rows.begin(), rows.end(), b.Periods().begin());
        EXPECT_EQ(differs.first, rows.end())
            << loan.Name << ": row " << (differs.first - rows.begin()) << " changed";
        EXPECT_EQ(b.Results().TotalInterest, results.TotalInterest) << loan.Name;
        if (loan.Accel == kAccelHalfMonthly) {
            ASSERT_GT(rows.size(), 3u);
            // Half Monthly rows fall 14 days apart.
            EXPECT_EQ(rows[3].Date - rows[2].Date, 14) << loan.Name;
        }
    }
}

TEST_F(AmortBufferTest, ComparisonScheduleDropsExtrasAndLeavesTheLoanAlone) {
    EnterMonthlyLoan(buffer_, 50000, 7, 120, D(2026, 3, 1));
    buffer_.Calculate();
    const auto plain = buffer_.Periods();
    WritePeriods(buffer_.EditablePeriods(), kFieldExtraPayment, 12, 12, 5000.0);
    buffer_.ReCalc();
    const TransferRecord inputs = buffer_.CalcRecord;
    const auto results = buffer_.Results();
    const auto rows = buffer_.Periods();
    // The comparison schedule is built beside the loan: the inputs, solved marker, totals and rows
    // stay as they were, and the comparison equals the schedule from before the extra was added.
    buffer_.BuildComparisonSchedule();
    EXPECT_EQ(buffer_.CalcRecord, inputs);
    EXPECT_EQ(buffer_.SolvedFor(), TAmortUnknown::Payment);
    EXPECT_EQ(buffer_.Results().TotalInterest, results.TotalInterest);
    EXPECT_EQ(buffer_.Periods(), rows);
    const auto& comparison = buffer_.ComparisonPeriods();
    ASSERT_EQ(comparison.size(), plain.size());
    for (std::size_t n = 0; n < plain.size(); ++n) {
        EXPECT_EQ(comparison[n].ExtraPayment, 0.0);
        EXPECT_EQ(comparison[n].Payment, plain[n].Payment) << n;
        EXPECT_EQ(comparison[n].Balance, plain[n].Balance) << n;
    }
}

TEST_F(AmortBufferTest, PrepaidPrincipalAccelerationRecalculatesAfterEveryCalculation) {
    EnterMonthlyLoan(buffer_, 20000, 9, 60, D(2026, 3, 1));
    // With prepaid-principal acceleration, Calculate alone produces extras from period 1 and pays
    // off early, with a zero final balance.
    buffer_.Settings.AccelMethod = kAccelPrepaidPrincipal;
    buffer_.Calculate();
    const auto& rows = buffer_.Periods();
    ASSERT_GT(rows.size(), 3u);
    EXPECT_GT(rows[1].ExtraPayment, 0.0);
    EXPECT_LT(rows.size(), 61u);
    EXPECT_EQ(rows.back().Balance, 0.0);
}

// Each fiscal year holds exactly the records dated inside it, checked by date against every
// tab of random loans; its totals are the cents of those records added in the test.
TEST_F(AmortBufferTest, YearTotalsSelectTheRecordsOfEachFiscalYear) {
    // Each trial picks a payment-period index from 1 to 9, a year-end month, an origin in 2024 and
    // a term of 2 to 40, all from a fixed seed.
    std::mt19937 random(20261214);
    for (int trial = 0; trial < 40; ++trial) {
        const int period = std::uniform_int_distribution<int>(1, 9)(random);
        const int yearEnd = std::uniform_int_distribution<int>(1, 12)(random);
        const TDayNumber origin = D(2024, std::uniform_int_distribution<int>(1, 12)(random),
                                    std::uniform_int_distribution<int>(1, 28)(random));
        EnterMonthlyLoan(buffer_, 30000, 7.5, std::uniform_int_distribution<int>(2, 40)(random),
                         origin);
        buffer_.SetInput(B::kPYR, period);
        buffer_.Calculate();
        const auto& rows = buffer_.Periods();
        // The fiscal year starts the month after yearEnd: yearEnd 12 starts it in January, yearEnd
        // 6 in July.
        const int startMonth = yearEnd % 12 + 1;
        int day = 0, month = 0, year = 0;
        DateToDMY(origin, day, month, year);
        // A date after the year-end month belongs to the next fiscal year, so an origin in August
        // with yearEnd 6 is counted as year + 1.
        int fiscalYear = year + (yearEnd < month ? 1 : 0);
        DateToDMY(rows.back().Date, day, month, year);
        const int lastFiscalYear = year + (yearEnd < month ? 1 : 0);
        std::size_t covered = 0;
        for (; fiscalYear <= lastFiscalYear; ++fiscalYear) {
            // Fiscal years are numbered by the year they end in, so fiscal year N starting in July
            // runs from July of N − 1; one starting in January starts in N.
            const int startYear = startMonth == 1 ? fiscalYear : fiscalYear - 1;
            const TDayNumber start = D(startYear, startMonth, 1);
            const TDayNumber end = D(startYear + 1, startMonth, 1);
            std::vector<int> inside;
            std::int64_t paymentCents = 0;
            for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
                if (rows[n].Date >= start && rows[n].Date < end) {
                    inside.push_back(n);
                    paymentCents += std::llround(rows[n].Payment * 100);
                }
            }
            // YearTotals is asked by the start month and start year, not by the fiscal year
            // number.
            const TYearRange range = buffer_.YearTotals(startMonth, startYear);
            SCOPED_TRACE(testing::Message() << "trial " << trial << " fiscal " << fiscalYear);
            if (inside.empty()) {
                // A year with no rows is reported as First greater than Last.
                EXPECT_GT(range.First, range.Last);
                continue;
            }
            covered += inside.size();
            EXPECT_EQ(range.First, inside.front());
            EXPECT_EQ(range.Last, inside.back());
            EXPECT_EQ(std::llround(range.Payments * 100), paymentCents);
            EXPECT_EQ(range.RunningPayments, rows[inside.back()].RunningPayment);
        }
        // Every row falls in exactly one fiscal year, so the counts of all the years add up to the
        // row count.
        EXPECT_EQ(covered, rows.size()) << "trial " << trial;
    }
}

// The APR of a regular monthly loan is twelve times the rate per month at which the payments
// repay the net amount financed, found here by bisection over the rows' own payments.
TEST_F(AmortBufferTest, AprSolvesTheScheduleFlowsNetOfPointsAndFees) {
    // 1,000 at 12 % over 12 payments with 1 point and 25 of one-time fees; the net financed is the
    // loan less the points amount and the fees.
    EnterMonthlyLoan(buffer_, 1000, 12, 12, D(2026, 3, 1));
    buffer_.SetInput(B::kPoints, 1);
    buffer_.Settings.PointsPaidHow = 1;
    buffer_.Events.OneTimeFees = 25;
    buffer_.Calculate();
    buffer_.ComputeAPR();
    const auto& rows = buffer_.Periods();
    const long double net = 1000.0L - buffer_.Results().PointsAmount.ToDouble() - 25.0L;
    // npv at a monthly rate i discounts each row's payment and extra k periods and subtracts the
    // net; row 0 is origination and is skipped.
    const auto npv = [&](long double i) {
        long double sum = -net;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            sum += (rows[k].Payment + rows[k].ExtraPayment) / std::pow(1.0L + i, k);
        }
        return sum;
    };
    long double lo = 0.0L, hi = 1.0L;
    // npv falls as i rises, so a positive value moves the low end up; 200 halvings of 0..1 narrow
    // the interval below long double precision.
    for (int step = 0; step < 200; ++step) {
        const long double mid = (lo + hi) / 2;
        (npv(mid) > 0 ? lo : hi) = mid;
    }
    // Apr is a yearly percent, so the monthly rate is multiplied by 12 and by 100.
    EXPECT_NEAR(static_cast<double>(buffer_.Apr()), static_cast<double>(lo * 1200), 1e-7);
    // Points and fees lower the net received, so the APR exceeds the 12 % note rate.
    EXPECT_GT(buffer_.Apr(), 12.0L);
    const TAprDetail detail = buffer_.AprDetail();
    EXPECT_EQ(detail.TotalOneTimeFees, 25.0);
    EXPECT_EQ(detail.PaymentsPerYear, 12);
    EXPECT_EQ(detail.DisclosedRate, buffer_.Apr());
}

TEST_F(AmortBufferTest, LastCalculationComesBackWithoutItsDates) {
    // The saved calculation lives only in this local store.
    SettingsStore store;
    TStRegIniEx regIni{store};
    EnterMonthlyLoan(buffer_, 123456.78, 6.25, 240, D(2025, 7, 1));
    buffer_.SetInput(B::kPmt, 900);
    buffer_.SetInput(B::kPYR, 2);
    buffer_.SetInput(B::kAmortMthd, kAmortFixedPrincipal);
    buffer_.SetPointsPaidHow(2);
    buffer_.SetShortCalc(3);
    buffer_.SetUSRule(true);
    buffer_.Preferences.YearEndingMonth = 6;
    buffer_.Preferences.QuickSaveAndLoad = false;
    buffer_.Events = {
        .InterestOnlyPeriods = 3, .OneTimeFees = 250, .BalloonPeriod = 0, .FinalBalloonAmount = 0};
    buffer_.SaveLastCalc(regIni);

    TAccountInfo account;
    TbufFlexAmort reopened(account);
    reopened.LoadLastCalc(regIni);
    for (int field :
         {B::kPV, B::kNumPmts, B::kRate, B::kPmt, B::kPYR, B::kCmpPYR, B::kPoints, B::kAmortMthd}) {
        EXPECT_EQ(reopened.CalcRecord.Value(field), buffer_.CalcRecord.Value(field)) << field;
    }
    // The origination date is not restored: it comes back as today, not as the saved loan's date.
    EXPECT_EQ(reopened.CalcRecord.Index(B::kOrgDate), D(2026, 3, 15));
    EXPECT_EQ(reopened.Settings, buffer_.Settings);
    EXPECT_EQ(reopened.Preferences, buffer_.Preferences);
    EXPECT_EQ(reopened.Events, buffer_.Events);

    // Writes the invalid points-paid-how code 0 under the subkey that LoadLastCalc reads.
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Amortization Schedule");
    regIni.WriteInteger("&Points Paid How?:", 0);
    TbufFlexAmort refused(account);
    const TLoanSettings before = refused.Settings;
    // The load throws EFieldRange and leaves Settings as they were.
    EXPECT_THROW(refused.LoadLastCalc(regIni), EFieldRange);
    EXPECT_EQ(refused.Settings, before);
}

TEST_F(AmortBufferTest, LocalDefaultsSetTheLoanSettingsWithTheirCodes) {
    // Default codes sit one below the Settings codes, so 2 becomes PointsPaidHow 3 and 0 becomes
    // ShortInterestCalc 1, while the rate basis and period pass through as given.
    buffer_.SetDefaultInput(B::kDefaultPointsPaidMthd, 2);
    buffer_.SetDefaultInput(B::kDefaultShortInterestCalcMthd, 0);
    buffer_.SetDefaultInput(B::kDefaultRateBasis, 4);
    buffer_.SetDefaultInput(B::kDefaultPYR, 1);
    buffer_.ApplyLocalDefaults();
    EXPECT_EQ(buffer_.Settings.PointsPaidHow, 3);
    EXPECT_EQ(buffer_.Settings.ShortInterestCalc, 1);
    EXPECT_EQ(buffer_.Settings.RateBasis, 4);
    EXPECT_EQ(buffer_.CalcRecord.Index(B::kPYR), 1);
}

TEST_F(AmortBufferTest, SavedLoanHasThePublishedSizeAndReloadsByteForByte) {
    account_.FirstName = "Ada";
    account_.LastName = "Byron";
    EnterMonthlyLoan(buffer_, 200000, 6.5, 360, D(2026, 3, 1));
    buffer_.SetPointsPaidHow(2);
    buffer_.Calculate();
    WritePeriods(buffer_.EditablePeriods(), kFieldExtraPayment, 30, 30, 1234.56);
    buffer_.ReCalc();
    buffer_.LoanHeader().Collateral = "House";
    const auto rows = buffer_.Periods();
    buffer_.SaveToFile(File("loan.amo"));
    const TBytes saved = FileBytes(File("loan.amo"));
    // The file has fixed sections of 752, 331 and 400 bytes plus 344 bytes a row; for 361 rows
    // that is 1483 + 124184 = 125667, the size the next test expects.
    EXPECT_EQ(saved.size(), 752u + 331u + 400u + 344u * rows.size());
    // Offsets are counted from 752 + 331 = 1083, the second section start in the size sum; the
    // code 2 given to SetPointsPaidHow is stored as 3.
    EXPECT_EQ(saved[1083 + 60], 3);

    TAccountInfo otherAccount;
    TbufFlexAmort loaded(otherAccount);
    loaded.LoadFromFile(File("loan.amo"));
    // Loading writes the saved borrower into the account that the buffer was built with.
    EXPECT_EQ(otherAccount, account_);
    EXPECT_EQ(loaded.Settings.PointsPaidHow, 3);
    EXPECT_EQ(loaded.Periods(), rows);
    loaded.SaveToFile(File("again.amo"));
    // Saving what was loaded must give the same bytes, and so must saving after a ReCalc of the
    // loaded rows.
    EXPECT_EQ(FileBytes(File("again.amo")), saved);

    loaded.ReCalc();
    EXPECT_EQ(loaded.Periods(), rows);
    loaded.SaveToFile(File("recalculated.amo"));
    EXPECT_EQ(FileBytes(File("recalculated.amo")), saved);
}

TEST_F(AmortBufferTest, A360PaymentLoanFileIs125667Bytes) {
    EnterMonthlyLoan(buffer_, 150000, 7, 360, D(2026, 3, 1));
    buffer_.Calculate();
    ASSERT_EQ(buffer_.Periods().size(), 361u);
    buffer_.SaveToFile(File("loan.amo"));
    EXPECT_EQ(fs::file_size(File("loan.amo")), 125667u);
}

TEST_F(AmortBufferTest, AFileThatCannotBeTakenWholeChangesNothing) {
    account_.LastName = "Kept";
    EnterMonthlyLoan(buffer_, 150000, 7, 24, D(2026, 3, 1));
    buffer_.Calculate();
    buffer_.SaveToFile(File("good.amo"));
    const TBytes good = FileBytes(File("good.amo"));

    struct Damage {
        const char* What;
        std::size_t Offset;
        std::uint8_t Byte;
    };
    // Each entry changes a single byte of a good file to a value the loader must refuse, with
    // offsets counted from the same section starts as the size sum.
    const Damage damages[] = {
        {"version 1.1", 18, 1},
        {"signature AMT", 2, 'M'},
        {"points paid how 0", 1083 + 60, 0},
        {"short calculation 4", 1083 + 69, 4},
        {"payment period 11", 1083 + 48, 11},
        {"compounding 12", 1083 + 49, 12},
        {"method 6", 1083 + 56, 6},
        {"twice monthly 13", 1083 + 61, 13},
        {"weekend 4", 1083 + 62, 4},
        {"record count 1", 1083 + 392, 1},
        {"account text length", 752 + 21, 26},
    };
    TAccountInfo otherAccount;
    otherAccount.LastName = "Other";
    // The buffer being loaded into holds a different loan and account, so any partial load would
    // show in the checks after each attempt.
    TbufFlexAmort other(otherAccount);
    EnterMonthlyLoan(other, 9999, 3, 12, D(2026, 3, 1));
    other.Calculate();
    const auto rows = other.Periods();
    const TransferRecord inputs = other.CalcRecord;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.What);
        TBytes bytes = good;
        bytes[d.Offset] = d.Byte;
        WriteBytes(File("bad.amo"), bytes);
        try {
            other.LoadFromFile(File("bad.amo"));
            ADD_FAILURE() << "loaded";
        } catch (const EFinanceException& e) {
            // Every refusal throws the same message.
            EXPECT_EQ(std::string(e.what()),
                      "Data file was created with an unsupported version.\r\rOr unrecognized "
                      "file type.");
        }
        EXPECT_EQ(otherAccount.LastName, "Other");
        EXPECT_EQ(other.Periods(), rows);
        EXPECT_EQ(other.CalcRecord, inputs);
    }
    // Cutting off the last 100 bytes also throws and keeps the rows.
    TBytes truncated(good.begin(), good.end() - 100);
    WriteBytes(File("short.amo"), truncated);
    EXPECT_THROW(other.LoadFromFile(File("short.amo")), EFinanceException);
    EXPECT_EQ(other.Periods(), rows);
}

TEST_F(AmortBufferTest, AmortizingMethodHighBitSurvivesALoadAndSaveUntilACalculation) {
    EnterMonthlyLoan(buffer_, 10000, 5, 12, D(2026, 3, 1));
    buffer_.Calculate();
    buffer_.SaveToFile(File("loan.amo"));
    TBytes bytes = FileBytes(File("loan.amo"));
    // Setting the high bit of the method byte makes the loaded method read as 0, yet the byte
    // survives a save until Calculate writes the method afresh.
    bytes[1083 + 56] = 0x80;
    WriteBytes(File("flagged.amo"), bytes);
    TAccountInfo account;
    TbufFlexAmort loaded(account);
    loaded.LoadFromFile(File("flagged.amo"));
    EXPECT_EQ(loaded.CalcRecord.Index(B::kAmortMthd), 0);
    loaded.SaveToFile(File("kept.amo"));
    EXPECT_EQ(FileBytes(File("kept.amo"))[1083 + 56], 0x80);
    loaded.Calculate();
    loaded.SaveToFile(File("calculated.amo"));
    EXPECT_EQ(FileBytes(File("calculated.amo"))[1083 + 56], 0);
}

}  // namespace
}  // namespace qv

/*
 * Checks the amortization summary, which reads a solved flexible loan and reports, for one date or
 * period, the balance, running totals, the effect of extra payments, tax savings and the
 * discounted value of the payments left. Each test fills loan_ through Loan, builds a summary over
 * it, sets a date or a period, and reads Results only after Calc. Calc and the constructor raise
 * EScheduleException for what they refuse, and ErrorOf turns that into its message. The last tests
 * follow the inputs through a settings store and the results into copy text and a recorded
 * printout laid out in fixed columns.
 */
#include "core/amortization/amort_summary_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/amortization/summary_queries.h"
#include "core/base/today.h"
#include "core/finance/day_number.h"
#include "core/printing/recording_canvas.h"
#include "core/schedule/schedule_errors.h"
#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"
#include "support/loan_entry.h"

namespace qv {
namespace {

using B = TbufFlexAmort;
using S = TbufAmortSum;

// Arguments come year first and are handed to DMYToDate day first, so D(2026, 6, 1) is 1 June
// 2026.
TDayNumber D(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

// Rounds to the nearest cent, so 1000 * 1.01^12 = 1126.825... becomes 1126.83, which must lie
// within 0.005 of the summary's figure.
double Cents(double x) {
    return std::round(x * 100.0) / 100.0;
}

// A loan originated on 1 January 2026 and first paying on `first`, its payment solved.
void Loan(TbufFlexAmort& b, double amount, double rate, int periods, int pyr, int cmp,
          TDayNumber first) {
    test::CalculateLoan(b, amount, rate, periods, pyr, cmp, D(2026, 1, 1), first);
}

// 100,000 at 6 % monthly over 30 years.
void MonthlyLoan(TbufFlexAmort& b) {
    Loan(b, 100000, 6, 360, 5, 6, D(2026, 2, 1));
}

// Returns an empty string when Calc succeeds, so comparing it with an expected message fails
// visibly if nothing was refused.
std::string ErrorOf(S& summary) {
    try {
        summary.Calc();
    } catch (const EScheduleException& e) {
        return e.what();
    }
    return {};
}

// today_ pins the current date for each test, so no result depends on the clock; account_ is
// declared before loan_ because members are built in declaration order and loan_ is constructed
// from it.
class AmortSummaryTest : public ::testing::Test {
  protected:
    ScopedToday today_{{2026, 3, 15}};
    TAccountInfo account_;
    TbufFlexAmort loan_{account_};
};

TEST_F(AmortSummaryTest, AMidPeriodDateAddsTheInterestAccruedSinceThePreviousPayment) {
    // Ordinary: a month counts 30 days, so 15 days are half a period of 0.5 % a month.
    // Actual/365 with daily compounding: 15 days at 6 % / 365 a day.
    struct Case {
        int Basis;
        int Compounding;
        double Growth;
    };
    // With basis 0 the growth is 1.005^0.5, about 1.0024969; with basis 4 it is (1 + 0.06/365)^15,
    // about 1.0024686; so each 1,000 of balance gains about 2.50 and 2.47 respectively.
    const Case cases[] = {{0, 6, std::pow(1.0 + 0.06 / 12.0, 0.5)},
                          {4, 1, std::pow(1.0 + 0.06 / 365.0, 15.0)}};
    for (const Case& c : cases) {
        loan_.SetRateBasis(c.Basis);
        Loan(loan_, 100000, 6, 360, 5, c.Compounding, D(2026, 2, 1));
        S summary(&loan_);
        summary.SetDate(D(2026, 6, 16));
        summary.Calc();
        // Payments start on 1 February, so periods 1 to 5 fall on the first of February to June;
        // 16 June lies 15 days past period 5, the row the accrual starts from.
        const TPeriodRecord& previous = loan_.PeriodRecord(5);
        ASSERT_EQ(previous.Date, D(2026, 6, 1));
        const double expected = Cents(previous.Balance * c.Growth);
        EXPECT_NEAR(summary.Results[S::kRemainingBalance], expected, 0.005) << c.Basis;
        EXPECT_GT(summary.Results[S::kRemainingBalance], previous.Balance);
        // The period found is shown; the date stays the one the balance belongs to.
        EXPECT_EQ(summary.Period, 5);
        EXPECT_EQ(summary.Date, D(2026, 6, 16));
        EXPECT_EQ(summary.Results[S::kTotalOfPayments], previous.RunningPayment);
    }
}

TEST_F(AmortSummaryTest, APaymentDateOrAPeriodGivesThatRowsBalanceAndDate) {
    MonthlyLoan(loan_);
    S summary(&loan_);
    summary.SetDate(D(2026, 6, 1));
    summary.Calc();
    EXPECT_EQ(summary.Results[S::kRemainingBalance], loan_.PeriodRecord(5).Balance);

    summary.SetPeriod(120);
    EXPECT_FALSE(summary.ByDate);
    summary.Calc();
    // Period 120 is 119 months after the first payment on 1 February 2026, which lands on 1
    // January 2036.
    EXPECT_EQ(summary.Date, D(2036, 1, 1));
    EXPECT_EQ(summary.Results[S::kRemainingBalance], loan_.PeriodRecord(120).Balance);
    EXPECT_EQ(summary.Results[S::kTotalPrincipal], loan_.PeriodRecord(120).RunningPrincipal);

    // After the last payment the last row stands, with nothing left to accrue on.
    summary.SetDate(D(2070, 1, 1));
    summary.Calc();
    EXPECT_EQ(summary.Period, 360);
    EXPECT_NEAR(summary.Results[S::kRemainingBalance], 0.0, 0.005);
}

TEST_F(AmortSummaryTest, DatesAndPeriodsOutsideTheLoanAreRefusedWithTheirMessages) {
    MonthlyLoan(loan_);
    S summary(&loan_);
    summary.SetDate(D(2025, 12, 31));
    EXPECT_EQ(ErrorOf(summary), "Date is before start of loan.");
    // The date falls after origination but before the first payment on 1 February, so no payment
    // row precedes it.
    summary.SetDate(D(2026, 1, 20));
    EXPECT_EQ(ErrorOf(summary), ScheduleErrorMessage(ScheduleError::PeriodOrLaterDateRequired));
    summary.SetPeriod(361);
    EXPECT_EQ(ErrorOf(summary), ScheduleErrorMessage(ScheduleError::PeriodOutOfRange));
}

// A period typed beyond the 16-bit range must not wrap onto a row of the loan.
TEST_F(AmortSummaryTest, PeriodsBeyondTheirRangeAreRefusedRatherThanWrapped) {
    MonthlyLoan(loan_);
    S summary(&loan_);
    // Each value differs from a real period by a multiple of 65,536: 65548 - 65536 = 12, 65596 -
    // 65536 = 60 and -65531 + 65536 = 5, so cutting them to 16 bits would land on rows 12, 60 and
    // 5.
    for (int period : {65548, 65596, -65531}) {
        summary.SetPeriod(period);
        EXPECT_FALSE(summary.ByDate) << period;
        EXPECT_EQ(ErrorOf(summary), ScheduleErrorMessage(ScheduleError::PeriodOutOfRange))
            << period;
    }
}

TEST_F(AmortSummaryTest, ALoanWithoutExtraPaymentsShowsNoneAndSavesNoInterest) {
    MonthlyLoan(loan_);
    S summary(&loan_);
    summary.DiscountRate = 5;
    summary.SetPeriod(60);
    summary.Calc();
    EXPECT_EQ(summary.Results[S::kTotalExtraPayments], 0.0);
    EXPECT_EQ(summary.Results[S::kFutureValueOfExtras], 0.0);
    EXPECT_EQ(summary.Results[S::kInterestSaved], 0.0);
    EXPECT_EQ(summary.Results[S::kInterestBefore], loan_.PeriodRecord(60).RunningInterest);
}

TEST_F(AmortSummaryTest, TaxesSavedAreTheBracketsShareOfTheInterestPaid) {
    // One annual payment at 10 %: the first year's interest is exactly 10,000.
    Loan(loan_, 100000, 10, 5, 9, 10, D(2027, 1, 1));
    ASSERT_EQ(loan_.PeriodRecord(1).RunningInterest, 10000.0);
    S summary(&loan_);
    summary.TaxBracket = 28;
    summary.SetPeriod(1);
    summary.Calc();
    EXPECT_EQ(summary.Results[S::kInterestAfter], 10000.0);
    // The 28 % bracket gives 0.28 * 10,000 = 2,800 saved and 10,000 - 2,800 = 7,200 net.
    EXPECT_EQ(summary.Results[S::kTaxesSaved], 2800.0);
    EXPECT_EQ(summary.Results[S::kNetInterestAfterTaxes], 7200.0);
}

TEST_F(AmortSummaryTest, AnExtraPaymentGrowsAtTheDiscountRateAndSavesTheInterestItRetires) {
    MonthlyLoan(loan_);
    // Taken before the extra payment is added, so it is the interest the loan would have cost to
    // period 24 without it.
    const double interestWithout = loan_.PeriodRecord(24).RunningInterest;
    loan_.EditablePeriods()[12].ExtraPayment = 1000;
    loan_.ReCalc();
    S summary(&loan_);
    summary.DiscountRate = 12;
    summary.SetPeriod(24);
    summary.Calc();
    EXPECT_EQ(summary.Results[S::kTotalExtraPayments], 1000.0);
    // Twelve months at 1 % a month.
    EXPECT_NEAR(summary.Results[S::kFutureValueOfExtras], Cents(1000 * std::pow(1.01, 12)), 0.005);
    EXPECT_EQ(summary.Results[S::kInterestBefore], interestWithout);
    // The 1,000 no longer owed would have grown by 0.5 % a month over the twelve months.
    EXPECT_NEAR(summary.Results[S::kInterestSaved], 1000 * (std::pow(1.005, 12) - 1), 0.06);

    // At the loan's last period the interest before counts the longer loan to its end.
    summary.SetPeriod(static_cast<int>(loan_.Periods().size()) - 1);
    summary.Calc();
    EXPECT_EQ(summary.Results[S::kInterestBefore],
              loan_.ComparisonPeriods().back().RunningInterest);
}

TEST_F(AmortSummaryTest, TheRemainingPaymentsAreDiscountedUntilTheInitialTermEnds) {
    MonthlyLoan(loan_);
    const double payment = loan_.CalcRecord.Value(B::kPmt);
    S summary(&loan_);
    summary.DiscountRate = 6;
    // Period 348 leaves 12 payments of about 599.55; at 0.5 % a month their present value is
    // payment * (1 - 1.005^-12) / 0.005, about payment * 11.619 or 6,966.
    summary.SetPeriod(348);
    summary.Calc();
    const double i = 0.005;
    EXPECT_NEAR(summary.Results[S::kDiscountedValue],
                Cents(payment * (1 - std::pow(1 + i, -12)) / i), 0.005);
    summary.SetPeriod(360);
    summary.Calc();
    EXPECT_EQ(summary.Results[S::kDiscountedValue], 0.0);
    summary.DiscountRate = 0;
    summary.SetPeriod(348);
    summary.Calc();
    // With a zero discount rate the value is reported as 0, not as the plain sum of the twelve
    // payments.
    EXPECT_EQ(summary.Results[S::kDiscountedValue], 0.0);
}

TEST_F(AmortSummaryTest, OpeningAndCalculatingLeaveTheLoanAsItWas) {
    MonthlyLoan(loan_);
    loan_.EditablePeriods()[30].ExtraPayment = 500;
    loan_.ReCalc();
    // 19 July 2030 lies between payments, so the accrual path runs before the copies are compared.
    const std::vector<TPeriodRecord> rows = loan_.Periods();
    const TFlexScheduleResults results = loan_.Results();
    const TransferRecord inputs = loan_.CalcRecord;
    S summary(&loan_);
    summary.SetDate(D(2030, 7, 19));
    summary.Calc();
    EXPECT_EQ(loan_.Periods(), rows);
    EXPECT_EQ(loan_.Results().TotalInterest, results.TotalInterest);
    EXPECT_EQ(loan_.Results().TotalPayments, results.TotalPayments);
    EXPECT_EQ(loan_.CalcRecord, inputs);
}

TEST(AmortSummaryOpen, WithoutALoanTheSummaryCannotOpen) {
    try {
        // The constructor itself throws for a null loan, so FAIL runs only if construction
        // succeeds.
        S summary(nullptr);
        FAIL() << "a summary opened without a loan";
    } catch (const EScheduleException& e) {
        EXPECT_EQ(std::string(e.what()), ScheduleErrorMessage(ScheduleError::BufferNotInitialized));
    }
}

TEST_F(AmortSummaryTest, TheInputsAreKeptUnderTheirCaptions) {
    MonthlyLoan(loan_);
    SettingsStore store;
    TStRegIniEx regIni(store);
    {
        S summary(&loan_);
        summary.SetPeriod(42);
        summary.DiscountRate = 4.5f;
        summary.TaxBracket = 31;
        summary.WriteInputs(regIni);
    }
    // The inputs sit under MainKey\Amortization Summary, keyed by their captions with the & marks
    // kept, so the caption without its mark is absent and reads back the default -1.
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Amortization Summary");
    EXPECT_EQ(regIni.ReadInteger("&Period ('0' if by Date)?:", 0), 42);
    EXPECT_EQ(regIni.ReadFloat("Tax Bracket ? (%):", -1), -1);
    EXPECT_EQ(regIni.ReadFloat("&Tax Bracket ? (%):", 0), 31.0);
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey);
    S reopened(&loan_);
    reopened.ReadInputs(regIni);
    EXPECT_EQ(reopened.Period, 42);
    EXPECT_FALSE(reopened.ByDate);
    EXPECT_EQ(reopened.DiscountRate, 4.5f);
    EXPECT_EQ(reopened.TaxBracket, 31.0f);
}

// The value right-aligned in `width` after the caption left-aligned in 34 and a blank.
std::string Line(const std::string& caption, const std::string& value, std::size_t width) {
    // "Discount Rate ? (%):" has 20 characters, so 14 spaces and a blank follow it, and "7.50" in
    // a width of 16 gets 12 leading spaces.
    return caption + std::string(34 - caption.size(), ' ') + " " +
           std::string(width - value.size(), ' ') + value + "\r\n";
}

TEST_F(AmortSummaryTest, TheCopyTextListsTheInputsAndTheElevenResults) {
    Loan(loan_, 100000, 10, 5, 9, 10, D(2027, 1, 1));
    S summary(&loan_);
    summary.TaxBracket = 28;
    summary.DiscountRate = 7.5f;
    summary.SetPeriod(1);
    summary.Calc();
    const std::string text = summary.CopyText("mm/dd/yyyy", LocaleConventions::EnUs());
    // The head is compared verbatim: the titles behind tabs, the period 1 after 11 spaces, the
    // first payment date after 21, then a blank line and the Date caption.
    const std::string head =
        "\t\tAmortization Schedule Summary\r\n\r\n"
        "\tSummarize This Loan Through " +
        std::string(11, ' ') + "1" + std::string(21, ' ') + "01/01/2027\r\n\r\nDate\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find(Line("Discount Rate ? (%):", "7.50", 16)), std::string::npos);
    // The extra CRLF checks that a blank line follows the tax bracket, which the count below uses
    // to find where the results start.
    EXPECT_NE(text.find(Line("Tax Bracket ? (%):", "28.00", 16) + "\r\n"), std::string::npos);
    EXPECT_NE(text.find(Line("Taxes Saved Due to Interest Paid:", "$2,800.00", 16)),
              std::string::npos);
    EXPECT_NE(text.find(Line("Net Interest Paid AFTER Taxes:", "$7,200.00", 16)),
              std::string::npos);
    // Eleven results after the two rates.
    std::size_t lines = 0;
    // Starts just past the first blank line after "Tax Bracket" and counts every CRLF to the end,
    // so eleven means eleven lines follow, each ended by CRLF.
    for (std::size_t at = text.find("\r\n\r\n", text.find("Tax Bracket")) + 4;
         (at = text.find("\r\n", at)) != std::string::npos; at += 2) {
        ++lines;
    }
    EXPECT_EQ(lines, 11u);
}

TEST_F(AmortSummaryTest, ThePrintoutCentresTheResultsUnderTheTitle) {
    Loan(loan_, 100000, 10, 5, 9, 10, D(2027, 1, 1));
    S summary(&loan_);
    summary.TaxBracket = 28;
    summary.SetPeriod(1);
    summary.Calc();
    RecordingCanvas canvas(S::ReportPageSetup());
    summary.Print(canvas, "mm/dd/yyyy", LocaleConventions::EnUs());
    const RecordedText* title = canvas.Find("Amortization Schedule Summary");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(title->y, 1.5);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.name, "Courier New");
    const RecordedText* through = canvas.Find("Summarize This Loan Through ");
    ASSERT_NE(through, nullptr);
    EXPECT_DOUBLE_EQ(through->x, 3.1);
    EXPECT_NEAR(through->y, 1.5 + 3.0 / 6, 1e-9);
    const RecordedText* date = canvas.Find("01/01/2027");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->align, TextAlign::Right);
    // Courier's characters are 0.6 em wide: the date and its caption start right of where
    // the caption on their left ends.
    const double charWidth = 0.6 * 10 / 72;
    const double throughEnds = through->x + through->text.size() * charWidth;
    EXPECT_GT(date->x - date->text.size() * charWidth, throughEnds);
    const RecordedText* dateCaption = canvas.Find("Date");
    ASSERT_NE(dateCaption, nullptr);
    EXPECT_EQ(dateCaption->align, TextAlign::Right);
    EXPECT_DOUBLE_EQ(dateCaption->x, date->x);
    EXPECT_GT(dateCaption->x - dateCaption->text.size() * charWidth, throughEnds);
    const std::string taxes = "Taxes Saved Due to Interest Paid:";
    // Seven spaces, because the 16-wide value column less the 9 characters of "$2,800.00" leaves
    // 7, as Line(..., 16) would give.
    const RecordedText* saved = canvas.Find(taxes + std::string(34 - taxes.size(), ' ') + " " +
                                            std::string(7, ' ') + "$2,800.00");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->align, TextAlign::Center);
    EXPECT_DOUBLE_EQ(saved->x, 4.25);
    EXPECT_FALSE(saved->font.bold);
}

}  // namespace
}  // namespace qv

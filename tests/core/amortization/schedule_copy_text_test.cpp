/*
 * Tests that ScheduleCopyText turns a loan buffer into a fixed-width, CRLF-separated text block,
 * comparing it with a reference that Expected builds one printf field at a time. The fixture fills
 * the buffer with inputs, a monthly ledger, a value for every settings code, the preferences and
 * the events. AddHeader must run before ScheduleCopyText for the header variant. The tests cover
 * the text without a header, the text with a header, codes that fall outside their lists, and
 * figures under a German locale.
 */
#include "core/amortization/schedule_copy_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/today.h"
#include "schedule_test_loans.h"
#include "support/german_locale.h"

namespace qv {
namespace {

using B = TbufFlexAmort;
using test::Day;
using test::Dollars;
using test::Printf;

class ScheduleCopyTextTest : public ::testing::Test {
  protected:
    ScheduleCopyTextTest() {
        test::SetLoanInputs(buffer_);
        // Expected shows these amounts in cents: 1000000 prints as "$10,000.00" and 86656 as
        // "$866.56".
        rows_ = test::MonthlyLedger(1000000, 86656, 3, Day(2026, 3, 15), 2026, 5);
        test::SetPeriods(buffer_, rows_);
        // Each code is paired in Expected with the text it must produce, e.g. RateBasis 3 gives
        // "Actual/360" and ShortInterestCalc 2 gives "Simple 360".
        TLoanSettings& s = buffer_.Settings;
        s.RateBasis = 3;
        s.AccelMethod = 2;
        s.PointsPaidHow = 3;
        s.TwiceMonthlyDays = 2;
        s.WeekendAdjust = 1;
        s.LastPeriodAdjust = 2;
        s.ApplyUSRule = true;
        s.LastDayOfMonthAdjust = 0;
        s.OddInterestPaidWhen = 3;
        s.OddInterestCalc = 4;
        s.ShortInterestPaidHow = 2;
        s.ShortInterestCalc = 2;
        buffer_.Preferences.ForcePaymentCalc = true;
        buffer_.Preferences.RecalcPmtAfterZero = false;
        buffer_.Preferences.OptimizePayments = true;
        // These appear in Expected as "Number of Initial Interest Only Periods: 3", "Total One
        // Time Fees: $250.50" and "Balloon at Payment Number: 12". The balloon amount that is
        // shown comes from the header, not from FinalBalloonAmount.
        buffer_.Events = {.InterestOnlyPeriods = 3,
                          .OneTimeFees = 250.5,
                          .BalloonPeriod = 12,
                          .FinalBalloonAmount = 0.0};
    }

    void AddHeader() {
        // Creating the header is what makes HasLoanHeader true, so the balloon, points and
        // collateral lines only appear after this call.
        TLoanHeader& h = buffer_.LoanHeader();
        h.FinalBalloonAmount = 1500.0;
        h.PointsAmount = 150.0;
        h.Collateral = "1998 Cessna 172";
        h.OtherCollateral = "Hangar lease";
        h.BlockNumber = "B-7";
        h.LotNumber = "L-12";
        h.PropertyAddress = "4 Airport Way";
        h.PropertyCity = "Nampa";
        h.PropertyState = "ID";
        h.PropertyZip = "83687";
        h.PropertyCountry = "USA";
    }

    // The text as the window's "Copy" documents it, written here with printf.
    std::string Expected(bool withHeader) const {
        // Input pairs go two to a line: the left pair ends in two tabs and the right pair ends in
        // CRLF.
        std::string t = "Amortization Schedule 1\r\n\r\n";
        t += Printf("%-28s %16s\t\t", "Amount of Loan?:", "$10,000.00");
        t += Printf("%-28s %16d\r\n", "Initial Periods? (#):", 12);
        t += Printf("%-28s %16s\t\t", "Annual Rate? (%):", "7.2500");
        t += Printf("%-28s %16s\r\n", "Periodic Payment?:", "$866.56");
        // The two date pairs carry a trailing space before their tabs or CRLF, which the other
        // pairs do not.
        t += Printf("%-28s %16s \t\t", "Origination Date?:", "03/15/2026");
        t += Printf("%-28s %16s \r\n", "1st Payment Date?:", "05/01/2026");
        t += Printf("%-28s %16s\t\t", "Payment Period?:", "Monthly");
        t += Printf("%-28s %16s\r\n", "Compounding Period?:", "Monthly");
        t += Printf("%-28s %16s\t\t", "Points? (%):", "1.50");
        t += Printf("%-28s %16s\r\n\r\n", "Amortizing Method?:", "Normal");
        t += Printf("%-5s\t%10s\t%20s\t%20s\t%20s\t%20s\r\n\r\n", "#/Yr", "Date", " E) Payment ",
                    "Principal", "Interest", "Balance");
        // Dates are indexed by row position, so rows_ may hold at most four rows.
        const char* dates[] = {"03/15/2026", "05/01/2026", "06/01/2026", "07/01/2026"};
        for (std::size_t n = 0; n < rows_.size(); ++n) {
            const test::LedgerRow& r = rows_[n];
            t += Printf("%-5s\t%10s\t%20s\t%20s\t%20s\t%20s\r\n", r.Label.c_str(), dates[n],
                        Dollars(r.Payment).c_str(), Dollars(r.Principal).c_str(),
                        Dollars(r.Interest).c_str(), Dollars(r.Balance).c_str());
        }
        t += "\r\n\r\n";
        t += Printf("%-28s %16s\t", "Rate Basis:", "Actual/360");
        t += Printf("%-31s %16s\r\n", "Loan Acceleration Method:", "Prepaid Principal");
        t += Printf("%-28s %16s\t", "Points Are:", "Amortized");
        t += Printf("%-31s %16s\r\n", "&Twice monthly payment days:", "15th & Last Day");
        t += Printf("%-28s %16s\t", "Weekend Adjustment Method:", "Closest Day");
        t += Printf("%-31s %16s\r\n", "Last Period Adjusting Method:", "Reduce Interest");
        t += Printf("%-28s %16s\t", "Apply US Rule:", "True");
        t += Printf("%-31s %16s\r\n", "Last Day of Month Adjustment:", "Ignore");
        t += Printf("%-28s %16s\t", "Odd Days Interest Paid When:", "Amortized");
        t += Printf("%-31s %16s\r\n", "Odd Days Interest Calculation:", "Compound 360");
        t += Printf("%-31s %13s\t", "Short Period Interest Paid How:", "Reduce All");
        t += Printf("%-34s %13s\r\n", "Short Period Interest Calculation:", "Simple 360");
        // Without a header no CRLF follows, so "Total One Time Fees:" continues on the balloon
        // line.
        t += Printf("%-28s %16d", "Balloon at Payment Number:", 12);
        if (withHeader) {
            t += Printf("%-31s %16s\r\n", "Balloon Payment Amount:", "$1,500.00");
        }
        t += Printf("%-24s %20s\t", "Total One Time Fees:", "$250.50");
        t += Printf("%-43s %4s\r\n", "Force Payment Calculation:", "Yes");
        t += Printf("%-40s %4s\t", "Recalc Pmt After 0 Pmt:", "No");
        t += Printf("%-43s %4s\r\n", "Optimize Payments:", "Yes");
        // In the same way, without a header "First Name:" runs straight on after the count 3.
        t += Printf("%-40s %4d", "Number of Initial Interest Only Periods:", 3);
        if (withHeader) {
            t += Printf("%-31s %16s\r\n\r\n", "Amount Due to Points:", "$150.00");
        }
        t += Printf("%-12s %32s\t", "First Name:", "John");
        t += Printf("%-15s %32s\r\n", "Last Name:", "Public");
        t += Printf("%-10s %34s\r\n", "Business:", "Public Hardware");
        t += Printf("%-12s %32s\t", "Address:", "12 Main Street");
        t += Printf("%-15s %32s\r\n", "Address:", "Suite 4");
        t += Printf("%-12s %32s\t", "City:", "Boise");
        t += Printf("%-15s %32s\r\n", "State:", "ID");
        t += Printf("%-12s %32s\t", "ZIP:", "83702");
        t += Printf("%-15s %32s\r\n", "Country:", "USA");
        t += Printf("%-10s %34s\t", "Phone:", "208-555-0142");
        t += Printf("%-13s %34s\r\n\r\n", "Phone:", "208-555-0199");
        if (withHeader) {
            t += Printf("%-14s %30s\t", "Collateral:", "1998 Cessna 172");
            t += Printf("%-27s %20s\r\n", "Additional Collateral:", "Hangar lease");
            t += Printf("%-24s %20s\t", "Block No:", "B-7");
            t += Printf("%-27s %20s\r\n", "Lot No:", "L-12");
            t += Printf("%-18s %26s\r\n", "Property Address:", "4 Airport Way");
            t += Printf("%-10s %34s\t", "City:", "Nampa");
            // "State" has no colon here, unlike the borrower's "State:", and must match as
            // written.
            t += Printf("%-13s %34s\r\n", "State", "ID");
            t += Printf("%-10s %34s\t", "ZIP:", "83687");
            t += Printf("%-13s %34s\r\n", "Country:", "USA");
        }
        return t;
    }

    // Members are initialised in declaration order, so account_ already exists when buffer_ is
    // built from it; reordering these fields would hand buffer_ an unbuilt object.
    ScopedToday today_{{2026, 3, 15}};
    TAccountInfo account_ = test::Borrower();
    TbufFlexAmort buffer_{account_};
    std::vector<test::LedgerRow> rows_;
};

TEST_F(ScheduleCopyTextTest, BeforeAnySaveTheFeesAndTheBorrowerRunOnWithoutHeaderLines) {
    // Guards the test's premise: the fixture alone must not create a header.
    ASSERT_FALSE(buffer_.HasLoanHeader());
    const std::string text = ScheduleCopyText(buffer_);
    EXPECT_EQ(text, Expected(false));
    EXPECT_EQ(text.find("Balloon Payment Amount:"), std::string::npos);
    EXPECT_EQ(text.find("Amount Due to Points:"), std::string::npos);
    // "%16d" of 12 is fourteen spaces and then "12", followed directly by the fees label, which
    // proves there is no line break between them.
    EXPECT_NE(text.find(Printf("%16d", 12) + "Total One Time Fees:"), std::string::npos);
    EXPECT_NE(text.find(Printf("%4d", 3) + "First Name:"), std::string::npos);
}

TEST_F(ScheduleCopyTextTest, ALoanWithAHeaderAddsItsBalloonPointsAndCollateral) {
    AddHeader();
    EXPECT_EQ(ScheduleCopyText(buffer_), Expected(true));
}

// Every code is set to a value the text does not name, and each label must still appear, padded
// with an empty field of its usual width.
TEST_F(ScheduleCopyTextTest, CodesOutsideTheirListsGiveEmptyTexts) {
    // In Expected's order these drive the Payment Period, Compounding Period and Amortizing Method
    // lines.
    buffer_.CalcRecord.fields[B::kPYR].value = 10;
    buffer_.CalcRecord.fields[B::kCmpPYR].value = -1;
    buffer_.CalcRecord.fields[B::kAmortMthd].value = 200;
    TLoanSettings& s = buffer_.Settings;
    s.RateBasis = 6;
    s.AccelMethod = 255;
    s.PointsPaidHow = 0;
    s.TwiceMonthlyDays = 13;
    s.WeekendAdjust = 4;
    s.LastPeriodAdjust = 3;
    s.LastDayOfMonthAdjust = 2;
    s.OddInterestPaidWhen = 4;
    s.OddInterestCalc = 6;
    s.ShortInterestPaidHow = 3;
    s.ShortInterestCalc = 4;
    const std::string text = ScheduleCopyText(buffer_);
    // Rate Basis includes the preceding blank lines so the match is tied to the start of the
    // settings block. Apply US Rule and the balloon line stay valid and are not checked.
    const std::string expectedLines[] = {
        Printf("%-28s %16s\t\t", "Payment Period?:", ""),
        Printf("%-28s %16s\r\n", "Compounding Period?:", ""),
        Printf("%-28s %16s\r\n\r\n", "Amortizing Method?:", ""),
        Printf("\r\n\r\n%-28s %16s\t", "Rate Basis:", ""),
        Printf("%-31s %16s\r\n", "Loan Acceleration Method:", ""),
        Printf("%-28s %16s\t", "Points Are:", ""),
        Printf("%-31s %16s\r\n", "&Twice monthly payment days:", ""),
        Printf("%-28s %16s\t", "Weekend Adjustment Method:", ""),
        Printf("%-31s %16s\r\n", "Last Period Adjusting Method:", ""),
        Printf("%-31s %16s\r\n", "Last Day of Month Adjustment:", ""),
        Printf("%-28s %16s\t", "Odd Days Interest Paid When:", ""),
        Printf("%-31s %16s\r\n", "Odd Days Interest Calculation:", ""),
        Printf("%-31s %13s\t", "Short Period Interest Paid How:", ""),
        Printf("%-34s %13s\r\n", "Short Period Interest Calculation:", ""),
    };
    for (const std::string& line : expectedLines) {
        // Streaming the line shows which expected fragment was missing when a check fails.
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST_F(ScheduleCopyTextTest, FiguresFollowTheLocaleGiven) {
    const std::string text = ScheduleCopyText(buffer_, GermanConventions());
    // Widths count characters: the euro sign is one, though three bytes.
    EXPECT_NE(text.find(Printf("%-28s %s\t\t", "Amount of Loan?:", "     10.000,00 \u20AC")),
              std::string::npos);
    // The German locale uses a comma as the decimal separator, and the rate keeps its four
    // decimals.
    EXPECT_NE(text.find(Printf("%-28s %16s\t\t", "Annual Rate? (%):", "7,2500")),
              std::string::npos);
}

}  // namespace
}  // namespace qv

/*
 * Prints hand-made schedules through PrintAmortizationSchedule onto a RecordingCanvas and checks
 * where every text lands, in inches, and with which alignment and font. The fixture loads the loan
 * inputs and settings once. Each test then fills rows_ with a cents ledger, and Print copies it
 * into the buffer's periods, builds a fresh canvas and prints, so each call reflects the current
 * rows_, buffer_ and context_. LinesOfPage and AllLines rebuild printed lines by joining texts
 * that share a baseline, so most checks compare whole lines as strings. Page 1 holds the inputs,
 * settings, events and details; the schedule starts on page 2.
 */
#include "core/amortization/schedule_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/today.h"
#include "core/calculators/masks.h"
#include "core/printing/recording_canvas.h"
#include "core/settings/program_settings.h"
#include "schedule_test_loans.h"

namespace qv {
namespace {

using B = TbufFlexAmort;
using test::Day;
using test::Dollars;
using test::LedgerRow;
using test::Printf;

// One printed line in inches, six lines to the inch; every vertical step below is a multiple of
// it.
constexpr double kLine = 1.0 / 6;
// Positions come from adding line steps in floating point, so they are compared within this margin
// rather than exactly.
constexpr double kTolerance = 1e-9;

// One printed line of a page: the texts of one baseline joined by blanks.
struct PageLine {
    // Baseline of the first text joined into the line.
    double y = 0;
    std::string text;
};

// Texts join only when they follow one another in recording order on the same baseline; a text
// recorded later on an earlier baseline starts a new line. Texts of other pages are skipped, and a
// page with no texts gives an empty list.
std::vector<PageLine> LinesOfPage(const RecordingCanvas& canvas, int page) {
    std::vector<PageLine> lines;
    for (const RecordedText& t : canvas.Texts()) {
        if (t.page != page) {
            continue;
        }
        if (!lines.empty() && std::abs(lines.back().y - t.y) < kTolerance) {
            lines.back().text += " " + t.text;
        } else {
            lines.push_back({t.y, t.text});
        }
    }
    return lines;
}

// Lines of pages 1 to Pages() in order, without their positions, for searches that cross page
// breaks.
std::vector<std::string> AllLines(const RecordingCanvas& canvas) {
    std::vector<std::string> lines;
    for (int page = 1; page <= canvas.Pages(); ++page) {
        for (const PageLine& line : LinesOfPage(canvas, page)) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

// Index of the first line equal to text, or -1, so tests can check both presence and the
// neighbours of a line.
int IndexOf(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n] == text) {
            return static_cast<int>(n);
        }
    }
    return -1;
}

// Returns the first match only; the pointer points into the canvas's records, so for canvas_ it
// holds only until the next Print replaces the canvas.
const RecordedText* FindOnPage(const RecordingCanvas& canvas, int page, const std::string& text) {
    for (const RecordedText& t : canvas.Texts()) {
        if (t.page == page && t.text == text) {
            return &t;
        }
    }
    return nullptr;
}

class ScheduleReportTest : public ::testing::Test {
  protected:
    // The expected lines of the first-page test show how each of these settings prints.
    ScheduleReportTest() {
        test::SetLoanInputs(buffer_);
        context_.Preparer = "Pat Preparer";
        context_.Today = Day(2026, 3, 15);
        context_.Font = {"Arial", 12};
        context_.ShortDatePicture = "mm/dd/yy";
        TLoanSettings& s = buffer_.Settings;
        s.RateBasis = 3;
        s.AccelMethod = 0;
        s.WeekendAdjust = 2;
        s.LastPeriodAdjust = 1;
        s.ApplyUSRule = true;
        s.LastDayOfMonthAdjust = 0;
    }

    // Payments of 866.56 from 1 May 2026 on 10,000, so the balance lasts about a year.
    void UseLedger(int payments, long long amountCents = 1000000, long long paymentCents = 86656) {
        rows_ = test::MonthlyLedger(amountCents, paymentCents, payments, Day(2026, 3, 15), 2026, 5);
    }

    // Each call copies rows_ over the buffer's periods again, so edits made straight to
    // EditablePeriods are lost; the returned canvas is replaced by the next call.
    RecordingCanvas& Print() {
        test::SetPeriods(buffer_, rows_);
        canvas_.emplace(ScheduleReportPageSetup());
        PrintAmortizationSchedule(*canvas_, buffer_, context_);
        return *canvas_;
    }

    // Joined with single blanks the way LinesOfPage joins texts, so it equals a printed schedule
    // row; the date is passed in because the ledger holds day numbers.
    std::string RowLine(const LedgerRow& r, const std::string& date) const {
        return r.Label + " " + date + " " + Dollars(r.Payment) + " " + Dollars(r.Principal) + " " +
               Dollars(r.Interest) + " " + Dollars(r.Balance);
    }

    // Declared first so the fixed date is in force before buffer_ is built; account_ precedes
    // buffer_ because buffer_ is constructed from it.
    ScopedToday today_{{2026, 3, 15}};
    TAccountInfo account_ = test::Borrower();
    TbufFlexAmort buffer_{account_};
    TScheduleReportContext context_;
    std::vector<LedgerRow> rows_;
    // Held in an optional so each Print can emplace a fresh canvas built with the report's page
    // setup.
    std::optional<RecordingCanvas> canvas_;
};

TEST_F(ScheduleReportTest, FirstPageCentresTheInputsAndSettingsUnderTheTitle) {
    UseLedger(12);
    const RecordingCanvas& canvas = Print();
    const RecordedText* title = FindOnPage(canvas, 1, "Amortization Schedule 1");
    ASSERT_NE(title, nullptr);
    // The title sits 1.5 in from the top and is centred at 4.25 in, the x every page-1 line
    // shares.
    EXPECT_NEAR(title->y, 1.5, kTolerance);
    EXPECT_EQ(title->align, TextAlign::Center);
    EXPECT_NEAR(title->x, 4.25, kTolerance);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.name, "Arial");
    EXPECT_EQ(title->font.size, 12);

    const std::vector<std::string> expected = {
        Printf("%-42s %16s", "Amount of Loan:", "$10,000.00"),
        Printf("%-42s %16d", "Initial Periods (#):", 12),
        Printf("%-42s %16s", "Annual Rate (%):", "7.2500"),
        Printf("%-42s %16s", "Periodic Payment:", "$866.56"),
        Printf("%-42s %16s", "Origination Date:", "03/15/2026"),
        Printf("%-42s %16s", "1st Payment Date:", "05/01/2026"),
        Printf("%-42s %16s", "Payment Period:", "Monthly"),
        Printf("%-42s %16s", "Compounding Period:", "Monthly"),
        Printf("%-42s %16s", "Points (%):", "1.50"),
        Printf("%-42s %16s", "Amortizing Method:", "Normal"),
        Printf("%-42s %16s", "Rate Basis:", "Actual/360"),
        Printf("%-42s %16s", "Loan Acceleration Method:", "No Acceleration"),
        Printf("%-42s %16s", "Weekend Adjustment Method:", "Force Friday"),
        Printf("%-42s %16s", "Last Period Adjusting Method:", "Increase Payment"),
        Printf("%-42s %16s", "Apply US Rule:", "Yes"),
        Printf("%-42s %16s", "Last Day of Month Adjustment:", "Ignore"),
    };
    const std::vector<PageLine> page = LinesOfPage(canvas, 1);
    // The title, three blank lines, then one line each; nothing else without events or details.
    ASSERT_EQ(page.size(), expected.size() + 1);
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(page[n + 1].text, expected[n]);
        // Three blank lines after the title put line n at 1.5 + (4 + n)/6, so the first setting
        // lands at about 2.167 in.
        EXPECT_NEAR(page[n + 1].y, 1.5 + (4 + n) * kLine, kTolerance) << expected[n];
    }
    // Every page-1 text except the title is centred on the same x and printed in the regular
    // weight.
    for (const RecordedText& t : canvas.Texts()) {
        if (t.page == 1 && t.text != title->text) {
            EXPECT_EQ(t.align, TextAlign::Center);
            EXPECT_NEAR(t.x, 4.25, kTolerance);
            EXPECT_FALSE(t.font.bold);
        }
    }
}

TEST_F(ScheduleReportTest, EventsPrintOnlyWhenSetAfterABlankLine) {
    struct Case {
        TScheduleEvents Events;
        std::vector<std::string> Lines;
    };
    // The cases cover no events and each event alone, with 0.01 showing that any non-zero fee
    // prints, and all three together. The combined case expects balloon, fees, then interest-only,
    // whatever order the fields are set in.
    const Case cases[] = {
        {{}, {}},
        {{.BalloonPeriod = 60}, {Printf("%-42s %16d", "Balloon Period Number :", 60)}},
        {{.OneTimeFees = 0.01}, {Printf("%-42s %16s", "Total One Time Fees:", "$0.01")}},
        {{.InterestOnlyPeriods = 6},
         {Printf("%-42s %16d", "Number of Initial Interest Only Periods:", 6)}},
        {{.InterestOnlyPeriods = 2, .OneTimeFees = 1250.0, .BalloonPeriod = 36},
         {Printf("%-42s %16d", "Balloon Period Number :", 36),
          Printf("%-42s %16s", "Total One Time Fees:", "$1,250.00"),
          Printf("%-42s %16d", "Number of Initial Interest Only Periods:", 2)}},
    };
    UseLedger(12);
    // The same buffer is reprinted for each case; Events is replaced whole, so nothing from an
    // earlier case remains.
    for (const Case& c : cases) {
        buffer_.Events = c.Events;
        const std::vector<PageLine> page = LinesOfPage(Print(), 1);
        // Title and the sixteen input and setting lines come first.
        ASSERT_EQ(page.size(), 17 + c.Lines.size());
        // page[16] is the sixteenth setting line; event lines start two steps below it, which
        // leaves one blank line.
        const double lastSetting = page[16].y;
        for (std::size_t n = 0; n < c.Lines.size(); ++n) {
            EXPECT_EQ(page[17 + n].text, c.Lines[n]);
            EXPECT_NEAR(page[17 + n].y, lastSetting + (2 + n) * kLine, kTolerance);
        }
    }
}

TEST_F(ScheduleReportTest, DetailsPrintTheFilledCollateralAndTheBorrowerFrom8Point5Inches) {
    UseLedger(12);
    buffer_.PrintDetails = true;
    TLoanHeader& h = buffer_.LoanHeader();
    h.Collateral = "1998 Cessna 172";
    h.OtherCollateral = "Hangar lease";
    // A block number of blanks counts as empty, so no Block line appears in the expected list.
    h.BlockNumber = "   ";
    h.LotNumber = "L-12";
    h.PropertyAddress = "4 Airport Way";
    h.PropertyCity = "Nampa";
    h.PropertyState = "ID";
    h.PropertyZip = "83687";
    h.PropertyCountry = "USA";
    const RecordingCanvas& canvas = Print();
    const std::vector<PageLine> page = LinesOfPage(canvas, 1);
    // Collateral and property lines follow the sixteenth setting with no blank line; the property
    // lines use a narrower label field and a wider value field.
    const std::vector<std::string> collateral = {
        Printf("%-42s %16s", "Collateral:", "1998 Cessna 172"),
        Printf("%-42s %16s", "Additional Collateral:", "Hangar lease"),
        Printf("%-42s %16s", "Lot No:", "L-12"),
        Printf("%-20s %38s", "Property Address:", "4 Airport Way"),
        Printf("%-20s %38s", "", "Nampa, ID 83687"),
        Printf("%-20s %38s", "Country:", "USA"),
    };
    ASSERT_GE(page.size(), 17 + collateral.size());
    for (std::size_t n = 0; n < collateral.size(); ++n) {
        EXPECT_EQ(page[17 + n].text, collateral[n]);
    }

    // The name joins first name, middle initial with a period and last name. Continuation address
    // lines have a blank 9-wide label, and the zip sits right-aligned on a line of its own.
    const std::vector<std::string> borrower = {
        Printf("%-18s %30s", "Prepared For:", "John Q. Public"),
        Printf("%-18s %30s", "Business:", "Public Hardware"),
        Printf("%-18s %30s", "Address:", "12 Main Street"),
        Printf("%-9s%40s", "", "Suite 4"),
        Printf("%-9s%40s", "", "Boise, ID"),
        Printf("%-39s%10s", "", "83702"),
        Printf("%-9s%40s", "", "USA"),
        Printf("%-18s %30s", "Phone 1:", "208-555-0142"),
        Printf("%-18s %30s", "Phone 2:", "208-555-0199"),
        Printf("%-18s %30s", "Ext:", "17"),
    };
    const std::size_t first = 17 + collateral.size();
    // The one extra line is Prepared By; nothing follows it on page 1.
    ASSERT_EQ(page.size(), first + borrower.size() + 1);
    // The first standard tab stop: label column of ReportValueTab(12) = 2.5 in before 4.25 in,
    // text two hundredths in from its edge.
    const double tab = 4.25 - 2.5 + 0.02;
    for (std::size_t n = 0; n < borrower.size(); ++n) {
        EXPECT_EQ(page[first + n].text, borrower[n]);
        // The borrower block is anchored at 8.5 in whatever the lines above take, one line step
        // each from there.
        EXPECT_NEAR(page[first + n].y, 8.5 + n * kLine, kTolerance) << borrower[n];
    }
    const PageLine& preparedBy = page.back();
    EXPECT_EQ(preparedBy.text, Printf("%-18s %30s", "Prepared By:", "Pat Preparer"));
    // Two steps after the last borrower line, leaving one blank line.
    EXPECT_NEAR(preparedBy.y, 8.5 + (borrower.size() + 2) * kLine, kTolerance);
    // Everything from 8.5 in down is left-aligned at the tab stop, unlike the centred lines above
    // it.
    for (const RecordedText& t : canvas.Texts()) {
        if (t.page == 1 && t.y >= 8.5 - kTolerance) {
            EXPECT_EQ(t.align, TextAlign::Left);
            EXPECT_NEAR(t.x, tab, kTolerance);
        }
    }
}

TEST_F(ScheduleReportTest, PropertyPlaceLineJoinsWhatIsFilledInAndFallsBackToTheZip) {
    struct Case {
        const char* City;
        const char* State;
        const char* Zip;
        std::optional<std::string> Line;
    };
    // A missing part drops along with its separator, so the comma goes whenever the city or state
    // is absent. A zip alone moves into a line labelled ZIP:, and with nothing filled no line
    // prints.
    const Case cases[] = {
        {"Nampa", "ID", "83687", Printf("%-20s %38s", "", "Nampa, ID 83687")},
        {"Nampa", "", "83687", Printf("%-20s %38s", "", "Nampa 83687")},
        {"Nampa", "ID", "", Printf("%-20s %38s", "", "Nampa, ID")},
        {"", "ID", "83687", Printf("%-20s %38s", "", "ID 83687")},
        {"", "", "83687", Printf("%-20s %38s", "ZIP:", "83687")},
        {"", "", "", std::nullopt},
    };
    UseLedger(12);
    buffer_.PrintDetails = true;
    for (const Case& c : cases) {
        TLoanHeader& h = buffer_.LoanHeader();
        // The whole header is reset for each case, so no collateral lines and no earlier place
        // remain.
        h = TLoanHeader{};
        h.PropertyCity = c.City;
        h.PropertyState = c.State;
        h.PropertyZip = c.Zip;
        const std::vector<PageLine> page = LinesOfPage(Print(), 1);
        // Only the place line can come between the settings and the borrower block.
        const std::size_t between = page.size() - 17 - 11;
        if (c.Line) {
            ASSERT_EQ(between, 1u) << c.City << c.State << c.Zip;
            EXPECT_EQ(page[17].text, *c.Line);
        } else {
            EXPECT_EQ(between, 0u);
        }
    }
}

TEST_F(ScheduleReportTest, PhonesHoldingOnlyDashesOrBlanksPrintNoPhoneLines) {
    struct Case {
        const char* Phone1;
        const char* Phone2;
        bool Line1;
        bool Line2;
    };
    // A phone made only of dashes and blanks counts as empty; any other character, even a lone
    // digit or letter, makes it print.
    const Case cases[] = {
        {"---", "   -   -    ", false, false},
        {"", "208-555-0199", false, true},
        {"208-555-0142", "- -", true, false},
        {"5", "x", true, true},
    };
    UseLedger(12);
    buffer_.PrintDetails = true;
    for (const Case& c : cases) {
        // Edited on account_ after buffer_ was built, so these cases rely on the report reading
        // the borrower from it at print time.
        account_.Phone1 = c.Phone1;
        account_.Phone2 = c.Phone2;
        const std::vector<std::string> lines = AllLines(Print());
        EXPECT_EQ(IndexOf(lines, Printf("%-18s %30s", "Phone 1:", c.Phone1)) >= 0, c.Line1);
        EXPECT_EQ(IndexOf(lines, Printf("%-18s %30s", "Phone 2:", c.Phone2)) >= 0, c.Line2);
        // Ext prints in every case, even when the Phone 2 line is suppressed.
        EXPECT_GE(IndexOf(lines, Printf("%-18s %30s", "Ext:", "17")), 0);
    }
}

TEST_F(ScheduleReportTest, WithoutTheDetailsFlagNoBorrowerOrCollateralPrints) {
    UseLedger(12);
    buffer_.LoanHeader().Collateral = "1998 Cessna 172";
    const RecordingCanvas& canvas = Print();
    // Only the title and sixteen lines print, even with Collateral filled.
    EXPECT_EQ(LinesOfPage(canvas, 1).size(), 17u);
}

TEST_F(ScheduleReportTest, SchedulePageStartsWithItsHeadingAndBoldUnderlinedColumnHeads) {
    UseLedger(12);
    const RecordingCanvas& canvas = Print();
    // Twelve payments fit on page 2, giving page 1 and a single schedule page.
    ASSERT_EQ(canvas.Pages(), 2);
    // The 0.5 in top margin, then one line, then two more, which puts the first heading line at
    // 1.0 in.
    const double top = 0.5 + kLine + 2 * kLine;
    struct Expected {
        const char* Text;
        double X;
        double Y;
        TextAlign Align;
        bool Bold;
        bool Underline;
    };
    // The first heading line says whom the schedule is for and by whom. The second holds the bold
    // date, title and page number, and the column heads sit four lines below it. Prepared On uses
    // the two-digit-year picture, while schedule rows show four-digit years.
    const Expected heading[] = {
        {"Prepared For: John Q. Public", 0.3, top, TextAlign::Left, false, false},
        {"Prepared By: Pat Preparer", 7.75, top, TextAlign::Right, false, false},
        {"Prepared On: 03/15/26", 0.3, top + kLine, TextAlign::Left, true, false},
        {"Amortization Schedule 1", 4.25, top + kLine, TextAlign::Center, true, false},
        {"Page: 2", 7.75, top + kLine, TextAlign::Right, true, false},
        {"#/YR", 0.65, top + 5 * kLine, TextAlign::Right, true, true},
        {"Date", 2.0, top + 5 * kLine, TextAlign::Right, true, true},
        {"Payment", 3.5, top + 5 * kLine, TextAlign::Right, true, true},
        {"Principal", 4.75, top + 5 * kLine, TextAlign::Right, true, true},
        {"Interest", 6.5, top + 5 * kLine, TextAlign::Right, true, true},
        {"Balance", 7.75, top + 5 * kLine, TextAlign::Right, true, true},
    };
    for (const Expected& e : heading) {
        const RecordedText* t = FindOnPage(canvas, 2, e.Text);
        ASSERT_NE(t, nullptr) << e.Text;
        EXPECT_NEAR(t->x, e.X, kTolerance) << e.Text;
        EXPECT_NEAR(t->y, e.Y, kTolerance) << e.Text;
        EXPECT_EQ(t->align, e.Align) << e.Text;
        EXPECT_EQ(t->font.bold, e.Bold) << e.Text;
        EXPECT_EQ(t->font.underline, e.Underline) << e.Text;
    }
    const double headY = top + 5 * kLine;
    bool rule = false;
    // The rule under the heads spans 0.3 to 8.0 in, 0.07 in below their baseline.
    for (const RecordedLine& l : canvas.Lines()) {
        rule = rule ||
               (l.page == 2 && std::abs(l.x1 - 0.3) < kTolerance &&
                std::abs(l.x2 - 8.0) < kTolerance && std::abs(l.y1 - (headY + 0.07)) < kTolerance &&
                std::abs(l.y2 - (headY + 0.07)) < kTolerance);
    }
    EXPECT_TRUE(rule);

    // The rows follow the heads, each value right-aligned in its column, the label at 0.75 in.
    const RecordedText* label = FindOnPage(canvas, 2, "Init/1");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->y, headY + kLine, kTolerance);
    EXPECT_NEAR(label->x, 0.75, kTolerance);
    EXPECT_EQ(label->align, TextAlign::Right);
    EXPECT_FALSE(label->font.bold);
    // rows_[1] is the first payment, dated 1 May 2026, printed two lines below the heads.
    const LedgerRow& first = rows_[1];
    const double columns[] = {0.75, 2.0, 3.5, 4.75, 6.5, 7.75};
    const std::string texts[] = {first.Label,
                                 "05/01/2026",
                                 Dollars(first.Payment),
                                 Dollars(first.Principal),
                                 Dollars(first.Interest),
                                 Dollars(first.Balance)};
    for (std::size_t n = 0; n < 6; ++n) {
        const RecordedText* t = FindOnPage(canvas, 2, texts[n]);
        ASSERT_NE(t, nullptr) << texts[n];
        EXPECT_NEAR(t->x, columns[n], kTolerance) << texts[n];
        EXPECT_NEAR(t->y, headY + 2 * kLine, kTolerance) << texts[n];
        EXPECT_EQ(t->align, TextAlign::Right) << texts[n];
    }
}

TEST_F(ScheduleReportTest, AnyExtraPaymentOtherThanZeroAddsAnExtraRow) {
    struct Case {
        double Extra;
        std::optional<std::string> Shown;
    };
    // 0.005 shows as $0.01 and 0.0004 as $0.00, yet both add the row; only an extra of exactly
    // zero is left out.
    const Case cases[] = {
        {0.0, std::nullopt},
        {0.005, "$0.01"},
        {0.0004, "$0.00"},
        {250.0, "$250.00"},
    };
    UseLedger(12);
    for (const Case& c : cases) {
        // Print is not used here because it would copy rows_ over the periods again and drop the
        // extra payment set next.
        test::SetPeriods(buffer_, rows_);
        // Period 3 is the third payment, dated 1 July 2026.
        buffer_.EditablePeriods()[3].ExtraPayment = c.Extra;
        canvas_.emplace(ScheduleReportPageSetup());
        PrintAmortizationSchedule(*canvas_, buffer_, context_);
        const std::vector<std::string> lines = AllLines(*canvas_);
        const int row = IndexOf(lines, RowLine(rows_[3], "07/01/2026"));
        ASSERT_GE(row, 0);
        const std::string next = lines[row + 1];
        if (c.Shown) {
            // The extra row repeats the row label, then gives the Extra label, right-aligned at
            // the date column's 2.0 in, and the amount.
            EXPECT_EQ(next, rows_[3].Label + " Extra: " + *c.Shown);
            const RecordedText* extra = canvas_->Find("Extra:");
            ASSERT_NE(extra, nullptr);
            EXPECT_NEAR(extra->x, 2.0, kTolerance);
            EXPECT_EQ(extra->align, TextAlign::Right);
            // The next payment row follows directly after the extra row.
            EXPECT_EQ(IndexOf(lines, RowLine(rows_[4], "08/01/2026")), row + 2);
        } else {
            EXPECT_EQ(next, RowLine(rows_[4], "08/01/2026"));
            EXPECT_EQ(canvas_->Find("Extra:"), nullptr);
        }
    }
}

// Totals of one fiscal year and from the loan's start, in cents, from the ledger.
struct CentTotals {
    long long Payments = 0;
    long long Principal = 0;
    long long Interest = 0;
};

// Matches a totals line as LinesOfPage joins it: label, payments, principal, interest.
std::string TotalsLine(const char* label, const CentTotals& t) {
    return std::string(label) + " " + Dollars(t.Payments) + " " + Dollars(t.Principal) + " " +
           Dollars(t.Interest);
}

TEST_F(ScheduleReportTest, JuneYearEndPutsTheTotalsBeforeTheFirstJulyRow) {
    UseLedger(24);
    // 10000 cents is $100.00 extra on the September 2026 payment. It is set after the ledger is
    // built, so only the payment totals change, not the balances.
    rows_[5].Extra = 10000;
    buffer_.Preferences.YearEndingMonth = 6;
    const RecordingCanvas& canvas = Print();
    const std::vector<std::string> lines = AllLines(canvas);

    // Fiscal years named by the calendar year they start in: July to June.
    std::map<int, CentTotals> years;
    std::map<int, CentTotals> running;
    CentTotals sum;
    for (const LedgerRow& r : rows_) {
        int d = 0;
        int m = 0;
        int y = 0;
        DateToDMY(r.Date, d, m, y);
        // July opens a fiscal year, so 1 June 2026 falls in 2025 and 1 July 2026 in 2026.
        const int fiscal = m >= 7 ? y : y - 1;
        CentTotals& year = years[fiscal];
        year.Payments += r.Payment + r.Extra;
        year.Principal += r.Principal;
        year.Interest += r.Interest;
        sum.Payments += r.Payment + r.Extra;
        sum.Principal += r.Principal;
        sum.Interest += r.Interest;
        // Rows run in date order, so the last write for a year holds the totals from the loan's
        // start through that year's end.
        running[fiscal] = sum;
    }
    // Row 0 (15 March 2026) and the May and June 2026 payments form 2025. July 2026 to June 2027
    // form 2026, and July 2027 to April 2028 form 2027.
    ASSERT_EQ(years.size(), 3u);

    const int firstJuly = IndexOf(lines, RowLine(rows_[3], "07/01/2026"));
    ASSERT_GE(firstJuly, 2);
    // Annual then Running totals sit between the June row and the July row.
    EXPECT_EQ(lines[firstJuly - 2], TotalsLine("Annual Totals:", years[2025]));
    EXPECT_EQ(lines[firstJuly - 1], TotalsLine("Running Totals:", running[2025]));
    EXPECT_EQ(lines[firstJuly - 3], RowLine(rows_[2], "06/01/2026"));

    const int secondJuly = IndexOf(lines, RowLine(rows_[15], "07/01/2027"));
    ASSERT_GE(secondJuly, 2);
    EXPECT_EQ(lines[secondJuly - 2], TotalsLine("Annual Totals:", years[2026]));
    EXPECT_EQ(lines[secondJuly - 1], TotalsLine("Running Totals:", running[2026]));

    // The last year closes after the last record.
    ASSERT_GE(lines.size(), 2u);
    // The last block follows the last record, April 2028, even though that fiscal year has not
    // ended.
    EXPECT_EQ(lines[lines.size() - 2], TotalsLine("Annual Totals:", years[2027]));
    EXPECT_EQ(lines.back(), TotalsLine("Running Totals:", running[2027]));
    EXPECT_EQ(lines[lines.size() - 3], RowLine(rows_.back(), "04/01/2028"));

    // Underlined, right-aligned, under a rule from 2.55 in to 6.6 in.
    int rules = 0;
    for (const RecordedLine& l : canvas.Lines()) {
        rules += std::abs(l.x1 - 2.55) < kTolerance && std::abs(l.x2 - 6.6) < kTolerance;
    }
    // One rule per year-end block, three blocks in all.
    EXPECT_EQ(rules, 3);
    int labels = 0;
    for (const RecordedText& t : canvas.Texts()) {
        if (t.text == "Annual Totals:" || t.text == "Running Totals:") {
            ++labels;
            EXPECT_TRUE(t.font.underline);
            EXPECT_EQ(t.align, TextAlign::Right);
            EXPECT_NEAR(t.x, 2.0, kTolerance);
        }
    }
    // Two labels per block.
    EXPECT_EQ(labels, 6);
}

TEST_F(ScheduleReportTest, AScheduleOfThreePagesNumbersThemAndRepeatsTheHeads) {
    // 84 payments, a row 0 and eight year-end blocks fill two pages and part of a third.
    UseLedger(84, 4000000, 60000);
    const RecordingCanvas& canvas = Print();
    // Page 1 for the inputs and three schedule pages.
    ASSERT_EQ(canvas.Pages(), 4);
    std::vector<std::string> labels;
    for (int page = 2; page <= 4; ++page) {
        const RecordedText* number = FindOnPage(canvas, page, Printf("Page: %d", page));
        ASSERT_NE(number, nullptr) << page;
        EXPECT_TRUE(number->font.bold);
        for (const char* head : {"#/YR", "Date", "Payment", "Principal", "Interest", "Balance"}) {
            const RecordedText* t = FindOnPage(canvas, page, head);
            ASSERT_NE(t, nullptr) << head << " on page " << page;
            EXPECT_TRUE(t->font.underline);
        }
        EXPECT_NE(FindOnPage(canvas, page, "Prepared For: John Q. Public"), nullptr);
        // A page ends once fewer than seven lines are left below what was printed last, and not
        // before.
        const std::vector<PageLine> lines = LinesOfPage(canvas, page);
        const auto linesLeftBelow = [](double y) {
            // Lines still fitting below y: the bottom at 11 − 0.5 in, less the next baseline y +
            // kLine, at six lines per inch. The 1e-9 keeps floor from losing a whole line to
            // rounding; for example, y = 10.0 leaves 2.
            return static_cast<int>(std::floor((11.0 - 0.5 - (y + kLine)) * 6 + 1e-9));
        };
        if (page < 4) {
            // A page that ends in a totals block ends with its two lines, so the second check
            // measures the room left above the last row or above the whole block.
            const std::size_t lastBlock = lines.back().text.starts_with("Running Totals:") ? 2 : 1;
            EXPECT_LT(linesLeftBelow(lines.back().y), 7) << page;
            EXPECT_GE(linesLeftBelow(lines[lines.size() - 1 - lastBlock].y), 7) << page;
        }
        for (const RecordedText& t : canvas.Texts()) {
            if (t.page == page && std::abs(t.x - 0.75) < kTolerance) {
                labels.push_back(t.text);
            }
        }
    }
    // Every label at 0.75 in across pages 2 to 4 must match the ledger's labels in order, with no
    // row lost or repeated at a page break.
    ASSERT_EQ(labels.size(), rows_.size());
    for (std::size_t n = 0; n < rows_.size(); ++n) {
        EXPECT_EQ(labels[n], rows_[n].Label);
    }
}

TEST(ScheduleReportContext, TakesThePreparerTodayThePrinterFontAndTheTwoDigitYearPicture) {
    SettingsStore store;
    TStRegIniEx regIni(store);
    regIni.SetPreparer("Pat Preparer");
    TFontEx font(store);
    font.Assign({"Arial", 12, true});
    // The mask picture here is dd.MM.yyyy; the context is expected to lowercase it and cut the
    // year to two digits.
    const TMasks masks(49, "dd.MM.yyyy");
    ScopedToday today({2026, 3, 15});
    // The preparer comes from regIni, today from ScopedToday, and the font as assigned to font.
    const TScheduleReportContext context = CurrentScheduleReportContext(regIni, font, masks);
    EXPECT_EQ(context.Preparer, "Pat Preparer");
    EXPECT_EQ(context.Today, Day(2026, 3, 15));
    EXPECT_EQ(context.Font, (FontSpec{"Arial", 12, true}));
    EXPECT_EQ(context.ShortDatePicture, "dd.mm.yy");
}

}  // namespace
}  // namespace qv

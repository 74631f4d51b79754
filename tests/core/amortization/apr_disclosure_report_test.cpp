/*
 * Tests the APR disclosure report by building a loan in TbufFlexAmort, preparing the report with
 * PrepareDisclosure and printing it onto a RecordingCanvas. The canvas's texts and lines are then
 * searched by content and position. The fixture fills in borrower and creditor details. Each test
 * sets up the loan through Loan(points), changes the disclosure choices in info_ and calls Print,
 * which rebuilds the report and the canvas each time. The four box figures are checked against the
 * loan's own schedule and APR detail. The other tests check which sections, ticked boxes and
 * schedule rows appear, and where.
 */
#include "core/amortization/apr_disclosure_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/apr/apr_detail.h"
#include "core/base/today.h"
#include "core/calculators/entry_mask.h"
#include "core/finance/day_number.h"
#include "core/printing/recording_canvas.h"
#include "core/text/text_format.h"

namespace qv {
namespace {

using B = TbufFlexAmort;

std::string ShortDate(TDayNumber date) {
    // Formats dates and money the way the report is expected to print them, so tests can look the
    // printed text up.
    return EntryMask("mm/dd/yyyy").Format(date, LocaleConventions::EnUs());
}

std::string MoneyText(double value) {
    return FormatText("%m", {value}, LocaleConventions::EnUs());
}

// Lines from (x1, y1) to (x2, y2) with both ends moving: the crosses of ticked boxes.
int DiagonalsAt(const RecordingCanvas& canvas, double x) {
    int count = 0;
    for (const RecordedLine& line : canvas.Lines()) {
        // Only lines that slant in both directions count, and only those whose left end is at x.
        // Each ticked box adds two, so a count of 4 means two ticked boxes in that column.
        if (line.x1 != line.x2 && line.y1 != line.y2 &&
            std::abs(std::min(line.x1, line.x2) - x) < 1e-9) {
            ++count;
        }
    }
    return count;
}

const RecordedText* FindStarting(const RecordingCanvas& canvas, const std::string& start) {
    for (const RecordedText& text : canvas.Texts()) {
        // rfind starting at position 0 can only match at the start, so this is a prefix test. The
        // first matching text is returned, or nullptr if none matches.
        if (text.text.rfind(start, 0) == 0) {
            return &text;
        }
    }
    return nullptr;
}

class AprDisclosureTest : public ::testing::Test {
  protected:
    AprDisclosureTest() {
        info_.Borrower.FirstName = "Ada";
        info_.Borrower.LastName = "Lovelace";
        info_.Borrower.Address1 = "12 Analytical Row";
        info_.Borrower.City = "London";
        info_.Borrower.State = "LN";
        info_.Borrower.Zip = "N1 9GU";
        info_.Borrower.Phone1 = "555-010-2000";
        info_.Creditor.Name = "First Thrift Bank";
        info_.Creditor.Phone1 = "555-020-3000";
    }

    // 100,000 at 6 % monthly over 30 years from 1 March 2026, with `points` percent collected
    // at origination.
    void Loan(double points) {
        loan_.SetInput(B::kPV, 100000);
        loan_.SetInput(B::kRate, 6);
        loan_.SetInput(B::kNumPmts, 360);
        loan_.SetInput(B::kPmt, 0);
        loan_.SetInput(B::kPoints, points);
        loan_.SetInput(B::kOrgDate, DMYToDate(1, 3, 2026));
        loan_.SetInput(B::kFirstPmtDate, DMYToDate(1, 4, 2026));
        // Calculate runs after all inputs are set; the tests then read Periods, AprDetail and Apr
        // from its result.
        loan_.Calculate();
    }

    RecordingCanvas& Print() {
        // Each call rebuilds the report and replaces the canvas, so a canvas reference from an
        // earlier call must not be used after the next call.
        report_ = PrepareDisclosure(loan_, info_, ShortDate);
        canvas_ = std::make_unique<RecordingCanvas>(TrptAPRDisclosure::ReportPageSetup());
        report_.Print(*canvas_, DMYToDate(15, 3, 2026), LocaleConventions::EnUs());
        return *canvas_;
    }

    ScopedToday today_{{2026, 3, 15}};
    TAccountInfo account_;
    // loan_ is built from account_, which is declared before it and so is constructed first.
    TbufFlexAmort loan_{account_};
    TAprInfoBlock info_;
    TrptAPRDisclosure report_;
    std::unique_ptr<RecordingCanvas> canvas_;
};

TEST_F(AprDisclosureTest, TheFourBoxesShowTheConsistentFiguresOfTheApr) {
    Loan(1);
    RecordingCanvas& canvas = Print();
    const TAprDisclosureFigures& f = report_.Figures();
    // Rows 1 onward paid, in cents; what was lent less the points collected at origination.
    std::int64_t paidCents = 0;
    // Row 0 is skipped. Each payment plus extra payment is rounded to cents before summing, so the
    // total can be compared exactly.
    for (std::size_t i = 1; i < loan_.Periods().size(); ++i) {
        const TPeriodRecord& row = loan_.Periods()[i];
        paidCents += std::llround((row.Payment + row.ExtraPayment) * 100);
    }
    EXPECT_EQ(std::llround(f.TotalOfPayments.ToDouble() * 100), paidCents);
    // With 1 point on 100,000, 1,000 is collected, so 99,000.00 is financed.
    EXPECT_EQ(std::llround(f.AmountFinanced.ToDouble() * 100), 100000 * 100 - 1000 * 100);
    // The three figures agree exactly in ten-thousandths: the total of payments is the amount
    // financed plus the finance charge.
    EXPECT_EQ(f.TotalOfPayments.TenThousandths(),
              f.AmountFinanced.TenThousandths() + f.FinanceCharge.TenThousandths());
    const TAprDetail detail = loan_.AprDetail();
    EXPECT_EQ(f.AmountFinanced.ToDouble(), detail.NetAmountFinanced);
    EXPECT_EQ(f.AnnualPercentageRate, detail.DisclosedRate);

    char apr[32];
    // The APR box shows the rate with two decimals, right-aligned at 1.5 inches, on the same line
    // (3.8 inches) as the three money boxes.
    std::snprintf(apr, sizeof apr, "%.2f", static_cast<double>(loan_.Apr()));
    const RecordedText* rate = canvas.Find(apr);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->align, TextAlign::Right);
    EXPECT_DOUBLE_EQ(rate->x, 1.5);
    EXPECT_DOUBLE_EQ(rate->y, 3.8);
    EXPECT_EQ(rate->font.name, "Times New Roman");
    struct Box {
        double Value;
        double X;
    };
    // Each money box is found by its en-US money text, for example "$99,000.00" for the amount
    // financed, and must sit at the given x.
    for (const Box& box :
         {Box{f.FinanceCharge.ToDouble(), 2.0}, Box{f.AmountFinanced.ToDouble(), 3.3},
          Box{f.TotalOfPayments.ToDouble(), 4.6}}) {
        const RecordedText* shown = canvas.Find(MoneyText(box.Value));
        ASSERT_NE(shown, nullptr) << box.X;
        EXPECT_DOUBLE_EQ(shown->x, box.X);
        EXPECT_DOUBLE_EQ(shown->y, 3.8);
    }
    const RecordedText* title = canvas.Find("PERCENTAGE");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    EXPECT_DOUBLE_EQ(title->x, 0.6);
    EXPECT_DOUBLE_EQ(title->y, 2.6);
    // After printing, the loan's late charge kind is expected to be the fixed-amount kind; the
    // late-charge test shows that it follows the kind set in info_.
    EXPECT_EQ(loan_.Settings.LateChargeKind, kLateChargeFixedAmount);
}

TEST_F(AprDisclosureTest, TheHeadingNamesBothPartiesAndBlanksUnfilledPhones) {
    Loan(0);
    // The borrower's second phone is too short, and the creditor's holds only the separators; both
    // are expected to print as twelve spaces.
    info_.Borrower.Phone2 = "555";
    info_.Creditor.Phone2 = "   -   -    ";
    RecordingCanvas& canvas = Print();
    const RecordedText* creditor = canvas.Find("First Thrift Bank");
    ASSERT_NE(creditor, nullptr);
    EXPECT_TRUE(creditor->font.bold);
    EXPECT_DOUBLE_EQ(creditor->x, 0.5);
    const RecordedText* borrower = canvas.Find("Ada Lovelace");
    ASSERT_NE(borrower, nullptr);
    EXPECT_DOUBLE_EQ(borrower->x, 5.0);
    // Without a loan officer the second line holds only the borrower's address.
    const RecordedText* address = canvas.Find("12 Analytical Row");
    ASSERT_NE(address, nullptr);
    EXPECT_NEAR(address->y, borrower->y + 1.0 / 6, 1e-9);
    EXPECT_EQ(FindStarting(canvas, "Loan Officer: "), nullptr);
    EXPECT_NE(canvas.Find("London LN N1 9GU"), nullptr);
    // The creditor's phone line carries the blank second phone between the first number and the
    // extension label.
    EXPECT_NE(canvas.Find("Phone:555-020-3000 " + std::string(12, ' ') + "  Ext: "), nullptr);
    EXPECT_NE(canvas.Find(std::string(12, ' ')), nullptr);
    // The heading date comes from the date passed to Print, spelled with the month name.
    EXPECT_NE(canvas.Find("Date: March 15 2026"), nullptr);

    info_.Creditor.LoanOfficer = "M. Somerville";
    RecordingCanvas& withOfficer = Print();
    const RecordedText* officer = withOfficer.Find("Loan Officer: M. Somerville");
    ASSERT_NE(officer, nullptr);
    // When an officer is named, the officer's line shares its height with the borrower's address.
    EXPECT_DOUBLE_EQ(officer->y, withOfficer.Find("12 Analytical Row")->y);
}

TEST(AprDisclosurePhones, PhonesShorterThanFiveOrUnfilledAreBlank) {
    const std::string blank(12, ' ');
    // Texts under five characters, and texts of only spaces and dashes, become twelve spaces. Five
    // characters, such as "555-0", are kept as given.
    EXPECT_EQ(DisclosedPhone(""), blank);
    EXPECT_EQ(DisclosedPhone("5551"), blank);
    EXPECT_EQ(DisclosedPhone("   -   -    "), blank);
    EXPECT_EQ(DisclosedPhone("------------"), blank);
    EXPECT_EQ(DisclosedPhone("555-0"), "555-0");
    EXPECT_EQ(DisclosedPhone("555-020-3000"), "555-020-3000");
    // A date prints as the full month name, a two-digit day and a four-digit year.
    EXPECT_EQ(DisclosureDateText(DMYToDate(5, 9, 2027)), "September 05 2027");
}

TEST_F(AprDisclosureTest, LateChargeStatementsFollowTheKind) {
    Loan(0);
    struct Case {
        double Charge;
        std::uint8_t Kind;
        const char* Text;
    };
    // A percentage prints with two decimals and a fixed amount prints as money. A zero charge
    // leaves the blanks, whatever the kind.
    const Case cases[] = {
        {5, kLateChargePercentOfPayment,
         "If a payment is late, you will be charged 5.00 % of the payment."},
        {25, kLateChargeFixedAmount, "If a payment is late, you will be charged $25.00 "},
        {0, kLateChargePercentOfPayment,
         "If a payment is late, you will be charged__________/__________"},
    };
    for (const Case& c : cases) {
        info_.Requirements.LateCharge = c.Charge;
        info_.Requirements.LateChargeKind = c.Kind;
        RecordingCanvas& canvas = Print();
        const RecordedText* text = canvas.Find(c.Text);
        ASSERT_NE(text, nullptr) << c.Text;
        const RecordedText* label = canvas.Find("Late Charge.");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->font.bold);
        EXPECT_DOUBLE_EQ(label->y, text->y);
        // After each print, the loan's settings are expected to hold the kind chosen in info_.
        EXPECT_EQ(loan_.Settings.LateChargeKind, c.Kind);
    }
}

TEST_F(AprDisclosureTest, SecurityAndItemizationAppearOnlyWhenChosen) {
    Loan(0);
    RecordingCanvas& plain = Print();
    EXPECT_EQ(plain.Find("Security:"), nullptr);
    EXPECT_EQ(plain.Find("Itemization of Amount Financed "), nullptr);
    // Without security or itemization, the report fits on one page.
    EXPECT_EQ(plain.Pages(), 1);
    // "I do not want an itemization." is crossed, "I want" is not.
    EXPECT_EQ(DiagonalsAt(plain, 3.5), 2);
    EXPECT_EQ(DiagonalsAt(plain, 0.5), 0);
    // Neither a penalty nor a refund: both "will not" boxes.
    EXPECT_EQ(DiagonalsAt(plain, 1.0), 4);

    // Choosing purchased goods as security and asking for an itemization adds both sections. The
    // security line and the itemization lines keep their blanks to be filled by hand.
    info_.Requirements.SecurityPurchasedGoods = true;
    info_.Requirements.ItemizationYes = true;
    RecordingCanvas& full = Print();
    const RecordedText* security = full.Find("Security:");
    ASSERT_NE(security, nullptr);
    EXPECT_TRUE(security->font.bold);
    EXPECT_NE(full.Find("the goods or property being purchased."), nullptr);
    EXPECT_NE(full.Find("______________________________  ."), nullptr);
    // Wanting an itemization removes the cross from the "do not want" box.
    EXPECT_EQ(DiagonalsAt(full, 3.5), 0);
    const RecordedText* heading = full.Find("Itemization of Amount Financed ");
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->font.underline);
    EXPECT_NE(full.Find("$ _________ Prepaid finance charge"), nullptr);
}

TEST_F(AprDisclosureTest, ThePaymentScheduleLeavesOutAnOriginationThatCollectsNothing) {
    Loan(0);
    RecordingCanvas& canvas = Print();
    // The schedule's date column heading starts at 3.3 inches, and its rows are indented to 3.4
    // inches, 0.3 inch apart.
    const RecordedText* header = canvas.Find("When payments are due");
    ASSERT_NE(header, nullptr);
    EXPECT_DOUBLE_EQ(header->x, 3.3);
    const std::string due = "Monthly Beginning 04/01/2026";
    const RecordedText* first = canvas.Find(due);
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->x, 3.4);
    EXPECT_NEAR(first->y, header->y + 0.3, 1e-9);
    // With no points, the origination date gets no row of its own.
    EXPECT_EQ(FindStarting(canvas, "Monthly Beginning 03/01/2026"), nullptr);
}

TEST_F(AprDisclosureTest, PointsCollectedAtOriginationOpenThePaymentSchedule) {
    Loan(1);
    RecordingCanvas& canvas = Print();
    const RecordedText* origination = canvas.Find("Monthly Beginning 03/01/2026");
    ASSERT_NE(origination, nullptr);
    // The 1,000 of points collected prints on the origination row at 2.2 inches.
    const RecordedText* points = canvas.Find(MoneyText(1000));
    ASSERT_NE(points, nullptr);
    EXPECT_DOUBLE_EQ(points->x, 2.2);
    EXPECT_DOUBLE_EQ(points->y, origination->y);
    const RecordedText* payments = canvas.Find("Monthly Beginning 04/01/2026");
    ASSERT_NE(payments, nullptr);
    // The regular payments follow one row, 0.3 inch, below the origination row.
    EXPECT_NEAR(payments->y, origination->y + 0.3, 1e-9);
}

TEST_F(AprDisclosureTest, ALongPaymentScheduleRunsOnToFurtherPagesWithinTheMargins) {
    Loan(0);
    // Every fourth payment carries a different extra payment: 90 runs of the stream.
    for (std::size_t i = 4; i < loan_.Periods().size(); i += 4) {
        loan_.EditablePeriods()[i].ExtraPayment = static_cast<double>(i);
    }
    // ReCalc runs after editing the periods, so the schedule and the report figures include the
    // extra payments.
    loan_.ReCalc();
    info_.Requirements.SecurityOther = true;
    info_.Requirements.OtherSecurity = "1998 sailboat";
    info_.Requirements.ItemizationYes = true;
    RecordingCanvas& canvas = Print();
    EXPECT_GT(canvas.Pages(), 2);
    // On every page, no text may fall below 10.25 inches or above 0.5 inches, and no line may
    // reach below 10.25 inches.
    const double bottom = 11.0 - 0.75;
    for (const RecordedText& text : canvas.Texts()) {
        EXPECT_LE(text.y, bottom) << text.text << " on page " << text.page;
        EXPECT_GE(text.y, 0.5) << text.text;
    }
    for (const RecordedLine& line : canvas.Lines()) {
        EXPECT_LE(std::max(line.y1, line.y2), bottom + 1e-9);
    }
    // The other-security text and the closing estimate note still print after the long schedule.
    EXPECT_NE(canvas.Find("1998 sailboat"), nullptr);
    EXPECT_NE(canvas.Find("e means an estimate"), nullptr);
}

TEST_F(AprDisclosureTest, ThePremiumStandsInTheRowOfTheChosenInsurance) {
    Loan(0);
    // Only credit disability is chosen, so the premium goes in that row at 2.3 inches.
    info_.Requirements.CreditLife = false;
    info_.Requirements.CreditDisability = true;
    info_.Requirements.PropertyInsurancePremium = "$ 120.00";
    RecordingCanvas& canvas = Print();
    const RecordedText* premium = canvas.Find("$ 120.00");
    ASSERT_NE(premium, nullptr);
    EXPECT_DOUBLE_EQ(premium->x, 2.3);
    EXPECT_DOUBLE_EQ(premium->y, canvas.Find("Credit Disability")->y);
    // The property insurance sentence names the creditor, with two spaces before the name, as
    // printed.
    EXPECT_NE(canvas.Find("You may obtain property insurance from any one you want that is "
                          "acceptable to  First Thrift Bank. "),
              nullptr);
}

}  // namespace
}  // namespace qv

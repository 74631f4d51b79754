/*
 * Draws the disclosure statement onto a ReportCanvas from figures and dialog values stored by
 * Setup and a payment stream the caller fills through PaymentStream(). Print runs the sections in
 * a fixed order. The heading, boxes, itemization choice and schedule header sit at absolute inch
 * positions; each later section continues from the YPos the previous one left, calling KeepRoom
 * first so it is not split across the bottom margin. PrepareDisclosure computes the loan's APR and
 * builds the figures and stream from its schedule. DisclosedPhone and DisclosureDateText format
 * heading fields.
 */
#include "core/amortization/apr_disclosure_report.h"

#include <array>

#include "core/amortization/flex_amort_buffer.h"
#include "core/amortization/loan_details.h"
#include "core/printing/report_layout.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

// Column x positions in inches: the creditor's block and most statements start at kLeft, and the
// borrower's block starts at kBorrowerColumn.
constexpr double kLeft = 0.5;
constexpr double kBorrowerColumn = 5.0;
// Where the heading's first line and a continued page begin.
constexpr double kHeadingTop = 0.75;
constexpr double kContinuedTop = 1.0;
// Side of a check box in inches.
constexpr double kCheckBox = 0.1;
// The four vertical rules of the three-column tables: 0.5 to 1.9, 1.9 to 3.2, and 3.2 to 7.5. The
// tables' text x positions (0.6, about 2.0, 3.3) fall just inside these columns.
constexpr std::array<double, 4> kColumnEdges = {0.5, 1.9, 3.2, 7.5};
// Height of a payment-schedule row; insurance rows use the shorter height below.
constexpr double kRowHeight = 0.3;
constexpr double kInsuranceRowHeight = 0.25;
// Between the statements after the insurance table.
constexpr double kSectionGap = 0.25;
// x where the signature blank and its "Signature" caption start in the insurance table.
constexpr double kSignatureLine = 4.7;
constexpr const char* kBlankLine = "______________________________  .";

// Indexed by month - 1 in DisclosureDateText, after the month has been checked to be 1..12.
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

// Only non-empty text reaches PrintLeft, so optional fields such as a second address line print
// nothing when left empty.
void PrintText(ReportCanvas& canvas, const std::string& text, double x) {
    if (!text.empty()) {
        canvas.PrintLeft(text, x);
    }
}

// Bold is switched off again after the text, so callers always continue in regular weight.
void PrintBold(ReportCanvas& canvas, const std::string& text, double x) {
    canvas.SetBold(true);
    canvas.PrintLeft(text, x);
    canvas.SetBold(false);
}

// y grows down the page, so top is the smaller value.
void DrawBox(ReportCanvas& canvas, double left, double top, double right, double bottom) {
    canvas.DrawLine(left, top, right, top);
    canvas.DrawLine(left, bottom, right, bottom);
    canvas.DrawLine(left, top, left, bottom);
    canvas.DrawLine(right, top, right, bottom);
}

// A check box standing on the baseline at x, crossed by its diagonals when ticked.
void CheckBox(ReportCanvas& canvas, double x, bool ticked) {
    // The box's bottom edge is the current YPos, so it stands on the same baseline as text printed
    // next to it. For example, YPos 4.4 gives a box from 4.3 to 4.4.
    const double bottom = canvas.YPos();
    const double top = bottom - kCheckBox;
    DrawBox(canvas, x, top, x + kCheckBox, bottom);
    if (ticked) {
        canvas.DrawLine(x, top, x + kCheckBox, bottom);
        canvas.DrawLine(x, bottom, x + kCheckBox, top);
    }
}

// The box lines of a table row from top to bottom over the three columns.
void TableRow(ReportCanvas& canvas, double top, double bottom) {
    // Draws one vertical per edge plus the bottom rule. The table's top rule is drawn once by the
    // caller, so stacked rows share their horizontal lines.
    for (double edge : kColumnEdges) {
        canvas.DrawLine(edge, top, edge, bottom);
    }
    canvas.DrawLine(kColumnEdges.front(), bottom, kColumnEdges.back(), bottom);
}

// A new page, continued an inch from the top, when fewer than `lines` lines remain or the
// next `height` inches would run into the bottom margin.
void KeepRoom(ReportCanvas& canvas, int lines, double height) {
    // Either test alone starts a new page. For example, with a printable bottom at 10.25, YPos 8.5
    // and height 2.0 give 10.5, which is past the bottom, so the section restarts at 1.0 on a new
    // page.
    const double bottom = canvas.PaperHeight() - canvas.Setup().margins.bottom;
    if (canvas.LinesLeft() < lines || canvas.YPos() + height > bottom) {
        canvas.NewPage();
        canvas.SetYPos(kContinuedTop);
    }
}

void MoveDown(ReportCanvas& canvas, double inches) {
    canvas.SetYPos(canvas.YPos() + inches);
}

// Money goes through the same %m money format as the double amounts.
std::string MoneyText(Money amount, const LocaleConventions& locale) {
    return FormatText("%m", {amount.ToDouble()}, locale);
}

}  // namespace

std::string DisclosedPhone(const std::string& phone) {
    // The size test runs first so that phone[4] is only read when it exists. A 4-character entry
    // yields 12 blanks, which keeps the heading's columns fixed.
    if (phone.size() < 5 || phone[4] == ' ' || !PhoneEntered(phone)) {
        return std::string(12, ' ');
    }
    return phone;
}

std::string DisclosureDateText(TDayNumber date) {
    // DateToDMY fills these. A month outside 1..12 returns an empty string, so kMonthNames is
    // never indexed out of range.
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    if (month < 1 || month > 12) {
        return {};
    }
    // Always formatted with the EnUs conventions, whatever the user's locale. "%.2d" pads the day
    // to two digits, so 5 prints as "05".
    return FormatText("%s %.2d %d", {kMonthNames[month - 1], day, year}, LocaleConventions::EnUs());
}

PageSetup TrptAPRDisclosure::ReportPageSetup() {
    // The top margin is 0 because the heading places itself at kHeadingTop.
    return StandardPageSetup({.top = 0, .bottom = 0.75, .left = 0, .right = 0});
}

void TrptAPRDisclosure::Setup(const TAprDisclosureFigures& figures, const TAprInfoBlock& info) {
    // Setup leaves the payment stream as it is; the caller fills it separately.
    figures_ = figures;
    info_ = info;
}

void TrptAPRDisclosure::Print(ReportCanvas& canvas, TDayNumber today,
                              const LocaleConventions& locale) const {
    // The order matters: the first sections place themselves at fixed positions, and each later
    // section starts from the YPos its predecessor leaves. The schedule ends at the bottom of its
    // table, which is where the insurance section begins.
    PrintHeading(canvas, today);
    PrintBoxes(canvas, locale);
    PrintItemizationChoice(canvas);
    PrintPaymentSchedule(canvas, locale);
    PrintInsurance(canvas);
    PrintSecurity(canvas);
    PrintFees(canvas, locale);
    PrintLateCharge(canvas, locale);
    PrintPrepayment(canvas);
    PrintContractNote(canvas);
    PrintItemization(canvas);
}

void TrptAPRDisclosure::PrintHeading(ReportCanvas& canvas, TDayNumber today) const {
    const TAccountInfo& b = info_.Borrower;
    const TCreditorInfo& c = info_.Creditor;
    // The heading is Courier New 10; the sections below switch to 8 point.
    canvas.SetFont("Courier New", 10);
    SetStandardTabs(canvas, 10);
    // The heading prints the creditor at 0.5 and the borrower at 5.0 on the same lines, starting
    // 0.75 inch from the top.
    canvas.SetYPos(kHeadingTop);
    canvas.SetBold(true);
    PrintText(canvas, c.Name, kLeft);
    canvas.PrintLeft(b.FirstName + " " + b.LastName, kBorrowerColumn);
    canvas.SetBold(false);
    canvas.NewLine();
    // The loan officer line appears only when one is set, while the borrower's first address still
    // prints on that line.
    if (!c.LoanOfficer.empty()) {
        canvas.PrintLeft("Loan Officer: " + c.LoanOfficer, kLeft);
    }
    PrintText(canvas, b.Address1, kBorrowerColumn);
    canvas.NewLine();
    PrintText(canvas, c.Address1, kLeft);
    PrintText(canvas, b.Address2, kBorrowerColumn);
    canvas.NewLine();
    PrintText(canvas, c.Address2, kLeft);
    canvas.PrintLeft(b.City + " " + b.State + " " + b.Zip, kBorrowerColumn);
    canvas.NewLine();
    canvas.PrintLeft(c.City + " " + c.State + " " + c.Zip + " " + c.Country, kLeft);
    canvas.PrintLeft(DisclosedPhone(b.Phone1), kBorrowerColumn);
    canvas.NewLine();
    // Each creditor phone is 12 characters, or 12 blanks from DisclosedPhone, so "Ext:" stays in
    // the same place even when no number is entered.
    canvas.PrintLeft("Phone:" + DisclosedPhone(c.Phone1) + " " + DisclosedPhone(c.Phone2) +
                         "  Ext: " + c.Extension,
                     kLeft);
    std::string phone2 = DisclosedPhone(b.Phone2);
    // Unlike the creditor's line, the borrower's " Ext: " is added only when an extension is set.
    if (!b.Phone2Extension.empty()) {
        phone2 += " Ext: " + b.Phone2Extension;
    }
    canvas.PrintLeft(phone2, kBorrowerColumn);
    canvas.NewLine();
    canvas.PrintLeft("Date: " + DisclosureDateText(today), kLeft);
    for (int line = 0; line < 3; ++line) {
        canvas.NewLine();
    }
}

void TrptAPRDisclosure::PrintBoxes(ReportCanvas& canvas, const LocaleConventions& locale) const {
    struct TFigureBox {
        double Left;
        std::vector<const char*> Title;
        double ExplanationTop;
        std::vector<const char*> Explanation;
    };
    const TFigureBox boxes[] = {
        {0.5,
         {"ANNUAL", "PERCENTAGE", "RATE"},
         2.9,
         {"The cost of your credit", "as a yearly rate."}},
        {1.8, {"FINANCE", "CHARGE"}, 2.8, {"The dollar amount", "the credit will cost", "you."}},
        {3.1,
         {"Amount", "Financed"},
         2.8,
         {"The amount of credit", "provided to you or on", "your behalf."}},
        {4.4,
         {"Total of", "Payments"},
         2.8,
         {"The amount you will", "have paid after you", "have made all payments", "as scheduled."}},
    };
    // Each box is 1.3 wide from 2.3 to 4.0. The lefts step by 1.3 (0.5 + 1.3 = 1.8), so
    // neighbouring boxes share an edge and the four span 0.5 to 5.7.
    constexpr double kTop = 2.3;
    constexpr double kBottom = 4.0;
    constexpr double kWidth = 1.3;
    constexpr double kInset = 0.1;
    constexpr double kStep = 0.1;
    for (const TFigureBox& box : boxes) {
        DrawBox(canvas, box.Left, kTop, box.Left + kWidth, kBottom);
        canvas.SetFont("Courier New", 8);
        canvas.SetBold(true);
        // Title words print from 2.5 in 0.1 steps. The three-word APR title ends at 2.7, which is
        // why its explanation starts at 2.9 while the other boxes start theirs at 2.8.
        double y = 2.5;
        for (const char* word : box.Title) {
            canvas.SetYPos(y);
            canvas.PrintLeft(word, box.Left + kInset);
            y += kStep;
        }
        canvas.SetBold(false);
        canvas.SetFont("Times New Roman", 8);
        y = box.ExplanationTop;
        for (const char* line : box.Explanation) {
            canvas.SetYPos(y);
            canvas.PrintLeft(line, box.Left + kInset);
            y += kStep;
        }
    }
    // The figures print at 3.8 in the Times New Roman 8 left set by the last box. The APR is
    // right-aligned to end at 1.5 with "%" ending at 1.6, inside the first box; each money figure
    // starts 0.2 inside its box's left edge.
    canvas.SetYPos(3.8);
    canvas.PrintRight(FormatText("%f", {figures_.AnnualPercentageRate}, locale), 1.5);
    canvas.PrintRight("%", 1.6);
    canvas.PrintLeft(MoneyText(figures_.FinanceCharge, locale), 2.0);
    canvas.PrintLeft(MoneyText(figures_.AmountFinanced, locale), 3.3);
    canvas.PrintLeft(MoneyText(figures_.TotalOfPayments, locale), 4.6);
}

void TrptAPRDisclosure::PrintItemizationChoice(ReportCanvas& canvas) const {
    canvas.SetFont("Courier New", 8);
    canvas.SetYPos(4.2);
    canvas.PrintLeft(
        "You have the right to receive at this time a itemization of the Amount Financed.", kLeft);
    canvas.SetYPos(4.4);
    // Only ItemizationYes is read: its box is ticked when it is set, and the other box is ticked
    // whenever it is not.
    const bool wanted = info_.Requirements.ItemizationYes;
    CheckBox(canvas, 0.5, wanted);
    canvas.PrintLeft("I want an itemization.", 0.9);
    CheckBox(canvas, 3.5, !wanted);
    canvas.PrintLeft("I do not want an itemization.", 3.9);
}

void TrptAPRDisclosure::PrintPaymentSchedule(ReportCanvas& canvas,
                                             const LocaleConventions& locale) const {
    canvas.SetFont("Courier New", 8);
    canvas.SetYPos(4.7);
    canvas.PrintLeft("Your payment schedule will be :", kLeft);
    // The header row runs from 4.8 to 5.1, and the runs are drawn below it.
    double top = 4.8;
    canvas.DrawLine(kColumnEdges.front(), top, kColumnEdges.back(), top);
    TableRow(canvas, top, top + kRowHeight);
    canvas.SetYPos(top + 0.2);
    canvas.PrintLeft("Number of Payments", 0.6);
    canvas.PrintLeft("Amount of Payments", 1.95);
    canvas.PrintLeft("When payments are due", 3.3);
    top += kRowHeight;

    // Prints one run: the count right-aligned to end at 1.5, the amount at 2.2 and the due text at
    // 3.4.
    const auto entry = [&](const TAprPmtRec& run, double baseline) {
        canvas.SetYPos(baseline);
        canvas.PrintRight(FormatText("%d", {run.NumberOfPayments}, locale), 1.5);
        canvas.PrintLeft(FormatText("%m", {run.Amount}, locale), 2.2);
        canvas.PrintLeft(run.DueText, 3.4);
    };
    std::size_t next = 0;
    if (!stream_.empty()) {
        // The origination row heads the stream; it shares the first box with the first
        // payments when it collects something, and is left out when it does not.
        if (stream_.front().Amount != 0.0) {
            // With a second record, both share one double-height box, with baselines 0.2 and 0.5
            // below its top. For example, top 5.1 gives a box reaching 5.7.
            const double height = stream_.size() > 1 ? 2 * kRowHeight : kRowHeight;
            TableRow(canvas, top, top + height);
            entry(stream_[0], top + 0.2);
            if (stream_.size() > 1) {
                entry(stream_[1], top + 0.5);
            }
            top += height;
        } else if (stream_.size() > 1) {
            TableRow(canvas, top, top + kRowHeight);
            entry(stream_[1], top + 0.2);
            top += kRowHeight;
        }
        // Both branches have already handled records 0 and 1. A stream holding only a zero-amount
        // origination row therefore prints no rows.
        next = 2;
    }
    canvas.SetYPos(top);
    for (; next < stream_.size(); ++next) {
        TableRow(canvas, top, top + kRowHeight);
        entry(stream_[next], top + 0.2);
        top += kRowHeight;
        canvas.SetYPos(top);
        // A page break is taken only while records remain, so the last row never leaves an empty
        // continued page. The new page repeats the table's top rule at 1.0 but not its header row.
        if (canvas.LinesLeft() < 5 && next + 1 < stream_.size()) {
            canvas.NewPage();
            top = kContinuedTop;
            canvas.DrawLine(kColumnEdges.front(), top, kColumnEdges.back(), top);
            canvas.SetYPos(top);
        }
    }
}

void TrptAPRDisclosure::PrintInsurance(ReportCanvas& canvas) const {
    const TCreditorRequirements& r = info_.Requirements;
    canvas.SetFont("Courier New", 8);
    // The section needs about 1.8 inches before its closing lines: the 0.25 gap, two 0.15 steps,
    // 0.1, the 0.2 header row and three 0.25 rows, then 0.2 more.
    KeepRoom(canvas, 5, 2.0);
    MoveDown(canvas, kSectionGap);
    PrintBold(canvas, "Insurance", kLeft);
    MoveDown(canvas, 0.15);
    canvas.PrintLeft(
        "Credit life insurance and credit disability insurance are not required to obtain "
        "credit, and",
        kLeft);
    MoveDown(canvas, 0.15);
    canvas.PrintLeft("will not be provided unless you sign and agree to pay the additional cost.",
                     kLeft);

    // The insurance table is set in 7 point; 8 point is restored after it.
    canvas.SetFont("Courier New", 7);
    double top = canvas.YPos() + 0.1;
    canvas.DrawLine(kColumnEdges.front(), top, kColumnEdges.back(), top);
    TableRow(canvas, top, top + 0.2);
    canvas.SetYPos(top + 0.15);
    canvas.PrintLeft("Type", 0.6);
    canvas.PrintLeft("Premium", 2.0);
    canvas.PrintLeft("Signature", 3.3);
    top += 0.2;

    struct TInsuranceRow {
        const char* Type[2];
        bool Chosen;
        const char* Request[2];
    };
    // The Credit Life row also counts as chosen when life and disability is chosen, so in that
    // case the premium shows on both rows.
    const TInsuranceRow rows[] = {
        {{"Credit Life", ""},
         r.CreditLife || r.CreditLifeAndDisability,
         {"I want credit life", "Insurance"}},
        {{"Credit Disability", ""}, r.CreditDisability, {"I want credit disability", "Insurance"}},
        {{"Credit Life and", "Credit Disability"},
         r.CreditLifeAndDisability,
         {"I want credit life and", "Disability insurance."}},
    };
    for (const TInsuranceRow& row : rows) {
        TableRow(canvas, top, top + kInsuranceRowHeight);
        // Each row has two baselines. The first carries the signature blank and the second the
        // "Signature" caption beneath it.
        canvas.SetYPos(top + 0.11);
        canvas.PrintLeft(row.Type[0], 0.6);
        if (row.Chosen) {
            // The premium is free text from the dialog, printed only in the chosen rows.
            PrintText(canvas, r.PropertyInsurancePremium, 2.3);
        }
        canvas.PrintLeft(row.Request[0], 3.3);
        canvas.PrintLeft(kBlankLine, kSignatureLine);
        canvas.SetYPos(top + 0.22);
        PrintText(canvas, row.Type[1], 0.6);
        canvas.PrintLeft(row.Request[1], 3.3);
        canvas.PrintLeft("Signature", kSignatureLine);
        top += kInsuranceRowHeight;
    }

    canvas.SetFont("Courier New", 8);
    canvas.SetYPos(top + 0.2);
    canvas.PrintLeft(FormatText("You may obtain property insurance from any one you want that is "
                                "acceptable to  %s. ",
                                {info_.Creditor.Name}),
                     kLeft);
    canvas.NewLine();
    canvas.PrintLeft(FormatText("If you get the insurance from %s, you will pay $ _________ .",
                                {info_.Creditor.Name}),
                     kLeft);
}

void TrptAPRDisclosure::PrintSecurity(ReportCanvas& canvas) const {
    const TCreditorRequirements& r = info_.Requirements;
    // The whole section is left out when neither security box is set. Otherwise it needs 0.65
    // inch: the 0.25 gap and two 0.2 steps.
    if (!r.SecurityPurchasedGoods && !r.SecurityOther) {
        return;
    }
    KeepRoom(canvas, 5, 0.65);
    MoveDown(canvas, kSectionGap);
    PrintBold(canvas, "Security:", kLeft);
    canvas.PrintLeft("You are giving a security interest in:", 1.3);
    MoveDown(canvas, 0.2);
    CheckBox(canvas, kLeft, r.SecurityPurchasedGoods);
    canvas.PrintLeft("the goods or property being purchased.", 0.8);
    MoveDown(canvas, 0.2);
    CheckBox(canvas, kLeft, r.SecurityOther);
    // The described security is printed only when "other" is ticked; otherwise a blank line is
    // left to fill in by hand.
    canvas.PrintLeft(r.SecurityOther ? r.OtherSecurity : std::string(kBlankLine), 0.8);
}

void TrptAPRDisclosure::PrintFees(ReportCanvas& canvas, const LocaleConventions& locale) const {
    const TCreditorRequirements& r = info_.Requirements;
    KeepRoom(canvas, 2, kSectionGap);
    MoveDown(canvas, kSectionGap);
    // Each amount is printed only when it is positive; otherwise a blank is printed to fill in.
    // Both amounts share one bold line.
    std::string fees = r.FilingFees > 0.0 ? FormatText("Filing fees %m.", {r.FilingFees}, locale)
                                          : std::string("Filing fees $ _________ ");
    fees += r.NonFilingInsurance > 0.0
                ? FormatText("Non-filing insurance  %m .", {r.NonFilingInsurance}, locale)
                : std::string("   Non-filing insurance $ _________ ");
    PrintBold(canvas, fees, kLeft);
}

void TrptAPRDisclosure::PrintLateCharge(ReportCanvas& canvas,
                                        const LocaleConventions& locale) const {
    const TCreditorRequirements& r = info_.Requirements;
    KeepRoom(canvas, 5, kSectionGap);
    MoveDown(canvas, kSectionGap);
    PrintBold(canvas, "Late Charge.", kLeft);
    std::string text = "If a payment is late, you will be charged__________/__________";
    // A zero charge leaves the blank form text. A percent kind prints the value with %f followed
    // by "% of the payment."; any other kind uses the money format.
    if (r.LateCharge > 0.0) {
        text = r.LateChargeKind == kLateChargePercentOfPayment
                   ? FormatText("If a payment is late, you will be charged %f ", {r.LateCharge},
                                locale) +
                         "% of the payment."
                   : FormatText("If a payment is late, you will be charged %m ", {r.LateCharge},
                                locale);
    }
    canvas.PrintLeft(text, 1.5);
}

void TrptAPRDisclosure::PrintPrepayment(ReportCanvas& canvas) const {
    const TCreditorRequirements& r = info_.Requirements;
    KeepRoom(canvas, 5, 0.65);
    MoveDown(canvas, kSectionGap);
    PrintBold(canvas, "Prepayment.", kLeft);
    canvas.PrintLeft("If you pay off early, you ", 1.5);
    // Each choice draws two boxes at 0.5 and 1.0. The first is ticked when the flag is set and the
    // second when it is not, so exactly one is ticked.
    const auto choice = [&](const char* line, bool may) {
        MoveDown(canvas, 0.2);
        CheckBox(canvas, 0.5, may);
        CheckBox(canvas, 1.0, !may);
        canvas.PrintLeft(line, kLeft);
    };
    choice("  may      will not       have to pay a penalty.", r.PrepaymentPenalty);
    choice("  may      will not       be entitled to a refund of part of the finance charge ",
           r.PrepaymentRefund);
}

void TrptAPRDisclosure::PrintContractNote(ReportCanvas& canvas) const {
    // The 1.3 inches asked for are the moves below: 0.7 + 0.2 + 0.3 + 0.1.
    KeepRoom(canvas, 2, 1.3);
    MoveDown(canvas, 0.7);
    canvas.PrintLeft(
        "See your contract documents for any additional information about "
        "nonpayment, default any required",
        kLeft);
    MoveDown(canvas, 0.2);
    canvas.PrintLeft(
        "repayment in full before the scheduled date, and prepayment refunds and penalties.",
        kLeft);
    MoveDown(canvas, 0.3);
    canvas.PrintLeft("________________", kLeft);
    MoveDown(canvas, 0.1);
    canvas.PrintLeft("e means an estimate", kLeft);
}

void TrptAPRDisclosure::PrintItemization(ReportCanvas& canvas) const {
    // Printed only when the borrower asked for an itemization.
    if (!info_.Requirements.ItemizationYes) {
        return;
    }
    constexpr double kGap = 0.3;
    // Reserves 4.1 inches: the 1.0 move, nine lines at 0.3 (three, one, the three blanks and two
    // more), and the 0.4 before the second underlined heading.
    KeepRoom(canvas, 9, 1.0 + 9 * kGap + 0.4);
    MoveDown(canvas, 1.0);
    canvas.SetUnderline(true);
    canvas.PrintLeft("Itemization of Amount Financed ", kLeft);
    canvas.SetUnderline(false);
    const auto line = [&](const char* text, double gap) {
        MoveDown(canvas, gap);
        canvas.PrintLeft(text, kLeft);
    };
    line("Itemization of Amount Financed $ _________ ", kGap);
    line("Amount given to you directly.", kGap);
    line("$ _________ Amount Paid on your account.", kGap);
    MoveDown(canvas, 0.4);
    canvas.SetUnderline(true);
    canvas.PrintLeft("Amount Paid to others on your behalf", kLeft);
    canvas.SetUnderline(false);
    line("$ _________ to public officials.", kGap);
    for (int blank = 0; blank < 3; ++blank) {
        line("$ _________ ______________________________  .", kGap);
    }
    line("$ _________ for credit report.", kGap);
    line("$ _________ Prepaid finance charge", kGap);
}

TrptAPRDisclosure PrepareDisclosure(TbufFlexAmort& loan, const TAprInfoBlock& info,
                                    const std::function<std::string(TDayNumber)>& formatDate) {
    // The APR is computed before the schedule and APR are read, so the figures and stream come
    // from the calculated loan.
    loan.ComputeAPR();
    // The one-time fees are converted from a real amount to Money for BuildDisclosureFigures.
    const Money fees = Money::FromReal(loan.Events.OneTimeFees);
    TrptAPRDisclosure report;
    report.Setup(BuildDisclosureFigures(loan.Schedule(), fees, loan.Apr()), info);
    report.PaymentStream() = BuildAprPaymentStream(loan.Schedule(), formatDate);
    // The loan's settings take the late-charge kind chosen in the dialog.
    loan.Settings.LateChargeKind = info.Requirements.LateChargeKind;
    return report;
}

}  // namespace qv

/*
 * Presents the lease-versus-buy inputs and results in three forms: plain copy text, a printed
 * summary followed by the narrative, and a printed cash-flow table. Four constant sections of
 * SummaryLine entries drive both CopyText and Print, so both list the same fields in the same
 * order and format. A line's label is the field's caption with its access key stripped, unless the
 * line carries its own label. PrintCashFlows prints the row labels on every page and spreads the
 * year columns four to a page.
 */
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "core/advisors/advisor_report.h"
#include "core/advisors/lease_buy_buffer.h"
#include "core/advisors/narrative_text.h"
#include "core/printing/report_layout.h"
#include "core/text/captions.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

using B = TbufLeaseBuy;

// One input in the copy text and the narrative report: its value's format, or a label of its
// own with the answer's short format.
struct SummaryLine {
    // The field's index into CalcRecord.fields, also used to fetch its value.
    int field;
    std::string_view format;
    // Left empty, the field's own caption is used instead.
    std::string_view label = {};
};

struct SummarySection {
    std::string_view heading;
    std::span<const SummaryLine> lines;
};

// Label and value formats share one width: 45 + 1 + 16 = 62 characters, and the answer format's 58
// + 1 + 3 also ends at 62.
constexpr std::string_view kText = "%-45s %16s";
constexpr std::string_view kMoney = "%-45s %16.2m";
constexpr std::string_view kRate = "%-45s %16.4f";
constexpr std::string_view kTaxRate = "%-45s %16.3f";
constexpr std::string_view kLife = "%-45s %16.1f";
constexpr std::string_view kCount = "%-45s %16d";
constexpr std::string_view kAnswer = "%-58s %3s";

constexpr std::array<SummaryLine, 9> kGeneralLines = {{
    {B::kAsset, kText},
    {B::kBuyerLessee, kText},
    {B::kDiscountRate, kRate},
    {B::kBusinessUse, kCount},
    {B::kTaxRate, kTaxRate},
    {B::kTaxRateSale, kTaxRate},
    {B::kTaxRateProperty, kTaxRate},
    {B::kPropTaxOnPurchase, kText},
    {B::kPropTaxOnLease, kText},
}};

constexpr std::array<SummaryLine, 9> kPurchaseLines = {{
    {B::kPrice, kMoney},
    {B::kPurchaseSalesTax, kRate},
    {B::kTaxFinanced, kText},
    {B::kPurchaseDeposit, kMoney},
    {B::kPurchaseRate, kRate},
    {B::kPurchaseNumPmts, kCount},
    {B::kPurchasePYR, kText},
    {B::kPurchaseEndValue, kMoney},
    {B::kDeductiblePercent, kRate},
}};

constexpr std::array<SummaryLine, 10> kLeaseLines = {{
    {B::kLeasePmt, kMoney},
    {B::kLeaseNumPmts, kCount},
    {B::kLeasePYR, kText},
    {B::kLeaseSalesTax, kRate},
    {B::kLeaseDeposit, kMoney},
    {B::kAcquisitionCosts, kMoney},
    {B::kLeaseMiscExpense, kMoney},
    {B::kLeaseEndExpense, kMoney},
    {B::kLeaseEndValue, kMoney},
    {B::kOptionPrice, kMoney},
}};

constexpr std::array<SummaryLine, 10> kRulesLines = {{
    {B::kDepreciate, kText},
    {B::kLife, kLife},
    {B::kDepMethod, kText},
    {B::kSection179, kMoney},
    {B::kAcqCostsWhen, kText},
    {B::kSalesTaxWhen, kText},
    {B::kListed, kText},
    {B::kLibertyZone, kAnswer, "Qualified or Liberty Zone Asset?:"},
    {B::kAuto, kText},
    {B::kElectric, kAnswer, "Is Asset Electric Auto?:"},
}};

// The sections print in this order in both the copy text and the printout.
constexpr std::array<SummarySection, 4> kSections = {{
    {"General Information: ", kGeneralLines},
    {"Purchase Information: ", kPurchaseLines},
    {"Lease Information: ", kLeaseLines},
    {"Business Rules: ", kRulesLines},
}};

// Where the section headings and the cash-flow columns stand.
constexpr double kSectionLeft = 1.7;
constexpr double kCashFlowTop = 0.5;
constexpr double kCashFlowLeft = 0.75;
constexpr double kCashFlowPageRight = 7.5;
// These are the right edges of the year columns on one page, so their count sets how many years
// fit on a page.
constexpr std::array<double, 4> kCashFlowColumnRight = {4.5, 5.5, 6.5, 7.5};
// The small vertical step taken after a rule row instead of a full new line.
constexpr double kRuleStep = 0.1;
constexpr double kNarrativePageRight = 8.0;

// A rule is a non-empty label made only of underscores: "____" is one, while "" and "__a" are not.
bool IsRule(const std::string& label) {
    return !label.empty() && label.find_first_not_of('_') == std::string::npos;
}

}  // namespace

std::string TbufLeaseBuy::CopyText() const {
    // Lines end with CR LF throughout the copy text.
    std::string text = Title + "\r\n\r\n";
    for (const SummarySection& section : kSections) {
        text += std::string(section.heading) + "\r\n\r\n";
        for (const SummaryLine& line : section.lines) {
            const std::string label = line.label.empty()
                                          ? StripAccelerator(CalcRecord.fields[line.field].caption)
                                          : std::string(line.label);
            text += FormatText(line.format, {label, ValueArg(line.field)}) + "\r\n";
        }
        text += "\r\n";
    }
    // The electric answer closes its section with one line more.
    text += "\r\n";
    return text + NarrativeCopyText(narrative_);
}

void TbufLeaseBuy::Print(ReportCanvas& canvas, const FontSpec& font) const {
    canvas.SetFont(font.name, font.size);
    SetStandardTabs(canvas, font.size);
    PrintReportTitle(canvas, Title);
    for (const SummarySection& section : kSections) {
        canvas.PrintLeft(section.heading, kSectionLeft);
        canvas.NewLine();
        canvas.NewLine();
        for (const SummaryLine& line : section.lines) {
            // A page break is taken before any line that would not fit, so a section can split
            // across pages.
            if (canvas.LinesLeft() < 1) {
                canvas.NewPage();
            }
            const std::string label = line.label.empty()
                                          ? StripAccelerator(CalcRecord.fields[line.field].caption)
                                          : std::string(line.label);
            canvas.PrintCenter(FormatText(line.format, {label, ValueArg(line.field)}),
                               kReportCentre);
            canvas.NewLine();
        }
        canvas.NewLine();
    }
    // The narrative always starts on a fresh page, three lines down, under its page number.
    canvas.NewPage();
    for (int line = 0; line < 3; ++line) {
        canvas.NewLine();
    }
    canvas.PrintRight(FormatText("Page: %d", {canvas.PageNumber()}), kNarrativePageRight);
    canvas.NewLine();
    canvas.NewLine();
    canvas.NewLine();
    PrintNarrative(canvas, narrative_);
}

void TbufLeaseBuy::PrintCashFlows(ReportCanvas& canvas, const FontSpec& font,
                                  const std::string& printedAt) const {
    canvas.SetFont(font.name, font.size);
    const int columns = CashFlowColumnCount();
    const int perPage = static_cast<int>(kCashFlowColumnRight.size());
    // The first column of each page steps by four: with 10 year columns, pages cover 1–4, 5–8 and
    // then 9–10, since last is min(10, 12). Column 0 is the label cell printed on every page.
    for (int first = 1; first <= columns; first += perPage) {
        if (first > 1) {
            canvas.NewPage();
        }
        canvas.SetYPos(kCashFlowTop);
        canvas.SetBold(true);
        canvas.PrintLeft(printedAt, kCashFlowLeft);
        canvas.PrintCenter(Title + " Cashflows", kReportCentre);
        canvas.PrintRight(FormatText("Page %d", {canvas.PageNumber()}), kCashFlowPageRight);
        canvas.NewLine();
        canvas.NewLine();
        canvas.NewLine();
        const int last = std::min(columns, first + perPage - 1);
        // Rows run from 0 through kCashFlowRows inclusive, so cashFlows_ needs kCashFlowRows + 1
        // entries.
        for (int row = 0; row <= kCashFlowRows; ++row) {
            const std::string& label = cashFlows_[row].label;
            // The two-line headings print as one line.
            if (row == 3 || row == 30 || row == 43) {
                continue;
            }
            if (canvas.LinesLeft() < 1) {
                canvas.NewPage();
            }
            std::string shown = CashFlowCell(row, 0, true);
            // Rows 2 and 29 carry the label of rows 3 and 30 on the same line. Row 43 is skipped
            // above without being joined here.
            if (row == 2 || row == 29) {
                shown += " " + cashFlows_[row + 1].label;
            }
            // Only row 0, the heading row, prints in bold.
            canvas.SetBold(row == 0);
            canvas.PrintLeft(shown, kCashFlowLeft);
            for (int column = first; column <= last; ++column) {
                canvas.PrintRight(CashFlowCell(row, column), kCashFlowColumnRight[column - first]);
            }
            if (IsRule(label)) {
                canvas.SetYPos(canvas.YPos() + kRuleStep);
            } else {
                canvas.NewLine();
            }
        }
        // Bold is switched off at the end of each page's pass.
        canvas.SetBold(false);
    }
}

}  // namespace qv

/*
 * Turns the refinance advisor's inputs and narrative into a copy text and a printed report, and
 * both walk the same table of three sections. Each section is a heading and its input lines. Each
 * line names a field and carries one format for the copy text and one for the printout. The format
 * is filled with the field's caption, its accelerator stripped, and the field's value. The
 * narrative follows the sections in both outputs.
 */
#include <array>
#include <span>
#include <string_view>

#include "core/advisors/advisor_report.h"
#include "core/advisors/narrative_text.h"
#include "core/advisors/refinance_buffer.h"
#include "core/printing/report_layout.h"
#include "core/text/captions.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

using B = TbufRefinance;

// One input in the copy text and in the printout, each with its own format.
struct SummaryLine {
    int field;
    std::string_view copy;
    std::string_view print;
};

struct SummarySection {
    std::string_view heading;
    std::span<const SummaryLine> lines;
};

// Each format takes the caption, then the value. Texts get a caption column 31 wide and a value
// column 30 wide, room for a 30-character text; the other formats get 45 and 16.
constexpr std::string_view kTextLine = "%-31s %30s";
constexpr std::string_view kListLine = "%-45s %16s";
constexpr std::string_view kCountLine = "%-45s %16d";
constexpr std::string_view kMoneyLine = "%-45s %16.2m";
constexpr std::string_view kRateLine = "%-45s %16.4f";
constexpr std::string_view kPercentLine = "%-45s %16.2f";

constexpr std::array<SummaryLine, 6> kGeneralLines = {{
    {B::kAsset, kTextLine, kListLine},
    {B::kDeductible, kListLine, kListLine},
    {B::kPointsAre, kListLine, kListLine},
    {B::kSoldAfter, kCountLine, kCountLine},
    {B::kTaxBracket, kPercentLine, kPercentLine},
    {B::kDiscountRate, kRateLine, kPercentLine},
}};

constexpr std::array<SummaryLine, 5> kCurrentLines = {{
    {B::kCurrentLender, kTextLine, kListLine},
    {B::kCurrentBalance, kMoneyLine, kMoneyLine},
    {B::kPeriodsRemaining, kCountLine, kCountLine},
    {B::kCurrentRate, kRateLine, kRateLine},
    {B::kCurrentPYR, kListLine, kListLine},
}};

constexpr std::array<SummaryLine, 8> kPossibleLines = {{
    {B::kPossibleLender, kTextLine, kListLine},
    {B::kNewPV, kMoneyLine, kMoneyLine},
    {B::kNumPmts, kCountLine, kCountLine},
    {B::kPossibleRate, kRateLine, kRateLine},
    {B::kPossiblePYR, kListLine, kListLine},
    {B::kPoints, kRateLine, kPercentLine},
    {B::kMisc, kMoneyLine, kMoneyLine},
    {B::kPenalty, kMoneyLine, kMoneyLine},
}};

constexpr std::array<SummarySection, 3> kSections = {{
    {"General Information: ", kGeneralLines},
    {"Current Financing: ", kCurrentLines},
    {"Possible Financing: ", kPossibleLines},
}};

// Where the section headings start.
constexpr double kSectionLeft = 1.65;

}  // namespace

std::string TbufRefinance::CopyText() const {
    // Lines end in CR LF. The title and each heading are followed by an empty line, and each
    // section by one more.
    std::string text = Title + "\r\n\r\n";
    for (const SummarySection& section : kSections) {
        text += std::string(section.heading) + "\r\n\r\n";
        for (const SummaryLine& line : section.lines) {
            text += FormatText(line.copy, {StripAccelerator(CalcRecord.fields[line.field].caption),
                                           ValueArg(line.field)}) +
                    "\r\n";
        }
        text += "\r\n";
    }
    return text + NarrativeCopyText(narrative_);
}

void TbufRefinance::Print(ReportCanvas& canvas, const FontSpec& font) const {
    canvas.SetFont(font.name, font.size);
    SetStandardTabs(canvas, font.size);
    PrintReportTitle(canvas, Title);
    for (const SummarySection& section : kSections) {
        canvas.PrintLeft(section.heading, kSectionLeft);
        // Two new lines after a heading leave an empty line under it, as the copy text does.
        canvas.NewLine();
        canvas.NewLine();
        for (const SummaryLine& line : section.lines) {
            canvas.PrintCenter(
                FormatText(line.print, {StripAccelerator(CalcRecord.fields[line.field].caption),
                                        ValueArg(line.field)}),
                kReportCentre);
            canvas.NewLine();
        }
        canvas.NewLine();
    }
    PrintNarrative(canvas, narrative_);
}

}  // namespace qv

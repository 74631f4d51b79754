/*
 * Renders the loan comparison both as plain text for copying and as a printed report. Each output
 * has the same layout: two column headings, seven rows pairing loan 1's field with loan 2's at the
 * next field number, the sold-after row, and then the narrative. List rows show item text, and
 * other rows show formatted values. The text output lines up columns with fixed-width formats,
 * while the printout right-aligns the values at two column edges.
 */
#include <array>

#include "core/advisors/advisor_report.h"
#include "core/advisors/loan_compare_buffer.h"
#include "core/advisors/narrative_text.h"
#include "core/printing/report_layout.h"
#include "core/text/captions.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

using B = TbufLoanCompare;

// Where the printout's columns end and its captions start.
constexpr double kLoan1Right = 5.5;
constexpr double kLoan2Right = 7.5;
constexpr double kCaptionLeft = 0.5;

// A row of the two loans in the printout: its first field and the value's format ("" for a
// list's item text).
struct PrintRow {
    int field;
    std::string_view format;
};

// Each row's loan 2 value is read from field + 1.
constexpr std::array<PrintRow, 7> kPrintRows = {{
    {B::kPV1, "%m"},
    {B::kNumPmts1, "%d"},
    {B::kRate1, "%n"},
    {B::kPYR1, ""},
    {B::kCmpPYR1, ""},
    {B::kPoints1, "%n"},
    {B::kPointsHow1, ""},
}};

}  // namespace

std::string TbufLoanCompare::CopyText() const {
    const auto caption = [this](int field) {
        return StripAccelerator(CalcRecord.fields[field].caption);
    };
    // Gives the caption plus both loans' values, with loan 2's at field + 1.
    const auto pair = [&](std::string_view format, int field) {
        return FormatText(format, {caption(field), ValueArg(field), ValueArg(field + 1)});
    };
    // A list row is written in two pieces, loan 2's text in a column of its own.
    const auto listPair = [&](std::string_view format, int field, std::string_view end) {
        return FormatText(format, {caption(field), ItemText(field)}) +
               FormatText("%21s" + std::string(end), {ItemText(field + 1)});
    };
    std::string text = Title + "\r\n" + "\r\n";
    // Headings are right-aligned at characters 49 and 49 + 1 + 20 = 70, the two value columns'
    // right edges.
    text += FormatText("%49s %20s \r\n\r\n", {CalcRecord.fields[kHeading1].caption,
                                              CalcRecord.fields[kHeading2].caption});
    text += pair("%-32s %16.2m %20.2m \r\n", kPV1);
    text += pair("%-32s %16d %20d \r\n", kNumPmts1);
    text += pair("%-32s %16.3f %20.3f \r\n", kRate1);
    text += listPair("%-32s %16s", kPYR1, "\r\n");
    // The narrower caption and wider column still end at 28 + 1 + 20 = 49, lining up with the 32 +
    // 1 + 16 rows.
    text += listPair("%-28s %20s", kCmpPYR1, "\r\n");
    text += pair("%-32s %16.3f %20.3f \r\n", kPoints1);
    text += listPair("%-28s %20s", kPointsHow1, "\r\n\r\n");
    // The sale year has only one value, so it has no loan 2 column.
    text += FormatText("%-32s %12d\r\n\r\n", {caption(kSoldAfter), ValueArg(kSoldAfter)});
    return text + NarrativeCopyText(narrative_);
}

void TbufLoanCompare::Print(ReportCanvas& canvas, const FontSpec& font) const {
    const auto value = [this](const PrintRow& row, int field) {
        return row.format.empty() ? ItemText(field) : FormatText(row.format, {ValueArg(field)});
    };
    canvas.SetFont(font.name, font.size);
    SetStandardTabs(canvas, font.size);
    PrintReportTitle(canvas, Title);
    canvas.PrintRight(CalcRecord.fields[kHeading1].caption, kLoan1Right);
    canvas.PrintRight(CalcRecord.fields[kHeading2].caption, kLoan2Right);
    // Three line breaks separate the headings from the first row.
    for (int line = 0; line < 3; ++line) {
        canvas.NewLine();
    }
    for (const PrintRow& row : kPrintRows) {
        canvas.PrintLeft(StripAccelerator(CalcRecord.fields[row.field].caption), kCaptionLeft);
        canvas.PrintRight(value(row, row.field), kLoan1Right);
        canvas.PrintRight(value(row, row.field + 1), kLoan2Right);
        canvas.NewLine();
    }
    canvas.PrintLeft(StripAccelerator(CalcRecord.fields[kSoldAfter].caption), kCaptionLeft);
    // The sale year prints only in loan 1's column.
    canvas.PrintRight(FormatText("%d", {ValueArg(kSoldAfter)}), kLoan1Right);
    for (int line = 0; line < 3; ++line) {
        canvas.NewLine();
    }
    PrintNarrative(canvas, narrative_);
}

}  // namespace qv

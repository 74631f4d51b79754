#include "core/calculators/affordable_house_buffer.h"

#include <array>

#include "core/settings/program_settings.h"
#include "core/text/captions.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

const std::array<FieldSpec, 10> kFields = {{
    {.label = "lAnnualIncome",
     .control = "oedAnnualIncome",
     .caption = "Buyer&s Annual Income?:",
     .kind = FieldKind::Money,
     .helpContext = 161,
     .copyFormat = "%-38s %16.2m\r\n"},
    {.label = "lCashAvailable",
     .control = "oedCashAvailable",
     .caption = "Cash &Available?:",
     .kind = FieldKind::Money,
     .helpContext = 162,
     .copyFormat = "%-38s %16.2m\r\n"},
    {.label = "lRate",
     .control = "oedRate",
     .caption = "Annual &Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = 9,
     .copyFormat = "%-38s %16.2n\r\n"},
    {.label = "lNumPmts",
     .control = "oedNumPmts",
     .caption = "&Total Periods? (#):",
     .kind = FieldKind::Count,
     .helpContext = 97,
     .copyFormat = "%-38s %16d\r\n"},
    {.label = "lEstTaxIns",
     .control = "oedEstTaxIns",
     .caption = "Est. Ta&xes && Insurance?:",
     .kind = FieldKind::Money,
     .helpContext = 163,
     .copyFormat = "%-38s %16.2m\r\n"},
    {.label = "lEstMaintenance",
     .control = "oedEstMaintenance",
     .caption = "Est. &Maintenance?:",
     .kind = FieldKind::Money,
     .helpContext = 164,
     .copyFormat = "%-38s %16.2m\r\n"},
    {.label = "lPercentIncome",
     .control = "oedPercentIncome",
     .caption = "Percent of &Income for Payments? (%):",
     .kind = FieldKind::Rate,
     .helpContext = 165,
     .copyFormat = "%-38s %16.2n\r\n",
     // All of the income may go to the payments.
     .mask = "###.####"},
    {.label = "lPV",
     .control = "oedPV",
     .caption = "Amount Financed:",
     .kind = FieldKind::Money,
     .output = true,
     .copyFormat = "%-38s %16.2m\r\n"},
    {.label = "lAffordableAmount",
     .control = "oedAffordableAmount",
     .caption = "Affordable Amount:",
     .kind = FieldKind::Money,
     .output = true,
     .copyFormat = "%-38s %16.2m\r\n"},
    // The caption is the sentence, so the copy line formats the "label".
    {.label = "lResult",
     .control = "oedResult",
     .caption = "",
     .kind = FieldKind::Text,
     .output = true,
     .stored = false,
     .copied = false,
     .copyFormat = "\r\n\t%40s"},
}};

const std::array<DefaultFieldSpec, 1> kDefaults = {{
    {.label = "lDefaultAnnualRate",
     .control = "oedDefaultAnnualRate",
     .caption = "Annual &Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = 81,
     .target = TbufAffHse::kRate,
     .global = [](const TStRegIniEx& g) { return double(g.DefaultRate()); }},
}};

const CalculatorLayout kLayout = {
    .name = "Affordable House Calculator",
    .windowClass = "TcalcAffHse",
    .captionStem = "Affordable House  Calculator",
    .helpContext = 214,
    // Wide enough for the longest label and the sentence beside the figures.
    .clientWidth = 420,
    .fields = kFields,
    .defaults = kDefaults,
};

// "Est. Taxes & Insurance?:": the label as it reads on the screen, "&&" being a plain "&".
std::string ShownCaption(std::string_view caption) {
    return StripAccelerator(StripAccelerator(caption));
}

}  // namespace

const CalculatorLayout& TbufAffHse::AffHseLayout() {
    return kLayout;
}

TbufAffHse::TbufAffHse() : TbufCalculator(kLayout) {}

int TbufAffHse::Compute(TransferRecord& record) {
    Equation.Setup(record.Index(kNumPmts), record.Value(kPercentIncome),
                   Money::FromReal(record.Value(kEstMaintenance)),
                   Money::FromReal(record.Value(kEstTaxIns)), record.Value(kRate),
                   Money::FromReal(record.Value(kCashAvailable)),
                   Money::FromReal(record.Value(kAnnualIncome)));
    Equation.Calculate();
    record.fields[kPV].value = Equation.GetAmountFinanced().ToDouble();
    record.fields[kAffordableAmount].value = Equation.GetHousePrice().ToDouble();
    record.fields[kResult].caption = Equation.GetResult();
    return -1;
}

// The copy text removes one ampersand from each label; the taxes label loses both of its
// first two, and its line keeps its width.
std::string TbufAffHse::CopyText() const {
    std::string text = TbufCalculator::CopyText();
    const std::string& caption = CalcRecord.fields[kEstTaxIns].caption;
    const std::string once = FormatText("%-38s", {StripAccelerator(caption)});
    if (const auto at = text.find(once); at != std::string::npos) {
        text.replace(at, once.size(), FormatText("%-38s", {ShownCaption(caption)}));
    }
    return text;
}

// The printout removes one ampersand itself. As in the copy text, an empty line sets the
// sentence apart.
std::vector<CaptionValue> TbufAffHse::PrintLines() const {
    std::vector<CaptionValue> lines = TbufCalculator::PrintLines();
    for (CaptionValue& line : lines) {
        if (line.caption == CalcRecord.fields[kEstTaxIns].caption) {
            line.caption = StripAccelerator(line.caption);
        }
    }
    lines.insert(lines.end() - 1, CaptionValue{});
    return lines;
}

}  // namespace qv

/*
 * Defines the static layout the Amortization Schedule buffer hands to its calculator base.
 * Eighteen Calculator-page field specs follow TbufFlexAmort::InputField in order, and fourteen
 * Options-page default specs follow DefaultField. Each field spec names its label and control,
 * caption, kind and help context, and combos add their item list; the ten inputs are followed by
 * eight label-only totals entries. A default either targets a Calculator field or, with target -1,
 * stands for a loan setting or a section heading. AmortLayout returns the one shared kAmortLayout.
 */
#include <array>

#include "core/amortization/flex_amort_buffer.h"
#include "core/calculators/standard_fields.h"
#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

// Only the two group headings pass a caption; the other six totals labels take the empty default
// view.
constexpr FieldSpec TotalsLabel(std::string_view label, std::string_view caption = {}) {
    return {.label = label, .caption = caption, .kind = FieldKind::Label};
}

// The dates start from today at every reset and are never read back from the settings.
constexpr FieldSpec DateField(std::string_view label, std::string_view control,
                              std::string_view caption, int helpContext) {
    return {.label = label,
            .control = control,
            .caption = caption,
            .kind = FieldKind::Date,
            .helpContext = helpContext,
            .stored = false};
}

// Must keep InputField's order and count of 18, since the buffer indexes CalcRecord.fields with
// those enumerators; only the four figures FieldOf can return, amount, periods, rate and payment,
// carry an asterisk label.
const std::array<FieldSpec, 18> kAmortFields = {{
    {.label = "lPV",
     .control = "oedPV",
     .caption = "&Amount of Loan?:",
     .kind = FieldKind::Money,
     .helpContext = 1,
     .asterisk = "lAsteriskPV"},
    {.label = "lNumPmts",
     .control = "oedNumPmts",
     .caption = "Initial &Periods? (#):",
     .kind = FieldKind::Count,
     .helpContext = 411,
     .asterisk = "lAsteriskNumPmts",
     .mask = "ii,iii"},
    {.label = "lRate",
     .control = "oedRate",
     .caption = "Annual &Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = 9,
     .asterisk = "lAsteriskRate"},
    {.label = "lPmt",
     .control = "oedPmt",
     .caption = "Per&iodic Payment?:",
     .kind = FieldKind::Money,
     .helpContext = 4,
     .asterisk = "lAsteriskPmt"},
    DateField("lOrigDate", "oedOrgDate", "Ori&gination Date?:", 112),
    DateField("lFirstPmtDate", "oedFirstPmtDate", "&1st Payment Date?:", 113),
    {.label = "lPYR",
     .control = "cbxPYR",
     .caption = "Payme&nt Period?:",
     .kind = FieldKind::Combo,
     .publisher = 5,
     .items = kPaymentFrequencyItems,
     .helpContext = 16},
    {.label = "lCmpPYR",
     .control = "cbxCmpPYR",
     .caption = "Compounding Perio&d?:",
     .kind = FieldKind::Combo,
     .publisher = 6,
     .items = kCompoundingFrequencyItems,
     .helpContext = 13},
    {.label = "lPoints",
     .control = "oedPoints",
     .caption = "Poin&ts? (%):",
     .kind = FieldKind::Rate,
     .helpContext = 70},
    {.label = "lAmortMthd",
     .control = "cbxAmortMthd",
     .caption = "Amorti&zing Method?:",
     .kind = FieldKind::Combo,
     .items = kAmortizationMethodItems,
     .helpContext = 14},
    TotalsLabel("lAnnualTotals", "Annual Totals:"),
    TotalsLabel("lTotalPmt"),
    TotalsLabel("lTotalPrincipal"),
    TotalsLabel("lTotalInterest"),
    TotalsLabel("lRunningTotals", "Running Totals:"),
    TotalsLabel("lRunningTotalPmt"),
    TotalsLabel("lRunningTotalPrincipal"),
    TotalsLabel("lRunningTotalInterest"),
}};

// A default of a loan setting: the buffer applies it to its settings, not to a field.
template <std::size_t N>
constexpr DefaultFieldSpec SettingDefault(std::string_view label, std::string_view control,
                                          std::string_view caption, double publisher,
                                          const ItemList<N>& items) {
    // target -1 means no Calculator field. The publisher values passed below match TLoanSettings'
    // initial values, e.g. 1 for Points Paid How and 2 for Odd Days Interest Calculation, with 0
    // for Rate Basis and acceleration.
    return {.label = label,
            .control = control,
            .caption = caption,
            .publisher = publisher,
            .items = items,
            .target = -1};
}

// A section heading among the defaults: Label kind and target -1, so it names no field.
constexpr DefaultFieldSpec HeadingDefault(std::string_view label, std::string_view caption) {
    return {.label = label, .caption = caption, .kind = FieldKind::Label, .target = -1};
}

// Order and count of 14 follow DefaultField; the first three come from shared standard builders
// aimed at the Rate, PYR and CmpPYR fields.
const std::array<DefaultFieldSpec, 14> kAmortDefaults = {{
    DefaultAnnualRateField(TbufFlexAmort::kRate, 9),
    DefaultPaymentPeriodField(TbufFlexAmort::kPYR),
    DefaultCompoundingField(TbufFlexAmort::kCmpPYR),
    SettingDefault("lDefaultRateBasis", "cbxDefaultRateBasis", "Rate Basis?:", 0, kRateBasisItems),
    SettingDefault("lDefaultAccelMthd", "cbxDefaultAccelMthd", "Loan Acceleration Method?:", 0,
                   kAccelerationItems),
    SettingDefault("lDefaultPointsPaidMthd", "cbxDefaultPointsPaidMthd", "Points Paid How?:", 1,
                   kPointsTimingItems),
    HeadingDefault("lLongPeriodSettings", "Long Initial Period Settings:"),
    SettingDefault("lDefaultLongInterestPmtMthd", "cbxDefaultLongInterestPmtMthd",
                   "Odd Days Interest Paid When?:", 1, kOddDaysInterestPaidItems),
    SettingDefault("lDefaultLongInterestCalcMthd", "cbxDefaultLongInterestCalcMthd",
                   "Odd Days Interest Calculation?:", 2, kOddDaysInterestCalculationItems),
    HeadingDefault("lShortPeriodSettings", "Short Initial Period Settings:"),
    SettingDefault("lDefaultShortInterestPmtMthd", "cbxDefaultShortInterestPmtMthd",
                   "Short Period Interest Paid How?:", 1, kShortPeriodInterestPaidItems),
    SettingDefault("lDefaultShortInterestCalcMthd", "cbxDefaultShortInterestCalcMthd",
                   "Short Period Interest Calculation?:", 2, kShortPeriodInterestCalculationItems),
    {.label = "lDefaultAmortMthd",
     .control = "cbxDefaultAmortMthd",
     .caption = "Amorti&zing Method?:",
     .items = kAmortizationMethodItems,
     .helpContext = 12,
     .target = TbufFlexAmort::kAmortMthd},
    {.label = "lDefaultPoints",
     .control = "oedDefaultPoints",
     .caption = "Points?:",
     .kind = FieldKind::Rate,
     .helpContext = 70,
     .target = TbufFlexAmort::kPoints},
}};

// The instruction matches how Compute works: the zero field is the unknown the engine solves and
// FieldOf reports.
const CalculatorLayout kAmortLayout = {
    .name = TbufFlexAmort::kSettingsName,
    .windowClass = "TcalcAmort",
    .instruction = "Enter a Zero for the unknown value.",
    .helpContext = 110,
    .fields = kAmortFields,
    .defaults = kAmortDefaults,
};

}  // namespace

// Returns a reference to a namespace-scope constant that lives for the whole program; the
// constructor passes it to TbufCalculator before InitInputs runs.
const CalculatorLayout& TbufFlexAmort::AmortLayout() {
    return kAmortLayout;
}

}  // namespace qv

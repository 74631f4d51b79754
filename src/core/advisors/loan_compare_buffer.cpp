/*
 * Sets up the loan comparison advisor: its field layout, its defaults, and the calculation that
 * compares two loans. The field table lists loan 1 and loan 2 of each row side by side, in the
 * header's enum order. Compute turns each loan's fields into a TComparedLoan through LoanOf, runs
 * engine_.Analyze over both with the sale year, and keeps the engine's narrative. Defaults reach
 * loan 1's field through the base class first, and the overrides then copy that value into loan
 * 2's neighbouring field.
 */
#include "core/advisors/loan_compare_buffer.h"

#include <array>
#include <utility>

#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

using B = TbufLoanCompare;

// Both fields of a pair share one help context, and every default except the rate's reuses its
// row's context.
constexpr int kLoanCompareHelp = 134;
constexpr int kAmountHelp = 6;
constexpr int kTermHelp = 97;
constexpr int kRateHelp = 257;
constexpr int kPaymentPeriodHelp = 127;
constexpr int kCompoundingHelp = 13;
constexpr int kPointsHelp = 70;
constexpr int kPointsPaidHelp = 115;
constexpr int kSoldAfterHelp = 74;
constexpr int kDefaultRateHelp = 9;

// Builds a caption-only field with kind Label.
constexpr FieldSpec Caption(std::string_view label, std::string_view text) {
    return {.label = label, .caption = text, .kind = FieldKind::Label};
}

constexpr std::string_view kAmountCaption = "&Amount of loan? ($):";
constexpr std::string_view kTermCaption = "&Term, Number of Periods? (#):";
constexpr std::string_view kRateCaption = "Annual &Interest rate? (%):";
// "Payme&nt Period?:" with its access key moved to the "m".
constexpr std::string_view kPaymentPeriodCaption = "Pay&ment Period?:";
constexpr std::string_view kCompoundingCaption = "Compounding Perio&d?:";
constexpr std::string_view kPointsCaption = "Point&s? (#):";
constexpr std::string_view kPointsHowCaption = "Points Paid Ho&w?:";

// Entries must stay in LoanCompareField order, because the array is sized by
// kLoanCompareFieldCount and indexed by those enum values: 6 captions, 7 pairs and kSoldAfter make
// 21. Each loan-2 entry sets valueName to its own label.
const std::array<FieldSpec, B::kLoanCompareFieldCount> kLoanCompareFields = {{
    Caption("lLoan1", "Loan 1"),
    Caption("lLoan2", "Loan 2"),
    Caption("lText1",
            "This Advisor compares one loan with another. It considers the effect of "
            "points..."),
    Caption("lText2",
            "as well as different terms, rates, payment frequencies and compounding periods."),
    Caption("lText3", "You may press [F1] at any time for help with any input."),
    Caption("lPage", "1/1"),
    {.label = "lPV",
     .control = "oedPV1",
     .caption = kAmountCaption,
     .kind = FieldKind::Money,
     .helpContext = kAmountHelp},
    {.label = "lPVText",
     .control = "oedPV2",
     .caption = kAmountCaption,
     .kind = FieldKind::Money,
     .helpContext = kAmountHelp,
     .valueName = "lPVText"},
    {.label = "lNumPmts",
     .control = "oedNumPmts1",
     .caption = kTermCaption,
     .kind = FieldKind::Count,
     .helpContext = kTermHelp,
     .mask = "iiiiii"},
    {.label = "lNumPmtsText",
     .control = "oedNumPmts2",
     .caption = kTermCaption,
     .kind = FieldKind::Count,
     .helpContext = kTermHelp,
     .mask = "iiii",
     .valueName = "lNumPmtsText"},
    {.label = "lRate",
     .control = "oedRate1",
     .caption = kRateCaption,
     .kind = FieldKind::Rate,
     .helpContext = kRateHelp},
    {.label = "lRateText",
     .control = "oedRate2",
     .caption = kRateCaption,
     .kind = FieldKind::Rate,
     .helpContext = kRateHelp,
     .valueName = "lRateText"},
    {.label = "lPYR",
     .control = "cbxPYR1",
     .caption = kPaymentPeriodCaption,
     .kind = FieldKind::Combo,
     .publisher = 5,
     .items = kPaymentFrequencyItems,
     .helpContext = kPaymentPeriodHelp},
    {.label = "lPYRText",
     .control = "cbxPYR2",
     .caption = kPaymentPeriodCaption,
     .kind = FieldKind::Combo,
     .publisher = 5,
     .items = kPaymentFrequencyItems,
     .helpContext = kPaymentPeriodHelp,
     .valueName = "lPYRText"},
    {.label = "lCmpPYR",
     .control = "cbxCmpPYR1",
     .caption = kCompoundingCaption,
     .kind = FieldKind::Combo,
     .publisher = 6,
     .items = kCompoundingFrequencyItems,
     .helpContext = kCompoundingHelp},
    {.label = "lCmpPYRText",
     .control = "cbxCmpPYR2",
     .caption = kCompoundingCaption,
     .kind = FieldKind::Combo,
     .publisher = 6,
     .items = kCompoundingFrequencyItems,
     .helpContext = kCompoundingHelp,
     .valueName = "lCmpPYRText"},
    {.label = "lPoints",
     .control = "oedPoints1",
     .caption = kPointsCaption,
     .kind = FieldKind::Rate,
     .helpContext = kPointsHelp},
    {.label = "lPointsText",
     .control = "oedPoints2",
     .caption = kPointsCaption,
     .kind = FieldKind::Rate,
     .helpContext = kPointsHelp,
     .valueName = "lPointsText"},
    {.label = "lPointsPaidMthdSimple",
     .control = "cbxPointsPaidMthdSimple1",
     .caption = kPointsHowCaption,
     .kind = FieldKind::Combo,
     .items = kFeeTimingItems,
     .helpContext = kPointsPaidHelp},
    {.label = "lPointsPaidMthdSimpleText",
     .control = "cbxPointsPaidMthdSimple2",
     .caption = kPointsHowCaption,
     .kind = FieldKind::Combo,
     .items = kFeeTimingItems,
     .helpContext = kPointsPaidHelp,
     .valueName = "lPointsPaidMthdSimpleText"},
    {.label = "lSoldAfter",
     .control = "oedSoldAfter",
     .caption = "P&roperty sold after how many years? (#)?",
     .kind = FieldKind::Count,
     .helpContext = kSoldAfterHelp,
     .mask = "ii"},
}};

// Each default sets loan 1's field here and loan 2's in the buffer.
const std::array<DefaultFieldSpec, 5> kLoanCompareDefaults = {{
    {.label = "lDefaultRate",
     .control = "oedDefaultRate",
     .caption = kRateCaption,
     .kind = FieldKind::Rate,
     .helpContext = kDefaultRateHelp,
     .target = B::kRate1,
     .global = [](const TStRegIniEx& g) { return double(g.DefaultRate()); }},
    {.label = "lDefaultPoints",
     .control = "oedDefaultPoints",
     .caption = kPointsCaption,
     .kind = FieldKind::Rate,
     .helpContext = kPointsHelp,
     .target = B::kPoints1,
     .global = [](const TStRegIniEx& g) { return double(g.DefaultPoints()); }},
    {.label = "lDefaultPointsPaidMthdSimple",
     .control = "cbxDefaultPointsPaidMthdSimple",
     .caption = kPointsHowCaption,
     .items = kFeeTimingItems,
     .helpContext = kPointsPaidHelp,
     .target = B::kPointsHow1},
    {.label = "lDefaultPYR",
     .control = "cbxDefaultPYR",
     .caption = "Payme&nt Period?:",
     .publisher = 5,
     .items = kPaymentFrequencyItems,
     .helpContext = kPaymentPeriodHelp,
     .target = B::kPYR1,
     .global = [](const TStRegIniEx& g) { return double(g.PaymentPeriod()); }},
    {.label = "lDefaultCmpPYR",
     .control = "cbxDefaultCmpPYR",
     .caption = kCompoundingCaption,
     .publisher = 6,
     .items = kCompoundingFrequencyItems,
     .helpContext = kCompoundingHelp,
     .target = B::kCmpPYR1,
     .global = [](const TStRegIniEx& g) { return double(g.CompoundingPeriod()); }},
}};

// The base buffer receives this layout through the constructor, with the fields and defaults it
// lists.
const CalculatorLayout kLoanCompareLayout = {
    .name = "Loan Comparison Advisor",
    .windowClass = "TadvLoanComp",
    .helpContext = kLoanCompareHelp,
    .fields = kLoanCompareFields,
    .defaults = kLoanCompareDefaults,
};

// Turns one loan's record values into a TComparedLoan. Term is narrowed to 16 bits. PYR is the
// combo index plus one, so the first payment frequency gives 1. Comp keeps the raw index, and
// PointsHow is the index offset by kPointsWithFirst.
TComparedLoan LoanOf(const TransferRecord& r, int pv, int term, int rate, int pyr, int comp,
                     int points, int pointsHow) {
    TComparedLoan loan;
    loan.Term = static_cast<std::int16_t>(r.Value(term));
    loan.Amount = Money::FromReal(r.Value(pv));
    loan.PYR = r.Index(pyr) + 1;
    loan.Comp = r.Index(comp);
    loan.Rate = static_cast<float>(r.Value(rate));
    loan.Points = static_cast<float>(r.Value(points));
    loan.PointsHow = r.Index(pointsHow) + kPointsWithFirst;
    return loan;
}

}  // namespace

const CalculatorLayout& TbufLoanCompare::LoanCompareLayout() {
    return kLoanCompareLayout;
}

TbufLoanCompare::TbufLoanCompare() : TbufAdvisor(kLoanCompareLayout) {}

int TbufLoanCompare::Compute(TransferRecord& record) {
    // Loan 1 goes first, then loan 2, and the sold-after years are narrowed to 16 bits.
    engine_.Analyze(
        {LoanOf(record, kPV1, kNumPmts1, kRate1, kPYR1, kCmpPYR1, kPoints1, kPointsHow1),
         LoanOf(record, kPV2, kNumPmts2, kRate2, kPYR2, kCmpPYR2, kPoints2, kPointsHow2)},
        static_cast<std::int16_t>(record.Value(kSoldAfter)));
    // The narrative is taken from the engine only after Analyze has run.
    narrative_ = engine_.Narrative();
    return -1;
}

// Loan 2's field of a pair follows loan 1's.
void TbufLoanCompare::ApplyLocalDefaults() {
    // The base call must come first so loan 1's field already holds the default when it is copied.
    TbufAdvisor::ApplyLocalDefaults();
    for (const DefaultFieldSpec& spec : kLoanCompareDefaults) {
        // This relies on loan 2's field being target + 1 in the enum; for example, kRate1 copies
        // to kRate2.
        SetInput(spec.target + 1, CalcRecord.Value(spec.target));
    }
}

void TbufLoanCompare::ApplyGlobalDefaults(const TStRegIniEx& regIni) {
    TbufAdvisor::ApplyGlobalDefaults(regIni);
    for (const DefaultFieldSpec& spec : kLoanCompareDefaults) {
        // Only defaults with a global source are copied, so the points-paid row has no copy step
        // here and loan 2 keeps its own value.
        if (spec.global != nullptr) {
            SetInput(spec.target + 1, CalcRecord.Value(spec.target));
        }
    }
}

}  // namespace qv

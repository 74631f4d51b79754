/*
 * Describes the refinance advisor's window as data and runs its analysis. The field table lists
 * three pages, each with text lines and then inputs, in the order of the RefinanceField
 * enumerators. The defaults table ties option fields to record fields and to global settings. The
 * layout bundling both goes to the TbufAdvisor constructor. Compute turns the transfer record into
 * TRefinanceInputs, runs TequRefinance::Analyze with today's day number, and keeps the resulting
 * narrative.
 */
#include "core/advisors/refinance_buffer.h"

#include <array>

#include "core/base/today.h"
#include "core/finance/day_number.h"
#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

using B = TbufRefinance;

// Builds a caption-only entry with no control, for the explanatory lines at the top of each page.
constexpr FieldSpec PageText(std::string_view label, std::string_view text) {
    return {.label = label, .caption = text, .kind = FieldKind::Label};
}

// Help topics of the window and of the fields that have no calculator's topic to share.
constexpr int kRefinanceHelp = 135;
// Both lenders share kLenderHelp, both rates kAdvisorRateHelp and both payment periods
// kPaymentPeriodHelp.
constexpr int kAssetHelp = 600;
constexpr int kDeductibleHelp = 601;
constexpr int kPointsPaidHelp = 115;
constexpr int kSoldAfterHelp = 74;
constexpr int kTaxBracketHelp = 602;
constexpr int kDiscountRateHelp = 603;
constexpr int kInvestDifferenceHelp = 604;
constexpr int kLenderHelp = 605;
constexpr int kCurrentBalanceHelp = 606;
constexpr int kPeriodsRemainingHelp = 607;
constexpr int kAdvisorRateHelp = 257;
constexpr int kPaymentPeriodHelp = 127;
constexpr int kAmountHelp = 6;
constexpr int kNumberOfPaymentsHelp = 97;
constexpr int kPointsHelp = 70;
constexpr int kClosingCostsHelp = 608;
constexpr int kPenaltyHelp = 609;

// Entries must stay in RefinanceField order, because InputsOf reads the record by those
// enumerators. The array size is pinned to kRefinanceFieldCount: an extra entry fails to compile,
// and a missing one leaves a default-initialized entry at the end.
const std::array<FieldSpec, B::kRefinanceFieldCount> kRefinanceFields = {{
    PageText("lGeneral1", "This Advisor will help you determine if it is advantagous"),
    PageText("lGeneral2", "to refinance a loan. First, we need to make some general assumptions."),
    PageText("lGeneral3", "Please note that it is not necessary to answer all of the questions..."),
    PageText("lGeneral4",
             "You may press [F1] at any time for detail help on what is and isn't required."),
    {.label = "lAsset",
     .control = "oedAsset",
     .caption = "Asset &being financed?:",
     .kind = FieldKind::Text,
     .helpContext = kAssetHelp},
    {.label = "lDeduct",
     .control = "cbxDeduct",
     .caption = "I&nterest && Points are?:",
     .kind = FieldKind::Combo,
     .items = kDeductibilityItems,
     .helpContext = kDeductibleHelp},
    {.label = "lPointsAre",
     .control = "cbxPointsAre",
     .caption = "Points &are?:",
     .kind = FieldKind::Combo,
     .items = kFeeTimingItems,
     .helpContext = kPointsPaidHelp},
    {.label = "lSoldAfter",
     .control = "oedSoldAfter",
     .caption = "Property &Sold After? (Yrs):",
     .kind = FieldKind::Count,
     .helpContext = kSoldAfterHelp,
     .mask = "ii,iii"},
    {.label = "lProTaxBracket",
     .control = "oedProTaxBracket",
     .caption = "Projected &Tax Bracket?:",
     .kind = FieldKind::Rate,
     .helpContext = kTaxBracketHelp},
    {.label = "lDiscountRate",
     .control = "oedDiscountRate",
     .caption = "&Discount Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = kDiscountRateHelp},
    {.label = "lInvestDifference",
     .control = "cbxInvestDifference",
     .caption = "If proposed financing is greater, invest the difference?:",
     .kind = FieldKind::Combo,
     .items = kYesNoItems,
     .helpContext = kInvestDifferenceHelp},
    PageText("lCurrent1", "The following information pertains to the current loan."),
    PageText("lCurrent2", "It will be compared to the loan that you are considering."),
    {.label = "lCurrentLender",
     .control = "oedCurrentLender",
     .caption = "Current &lender?:",
     .kind = FieldKind::Text,
     .helpContext = kLenderHelp},
    {.label = "lCurrentloanbalance",
     .control = "oedCurrentloanbalance",
     .caption = "Current loan &balance?:",
     .kind = FieldKind::Money,
     .helpContext = kCurrentBalanceHelp},
    {.label = "lPmtsRemaining",
     .control = "oedPmtsRemaining",
     .caption = "Perio&ds remaining until paid off?:",
     .kind = FieldKind::Count,
     .helpContext = kPeriodsRemainingHelp,
     .mask = "ii,iiii"},
    {.label = "lCurrentRate",
     .control = "oedCurrentRate",
     .caption = "Annual &Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = kAdvisorRateHelp},
    {.label = "lCurrentPYR",
     .control = "cbxCurrentPYR",
     .caption = "Current P&ayment Period ",
     .kind = FieldKind::Combo,
     .publisher = 5,
     .items = kPaymentFrequencyItems,
     .helpContext = kPaymentPeriodHelp},
    PageText("lPossible1", "The following information is used to look at the"),
    PageText("lPossible2", "proposed refinancing:"),
    {.label = "lPossibleLender",
     .control = "oedPossibleLender",
     .caption = "Po&ssible lender?:",
     .kind = FieldKind::Text,
     .helpContext = kLenderHelp},
    {.label = "lNewPV",
     .control = "oedNewPV",
     .caption = "New &Loan Amount?:",
     .kind = FieldKind::Money,
     .helpContext = kAmountHelp},
    {.label = "lNumPmts",
     .control = "oedNumPmts",
     .caption = "&Number of payments due?:",
     .kind = FieldKind::Count,
     .helpContext = kNumberOfPaymentsHelp,
     .mask = "ii,iiii"},
    {.label = "lPossibleRate",
     .control = "oedPossibleRate",
     .caption = "Anticipated Annual &Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = kAdvisorRateHelp},
    {.label = "lPossiblePYR",
     .control = "cbxPossiblePYR",
     .caption = "Possi&ble Payment Period",
     .kind = FieldKind::Combo,
     .publisher = 5,
     .items = kPaymentFrequencyItems,
     .helpContext = kPaymentPeriodHelp},
    {.label = "lPoints",
     .control = "oedPoints",
     .caption = "Poin&ts? (%):",
     .kind = FieldKind::Rate,
     .helpContext = kPointsHelp},
    {.label = "lMisc",
     .control = "oedMisc",
     .caption = "Misc. Closin&g Costs?:",
     .kind = FieldKind::Money,
     .helpContext = kClosingCostsHelp},
    {.label = "lPenalty",
     .control = "oedPenalty",
     .caption = "Prepay&ment Penalty?:",
     .kind = FieldKind::Money,
     .helpContext = kPenaltyHelp},
}};

// The global points timing has three items ("With Origination", "With First", "Amortized");
// points paid with origination are paid up front here, as with the first payment.
constexpr int kGlobalPointsAmortized = 2;

// Only the amortized global timing maps to amortized points; both other global items map to paying
// with the first payment.
double PointsAreFromGlobal(const TStRegIniEx& g) {
    return g.PointsAre() == kGlobalPointsAmortized ? kRefinancePointsAmortized
                                                   : kRefinancePointsWithFirst;
}

// "Invest difference" is kept as a local default but neither source sets it.
const std::array<DefaultFieldSpec, 7> kRefinanceDefaults = {{
    {.label = "lDefaultCurrentPYR",
     .control = "cbxDefaultCurrentPYR",
     .caption = "Current P&ayment Period ",
     .publisher = 5,
     .items = kPaymentFrequencyItems,
     .helpContext = kPaymentPeriodHelp,
     .target = B::kCurrentPYR,
     .global = [](const TStRegIniEx& g) { return double(g.PaymentPeriod()); }},
    {.label = "lDefaultRate",
     .control = "oedDefaultRate",
     .caption = "Annual &Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = 9,
     .target = B::kCurrentRate,
     .global = [](const TStRegIniEx& g) { return double(g.DefaultRate()); }},
    {.label = "lDefaultPoints",
     .control = "oedDefaultPoints",
     .caption = "P&oints? (%):",
     .kind = FieldKind::Rate,
     .helpContext = kPointsHelp,
     .target = B::kPoints,
     .global = [](const TStRegIniEx& g) { return double(g.DefaultPoints()); }},
    {.label = "lDefaultDeduct",
     .control = "cbxDefaultDeduct",
     .caption = "I&nterest && Points are?:",
     .items = kDeductibilityItems,
     .helpContext = kDeductibleHelp,
     .target = B::kDeductible,
     .global = [](const TStRegIniEx& g) { return double(g.InterestAndPointsAre()); }},
    {.label = "lDefaultPointsAre",
     .control = "cbxDefaultPointsAre",
     .caption = "Points &are?:",
     .items = kFeeTimingItems,
     .helpContext = kPointsPaidHelp,
     .target = B::kPointsAre,
     .global = PointsAreFromGlobal},
    {.label = "lDefaultDiscountRate",
     .control = "oedDefaultDiscountRate",
     .caption = "&Discount Rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = kDiscountRateHelp,
     .target = B::kDiscountRate,
     .global = [](const TStRegIniEx& g) { return double(g.DiscountRate()); }},
    {.label = "lDefaultInvestDifference",
     .control = "cbxDefaultInvestDifference",
     .caption = "Invest difference if 2nd loan greater?:",
     .items = kYesNoItems,
     .helpContext = kInvestDifferenceHelp,
     .target = -1},
}};

// Names the window, its class and help topic, and binds the field and default tables; the
// constructor and RefinanceLayout both hand it out.
const CalculatorLayout kRefinanceLayout = {
    .name = "Refinance Advisor",
    .windowClass = "TadvRefinance",
    .helpContext = kRefinanceHelp,
    .fields = kRefinanceFields,
    .defaults = kRefinanceDefaults,
};

// Text fields are taken as entered, combo boxes by item index, and numbers by value. Counts are
// narrowed to int16 and rates to float, so fractional counts are truncated.
TRefinanceInputs InputsOf(const TransferRecord& r) {
    TRefinanceInputs in;
    in.AssetName = r.fields[B::kAsset].text;
    in.Deductible = r.Index(B::kDeductible);
    in.PointsAre = r.Index(B::kPointsAre);
    in.SoldAfter = static_cast<std::int16_t>(r.Value(B::kSoldAfter));
    in.TaxBracket = static_cast<float>(r.Value(B::kTaxBracket));
    in.DiscountRate = static_cast<float>(r.Value(B::kDiscountRate));
    in.PossibleLender = r.fields[B::kPossibleLender].text;
    in.NewAmount = r.Value(B::kNewPV);
    in.NewNumPmts = static_cast<std::int16_t>(r.Value(B::kNumPmts));
    in.NewRate = static_cast<float>(r.Value(B::kPossibleRate));
    // Adding 1 turns the zero-based combo index into the frequency code that TequRefinance passes
    // to PaymentsPerYear.
    in.NewPYR = r.Index(B::kPossiblePYR) + 1;
    in.Points = static_cast<float>(r.Value(B::kPoints));
    in.MiscCosts = r.Value(B::kMisc);
    in.Penalty = r.Value(B::kPenalty);
    in.CurrentLender = r.fields[B::kCurrentLender].text;
    in.CurrentBalance = r.Value(B::kCurrentBalance);
    in.PeriodsRemaining = static_cast<std::int16_t>(r.Value(B::kPeriodsRemaining));
    in.CurrentRate = static_cast<float>(r.Value(B::kCurrentRate));
    in.CurrentPYR = r.Index(B::kCurrentPYR) + 1;
    // Kept as the raw index; TequRefinance compares it with kInvestYes and kInvestNo.
    in.InvestDifference = r.Index(B::kInvestDifference);
    return in;
}

}  // namespace

const CalculatorLayout& TbufRefinance::RefinanceLayout() {
    return kRefinanceLayout;
}

// The base class receives the layout, which fixes this buffer's fields and defaults.
TbufRefinance::TbufRefinance() : TbufAdvisor(kRefinanceLayout) {}

// The narrative is copied only after Analyze returns, so it always matches the engine's latest
// result; the return value is always -1.
int TbufRefinance::Compute(TransferRecord& record) {
    engine_.Analyze(InputsOf(record), DayNumberOf(Today()));
    narrative_ = engine_.Narrative();
    return -1;
}

}  // namespace qv

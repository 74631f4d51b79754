/*
 * Describes the Lease v. Buy Advisor's input form and connects it to the lease-versus-buy
 * analysis. The field table lists each input page in order, its text lines first and then its
 * inputs, and the defaults table lists the options that prefill five of those fields; with the
 * window's name and help topic they form the layout handed to the TbufAdvisor base. Compute
 * converts a transfer record into TLeaseBuyInputs, has the TequLeaseBuy engine analyze them
 * against today's date, writes the end values back into the record, keeps the narrative and
 * rebuilds the cash-flow table. ApplyGlobalDefaults adds the global discount rate after the base
 * class's defaults.
 */
#include "core/advisors/lease_buy_buffer.h"

#include <array>

#include "core/base/today.h"
#include "core/finance/day_number.h"
#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

using B = TbufLeaseBuy;

// A page's static text: a label-only entry with no control, its caption carrying the sentence
// shown on the page.
constexpr FieldSpec PageText(std::string_view label, std::string_view text) {
    return {.label = label, .caption = text, .kind = FieldKind::Label};
}

// A yes/no question: a combo over kYesNoItems whose selected index Yes() reads, index 1 meaning
// yes.
constexpr FieldSpec YesNo(std::string_view label, std::string_view control,
                          std::string_view caption, int help) {
    return {.label = label,
            .control = control,
            .caption = caption,
            .kind = FieldKind::Combo,
            .items = kYesNoItems,
            .helpContext = help};
}

// A plain money input with no mask; fields that need a display mask, such as the price, are
// written out in full instead.
constexpr FieldSpec Money(std::string_view label, std::string_view control,
                          std::string_view caption, int help) {
    return {.label = label,
            .control = control,
            .caption = caption,
            .kind = FieldKind::Money,
            .helpContext = help};
}

// A rate input; most stays 0 unless given, and the property tax rate, with 99, is the only caller
// here that passes one.
constexpr FieldSpec Percent(std::string_view label, std::string_view control,
                            std::string_view caption, int help, double most = 0) {
    return {.label = label,
            .control = control,
            .caption = caption,
            .kind = FieldKind::Rate,
            .helpContext = help,
            .most = most};
}

// The override boxes have no label of their own; their stored names are the boxes' names.
constexpr FieldSpec OverrideBox(std::string_view control, std::string_view name, int help) {
    // With no label these entries differ from every other input; Yes() reads them like any yes/no
    // combo, index 1 setting OverrideEndPurchase or OverrideEndLease in the inputs.
    return {.control = control,
            .caption = name,
            .kind = FieldKind::Combo,
            .items = kYesNoItems,
            .helpContext = help,
            .valueName = name};
}

// Help topics: the window's, one for each input page, and the calculators' shared ones.
constexpr int kLeaseBuyHelp = 136;
// kGeneralHelp serves the first page's inputs; page texts carry no help topic at all.
constexpr int kGeneralHelp = 610;
constexpr int kPurchaseHelp = 611;
constexpr int kLeaseHelp = 612;
constexpr int kRulesHelp = 613;
constexpr int kDiscountRateHelp = 603;
// The loan-rate and frequency topics are reused by the matching options in kLeaseBuyDefaults, so
// each option opens the same help as the input it prefills.
constexpr int kLoanRateHelp = 257;
constexpr int kPaymentsHelp = 97;
constexpr int kPaymentPeriodHelp = 127;

// Passed as the publisher of both frequency combos and of the default frequency option, keeping
// the three alike.
constexpr int kMonthlyIndex = 5;

// Both frequencies are captioned alike; the purchase one is stored under a name of its own so
// that a reload does not give it the lease's value.
constexpr std::string_view kFrequencyCaption = "Payment fre&quency?:";
constexpr std::string_view kPurchaseFrequencyName = "Purchase Payment fre&quency?:";

// Entries must stay in LeaseBuyField order, since InputsOf and Compute index the record by that
// enum; a missing trailing entry would still compile as a value-initialized FieldSpec, while an
// extra one would not.
const std::array<FieldSpec, B::kLeaseBuyFieldCount> kLeaseBuyFields = {{
    PageText("lGeneral1", "This Advisor compares the cost of leasing to the cost of buying..."),
    PageText("lGeneral2", "First, the Advisor needs some preliminary information:"),
    PageText("lGeneral3", "Please note that it is not necessary to answer all of the questions..."),
    PageText("lGeneral4",
             "You may press [F1] at any time for detail help on what is and isn't required."),
    {.label = "lAsset",
     .control = "oedAsset",
     .caption = "&Asset to be bought or leased?:",
     .kind = FieldKind::Text,
     .helpContext = kGeneralHelp},
    {.label = "lBuyerLessee",
     .control = "oedBuyerLessee",
     .caption = "Prospective &buyer or lessee?:",
     .kind = FieldKind::Text,
     .helpContext = kGeneralHelp},
    Percent("lDiscountRate", "oedDiscountRate",
            "&Discount rate or cost of capital? (%):", kDiscountRateHelp),
    {.label = "lBusinessUsePercent",
     .control = "oedBusinessUsePercent",
     .caption = "Percenta&ge used for business? (%):",
     .kind = FieldKind::Count,
     .helpContext = kGeneralHelp,
     .mask = "iiii",
     .least = 0,
     .most = 100},
    Percent("lTaxRate", "oedTaxRate", "&Marginal tax rate on ordinary income? (%):", kGeneralHelp),
    Percent("lTaxRateSale", "oedTaxRateSale",
            "Marginal tax rate on &sale of asset? (%):", kGeneralHelp),
    Percent("lTaxRateProperty", "oedTaxRateProperty", "Property &tax rate? (%):", kGeneralHelp, 99),
    YesNo("lPropTaxOnPurchase", "oedPropTaxOnPurchase",
          "Property tax on pur&chase? (Y/N):", kGeneralHelp),
    YesNo("lPropTaxOnLease", "oedPropTaxOnLease", "Property tax on &lease? (Y/N):", kGeneralHelp),

    PageText("lPurchase1", "The following information is used to look at the purchase "),
    PageText("lPurchase2", "side of the analysis."),
    {.label = "lPrice",
     .control = "oedPrice",
     .caption = "Pri&ce of asset?:",
     .kind = FieldKind::Money,
     .helpContext = kPurchaseHelp,
     .mask = "$###,###,###.##"},
    Percent("lPurchaseSalesTax", "oedPurchaseSalesTax",
            "&Sales tax on purchase? (%):", kPurchaseHelp),
    YesNo("lTaxFinanced", "oedTaxFinanced", "&Will sales tax be financed? (Y/N):", kPurchaseHelp),
    Money("lPurchaseDeposit", "oedPurchaseDeposit", "Purchase &down payment? ($):", kPurchaseHelp),
    Percent("lPurchaseRate", "oedPurchaseRate", "&Annual loan rate? (%):", kLoanRateHelp),
    {.label = "lPurchaseNumPmts",
     .control = "oedPurchaseNumPmts",
     .caption = "Number of &loan payments? (#):",
     .kind = FieldKind::Count,
     .helpContext = kPaymentsHelp,
     .mask = "iiii"},
    {.label = "lPurchasePmtPYR",
     .control = "cbxPurchasePmtPYR",
     .caption = kFrequencyCaption,
     .kind = FieldKind::Combo,
     .publisher = kMonthlyIndex,
     .items = kPaymentFrequencyItems,
     .helpContext = kPaymentPeriodHelp,
     .valueName = kPurchaseFrequencyName},
    OverrideBox("OverrideEndPurchase", "OverRide End Purchase Check Box", kPurchaseHelp),
    Money("lPurchaseEndValue", "oedPurchaseEndValue",
          "Estimated resale &value at end of financing?:", kPurchaseHelp),
    {.label = "lDeductablePercent",
     .control = "oedDeductablePercent",
     .caption = "Percen&t of interest that is deductible? (%):",
     .kind = FieldKind::Rate,
     .helpContext = kPurchaseHelp,
     .mask = "###.####",
     .most = 999},

    PageText("lLease1", "The following information is used to determine the  lease"),
    PageText("lLease2", "costs in this analysis."),
    Money("lLeasePmt", "oedLeasePmt", "Periodi&c lease payment amount?:", kLeaseHelp),
    {.label = "lLeaseNumPmts",
     .control = "oedLeaseNumPmts",
     .caption = "Num&ber of lease payments? (#):",
     .kind = FieldKind::Count,
     .helpContext = kPaymentsHelp,
     .mask = "iiii"},
    {.label = "lLeasePmtPYR",
     .control = "cbxLeasePmtPYR",
     .caption = kFrequencyCaption,
     .kind = FieldKind::Combo,
     .publisher = kMonthlyIndex,
     .items = kPaymentFrequencyItems,
     .helpContext = kPaymentPeriodHelp},
    Percent("lLeaseSalesTax", "oedLeaseSalesTax",
            "&Sales or Use tax payable at origination? (%):", kPurchaseHelp),
    Money("lLeaseDeposit", "oedLeaseDeposit", "Refun&dable lease deposit?:", kLeaseHelp),
    Money("lAcquisitionCosts", "oedAcquisitionCosts",
          "Non refund&able deposit or acquisition costs?:", kLeaseHelp),
    Money("lLeaseMiscExpense", "oedLeaseMiscExpense",
          "&Miscellaneous annual lease expense?:", kLeaseHelp),
    Money("lLeaseEndExpense", "oedLeaseEndExpense", "&Termination fee?:", kLeaseHelp),
    OverrideBox("OverrideEndLease", "OverRide End Lease Check Box", kPurchaseHelp),
    Money("lLeaseEndValue", "oedLeaseEndValue",
          "Estimated resale &value at end of lease?:", kPurchaseHelp),
    Money("lLeaseEndOptionPrice", "oedLeaseEndOptionPrice",
          "End of &lease option price?:", kLeaseHelp),

    PageText("lRules1", "Business use and depreciation of the asset affects taxes..."),
    PageText("lRules2", "which naturally affects the cost of buying."),
    YesNo("lDepreciate", "oedDepreciate", "&Will this asset be depreciated? (Y/N):", kRulesHelp),
    {.label = "lLife",
     .control = "oedLife",
     .caption = "&Depreciable life in years?:",
     .kind = FieldKind::Rate,
     .helpContext = kRulesHelp,
     .mask = "##.#",
     .most = 99},
    {.label = "lDepreciationMthd",
     .control = "oedDepreciationMthd",
     .caption = "Depreciation &method used?:",
     .kind = FieldKind::Combo,
     .publisher = kDeclining200,
     .items = kDepreciationMethodItems,
     .helpContext = kRulesHelp},
    Money("lSection179Amt", "oedSection179Amt", "Section 179 E&xpense?:", kRulesHelp),
    {.label = "lDeductDepositWhen",
     .control = "oedDeductDepositWhen",
     .caption = "Deduct &lease's acquisition costs when?:",
     .kind = FieldKind::Combo,
     .items = kBalloonHandlingItems,
     .helpContext = kRulesHelp},
    {.label = "lDeductSalesTaxWhen",
     .control = "oedDeductSalesTaxWhen",
     .caption = "Lease's &sales tax paid when?:",
     .kind = FieldKind::Combo,
     .items = kBalloonHandlingItems,
     .helpContext = kRulesHelp},
    YesNo("lListed", "oedListed", "Is the &asset a listed property? (Y/N):", kRulesHelp),
    YesNo("lLibertyZoneProperty", "oedLibertyZoneProperty",
          "Is the asset Qualified or Liberty Zone Property? (Y/N):", kRulesHelp),
    YesNo("lAuto", "oedAuto", "Is the asset an au&to? (Y/N):", kRulesHelp),
    YesNo("lElectricAuto", "oedElectricAuto", "Is the asset an electric auto? (Y/N):", kRulesHelp),
}};

// One entry per LeaseBuyDefaultField, in that order, each naming through target the CalcRecord
// field it prefills. Only the depreciation-method option takes a value from the global settings,
// via the lambda that converts the stored method to a double. The frequency option targets only
// the lease frequency, not the purchase one.
const std::array<DefaultFieldSpec, 5> kLeaseBuyDefaults = {{
    {.label = "lDefaultDepreciationMthd",
     .control = "cbxDefaultDepreciationMthd",
     .caption = "Depreciation &method used?:",
     .publisher = kDeclining200,
     .items = kDepreciationMethodItems,
     .helpContext = kRulesHelp,
     .target = B::kDepMethod,
     .global = [](const TStRegIniEx& g) { return double(g.DepreciationMethod()); }},
    {.label = "lDefaultDeductDepositWhen",
     .control = "cbxDefaultDeductDepositWhen",
     .caption = "Deduct &lease's acquisition costs when?:",
     .items = kBalloonHandlingItems,
     .helpContext = kRulesHelp,
     .target = B::kAcqCostsWhen},
    {.label = "lDefaultDeductSalesTaxWhen",
     .control = "cbxDefaultDeductSalesTaxWhen",
     .caption = "Lease's &sales tax paid when?:",
     .items = kBalloonHandlingItems,
     .helpContext = kRulesHelp,
     .target = B::kSalesTaxWhen},
    {.label = "lDefaultPmtPYR",
     .control = "cbxDefaultPmtPYR",
     .caption = "Payment frequency?:",
     .publisher = kMonthlyIndex,
     .items = kPaymentFrequencyItems,
     .helpContext = kPaymentPeriodHelp,
     .target = B::kLeasePYR},
    {.label = "lDefaultPurchaseRate",
     .control = "oedDefaultPurchaseRate",
     .caption = "Annual loan rate? (%):",
     .kind = FieldKind::Rate,
     .helpContext = kLoanRateHelp,
     .target = B::kPurchaseRate},
}};

// The layout handed to the base class: window title and class, the help topic of the window as a
// whole, and the two tables above.
const CalculatorLayout kLeaseBuyLayout = {
    .name = "Lease v. Buy Advisor",
    .windowClass = "TadvLeaseBuy",
    .helpContext = kLeaseBuyHelp,
    .fields = kLeaseBuyFields,
    .defaults = kLeaseBuyDefaults,
};

// A yes/no combo counts as yes only at index 1; index 0 and every other index read as no.
bool Yes(const TransferRecord& r, int field) {
    return r.Index(field) == 1;
}

// Copies a record into the engine's input struct field by field; money and rates come through
// Value, while payment counts, frequencies, business use and the method and timing combos come
// through Index.
TLeaseBuyInputs InputsOf(const TransferRecord& r) {
    TLeaseBuyInputs in;
    // The asset name is taken as the field's text rather than through Value or Index.
    in.AssetName = r.fields[B::kAsset].text;
    in.TaxFinanced = Yes(r, B::kTaxFinanced);
    in.Price = r.Value(B::kPrice);
    in.PurchaseSalesTax = r.Value(B::kPurchaseSalesTax);
    in.Downpayment = r.Value(B::kPurchaseDeposit);
    in.PurchaseRate = r.Value(B::kPurchaseRate);
    in.PurchaseNumPmts = r.Index(B::kPurchaseNumPmts);
    in.PurchasePYR = r.Index(B::kPurchasePYR);
    in.OverrideEndPurchase = Yes(r, B::kOverrideEndPurchase);
    in.PurchaseEndValue = r.Value(B::kPurchaseEndValue);
    in.DeductiblePercent = r.Value(B::kDeductiblePercent);
    in.DiscountRate = r.Value(B::kDiscountRate);
    // Business use is a whole percentage, its field bounded from 0 to 100.
    in.BusinessUse = r.Index(B::kBusinessUse);
    in.TaxRate = r.Value(B::kTaxRate);
    in.SaleTaxRate = r.Value(B::kTaxRateSale);
    in.PropertyTaxRate = r.Value(B::kTaxRateProperty);
    in.PropTaxOnPurchase = Yes(r, B::kPropTaxOnPurchase);
    in.PropTaxOnLease = Yes(r, B::kPropTaxOnLease);
    in.Depreciate = Yes(r, B::kDepreciate);
    // The record's double narrows to the float the inputs hold; the ##.# mask keeps entries like
    // 7.5 to one decimal.
    in.Life = static_cast<float>(r.Value(B::kLife));
    in.DepMethod = r.Index(B::kDepMethod);
    in.Section179 = r.Value(B::kSection179);
    in.AcqCostsWhen = r.Index(B::kAcqCostsWhen);
    in.SalesTaxWhen = r.Index(B::kSalesTaxWhen);
    in.IsAuto = Yes(r, B::kAuto);
    in.IsListed = Yes(r, B::kListed);
    in.LeasePmt = r.Value(B::kLeasePmt);
    in.LeaseNumPmts = r.Index(B::kLeaseNumPmts);
    in.LeasePYR = r.Index(B::kLeasePYR);
    in.LeaseSalesTax = r.Value(B::kLeaseSalesTax);
    in.LeaseDeposit = r.Value(B::kLeaseDeposit);
    in.AcquisitionCosts = r.Value(B::kAcquisitionCosts);
    in.LeaseMiscExpense = r.Value(B::kLeaseMiscExpense);
    in.LeaseEndExpense = r.Value(B::kLeaseEndExpense);
    in.LeaseEndValue = r.Value(B::kLeaseEndValue);
    in.OverrideEndLease = Yes(r, B::kOverrideEndLease);
    in.OptionPrice = r.Value(B::kOptionPrice);
    in.LibertyZone = Yes(r, B::kLibertyZone);
    in.IsElectric = Yes(r, B::kElectric);
    return in;
}

}  // namespace

// Gives the same static layout the constructors pass to TbufAdvisor, so callers can read field
// specs without building a buffer.
const CalculatorLayout& TbufLeaseBuy::LeaseBuyLayout() {
    return kLeaseBuyLayout;
}

// The engine is default-constructed here; the other constructor supplies tables instead.
TbufLeaseBuy::TbufLeaseBuy() : TbufAdvisor(kLeaseBuyLayout) {}

// Moves the given tables, or nothing, into the engine; a nullopt is passed on as it is.
TbufLeaseBuy::TbufLeaseBuy(std::optional<TAutoTables> tables)
    : TbufAdvisor(kLeaseBuyLayout), engine_(std::move(tables)) {}

// Reads CalcRecord, the record the buffer keeps, whereas Compute converts whichever record it is
// handed.
TLeaseBuyInputs TbufLeaseBuy::Inputs() const {
    return InputsOf(CalcRecord);
}

void TbufLeaseBuy::ApplyGlobalDefaults(const TStRegIniEx& regIni) {
    // The base defaults run first, then the global discount rate is written over the discount
    // field, so it wins over anything the base set there.
    TbufAdvisor::ApplyGlobalDefaults(regIni);
    SetInput(kDiscountRate, regIni.DiscountRate());
}

// Order matters: the end values written back and the narrative copied both come from the engine
// after this call's Analyze, and BuildCashFlows runs last.
int TbufLeaseBuy::Compute(TransferRecord& record) {
    // Today's date, as a day number, is handed to the analysis along with the inputs converted
    // from the given record.
    engine_.Analyze(InputsOf(record), DayNumberOf(Today()));
    // The end values the analysis worked out stand in the fields that were not overridden.
    record.fields[kPurchaseEndValue].value = engine_.Inputs().PurchaseEndValue;
    record.fields[kLeaseEndValue].value = engine_.Inputs().LeaseEndValue;
    // Keeps this run's narrative, replacing the previous one.
    narrative_ = engine_.Narrative();
    BuildCashFlows();
    return -1;
}

}  // namespace qv

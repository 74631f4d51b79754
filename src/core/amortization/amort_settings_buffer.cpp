/*
 * Builds one table of dialog rows and uses it to fill, check and translate the combo choices of
 * the settings dialog. Each row holds a label name, a control name, a caption, an item list and a
 * default item index. The constructor copies every caption into the transfer record and puts each
 * combo at its default. SetIndex is the one place a combo value is stored, so the index and its
 * text always agree. SetSettings turns loan-setting codes into item indexes and ApplyTo turns them
 * back; points paid and short-period calculation differ by one between the two.
 */
#include "core/amortization/amort_settings_buffer.h"

#include <array>

#include "core/text/item_lists.h"

namespace qv {

namespace {

// The default item index is kept in the double `publisher`, and SetIndex casts it back to int. The
// span refers to the item list and does not copy it.
constexpr FieldSpec Combo(std::string_view label, std::string_view control,
                          std::string_view caption, std::span<const std::string_view> items,
                          int first) {
    return {.label = label,
            .control = control,
            .caption = caption,
            .kind = FieldKind::Combo,
            .publisher = static_cast<double>(first),
            .items = items};
}

// A label-kind row has no control name and no items; the constructor skips it through IsCombo.
constexpr FieldSpec Heading(std::string_view label, std::string_view caption) {
    return {.label = label, .caption = caption, .kind = FieldKind::Label};
}

// Rows must follow the order of the Field enum, because the constructor, SetIndex and Fields()
// index this array by that enum. The last Combo argument is the default item, for example item 1
// for points paid and item 2 for both interest calculations.
constexpr std::array<FieldSpec, TbufAmortSettings::kFieldCount> kFields = {{
    Combo("lRateBasis", "cbxRateBasis", "Rate Basis?:", kRateBasisItems, 0),
    Combo("lAccelMthd", "cbxAccelMthd", "Loan Acceleration Method?:", kAccelerationItems, 0),
    Combo("lPointsPaidMthd", "cbxPointsAre", "&Points Paid How?:", kPointsTimingItems, 1),
    Combo("lAdjustLastMthd", "cbxAdjustLastMthd",
          "Last Period Adjusting Method?:", kPaymentAdjustmentItems, 1),
    Combo("lUSRule", "cbxUSRule", "Apply US Rule?:", kFalseTrueItems, 0),
    Combo("lTwiceMonthly", "cbxTwiceMonthly", "Twice Monthly Days?:", kTwiceMonthlyDaysItems, 0),
    Combo("lWeekendAdjust", "cbxWeekendAdjust", "Weekend Adjustment Method?:", kWeekendRuleItems,
          0),
    Combo("lLastDayMonthMthd", "cbxLastDayMonthMthd",
          "Last Day of Month Adjustment?:", kIgnoreOrAdjustItems, 1),
    Heading("lLongPeriodSettings", "Long Initial Period Settings:"),
    Combo("lLongInterestPmtMthd", "cbxLongInterestPmtMthd",
          "Odd Days Interest Paid When?:", kOddDaysInterestPaidItems, 1),
    Combo("lLongInterestCalcMthd", "cbxLongInterestCalcMthd",
          "Odd Days Interest Calculation?:", kOddDaysInterestCalculationItems, 2),
    Heading("lShortPeriodSettings", "Short Initial Period Settings:"),
    Combo("lShortInterestPmtMthd", "cbxShortInterestPmtMthd",
          "Short Period Interest Paid How?:", kShortPeriodInterestPaidItems, 1),
    Combo("lShortInterestCalcMthd", "cbxShortInterestCalcMthd",
          "Short Period Interest Calculation?:", kShortPeriodInterestCalculationItems, 2),
}};

}  // namespace

// A span over the static table, so it stays valid for the whole program.
std::span<const FieldSpec> TbufAmortSettings::Fields() {
    return kFields;
}

TbufAmortSettings::TbufAmortSettings() {
    // One record entry per row must exist before SetIndex writes through Record.fields by index.
    Record.fields.resize(kFieldCount);
    for (int field = 0; field < kFieldCount; ++field) {
        Record.fields[field].caption = std::string(kFields[field].caption);
        if (IsCombo(field)) {
            // Headings get a caption only; combos also get their default item and its text.
            SetIndex(field, static_cast<int>(kFields[field].publisher));
        }
    }
}

void TbufAmortSettings::SetIndex(int field, int index) {
    // at() throws std::out_of_range for a field outside the table; Record.fields is then indexed
    // without a check, relying on the constructor's resize.
    const FieldSpec& spec = kFields.at(field);
    // Out-of-range indexes fall back to the row's default rather than reading past the list; for
    // example -1 on kPointsPaidMthd selects item 1.
    if (index < 0 || index >= static_cast<int>(spec.items.size())) {
        index = static_cast<int>(spec.publisher);
    }
    FieldData& data = Record.fields[field];
    data.value = index;
    data.text = std::string(spec.items[index]);
}

// Each call is independent, so the order differs from the enum without effect. Points paid code 1
// selects item 0, and code 0 gives -1, which falls back to item 1. Short calculation code 0
// likewise falls back to item 2, and the US rule flag becomes item 0 or 1.
void TbufAmortSettings::SetSettings(const TLoanSettings& settings) {
    SetIndex(kRateBasis, settings.RateBasis);
    SetIndex(kAccelMthd, settings.AccelMethod);
    SetIndex(kPointsPaidMthd, settings.PointsPaidHow - 1);
    SetIndex(kTwiceMonthly, settings.TwiceMonthlyDays);
    SetIndex(kWeekendAdjust, settings.WeekendAdjust);
    SetIndex(kAdjustLastMthd, settings.LastPeriodAdjust);
    SetIndex(kLastDayMonthMthd, settings.LastDayOfMonthAdjust);
    SetIndex(kLongInterestPmtMthd, settings.OddInterestPaidWhen);
    SetIndex(kLongInterestCalcMthd, settings.OddInterestCalc);
    SetIndex(kShortInterestPmtMthd, settings.ShortInterestPaidHow);
    SetIndex(kShortInterestCalcMthd, settings.ShortInterestCalc - 1);
    SetIndex(kUSRule, settings.ApplyUSRule ? 1 : 0);
}

TLoanSettings TbufAmortSettings::ApplyTo(TLoanSettings loan) const {
    // Narrows each int to the one-byte code the loan settings store.
    const auto code = [](int value) { return static_cast<std::uint8_t>(value); };
    loan.RateBasis = code(RateBasis());
    loan.AccelMethod = code(AccelMethod());
    // Index 0 becomes code 1, undoing the - 1 in SetSettings; ShortCalc() already adds its 1.
    loan.PointsPaidHow = code(PointsPaidHow() + 1);
    loan.TwiceMonthlyDays = code(TwiceMonthlyDays());
    loan.WeekendAdjust = code(WeekendAdj());
    loan.LastPeriodAdjust = code(LastPeriodAdj());
    loan.LastDayOfMonthAdjust = code(LastDayOfMonth());
    loan.OddInterestPaidWhen = code(OddDaysPaidWhen());
    loan.OddInterestCalc = code(OddDaysCalc());
    loan.ShortInterestPaidHow = code(ShortPaidHow());
    loan.ShortInterestCalc = code(ShortCalc());
    loan.ApplyUSRule = USRule();
    return loan;
}

}  // namespace qv

#pragma once

#include <span>

#include "core/amortization/flex_amort_buffer.h"
#include "core/calculators/calculator_layout.h"
#include "core/calculators/transfer_record.h"

namespace qv {

// The data of the "Amortization Schedule Settings" dialog: its transfer record holds the
// fourteen label captions and the twelve combo boxes (item index as the value, item text as
// the text) in control order, and a changed flag the dialog sets when the user picks another
// item. It edits one loan's settings; nothing here is stored.
class TbufAmortSettings {
  public:
    // The rows of the dialog in control order; the two headings have no combo box.
    enum Field {
        kRateBasis,
        kAccelMthd,
        kPointsPaidMthd,
        kAdjustLastMthd,
        kUSRule,
        kTwiceMonthly,
        kWeekendAdjust,
        kLastDayMonthMthd,
        kLongPeriodSettings,
        kLongInterestPmtMthd,
        kLongInterestCalcMthd,
        kShortPeriodSettings,
        kShortInterestPmtMthd,
        kShortInterestCalcMthd,
        kFieldCount
    };

    // Label and combo names, captions, item lists and first item indexes (the publisher's
    // value of each combo) of the rows; the headings are of the label kind.
    static std::span<const FieldSpec> Fields();
    static bool IsCombo(int field) { return Fields()[field].kind == FieldKind::Combo; }

    // Every caption, and every combo at its first item.
    TbufAmortSettings();

    // Selects the item of each of the loan's settings. A code outside its list leaves the
    // combo at its first item rather than pointing past the list.
    void SetSettings(const TLoanSettings& settings);

    // Selects an item of a combo and keeps its text beside it; an index outside the list
    // selects the combo's first item.
    void SetIndex(int field, int index);
    int Index(int field) const { return Record.Index(field); }

    // The choices as the window takes them back: each the item index of its list, except
    // ShortCalc, which is the loan-setting code (index + 1).
    int RateBasis() const { return Index(kRateBasis); }
    int AccelMethod() const { return Index(kAccelMthd); }
    int PointsPaidHow() const { return Index(kPointsPaidMthd); }
    int TwiceMonthlyDays() const { return Index(kTwiceMonthly); }
    int WeekendAdj() const { return Index(kWeekendAdjust); }
    int LastPeriodAdj() const { return Index(kAdjustLastMthd); }
    int LastDayOfMonth() const { return Index(kLastDayMonthMthd); }
    int OddDaysPaidWhen() const { return Index(kLongInterestPmtMthd); }
    int OddDaysCalc() const { return Index(kLongInterestCalcMthd); }
    int ShortPaidHow() const { return Index(kShortInterestPmtMthd); }
    int ShortCalc() const { return Index(kShortInterestCalcMthd) + 1; }
    bool USRule() const { return Index(kUSRule) == 1; }

    // `loan` with the twelve choices in loan-setting codes; what the dialog does not show
    // (the late charge kind) stays.
    TLoanSettings ApplyTo(TLoanSettings loan) const;

    TransferRecord Record;
    bool Changed = false;
};

}  // namespace qv

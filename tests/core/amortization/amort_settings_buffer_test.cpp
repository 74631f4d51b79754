/*
 * Checks the amortization settings dialog buffer: its field table, the combo items selected at
 * start, the mapping between TLoanSettings codes and combo item indexes in both directions, and
 * the fallback for codes outside a list. kRows restates the dialog apart from the buffer's own
 * table, and the two are compared. Round trips run SetSettings into Index and the getters, and
 * SetIndex into ApplyTo and back through SetSettings. Most codes equal their item index, but the
 * points-paid and short-period-calculation codes are one more than their index. The buffer's
 * getters also feed TbufFlexAmort's setters, which must store the same codes as ApplyTo.
 */
#include "core/amortization/amort_settings_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace qv {
namespace {

using B = TbufAmortSettings;

// label and combo are control names, caption the shown text, first the item selected at start with
// its text, and items the number of combo items.
struct Row {
    const char* label;
    const char* caption;
    const char* combo;  // nullptr for a heading
    int first;
    const char* firstText;
    int items;
};

// The dialog's rows as the user sees them, written out apart from the buffer's table.
const std::array<Row, B::kFieldCount> kRows = {{
    {"lRateBasis", "Rate Basis?:", "cbxRateBasis", 0, "Ordinary", 6},
    {"lAccelMthd", "Loan Acceleration Method?:", "cbxAccelMthd", 0, "No Acceleration", 3},
    {"lPointsPaidMthd", "&Points Paid How?:", "cbxPointsAre", 1, "With First", 3},
    {"lAdjustLastMthd", "Last Period Adjusting Method?:", "cbxAdjustLastMthd", 1,
     "Increase Payment", 3},
    {"lUSRule", "Apply US Rule?:", "cbxUSRule", 0, "False", 2},
    {"lTwiceMonthly", "Twice Monthly Days?:", "cbxTwiceMonthly", 0, "1st & 15th", 13},
    {"lWeekendAdjust", "Weekend Adjustment Method?:", "cbxWeekendAdjust", 0, "No Adjustment", 4},
    {"lLastDayMonthMthd", "Last Day of Month Adjustment?:", "cbxLastDayMonthMthd", 1, "Adjust", 2},
    {"lLongPeriodSettings", "Long Initial Period Settings:", nullptr, 0, "", 0},
    {"lLongInterestPmtMthd", "Odd Days Interest Paid When?:", "cbxLongInterestPmtMthd", 1,
     "With Origination", 4},
    {"lLongInterestCalcMthd", "Odd Days Interest Calculation?:", "cbxLongInterestCalcMthd", 2,
     "Simple 360", 6},
    {"lShortPeriodSettings", "Short Initial Period Settings:", nullptr, 0, "", 0},
    {"lShortInterestPmtMthd", "Short Period Interest Paid How?:", "cbxShortInterestPmtMthd", 1,
     "Reduce First", 3},
    {"lShortInterestCalcMthd", "Short Period Interest Calculation?:", "cbxShortInterestCalcMthd", 2,
     "Simple 365", 3},
}};

TEST(AmortSettingsBuffer, StartsWithEveryCaptionAndEachComboAtItsFirstItem) {
    // A new buffer has not been changed.
    const B buffer;
    ASSERT_EQ(buffer.Record.fields.size(), kRows.size());
    EXPECT_FALSE(buffer.Changed);
    for (int field = 0; field < B::kFieldCount; ++field) {
        const Row& row = kRows[field];
        const FieldSpec& spec = B::Fields()[field];
        // Each field has one spec in the shared table and one data entry in this buffer's record.
        const FieldData& data = buffer.Record.fields[field];
        SCOPED_TRACE(row.label);
        EXPECT_EQ(spec.label, row.label);
        EXPECT_EQ(data.caption, row.caption);
        EXPECT_EQ(spec.caption, row.caption);
        EXPECT_EQ(B::IsCombo(field), row.combo != nullptr);
        // Headings have no combo, so only their captions are checked.
        if (row.combo != nullptr) {
            EXPECT_EQ(spec.control, row.combo);
            EXPECT_EQ(static_cast<int>(spec.items.size()), row.items);
            // The first item selected is not always index 0: points start at "With First", index
            // 1, and both interest calculations start at index 2.
            EXPECT_EQ(buffer.Index(field), row.first);
            EXPECT_EQ(data.text, row.firstText);
        }
    }
}

TEST(AmortSettingsBuffer, SelectsEachSettingAndGivesItBack) {
    TLoanSettings loan;
    loan.RateBasis = 5;
    loan.AccelMethod = 2;
    loan.PointsPaidHow = 3;  // "Amortized"
    loan.LastPeriodAdjust = 2;
    loan.ApplyUSRule = true;
    loan.TwiceMonthlyDays = 12;
    loan.WeekendAdjust = 3;
    loan.LastDayOfMonthAdjust = 0;
    loan.OddInterestPaidWhen = 3;
    loan.OddInterestCalc = 5;
    loan.ShortInterestPaidHow = 2;
    loan.ShortInterestCalc = 1;  // "Prorated"
    // LateChargeKind is set only to show that the dialog leaves it alone.
    loan.LateChargeKind = 1;

    B buffer;
    buffer.SetSettings(loan);
    const struct {
        B::Field field;
        int index;
        const char* text;
    } shown[] = {{B::kRateBasis, 5, "Actual/Actual"},
                 {B::kAccelMthd, 2, "Prepaid Principal"},
                 {B::kPointsPaidMthd, 2, "Amortized"},
                 {B::kAdjustLastMthd, 2, "Reduce Interest"},
                 {B::kUSRule, 1, "True"},
                 {B::kTwiceMonthly, 12, "2nd & 4th Fri."},
                 {B::kWeekendAdjust, 3, "Force Monday"},
                 {B::kLastDayMonthMthd, 0, "Ignore"},
                 {B::kLongInterestPmtMthd, 3, "Amortized"},
                 {B::kLongInterestCalcMthd, 5, "Compound 365"},
                 {B::kShortInterestPmtMthd, 2, "Reduce All"},
                 {B::kShortInterestCalcMthd, 0, "Prorated"}};
    // Points code 3 shows as index 2 and short calculation code 1 as index 0; the other codes
    // equal their index.
    for (const auto& s : shown) {
        EXPECT_EQ(buffer.Index(s.field), s.index) << s.text;
        EXPECT_EQ(buffer.Record.fields[s.field].text, s.text);
    }

    // The getters: item indexes, but the short period calculation as its code.
    EXPECT_EQ(buffer.RateBasis(), 5);
    EXPECT_EQ(buffer.AccelMethod(), 2);
    // Index 2, not the stored code 3.
    EXPECT_EQ(buffer.PointsPaidHow(), 2);
    EXPECT_EQ(buffer.LastPeriodAdj(), 2);
    EXPECT_TRUE(buffer.USRule());
    EXPECT_EQ(buffer.TwiceMonthlyDays(), 12);
    EXPECT_EQ(buffer.WeekendAdj(), 3);
    EXPECT_EQ(buffer.LastDayOfMonth(), 0);
    EXPECT_EQ(buffer.OddDaysPaidWhen(), 3);
    EXPECT_EQ(buffer.OddDaysCalc(), 5);
    EXPECT_EQ(buffer.ShortPaidHow(), 2);
    // Code 1, not the index 0 shown.
    EXPECT_EQ(buffer.ShortCalc(), 1);

    // The late charge kind is not the dialog's and stays as the loan had it.
    TLoanSettings before;
    before.LateChargeKind = 1;
    // ApplyTo writes the dialog's choices over before; LateChargeKind 1 comes from before, so the
    // result equals the whole loan.
    EXPECT_EQ(buffer.ApplyTo(before), loan);
}

// For every item, its code must reopen as the same index: SetIndex, ApplyTo onto default settings,
// then SetSettings on a new buffer.
TEST(AmortSettingsBuffer, EveryItemOfEveryComboComesBackAsTheSameCode) {
    for (int field = 0; field < B::kFieldCount; ++field) {
        if (!B::IsCombo(field)) {
            continue;
        }
        for (int index = 0; index < kRows[field].items; ++index) {
            B chosen;
            chosen.SetIndex(field, index);
            const TLoanSettings loan = chosen.ApplyTo(TLoanSettings{});
            B reopened;
            reopened.SetSettings(loan);
            EXPECT_EQ(reopened.Index(field), index) << kRows[field].label;
        }
    }
    B buffer;
    buffer.SetIndex(B::kPointsPaidMthd, 2);
    buffer.SetIndex(B::kShortInterestCalcMthd, 1);
    const TLoanSettings loan = buffer.ApplyTo(TLoanSettings{});
    // Index 2 gives points code 3 and index 1 gives short calculation code 2: each code is one
    // more than its index.
    EXPECT_EQ(loan.PointsPaidHow, 3);
    EXPECT_EQ(loan.ShortInterestCalc, 2);
}

// The window may instead store the choices through the amortization buffer's setters, which
// take the getters' values: both ways give the loan the same codes.
TEST(AmortSettingsBuffer, TheBuffersSettersStoreWhatApplyToGives) {
    TLoanSettings loan;
    loan.RateBasis = 3;
    loan.AccelMethod = 1;
    loan.PointsPaidHow = 3;
    loan.LastPeriodAdjust = 0;
    loan.ApplyUSRule = true;
    loan.TwiceMonthlyDays = 7;
    loan.WeekendAdjust = 2;
    loan.LastDayOfMonthAdjust = 0;
    loan.OddInterestPaidWhen = 2;
    loan.OddInterestCalc = 4;
    loan.ShortInterestPaidHow = 0;
    loan.ShortInterestCalc = 3;
    B dialog;
    dialog.SetSettings(loan);

    TAccountInfo account;
    // account is declared first, so it outlives window.
    TbufFlexAmort window(account);
    window.SetRateBasis(dialog.RateBasis());
    window.SetAccelMethod(dialog.AccelMethod());
    // The getter gives index 2, but the test requires window.Settings to end with code 3, so this
    // setter makes the shift itself.
    window.SetPointsPaidHow(dialog.PointsPaidHow());
    window.SetTwiceMonthlyDays(dialog.TwiceMonthlyDays());
    window.SetWeekendAdj(dialog.WeekendAdj());
    window.SetLastPeriodAdj(dialog.LastPeriodAdj());
    window.SetLastDayOfMonth(dialog.LastDayOfMonth());
    window.SetOddDaysPaidWhen(dialog.OddDaysPaidWhen());
    window.SetOddDaysCalc(dialog.OddDaysCalc());
    window.SetShortPaidHow(dialog.ShortPaidHow());
    window.SetShortCalc(dialog.ShortCalc());
    window.SetUSRule(dialog.USRule());
    // Both routes must give the same codes, and both must equal the loan the dialog was opened
    // with.
    EXPECT_EQ(window.Settings, loan);
    EXPECT_EQ(dialog.ApplyTo(TLoanSettings{}), loan);
}

// A code read from a damaged file or database row must not select past a list: the combo
// keeps its first item.
TEST(AmortSettingsBuffer, ACodeOutsideItsListSelectsTheFirstItem) {
    struct Case {
        const char* name;
        void (*spoil)(TLoanSettings&);
        B::Field field;
    };
    // Each case spoils one code just outside its list or far beyond it. Rate basis has 6 items, so
    // 6 is the first bad code. Points and short calculation take codes 1 to 3, so 0 and 4 are both
    // outside.
    const Case cases[] = {
        {"rate basis 6", [](TLoanSettings& s) { s.RateBasis = 6; }, B::kRateBasis},
        {"rate basis 255", [](TLoanSettings& s) { s.RateBasis = 255; }, B::kRateBasis},
        {"acceleration 3", [](TLoanSettings& s) { s.AccelMethod = 3; }, B::kAccelMthd},
        {"points code 0", [](TLoanSettings& s) { s.PointsPaidHow = 0; }, B::kPointsPaidMthd},
        {"points code 4", [](TLoanSettings& s) { s.PointsPaidHow = 4; }, B::kPointsPaidMthd},
        {"last period 3", [](TLoanSettings& s) { s.LastPeriodAdjust = 3; }, B::kAdjustLastMthd},
        {"twice monthly 13", [](TLoanSettings& s) { s.TwiceMonthlyDays = 13; }, B::kTwiceMonthly},
        {"weekend 4", [](TLoanSettings& s) { s.WeekendAdjust = 4; }, B::kWeekendAdjust},
        {"month end 2", [](TLoanSettings& s) { s.LastDayOfMonthAdjust = 2; }, B::kLastDayMonthMthd},
        {"odd paid 4", [](TLoanSettings& s) { s.OddInterestPaidWhen = 4; },
         B::kLongInterestPmtMthd},
        {"odd calc 6", [](TLoanSettings& s) { s.OddInterestCalc = 6; }, B::kLongInterestCalcMthd},
        {"short paid 3", [](TLoanSettings& s) { s.ShortInterestPaidHow = 3; },
         B::kShortInterestPmtMthd},
        {"short calc code 0", [](TLoanSettings& s) { s.ShortInterestCalc = 0; },
         B::kShortInterestCalcMthd},
        {"short calc code 4", [](TLoanSettings& s) { s.ShortInterestCalc = 4; },
         B::kShortInterestCalcMthd},
    };
    for (const Case& c : cases) {
        // Start every other combo away from its first item, so only the spoiled one moves.
        TLoanSettings loan;
        loan.RateBasis = 1;
        loan.AccelMethod = 1;
        loan.PointsPaidHow = 3;
        loan.LastPeriodAdjust = 0;
        loan.TwiceMonthlyDays = 2;
        loan.WeekendAdjust = 1;
        loan.LastDayOfMonthAdjust = 0;
        loan.OddInterestPaidWhen = 0;
        loan.OddInterestCalc = 4;
        loan.ShortInterestPaidHow = 0;
        loan.ShortInterestCalc = 1;
        B expected;
        // The selections before spoiling are what every other combo must still show.
        expected.SetSettings(loan);
        c.spoil(loan);
        B buffer;
        buffer.SetSettings(loan);
        const Row& row = kRows[c.field];
        for (int field = 0; field < B::kFieldCount; ++field) {
            if (B::IsCombo(field)) {
                // Only the spoiled combo falls back to its first item, which for several combos is
                // not index 0.
                const int want = field == c.field ? row.first : expected.Index(field);
                EXPECT_EQ(buffer.Index(field), want) << c.name << ", field " << kRows[field].label;
            }
        }
        // The shown text falls back to the first item's text as well.
        EXPECT_EQ(buffer.Record.fields[c.field].text, row.firstText) << c.name;
    }
    B buffer;
    // SetIndex itself falls back too: -1 and 99 both select the first item's text.
    buffer.SetIndex(B::kUSRule, -1);
    EXPECT_EQ(buffer.Record.fields[B::kUSRule].text, "False");
    buffer.SetIndex(B::kTwiceMonthly, 99);
    EXPECT_EQ(buffer.Record.fields[B::kTwiceMonthly].text, "1st & 15th");
}

}  // namespace
}  // namespace qv

/*
 * Fixed, ordered item texts for the program's combo boxes, kept as constexpr arrays of string_view
 * that exist for the whole run. A text can appear in several lists at different positions, such as
 * "Monthly" at index 6 of the compounding list, 5 of the payment list and 0 of the long list. A
 * stored index therefore means something only together with the list it was chosen from.
 */
#pragma once

#include <array>
#include <string_view>

// The texts behind every combo box. A combo's stored value is the index of
// its item in one of these lists, so their order must never change.
namespace qv {

// The array size is part of each list's type, so adding or removing an item changes its declared
// count as well.
template <std::size_t N>
using ItemList = std::array<std::string_view, N>;

// Index 0 is "Continuous" and index 11 is "Simple", the two ends a caller can test for by
// position.
inline constexpr ItemList<12> kCompoundingFrequencyItems = {
    "Continuous", "Daily",     "Weekly",    "BiWeekly",     "Twice Monthly", "Every 4 Weeks",
    "Monthly",    "BiMonthly", "Quarterly", "Semiannually", "Annually",      "Simple"};

// The engine's payment-period code is the index plus one.
inline constexpr ItemList<10> kPaymentFrequencyItems = {
    "Daily",   "Weekly",    "BiWeekly",  "Twice Monthly", "Every 4 Weeks",
    "Monthly", "BiMonthly", "Quarterly", "Semiannually",  "Annually"};

// Holds only the monthly-or-longer payment frequencies, so its indices do not match
// kPaymentFrequencyItems: "Monthly" is 0 here but 5 there.
inline constexpr ItemList<5> kLongFrequencyItems = {"Monthly", "BiMonthly", "Quarterly",
                                                    "Semiannually", "Annually"};

// The last two entries are the targets of kDaysPerYearItems through the offset below.
inline constexpr ItemList<6> kRateBasisItems = {"Ordinary",   "Ordinary/365", "Ordinary/360",
                                                "Actual/360", "Actual/365",   "Actual/Actual"};

// The day counts a global "Days Per Year?:" may take; index + 3 is the
// matching index in kRateBasisItems, and that is what gets stored.
inline constexpr ItemList<2> kDaysPerYearItems = {"Actual/360", "Actual/365"};
// Example: "Actual/365" is index 1 in kDaysPerYearItems, and 1 + 3 = 4 is "Actual/365" in
// kRateBasisItems. Index 0 gives 3, which is "Actual/360".
inline constexpr int kDaysPerYearRateBasisOffset = 3;

// Uses its own abbreviated texts ("Act/360"), separate from the rate basis texts, so the two lists
// cannot share indices.
inline constexpr ItemList<6> kBondDayCountItems = {
    "30/360 NASD", "Act/360", "Act/365", "Act/Act", "30/360 European", "Old European"};

// These two lists hold the same texts in opposite order, so a stored 0 means 365 in this one and
// 360 in the next.
inline constexpr ItemList<2> kYearLength365FirstItems = {"365", "360"};
inline constexpr ItemList<2> kYearLength360FirstItems = {"360", "365"};

// "Rule of 78's" is index 5; the accelerated payment test picks it by that index.
inline constexpr ItemList<6> kAmortizationMethodItems = {
    "Normal", "Canadian", "Fixed Principal", "Interest Only", "No Interest", "Rule of 78's"};

inline constexpr ItemList<2> kPaymentTimingItems = {"Arrears", "Advance"};

// Entries are choices of a starting date; "Today" is index 0.
inline constexpr ItemList<4> kStartingDateItems = {"Today", "Last entered date", "First this month",
                                                   "First next month"};

inline constexpr ItemList<3> kDepreciationMethodItems = {"150% DB", "200% DB", "Straight Line"};

inline constexpr ItemList<3> kIrsConventionItems = {"Half Year", "Mid Quarter", "Mid Month"};

inline constexpr ItemList<3> kBalloonHandlingItems = {"First", "Amortize", "Last"};

inline constexpr ItemList<2> kFeeTimingItems = {"With First", "Amortized"};

inline constexpr ItemList<3> kPointsTimingItems = {"With Origination", "With First", "Amortized"};

inline constexpr ItemList<2> kDeductibilityItems = {"Deductible", "Not Deductible"};

inline constexpr ItemList<3> kAccelerationItems = {"No Acceleration", "Half Monthly",
                                                   "Prepaid Principal"};

// "None" at index 0 is followed by the same three timing texts as kPointsTimingItems, so each of
// those sits one index higher here.
inline constexpr ItemList<4> kOddDaysInterestPaidItems = {"None", "With Origination", "With First",
                                                          "Amortized"};

inline constexpr ItemList<6> kOddDaysInterestCalculationItems = {
    "No Odd Interest", "Prorated", "Simple 360", "Simple 365", "Compound 360", "Compound 365"};

inline constexpr ItemList<3> kShortPeriodInterestPaidItems = {"No Reduction", "Reduce First",
                                                              "Reduce All"};

// These are the first three calculation choices of kOddDaysInterestCalculationItems without its
// "No Odd Interest", so each index is one lower than there.
inline constexpr ItemList<3> kShortPeriodInterestCalculationItems = {"Prorated", "Simple 360",
                                                                     "Simple 365"};

inline constexpr ItemList<3> kRateAdjustmentKindItems = {"Normal", "Fixed", "Interest Only"};

inline constexpr ItemList<3> kTaxEffectItems = {"All Advantages", "Not Considered",
                                                "No Depreciation"};

inline constexpr ItemList<3> kPaymentAdjustmentItems = {"No Adjustment", "Increase Payment",
                                                        "Reduce Interest"};

inline constexpr ItemList<2> kIgnoreOrAdjustItems = {"Ignore", "Adjust"};

// Thirteen entries: three fixed day pairs, then the 1st-and-3rd and 2nd-and-4th weekday pairs for
// Monday through Friday.
inline constexpr ItemList<13> kTwiceMonthlyDaysItems = {
    "1st & 15th",     "1st & 16th",       "15th & Last Day", "1st & 3rd Mon.", "1st & 3rd Tues.",
    "1st & 3rd Wed.", "1st & 3rd Thurs.", "1st & 3rd Fri.",  "2nd & 4th Mon.", "2nd & 4th Tues.",
    "2nd & 4th Wed.", "2nd & 4th Thurs.", "2nd & 4th Fri."};

inline constexpr ItemList<4> kWeekendRuleItems = {"No Adjustment", "Closest Day", "Force Friday",
                                                  "Force Monday"};

// "No" comes first, so an item's index equals its truth value as 0 or 1.
inline constexpr ItemList<2> kYesNoItems = {"No", "Yes"};

// The same index-as-truth-value order as kYesNoItems.
inline constexpr ItemList<2> kFalseTrueItems = {"False", "True"};

inline constexpr ItemList<3> kAccountSearchFieldItems = {"Account No", "Last Name", "First Name"};
// A single entry, so its only index is 0.
inline constexpr ItemList<1> kLoanSearchFieldItems = {"Loan No"};

inline constexpr ItemList<3> kComparisonOperatorItems = {"=", ">", "<"};

// The texts are shown exactly as written here, prefix included.
inline constexpr ItemList<4> kFontStyleItems = {"fsBold", "fsItalic", "fsUnderline",
                                                "fsStrike Out"};

}  // namespace qv

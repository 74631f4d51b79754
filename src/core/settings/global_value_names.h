/*
 * Names the values kept in the settings store: general program values, the global defaults keyed
 * by caption, printer values, and the account, loan and creditor default texts.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Names of the values kept in the product key. The global defaults are named
// after the entry-field captions that calculators show (accelerator '&'
// included), so a calculator field and its global default share one name.
// Spelling, blanks and punctuation are part of the name.
namespace qv {

// Compared with ProductVersion at start-up; a stored version that differs causes the whole main
// key to be deleted and rewritten.
inline constexpr char kValueVersion[] = "Version";
// The number of runs counted so far. Missing, zero or negative triggers first-run setup, and
// EndRun stores one more.
inline constexpr char kValueRunTimes[] = "Run times";
inline constexpr char kValueData[] = "Data";
inline constexpr char kValueDatabase[] = "Database";
// Written at first run as month, day and year with two digits each; it reads as "Bad Date" when
// missing.
inline constexpr char kValueFirstRunDate[] = "First Run Date";
// Filled from the registered owner at first run when empty, and also copied to Preparer if that is
// empty.
inline constexpr char kValueName[] = "Name";
// Filled from the registered organization at first run when empty, and also copied to Preparer's
// Company if that is empty.
inline constexpr char kValueOrganization[] = "Organization";
// These hint, position and background flags, like Tips, read as true when absent.
inline constexpr char kValueShowHints[] = "Show hints";
inline constexpr char kValueShowButtonHints[] = "Show button hints";
inline constexpr char kValueShowToolbarHints[] = "Show Toolbar hints";
inline constexpr char kValueSavePositions[] = "Save positions";
inline constexpr char kValueRestorePositions[] = "Restore positions";
inline constexpr char kValueColorBackground[] = "Color background";
// Loaded into the global options record cut to kPreparedByMaxLength characters.
inline constexpr char kValuePreparer[] = "Preparer";
inline constexpr char kValuePreparersCompany[] = "Preparer's Company";
inline constexpr char kValueTips[] = "Tips";

inline constexpr char kValueAnnualRate[] = "Annual &Rate? (%):";
inline constexpr char kValuePoints[] = "P&oints? (%):";
inline constexpr char kValuePointsAre[] = "Points Are?:";
inline constexpr char kValuePaymentPeriod[] = "Payme&nt Period?:";
inline constexpr char kValueCompoundingPeriod[] = "Compounding Perio&d?:";
inline constexpr char kValuePaymentMethod[] = "Payment &Method?:";
inline constexpr char kValueAmortizingMethod[] = "Amorti&zing Method?:";
inline constexpr char kValueRateBasis[] = "Rate &Basis?:";
// Stored as the matching rate-basis index, not as an index into its own item list.
inline constexpr char kValueDaysPerYear[] = "Days Per Year?:";
inline constexpr char kValueApplyUSRule[] = "Apply US Rule?:";
inline constexpr char kValueOddDaysInterestPaidWhen[] = "Odd Days Interest Paid When?:";
inline constexpr char kValueOddDaysInterestCalculation[] = "Odd Days Interest Calculation?:";
inline constexpr char kValueShortPeriodInterestPaidHow[] = "Short Period Interest Paid How?:";
inline constexpr char kValueShortPeriodInterestCalculation[] =
    "Short Period Interest Calculation?:";
// Reads as item 0 when absent instead of the publisher's default.
inline constexpr char kValueStartingDate[] = "Use for &Starting Date?:";
inline constexpr char kValueTwiceMonthlyDays[] = "&Twice monthly payment days?:";
inline constexpr char kValueAccelerationMethod[] = "Loan Acceleration Method?:";
inline constexpr char kValueAccelerationPercentage[] = "Acceleration Percen&tage? (%):";
// Read as an integer that is 2 when absent; the trailing blank is part of the name.
inline constexpr char kValueReserved[] = "Reserved: ";
inline constexpr char kValueBusinessUse[] = "Bus&iness Use? (%):";
inline constexpr char kValueDepreciationMethod[] = "&Depreciation Method?:";
inline constexpr char kValueIrsConvention[] = "IRS Con&vention?:";
inline constexpr char kValueTaxEffect[] = "Tax Effect?:";
// The name contains "&&"; StripAccelerator removes only the first '&', the one before 'n'.
inline constexpr char kValueInterestAndPointsAre[] = "I&nterest && Points are?:";
inline constexpr char kValueDiscountRate[] = "&Discount Rate? (%):";
inline constexpr char kValueFirstInterestRate[] = "First &Interest Rate? (%):";
inline constexpr char kValueSecondInterestRate[] = "&Second Interest Rate? (%):";
// The blank before '?' and the trailing blank both belong to the name.
inline constexpr char kValueInflationRate[] = "&Inflation Rate ? (%): ";
inline constexpr char kValueMarginalTaxRate[] = "Mar&ginal Tax Rate? (%):";
inline constexpr char kValuePurchasePrice[] = "Purcha&se Price?:";
inline constexpr char kValueAmountOfLoan[] = "&Amount of Loan?:";
inline constexpr char kValuePriceIsPerUnits[] = "P&rice is Per # of Units?:";
// Both are read as integers that default to 0, outside the global settings table.
inline constexpr char kValueFixedIncome[] = "Fixed Income";
inline constexpr char kValueFixedIncomeRateBasis[] = "Fixed Income Rate Basis";

// Kept under the Printer subkey; when absent they read as "Default Printer" and 8.5.
inline constexpr char kValueSelectedPrinter[] = "Selected Printer";
inline constexpr char kValuePaperWidth[] = "Paper Width";

// Default account strings and the longest text the database's default
// account record takes for each.
struct AccountDefaultField {
    std::string_view valueName;
    std::size_t maxLength;
};

// Each name is also a key of the cached default texts: LoadDefaultTexts reads every one with an
// empty default, and SetDefaultText accepts only these names and the loan and creditor names.
inline constexpr std::array<AccountDefaultField, 13> kAccountDefaultFields = {{
    {"Account First Name", 25},
    {"Account Initial", 1},
    {"Account Last Name", 25},
    {"Account Business", 40},
    {"Account Address 1", 40},
    {"Account Address 2", 40},
    {"Account City", 40},
    {"Account State", 2},
    {"Account Zip", 10},
    {"Account Country", 40},
    {"Account Phone 1", 12},
    {"Account Phone 2", 12},
    {"Account Extn", 10},
}};

// These texts are cached and accepted in the same way as the account fields, but no length limit
// is given for them here.
inline constexpr std::array<std::string_view, 20> kLoanAndCreditorDefaultNames = {
    "Loan Block No",      "Loan City",
    "Loan Collateral",    "Loan Country",
    "Loan Lot No",        "Loan Other Collateral",
    "Loan Prop Address",  "Loan State",
    "Loan ZIP",           "Creditor",
    "Creditor Address 1", "Creditor Address 2",
    "Creditor City",      "Creditor Country",
    "Creditor Ext",       "Creditor Loan Officer",
    "Creditor Phone 1",   "Creditor Phone 2",
    "Creditor State",     "Creditor ZIP",
};

}  // namespace qv

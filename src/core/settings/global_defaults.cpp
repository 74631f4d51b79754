/*
 * Holds the table that ties each GlobalDefaults field to its stored value name, its combo item
 * list, its stored offset and its absent-value override. GlobalSettings exposes the table in order
 * for loading and storing. GlobalSettingOf finds a field's entry by scanning for a matching member
 * pointer held in the variant.
 */
#include "core/settings/global_defaults.h"

#include <array>
#include <stdexcept>

#include "core/settings/global_value_names.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

using G = GlobalDefaults;

// A number entry has no items, so its stored value is range-checked against its type rather than
// against a list; it has no offset and no override.
GlobalSetting Number(const char* valueName, GlobalDefaultField field) {
    return {valueName, field, {}, 0, std::nullopt};
}

// Only int members can be combos, because an item index is an int. storedOffset is added on write
// and subtracted on read. whenAbsent replaces the publisher's value when the stored value is
// missing or out of range.
GlobalSetting Combo(const char* valueName, int G::*field, std::span<const std::string_view> items,
                    int storedOffset = 0, std::optional<int> whenAbsent = std::nullopt) {
    return {valueName, field, items, storedOffset, whenAbsent};
}

// There is one entry for each of the 31 GlobalDefaults fields, and StoreGlobalSettings writes them
// in this order. daysPerYearIndex carries kDaysPerYearRateBasisOffset so that it is stored as the
// matching rate-basis index.
const std::array<GlobalSetting, 31> kGlobalSettings = {
    Number(kValueAnnualRate, &G::defaultRate),
    Number(kValuePoints, &G::defaultPoints),
    Combo(kValuePointsAre, &G::pointsAre, kPointsTimingItems),
    Combo(kValuePaymentPeriod, &G::paymentPeriod, kPaymentFrequencyItems),
    Combo(kValueCompoundingPeriod, &G::compoundingPeriod, kCompoundingFrequencyItems),
    Combo(kValuePaymentMethod, &G::paymentMethod, kPaymentTimingItems),
    Combo(kValueAmortizingMethod, &G::amortizingMethod, kAmortizationMethodItems),
    Combo(kValueOddDaysInterestPaidWhen, &G::oddDaysInterestPaidWhen, kOddDaysInterestPaidItems),
    Combo(kValueOddDaysInterestCalculation, &G::oddDaysInterestCalculation,
          kOddDaysInterestCalculationItems),
    Combo(kValueShortPeriodInterestPaidHow, &G::shortPeriodInterestPaidHow,
          kShortPeriodInterestPaidItems),
    Combo(kValueShortPeriodInterestCalculation, &G::shortPeriodInterestCalculation,
          kShortPeriodInterestCalculationItems),
    Combo(kValueDepreciationMethod, &G::depreciationMethod, kDepreciationMethodItems),
    Number(kValueBusinessUse, &G::businessUse),
    Combo(kValueIrsConvention, &G::irsConvention, kIrsConventionItems),
    Number(kValueAmountOfLoan, &G::amountOfLoan),
    Combo(kValueTaxEffect, &G::taxEffect, kTaxEffectItems),
    Number(kValueSecondInterestRate, &G::secondInterestRate),
    Number(kValueFirstInterestRate, &G::firstInterestRate),
    Combo(kValueRateBasis, &G::rateBasis, kRateBasisItems),
    Combo(kValueDaysPerYear, &G::daysPerYearIndex, kDaysPerYearItems, kDaysPerYearRateBasisOffset),
    Combo(kValueAccelerationMethod, &G::accelerationMethod, kAccelerationItems),
    Combo(kValueApplyUSRule, &G::applyUSRule, kFalseTrueItems),
    Number(kValueAccelerationPercentage, &G::accelerationPercentage),
    Number(kValuePurchasePrice, &G::purchasePrice),
    Number(kValuePriceIsPerUnits, &G::priceIsPerUnits),
    Number(kValueMarginalTaxRate, &G::marginalTaxRate),
    Number(kValueInflationRate, &G::inflationRate),
    // A fresh store starts from today; "Defaults" in the dialog proposes the first of the month.
    Combo(kValueStartingDate, &G::startingDate, kStartingDateItems, 0, 0),
    Combo(kValueInterestAndPointsAre, &G::interestAndPointsAre, kDeductibilityItems),
    Number(kValueDiscountRate, &G::discountRate),
    Combo(kValueTwiceMonthlyDays, &G::twiceMonthlyDays, kTwiceMonthlyDaysItems),
};

}  // namespace

// The view refers to a static table, so it stays valid for the whole run.
std::span<const GlobalSetting> GlobalSettings() {
    return kGlobalSettings;
}

// Variants compare equal only when they hold the same member-pointer type and the same member. A
// field with no entry is a programming error, which is why it raises logic_error.
const GlobalSetting& GlobalSettingOf(const GlobalDefaultField& field) {
    for (const GlobalSetting& setting : kGlobalSettings) {
        if (setting.field == field) {
            return setting;
        }
    }
    throw std::logic_error("a global default without its setting");
}

}  // namespace qv

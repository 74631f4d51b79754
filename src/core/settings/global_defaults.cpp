#include "core/settings/global_defaults.h"

#include <array>
#include <stdexcept>

#include "core/settings/global_value_names.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

using G = GlobalDefaults;

const std::array<GlobalSetting, 31> kGlobalSettings = {{
    {kValueAnnualRate, &G::defaultRate, {}},
    {kValuePoints, &G::defaultPoints, {}},
    {kValuePointsAre, &G::pointsAre, kPointsTimingItems},
    {kValuePaymentPeriod, &G::paymentPeriod, kPaymentFrequencyItems},
    {kValueCompoundingPeriod, &G::compoundingPeriod, kCompoundingFrequencyItems},
    {kValuePaymentMethod, &G::paymentMethod, kPaymentTimingItems},
    {kValueAmortizingMethod, &G::amortizingMethod, kAmortizationMethodItems},
    {kValueOddDaysInterestPaidWhen, &G::oddDaysInterestPaidWhen, kOddDaysInterestPaidItems},
    {kValueOddDaysInterestCalculation, &G::oddDaysInterestCalculation,
     kOddDaysInterestCalculationItems},
    {kValueShortPeriodInterestPaidHow, &G::shortPeriodInterestPaidHow,
     kShortPeriodInterestPaidItems},
    {kValueShortPeriodInterestCalculation, &G::shortPeriodInterestCalculation,
     kShortPeriodInterestCalculationItems},
    {kValueDepreciationMethod, &G::depreciationMethod, kDepreciationMethodItems},
    {kValueBusinessUse, &G::businessUse, {}},
    {kValueIrsConvention, &G::irsConvention, kIrsConventionItems},
    {kValueAmountOfLoan, &G::amountOfLoan, {}},
    {kValueTaxEffect, &G::taxEffect, kTaxEffectItems},
    {kValueSecondInterestRate, &G::secondInterestRate, {}},
    {kValueFirstInterestRate, &G::firstInterestRate, {}},
    {kValueRateBasis, &G::rateBasis, kRateBasisItems},
    {kValueDaysPerYear, &G::daysPerYearIndex, kDaysPerYearItems, kDaysPerYearRateBasisOffset},
    {kValueAccelerationMethod, &G::accelerationMethod, kAccelerationItems},
    {kValueApplyUSRule, &G::applyUSRule, kFalseTrueItems},
    {kValueAccelerationPercentage, &G::accelerationPercentage, {}},
    {kValuePurchasePrice, &G::purchasePrice, {}},
    {kValuePriceIsPerUnits, &G::priceIsPerUnits, {}},
    {kValueMarginalTaxRate, &G::marginalTaxRate, {}},
    {kValueInflationRate, &G::inflationRate, {}},
    // A fresh store starts from today; "Defaults" in the dialog proposes the first of the month.
    {kValueStartingDate, &G::startingDate, kStartingDateItems, 0, 0},
    {kValueInterestAndPointsAre, &G::interestAndPointsAre, kDeductibilityItems},
    {kValueDiscountRate, &G::discountRate, {}},
    {kValueTwiceMonthlyDays, &G::twiceMonthlyDays, kTwiceMonthlyDaysItems},
}};

}  // namespace

std::span<const GlobalSetting> GlobalSettings() {
    return kGlobalSettings;
}

const GlobalSetting& GlobalSettingOf(const GlobalDefaultField& field) {
    for (const GlobalSetting& setting : kGlobalSettings) {
        if (setting.field == field) {
            return setting;
        }
    }
    throw std::logic_error("a global default without its setting");
}

}  // namespace qv

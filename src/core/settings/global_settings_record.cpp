#include "core/settings/global_settings_record.h"

#include "core/text/item_lists.h"

namespace qv {

namespace {

// The first `count` characters of UTF-8 text, never splitting a character.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

GlobalSettingsRecord LoadGlobalSettings(const TStRegIniEx& regIni) {
    GlobalSettingsRecord r;
    r.defaultRate = regIni.DefaultRate();
    r.defaultPoints = regIni.DefaultPoints();
    r.pointsAre = regIni.PointsAre();
    r.compoundingPeriod = regIni.CompoundingPeriod();
    r.amortizingMethod = regIni.AmortizingMethod();
    r.rateBasis = regIni.RateBasis();
    r.applyUSRule = regIni.ApplyUSRule();
    r.daysPerYearIndex = regIni.DaysPerYear() - kDaysPerYearRateBasisOffset;
    r.dataPath = regIni.DataPath();
    r.preparedBy = FirstCharacters(regIni.Preparer(), kPreparedByMaxLength);
    r.databasePath = regIni.DatabasePath();
    r.paymentPeriod = regIni.PaymentPeriod();

    r.accelerationMethod = regIni.AccelerationMethod();
    r.accelerationPercentage = regIni.AccelerationPercentage();
    r.priceIsPerUnits = regIni.PriceIsPerUnits();
    r.startingDate = regIni.StartingDate();
    r.twiceMonthlyDays = regIni.TwiceMonthlyDays();
    r.oddDaysInterestPaidWhen = regIni.OddDaysInterestPaidWhen();
    r.oddDaysInterestCalculation = regIni.OddDaysInterestCalculation();
    r.shortPeriodInterestPaidHow = regIni.ShortPeriodInterestPaidHow();
    r.shortPeriodInterestCalculation = regIni.ShortPeriodInterestCalculation();
    r.paymentMethod = regIni.PaymentMethod();

    r.businessUse = regIni.BusinessUse();
    r.depreciationMethod = regIni.DepreciationMethod();
    r.irsConvention = regIni.IrsConvention();
    r.amountOfLoan = regIni.AmountOfLoan();
    r.taxEffect = regIni.TaxEffect();
    r.firstInterestRate = regIni.FirstInterestRate();
    r.secondInterestRate = regIni.SecondInterestRate();
    r.interestAndPointsAre = regIni.InterestAndPointsAre();
    r.discountRate = regIni.DiscountRate();
    r.purchasePrice = regIni.PurchasePrice();
    r.marginalTaxRate = regIni.MarginalTaxRate();
    r.inflationRate = regIni.InflationRate();
    return r;
}

void StoreGlobalSettings(const GlobalSettingsRecord& r, TStRegIniEx& regIni) {
    SettingsStore::DeferredSave batch(regIni.Store());
    regIni.SetDefaultRate(r.defaultRate);
    regIni.SetDefaultPoints(r.defaultPoints);
    regIni.SetPointsAre(r.pointsAre);
    regIni.SetPaymentPeriod(r.paymentPeriod);
    regIni.SetCompoundingPeriod(r.compoundingPeriod);
    regIni.SetPaymentMethod(r.paymentMethod);
    regIni.SetAmortizingMethod(r.amortizingMethod);
    regIni.SetOddDaysInterestPaidWhen(r.oddDaysInterestPaidWhen);
    regIni.SetOddDaysInterestCalculation(r.oddDaysInterestCalculation);
    regIni.SetShortPeriodInterestPaidHow(r.shortPeriodInterestPaidHow);
    regIni.SetShortPeriodInterestCalculation(r.shortPeriodInterestCalculation);
    regIni.SetDepreciationMethod(r.depreciationMethod);
    regIni.SetBusinessUse(r.businessUse);
    regIni.SetIrsConvention(r.irsConvention);
    regIni.SetAmountOfLoan(r.amountOfLoan);
    regIni.SetTaxEffect(r.taxEffect);
    regIni.SetSecondInterestRate(r.secondInterestRate);
    regIni.SetFirstInterestRate(r.firstInterestRate);
    regIni.SetDataPath(r.dataPath);
    regIni.SetDatabasePath(r.databasePath);
    regIni.SetRateBasis(r.rateBasis);
    regIni.SetDaysPerYear(r.daysPerYearIndex + kDaysPerYearRateBasisOffset);
    regIni.SetAccelerationMethod(r.accelerationMethod);
    regIni.SetApplyUSRule(r.applyUSRule);
    regIni.SetAccelerationPercentage(r.accelerationPercentage);
    regIni.SetPurchasePrice(r.purchasePrice);
    regIni.SetPriceIsPerUnits(r.priceIsPerUnits);
    regIni.SetMarginalTaxRate(r.marginalTaxRate);
    regIni.SetInflationRate(r.inflationRate);
    regIni.SetStartingDate(r.startingDate);
    regIni.SetInterestAndPointsAre(r.interestAndPointsAre);
    regIni.SetDiscountRate(r.discountRate);
    regIni.SetPreparer(r.preparedBy);
    regIni.SetTwiceMonthlyDays(r.twiceMonthlyDays);
}

}  // namespace qv

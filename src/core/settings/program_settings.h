#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/settings/global_value_names.h"
#include "core/settings/reg_ini.h"

namespace qv {

// The program's settings: a registry cursor that also holds every global
// value in a typed field. Creating it checks the stored version (another
// version's key is discarded), runs first-run setup on a fresh store and
// loads all globals. Each setter writes only when the value changes and
// leaves the cursor on MainKey (on PrinterKey for SetSelectedPrinter).
//
// A run counts only when EndRun() is called at a clean program end.
class TStRegIniEx : public TStRegIni {
  public:
    inline static const std::string MainKey = "Software\\Velmora Software\\Quorvant! v3.0";
    inline static const std::string PrinterKey = MainKey + "\\Printer";
    inline static const std::string ProductVersion = "3.00a";

    explicit TStRegIniEx(SettingsStore& store);

    // Writes "Run times" = RunCount() + 1. Only the first call counts.
    void EndRun();

    std::int32_t RunCount() const { return runCount_; }
    const std::string& FirstRunDate() const { return firstRunDate_; }

    const std::string& DataPath() const { return dataPath_; }
    const std::string& DatabasePath() const { return databasePath_; }
    const std::string& UserName() const { return userName_; }
    const std::string& Organization() const { return organization_; }
    const std::string& Preparer() const { return preparer_; }
    const std::string& PreparersCompany() const { return preparersCompany_; }
    bool ShowHints() const { return showHints_; }
    bool ShowButtonHints() const { return showButtonHints_; }
    bool ShowToolbarHints() const { return showToolbarHints_; }
    bool SavePositions() const { return savePositions_; }
    bool RestorePositions() const { return restorePositions_; }
    bool ColorBackground() const { return colorBackground_; }
    bool ShowTips() const { return showTips_; }

    void SetDataPath(const std::string& v) { Update(dataPath_, v, kValueData); }
    void SetDatabasePath(const std::string& v) { Update(databasePath_, v, kValueDatabase); }
    void SetUserName(const std::string& v) { Update(userName_, v, kValueName); }
    void SetOrganization(const std::string& v) { Update(organization_, v, kValueOrganization); }
    void SetPreparer(const std::string& v) { Update(preparer_, v, kValuePreparer); }
    void SetPreparersCompany(const std::string& v) {
        Update(preparersCompany_, v, kValuePreparersCompany);
    }
    void SetShowHints(bool v) { Update(showHints_, v, kValueShowHints); }
    void SetShowButtonHints(bool v) { Update(showButtonHints_, v, kValueShowButtonHints); }
    void SetShowToolbarHints(bool v) { Update(showToolbarHints_, v, kValueShowToolbarHints); }
    void SetSavePositions(bool v) { Update(savePositions_, v, kValueSavePositions); }
    void SetRestorePositions(bool v) { Update(restorePositions_, v, kValueRestorePositions); }
    void SetColorBackground(bool v) { Update(colorBackground_, v, kValueColorBackground); }
    void SetShowTips(bool v) { Update(showTips_, v, kValueTips); }

    // Global defaults. Combo settings are item indexes into the lists of
    // item_lists.h; a stored index outside its list reads as the default.
    float DefaultRate() const { return defaultRate_; }
    float DefaultPoints() const { return defaultPoints_; }
    int PointsAre() const { return pointsAre_; }
    int PaymentPeriod() const { return paymentPeriod_; }
    int CompoundingPeriod() const { return compoundingPeriod_; }
    int PaymentMethod() const { return paymentMethod_; }
    int AmortizingMethod() const { return amortizingMethod_; }
    int RateBasis() const { return rateBasis_; }
    // The rate-basis index of the day count: 3 "Actual/360" or 4 "Actual/365".
    int DaysPerYear() const { return daysPerYear_; }
    int ApplyUSRule() const { return applyUSRule_; }
    int OddDaysInterestPaidWhen() const { return oddDaysInterestPaidWhen_; }
    int OddDaysInterestCalculation() const { return oddDaysInterestCalculation_; }
    int ShortPeriodInterestPaidHow() const { return shortPeriodInterestPaidHow_; }
    int ShortPeriodInterestCalculation() const { return shortPeriodInterestCalculation_; }
    int StartingDate() const { return startingDate_; }
    int TwiceMonthlyDays() const { return twiceMonthlyDays_; }
    int AccelerationMethod() const { return accelerationMethod_; }
    std::int16_t AccelerationPercentage() const { return accelerationPercentage_; }
    std::int32_t Reserved() const { return reserved_; }
    std::int16_t BusinessUse() const { return businessUse_; }
    int DepreciationMethod() const { return depreciationMethod_; }
    int IrsConvention() const { return irsConvention_; }
    int TaxEffect() const { return taxEffect_; }
    int InterestAndPointsAre() const { return interestAndPointsAre_; }
    float DiscountRate() const { return discountRate_; }
    float FirstInterestRate() const { return firstInterestRate_; }
    float SecondInterestRate() const { return secondInterestRate_; }
    float InflationRate() const { return inflationRate_; }
    float MarginalTaxRate() const { return marginalTaxRate_; }
    double PurchasePrice() const { return purchasePrice_; }
    double AmountOfLoan() const { return amountOfLoan_; }
    std::int32_t PriceIsPerUnits() const { return priceIsPerUnits_; }
    std::int32_t FixedIncome() const { return fixedIncome_; }
    std::int32_t FixedIncomeRateBasis() const { return fixedIncomeRateBasis_; }

    void SetDefaultRate(float v) { Update(defaultRate_, v, kValueAnnualRate); }
    void SetDefaultPoints(float v) { Update(defaultPoints_, v, kValuePoints); }
    void SetPointsAre(int v) { Update(pointsAre_, v, kValuePointsAre); }
    void SetPaymentPeriod(int v) { Update(paymentPeriod_, v, kValuePaymentPeriod); }
    void SetCompoundingPeriod(int v) { Update(compoundingPeriod_, v, kValueCompoundingPeriod); }
    void SetPaymentMethod(int v) { Update(paymentMethod_, v, kValuePaymentMethod); }
    void SetAmortizingMethod(int v) { Update(amortizingMethod_, v, kValueAmortizingMethod); }
    void SetRateBasis(int v) { Update(rateBasis_, v, kValueRateBasis); }
    void SetDaysPerYear(int v) { Update(daysPerYear_, v, kValueDaysPerYear); }
    void SetApplyUSRule(int v) { Update(applyUSRule_, v, kValueApplyUSRule); }
    void SetOddDaysInterestPaidWhen(int v) {
        Update(oddDaysInterestPaidWhen_, v, kValueOddDaysInterestPaidWhen);
    }
    void SetOddDaysInterestCalculation(int v) {
        Update(oddDaysInterestCalculation_, v, kValueOddDaysInterestCalculation);
    }
    void SetShortPeriodInterestPaidHow(int v) {
        Update(shortPeriodInterestPaidHow_, v, kValueShortPeriodInterestPaidHow);
    }
    void SetShortPeriodInterestCalculation(int v) {
        Update(shortPeriodInterestCalculation_, v, kValueShortPeriodInterestCalculation);
    }
    void SetStartingDate(int v) { Update(startingDate_, v, kValueStartingDate); }
    void SetTwiceMonthlyDays(int v) { Update(twiceMonthlyDays_, v, kValueTwiceMonthlyDays); }
    void SetAccelerationMethod(int v) { Update(accelerationMethod_, v, kValueAccelerationMethod); }
    void SetAccelerationPercentage(std::int16_t v) {
        Update(accelerationPercentage_, v, kValueAccelerationPercentage);
    }
    void SetBusinessUse(std::int16_t v) { Update(businessUse_, v, kValueBusinessUse); }
    void SetDepreciationMethod(int v) { Update(depreciationMethod_, v, kValueDepreciationMethod); }
    void SetIrsConvention(int v) { Update(irsConvention_, v, kValueIrsConvention); }
    void SetTaxEffect(int v) { Update(taxEffect_, v, kValueTaxEffect); }
    void SetInterestAndPointsAre(int v) {
        Update(interestAndPointsAre_, v, kValueInterestAndPointsAre);
    }
    void SetDiscountRate(float v) { Update(discountRate_, v, kValueDiscountRate); }
    void SetFirstInterestRate(float v) { Update(firstInterestRate_, v, kValueFirstInterestRate); }
    void SetSecondInterestRate(float v) {
        Update(secondInterestRate_, v, kValueSecondInterestRate);
    }
    void SetInflationRate(float v) { Update(inflationRate_, v, kValueInflationRate); }
    void SetMarginalTaxRate(float v) { Update(marginalTaxRate_, v, kValueMarginalTaxRate); }
    void SetPurchasePrice(double v) { Update(purchasePrice_, v, kValuePurchasePrice); }
    void SetAmountOfLoan(double v) { Update(amountOfLoan_, v, kValueAmountOfLoan); }
    void SetPriceIsPerUnits(std::int32_t v) { Update(priceIsPerUnits_, v, kValuePriceIsPerUnits); }
    void SetFixedIncome(std::int32_t v) { Update(fixedIncome_, v, kValueFixedIncome); }

    // In PrinterKey.
    const std::string& SelectedPrinter() const { return selectedPrinter_; }
    double PaperWidth() const { return paperWidth_; }
    void SetSelectedPrinter(const std::string& v);

    // The account, loan and creditor defaults, by value name (one of
    // kAccountDefaultFields or kLoanAndCreditorDefaultNames). Unknown names
    // read as empty and are not stored.
    const std::string& DefaultText(std::string_view valueName) const;
    void SetDefaultText(std::string_view valueName, const std::string& text);

  private:
    void CheckVersion();
    void FirstRunSetup();
    void LoadGlobals();
    void LoadGlobalDefaults();
    void LoadPrinter();
    void LoadDefaultTexts();

    int ReadIndex(const std::string& name, int defaultValue, std::size_t count) const;
    std::int16_t ReadInt16(const std::string& name, std::int16_t defaultValue) const;
    float ReadSingle(const std::string& name, float defaultValue) const;

    void Write(const std::string& name, bool value) { WriteBoolean(name, value); }
    void Write(const std::string& name, int value) { WriteInteger(name, value); }
    void Write(const std::string& name, std::int16_t value) { WriteInteger(name, value); }
    void Write(const std::string& name, double value) { WriteFloat(name, value); }
    void Write(const std::string& name, float value);
    void Write(const std::string& name, const std::string& value) { WriteString(name, value); }

    template <typename T>
    void Update(T& field, const T& value, const char* name) {
        if (field == value) {
            return;
        }
        field = value;
        SetCurrentSubKey(MainKey);
        Write(name, value);
    }

    std::int32_t runCount_ = 0;
    bool runEnded_ = false;
    std::string firstRunDate_;

    std::string dataPath_;
    std::string databasePath_;
    std::string userName_;
    std::string organization_;
    std::string preparer_;
    std::string preparersCompany_;
    bool showHints_ = true;
    bool showButtonHints_ = true;
    bool showToolbarHints_ = true;
    bool savePositions_ = true;
    bool restorePositions_ = true;
    bool colorBackground_ = true;
    bool showTips_ = true;

    float defaultRate_ = 0;
    float defaultPoints_ = 0;
    int pointsAre_ = 1;
    int paymentPeriod_ = 5;
    int compoundingPeriod_ = 6;
    int paymentMethod_ = 0;
    int amortizingMethod_ = 0;
    int rateBasis_ = 0;
    int daysPerYear_ = 3;
    int applyUSRule_ = 0;
    int oddDaysInterestPaidWhen_ = 1;
    int oddDaysInterestCalculation_ = 2;
    int shortPeriodInterestPaidHow_ = 1;
    int shortPeriodInterestCalculation_ = 2;
    int startingDate_ = 0;
    int twiceMonthlyDays_ = 0;
    int accelerationMethod_ = 0;
    std::int16_t accelerationPercentage_ = 0;
    std::int32_t reserved_ = 2;
    std::int16_t businessUse_ = 0;
    int depreciationMethod_ = 1;
    int irsConvention_ = 0;
    int taxEffect_ = 0;
    int interestAndPointsAre_ = 0;
    float discountRate_ = 0;
    float firstInterestRate_ = 0;
    float secondInterestRate_ = 0;
    float inflationRate_ = 0;
    float marginalTaxRate_ = 0;
    double purchasePrice_ = 0;
    double amountOfLoan_ = 0;
    std::int32_t priceIsPerUnits_ = 0;
    std::int32_t fixedIncome_ = 0;
    std::int32_t fixedIncomeRateBasis_ = 0;

    std::string selectedPrinter_ = "Default Printer";
    double paperWidth_ = 8.5;

    std::map<std::string, std::string, std::less<>> defaultTexts_;
};

}  // namespace qv

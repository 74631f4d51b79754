/*
 * Declares the program's settings object, which extends the registry cursor with a typed in-memory
 * copy of each stored value. Getters only return these cached fields. Setters compare against the
 * cache and write through the cursor only on a change, so an unchanged value never reaches the
 * store and never triggers a save. Plain settings go through Update, which reselects MainKey
 * before each write. The numeric global defaults live together in a GlobalDefaults struct and go
 * through SetGlobal, which finds the field's stored setting from a member pointer.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/settings/global_defaults.h"
#include "core/settings/global_value_names.h"
#include "core/settings/reg_ini.h"
#include "core/text/item_lists.h"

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
    // Full path below the store root; Update selects it before every write, so changing it moves
    // where all plain settings are kept.
    inline static const std::string MainKey = "Software\\Velmora Software\\Quorvant! v3.0";
    // Built from MainKey, so the printer values always sit in a subkey of the main key.
    inline static const std::string PrinterKey = MainKey + "\\Printer";
    inline static const std::string ProductVersion = "3.00a";

    // The store is held by reference in the base cursor, so it must outlive this object.
    explicit TStRegIniEx(SettingsStore& store);

    // Writes "Run times" = RunCount() + 1. Only the first call counts.
    void EndRun();

    // Returns the cached count; it stays 0 until loading replaces it.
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

    // Each string setter compares the whole text first, so setting the same path again writes
    // nothing and does not mark the store changed.
    void SetDataPath(const std::string& v) { Update(dataPath_, v, kValueData); }
    void SetDatabasePath(const std::string& v) { Update(databasePath_, v, kValueDatabase); }
    void SetUserName(const std::string& v) { Update(userName_, v, kValueName); }
    void SetOrganization(const std::string& v) { Update(organization_, v, kValueOrganization); }
    void SetPreparer(const std::string& v) { Update(preparer_, v, kValuePreparer); }
    void SetPreparersCompany(const std::string& v) {
        Update(preparersCompany_, v, kValuePreparersCompany);
    }
    // Booleans go through WriteBoolean and are stored as integer 1 or 0.
    void SetShowHints(bool v) { Update(showHints_, v, kValueShowHints); }
    void SetShowButtonHints(bool v) { Update(showButtonHints_, v, kValueShowButtonHints); }
    void SetShowToolbarHints(bool v) { Update(showToolbarHints_, v, kValueShowToolbarHints); }
    void SetSavePositions(bool v) { Update(savePositions_, v, kValueSavePositions); }
    void SetRestorePositions(bool v) { Update(restorePositions_, v, kValueRestorePositions); }
    void SetColorBackground(bool v) { Update(colorBackground_, v, kValueColorBackground); }
    void SetShowTips(bool v) { Update(showTips_, v, kValueTips); }

    // Global defaults. Combo settings are item indexes into the lists of
    // item_lists.h; a stored index outside its list reads as the default.
    const GlobalDefaults& Globals() const { return globals_; }
    float DefaultRate() const { return globals_.defaultRate; }
    float DefaultPoints() const { return globals_.defaultPoints; }
    int PointsAre() const { return globals_.pointsAre; }
    int PaymentPeriod() const { return globals_.paymentPeriod; }
    int CompoundingPeriod() const { return globals_.compoundingPeriod; }
    int PaymentMethod() const { return globals_.paymentMethod; }
    int AmortizingMethod() const { return globals_.amortizingMethod; }
    int RateBasis() const { return globals_.rateBasis; }
    // The rate-basis index of the day count: 3 "Actual/360" or 4 "Actual/365".
    int DaysPerYear() const { return globals_.daysPerYearIndex + kDaysPerYearRateBasisOffset; }
    int ApplyUSRule() const { return globals_.applyUSRule; }
    int OddDaysInterestPaidWhen() const { return globals_.oddDaysInterestPaidWhen; }
    int OddDaysInterestCalculation() const { return globals_.oddDaysInterestCalculation; }
    int ShortPeriodInterestPaidHow() const { return globals_.shortPeriodInterestPaidHow; }
    int ShortPeriodInterestCalculation() const { return globals_.shortPeriodInterestCalculation; }
    int StartingDate() const { return globals_.startingDate; }
    int TwiceMonthlyDays() const { return globals_.twiceMonthlyDays; }
    int AccelerationMethod() const { return globals_.accelerationMethod; }
    std::int16_t AccelerationPercentage() const { return globals_.accelerationPercentage; }
    // Kept outside GlobalDefaults with its own initializer of 2; this class has no setter for it.
    std::int32_t Reserved() const { return reserved_; }
    std::int16_t BusinessUse() const { return globals_.businessUse; }
    int DepreciationMethod() const { return globals_.depreciationMethod; }
    int IrsConvention() const { return globals_.irsConvention; }
    int TaxEffect() const { return globals_.taxEffect; }
    int InterestAndPointsAre() const { return globals_.interestAndPointsAre; }
    float DiscountRate() const { return globals_.discountRate; }
    float FirstInterestRate() const { return globals_.firstInterestRate; }
    float SecondInterestRate() const { return globals_.secondInterestRate; }
    float InflationRate() const { return globals_.inflationRate; }
    float MarginalTaxRate() const { return globals_.marginalTaxRate; }
    double PurchasePrice() const { return globals_.purchasePrice; }
    double AmountOfLoan() const { return globals_.amountOfLoan; }
    std::int32_t PriceIsPerUnits() const { return globals_.priceIsPerUnits; }
    // Held outside GlobalDefaults, so its setter below uses Update under kValueFixedIncome rather
    // than SetGlobal.
    std::int32_t FixedIncome() const { return fixedIncome_; }
    std::int32_t FixedIncomeRateBasis() const { return fixedIncomeRateBasis_; }

    // Writes the value of a global default when it changed.
    template <typename T>
    void SetGlobal(T GlobalDefaults::*field, T value) {
        // Exact comparison, also for float and double fields: 0.1f set twice writes once, but any
        // difference in the last bit counts as a change.
        if (globals_.*field == value) {
            return;
        }
        globals_.*field = value;
        // The field is assigned before the write, and WriteGlobal receives only the setting found
        // from the member pointer, not the value.
        WriteGlobal(GlobalSettingOf(field));
    }
    // T is deduced from both the member pointer and the argument and must agree, which is why each
    // setter's parameter type matches its field exactly.
    void SetDefaultRate(float v) { SetGlobal(&GlobalDefaults::defaultRate, v); }
    void SetDefaultPoints(float v) { SetGlobal(&GlobalDefaults::defaultPoints, v); }
    void SetPointsAre(int v) { SetGlobal(&GlobalDefaults::pointsAre, v); }
    void SetPaymentPeriod(int v) { SetGlobal(&GlobalDefaults::paymentPeriod, v); }
    void SetCompoundingPeriod(int v) { SetGlobal(&GlobalDefaults::compoundingPeriod, v); }
    void SetPaymentMethod(int v) { SetGlobal(&GlobalDefaults::paymentMethod, v); }
    void SetAmortizingMethod(int v) { SetGlobal(&GlobalDefaults::amortizingMethod, v); }
    void SetRateBasis(int v) { SetGlobal(&GlobalDefaults::rateBasis, v); }
    // The inverse of DaysPerYear, so SetDaysPerYear(DaysPerYear()) stores the same index and
    // writes nothing.
    void SetDaysPerYear(int v) {
        SetGlobal(&GlobalDefaults::daysPerYearIndex, v - kDaysPerYearRateBasisOffset);
    }
    void SetApplyUSRule(int v) { SetGlobal(&GlobalDefaults::applyUSRule, v); }
    void SetOddDaysInterestPaidWhen(int v) {
        SetGlobal(&GlobalDefaults::oddDaysInterestPaidWhen, v);
    }
    void SetOddDaysInterestCalculation(int v) {
        SetGlobal(&GlobalDefaults::oddDaysInterestCalculation, v);
    }
    void SetShortPeriodInterestPaidHow(int v) {
        SetGlobal(&GlobalDefaults::shortPeriodInterestPaidHow, v);
    }
    void SetShortPeriodInterestCalculation(int v) {
        SetGlobal(&GlobalDefaults::shortPeriodInterestCalculation, v);
    }
    void SetStartingDate(int v) { SetGlobal(&GlobalDefaults::startingDate, v); }
    void SetTwiceMonthlyDays(int v) { SetGlobal(&GlobalDefaults::twiceMonthlyDays, v); }
    void SetAccelerationMethod(int v) { SetGlobal(&GlobalDefaults::accelerationMethod, v); }
    // Takes std::int16_t so that T deduces the same type from the field and from the value.
    void SetAccelerationPercentage(std::int16_t v) {
        SetGlobal(&GlobalDefaults::accelerationPercentage, v);
    }
    void SetBusinessUse(std::int16_t v) { SetGlobal(&GlobalDefaults::businessUse, v); }
    void SetDepreciationMethod(int v) { SetGlobal(&GlobalDefaults::depreciationMethod, v); }
    void SetIrsConvention(int v) { SetGlobal(&GlobalDefaults::irsConvention, v); }
    void SetTaxEffect(int v) { SetGlobal(&GlobalDefaults::taxEffect, v); }
    void SetInterestAndPointsAre(int v) { SetGlobal(&GlobalDefaults::interestAndPointsAre, v); }
    void SetDiscountRate(float v) { SetGlobal(&GlobalDefaults::discountRate, v); }
    void SetFirstInterestRate(float v) { SetGlobal(&GlobalDefaults::firstInterestRate, v); }
    void SetSecondInterestRate(float v) { SetGlobal(&GlobalDefaults::secondInterestRate, v); }
    void SetInflationRate(float v) { SetGlobal(&GlobalDefaults::inflationRate, v); }
    void SetMarginalTaxRate(float v) { SetGlobal(&GlobalDefaults::marginalTaxRate, v); }
    void SetPurchasePrice(double v) { SetGlobal(&GlobalDefaults::purchasePrice, v); }
    void SetAmountOfLoan(double v) { SetGlobal(&GlobalDefaults::amountOfLoan, v); }
    void SetPriceIsPerUnits(std::int32_t v) { SetGlobal(&GlobalDefaults::priceIsPerUnits, v); }
    // Goes through Update, so it selects MainKey and writes under kValueFixedIncome.
    void SetFixedIncome(std::int32_t v) { Update(fixedIncome_, v, kValueFixedIncome); }

    // In PrinterKey.
    const std::string& SelectedPrinter() const { return selectedPrinter_; }
    // Starts at 8.5; this class has no setter for it.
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

    template <typename T>
    T ReadGlobal(const GlobalSetting& setting, T fallback) const;
    void WriteGlobal(const GlobalSetting& setting);

    // Overload resolution picks the stored form by type: bool becomes integer 0 or 1, int16_t is
    // widened to a 32-bit integer, double becomes text through WriteFloat.
    void Write(const std::string& name, bool value) { WriteBoolean(name, value); }
    void Write(const std::string& name, int value) { WriteInteger(name, value); }
    void Write(const std::string& name, std::int16_t value) { WriteInteger(name, value); }
    void Write(const std::string& name, double value) { WriteFloat(name, value); }
    // A float matches this overload exactly rather than being promoted to the double one.
    void Write(const std::string& name, float value);
    void Write(const std::string& name, const std::string& value) { WriteString(name, value); }

    template <typename T>
    void Update(T& field, const T& value, const char* name) {
        if (field == value) {
            return;
        }
        field = value;
        // Selected on every write because other calls may have left the cursor elsewhere, such as
        // on PrinterKey.
        SetCurrentSubKey(MainKey);
        Write(name, value);
    }

    std::int32_t runCount_ = 0;
    // Guards EndRun so that only its first call writes the count.
    bool runEnded_ = false;
    std::string firstRunDate_;

    std::string dataPath_;
    std::string databasePath_;
    std::string userName_;
    std::string organization_;
    std::string preparer_;
    std::string preparersCompany_;
    // The display flags start true and stay so unless loading reads stored values.
    bool showHints_ = true;
    bool showButtonHints_ = true;
    bool showToolbarHints_ = true;
    bool savePositions_ = true;
    bool restorePositions_ = true;
    bool colorBackground_ = true;
    bool showTips_ = true;

    GlobalDefaults globals_;
    std::int32_t reserved_ = 2;
    std::int32_t fixedIncome_ = 0;
    std::int32_t fixedIncomeRateBasis_ = 0;

    std::string selectedPrinter_ = "Default Printer";
    double paperWidth_ = 8.5;

    // The transparent comparator lets DefaultText look up a std::string_view without building a
    // std::string.
    std::map<std::string, std::string, std::less<>> defaultTexts_;
};

}  // namespace qv

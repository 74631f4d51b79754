#include "core/settings/program_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "core/base/registered_owner.h"
#include "core/base/today.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

std::string FormatFirstRunDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month % 100, date.day % 100,
                  date.year % 100);
    return text;
}

// The per-user data folder stands in for the program's own folder, which is
// not writable once installed: "Data" is the folder with a trailing
// separator, "Database" the folder followed by "Data".
std::string DataFolderText() {
    std::string text = DataFolder().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text + "/";
}

std::string DefaultDataPath() {
    return DataFolderText();
}
std::string DefaultDatabasePath() {
    return DataFolderText() + "Data";
}

bool IsDefaultTextName(std::string_view name) {
    for (const AccountDefaultField& field : kAccountDefaultFields) {
        if (field.valueName == name) {
            return true;
        }
    }
    for (std::string_view known : kLoanAndCreditorDefaultNames) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

TStRegIniEx::TStRegIniEx(SettingsStore& store) : TStRegIni(store) {
    // Start-up may write several values; the file is rewritten once at the end.
    SettingsStore::DeferredSave batch(store);
    CheckVersion();
    SetCurrentSubKey(MainKey);
    runCount_ = std::max(ReadInteger(kValueRunTimes, 0), 0);
    if (runCount_ == 0) {
        FirstRunSetup();
    }
    LoadGlobals();
    LoadGlobalDefaults();
    LoadPrinter();
    LoadDefaultTexts();
    SetCurrentSubKey(MainKey);
}

void TStRegIniEx::CheckVersion() {
    SetCurrentSubKey(MainKey);
    std::string version = ReadString(kValueVersion, "-1");
    if (version == "-1") {
        version = ProductVersion;
    }
    if (version == ProductVersion) {
        return;
    }
    const std::size_t split = MainKey.rfind('\\');
    SetCurrentSubKey(MainKey.substr(0, split));
    DeleteKey(MainKey.substr(split + 1));
    SetCurrentSubKey(MainKey);
    WriteString(kValueVersion, ProductVersion);
}

void TStRegIniEx::FirstRunSetup() {
    SetCurrentSubKey(MainKey);
    WriteString(kValueFirstRunDate, FormatFirstRunDate(Today()));

    std::error_code ignored;
    if (ReadString(kValueData, "").empty()) {
        WriteString(kValueData, DefaultDataPath());
        std::filesystem::create_directories(DefaultDataPath(), ignored);
    }
    if (ReadString(kValueDatabase, "").empty()) {
        WriteString(kValueDatabase, DefaultDatabasePath());
        std::filesystem::create_directories(DefaultDatabasePath(), ignored);
    }

    std::string name = ReadString(kValueName, "");
    if (name.empty()) {
        name = RegisteredOwner();
        WriteString(kValueName, name);
    }
    std::string organization = ReadString(kValueOrganization, "");
    if (organization.empty()) {
        organization = RegisteredOrganization();
        WriteString(kValueOrganization, organization);
    }
    if (ReadString(kValuePreparer, "").empty()) {
        WriteString(kValuePreparer, name);
    }
    if (ReadString(kValuePreparersCompany, "").empty()) {
        WriteString(kValuePreparersCompany, organization);
    }
}

void TStRegIniEx::LoadGlobals() {
    SetCurrentSubKey(MainKey);
    dataPath_ = ReadString(kValueData, DefaultDataPath());
    databasePath_ = ReadString(kValueDatabase, DefaultDatabasePath());
    firstRunDate_ = ReadString(kValueFirstRunDate, "Bad Date");
    userName_ = ReadString(kValueName, "");
    organization_ = ReadString(kValueOrganization, "");
    showHints_ = ReadBoolean(kValueShowHints, true);
    showButtonHints_ = ReadBoolean(kValueShowButtonHints, true);
    showToolbarHints_ = ReadBoolean(kValueShowToolbarHints, true);
    savePositions_ = ReadBoolean(kValueSavePositions, true);
    restorePositions_ = ReadBoolean(kValueRestorePositions, true);
    colorBackground_ = ReadBoolean(kValueColorBackground, true);
    preparer_ = ReadString(kValuePreparer, "");
    preparersCompany_ = ReadString(kValuePreparersCompany, "");
    showTips_ = ReadBoolean(kValueTips, true);
}

void TStRegIniEx::LoadGlobalDefaults() {
    SetCurrentSubKey(MainKey);
    defaultRate_ = ReadSingle(kValueAnnualRate, 0);
    defaultPoints_ = ReadSingle(kValuePoints, 0);
    pointsAre_ = ReadIndex(kValuePointsAre, 1, kPointsTimingItems.size());
    paymentPeriod_ = ReadIndex(kValuePaymentPeriod, 5, kPaymentFrequencyItems.size());
    compoundingPeriod_ = ReadIndex(kValueCompoundingPeriod, 6, kCompoundingFrequencyItems.size());
    paymentMethod_ = ReadIndex(kValuePaymentMethod, 0, kPaymentTimingItems.size());
    amortizingMethod_ = ReadIndex(kValueAmortizingMethod, 0, kAmortizationMethodItems.size());
    rateBasis_ = ReadIndex(kValueRateBasis, 0, kRateBasisItems.size());
    const std::int32_t daysPerYear = ReadInteger(kValueDaysPerYear, kDaysPerYearRateBasisOffset);
    const bool knownDayCount =
        daysPerYear >= kDaysPerYearRateBasisOffset &&
        daysPerYear < kDaysPerYearRateBasisOffset + static_cast<int>(kDaysPerYearItems.size());
    daysPerYear_ = knownDayCount ? daysPerYear : kDaysPerYearRateBasisOffset;
    applyUSRule_ = ReadIndex(kValueApplyUSRule, 0, kFalseTrueItems.size());
    oddDaysInterestPaidWhen_ =
        ReadIndex(kValueOddDaysInterestPaidWhen, 1, kOddDaysInterestPaidItems.size());
    oddDaysInterestCalculation_ =
        ReadIndex(kValueOddDaysInterestCalculation, 2, kOddDaysInterestCalculationItems.size());
    shortPeriodInterestPaidHow_ =
        ReadIndex(kValueShortPeriodInterestPaidHow, 1, kShortPeriodInterestPaidItems.size());
    shortPeriodInterestCalculation_ = ReadIndex(kValueShortPeriodInterestCalculation, 2,
                                                kShortPeriodInterestCalculationItems.size());
    startingDate_ = ReadIndex(kValueStartingDate, 0, kStartingDateItems.size());
    twiceMonthlyDays_ = ReadIndex(kValueTwiceMonthlyDays, 0, kTwiceMonthlyDaysItems.size());
    accelerationMethod_ = ReadIndex(kValueAccelerationMethod, 0, kAccelerationItems.size());
    accelerationPercentage_ = ReadInt16(kValueAccelerationPercentage, 0);
    reserved_ = ReadInteger(kValueReserved, 2);
    businessUse_ = ReadInt16(kValueBusinessUse, 0);
    depreciationMethod_ = ReadIndex(kValueDepreciationMethod, 1, kDepreciationMethodItems.size());
    irsConvention_ = ReadIndex(kValueIrsConvention, 0, kIrsConventionItems.size());
    taxEffect_ = ReadIndex(kValueTaxEffect, 0, kTaxEffectItems.size());
    interestAndPointsAre_ = ReadIndex(kValueInterestAndPointsAre, 0, kDeductibilityItems.size());
    discountRate_ = ReadSingle(kValueDiscountRate, 0);
    firstInterestRate_ = ReadSingle(kValueFirstInterestRate, 0);
    secondInterestRate_ = ReadSingle(kValueSecondInterestRate, 0);
    inflationRate_ = ReadSingle(kValueInflationRate, 0);
    marginalTaxRate_ = ReadSingle(kValueMarginalTaxRate, 0);
    purchasePrice_ = ReadFloat(kValuePurchasePrice, 0);
    amountOfLoan_ = ReadFloat(kValueAmountOfLoan, 0);
    priceIsPerUnits_ = ReadInteger(kValuePriceIsPerUnits, 0);
    fixedIncome_ = ReadInteger(kValueFixedIncome, 0);
    fixedIncomeRateBasis_ = ReadInteger(kValueFixedIncomeRateBasis, 0);
}

void TStRegIniEx::LoadPrinter() {
    SetCurrentSubKey(PrinterKey);
    selectedPrinter_ = ReadString(kValueSelectedPrinter, "Default Printer");
    paperWidth_ = ReadFloat(kValuePaperWidth, 8.5);
}

void TStRegIniEx::LoadDefaultTexts() {
    SetCurrentSubKey(MainKey);
    for (const AccountDefaultField& field : kAccountDefaultFields) {
        const std::string name(field.valueName);
        defaultTexts_[name] = ReadString(name, "");
    }
    for (std::string_view known : kLoanAndCreditorDefaultNames) {
        const std::string name(known);
        defaultTexts_[name] = ReadString(name, "");
    }
}

void TStRegIniEx::EndRun() {
    if (runEnded_) {
        return;
    }
    runEnded_ = true;
    SetCurrentSubKey(MainKey);
    const std::int32_t count =
        runCount_ < std::numeric_limits<std::int32_t>::max() ? runCount_ + 1 : runCount_;
    WriteInteger(kValueRunTimes, count);
}

void TStRegIniEx::SetSelectedPrinter(const std::string& v) {
    if (selectedPrinter_ == v) {
        return;
    }
    selectedPrinter_ = v;
    SetCurrentSubKey(PrinterKey);
    WriteString(kValueSelectedPrinter, v);
}

const std::string& TStRegIniEx::DefaultText(std::string_view valueName) const {
    static const std::string kEmpty;
    const auto found = defaultTexts_.find(valueName);
    return found == defaultTexts_.end() ? kEmpty : found->second;
}

void TStRegIniEx::SetDefaultText(std::string_view valueName, const std::string& text) {
    if (!IsDefaultTextName(valueName)) {
        return;
    }
    const std::string name(valueName);
    Update(defaultTexts_[name], text, name.c_str());
}

int TStRegIniEx::ReadIndex(const std::string& name, int defaultValue, std::size_t count) const {
    const std::int32_t index = ReadInteger(name, defaultValue);
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : defaultValue;
}

std::int16_t TStRegIniEx::ReadInt16(const std::string& name, std::int16_t defaultValue) const {
    const std::int32_t value = ReadInteger(name, defaultValue);
    using Limits = std::numeric_limits<std::int16_t>;
    return value >= Limits::min() && value <= Limits::max() ? static_cast<std::int16_t>(value)
                                                            : defaultValue;
}

float TStRegIniEx::ReadSingle(const std::string& name, float defaultValue) const {
    const double value = ReadFloat(name, defaultValue);
    const double largest = std::numeric_limits<float>::max();
    return value >= -largest && value <= largest ? static_cast<float>(value) : defaultValue;
}

void TStRegIniEx::Write(const std::string& name, float value) {
    // Widen through the float's own shortest text so 8.1f is kept as "8.1E+00"
    // rather than as the double nearest to the float.
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    std::from_chars(text, printed.ptr, wide);
    WriteFloat(name, wide);
}

}  // namespace qv

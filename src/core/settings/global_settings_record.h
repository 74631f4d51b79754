#pragma once

#include <cstdint>
#include <string>

#include "core/settings/program_settings.h"

namespace qv {

// What the global options dialog edits, moved between the store and the
// dialog's controls. A default-constructed record holds the publisher's
// values ("Defaults"). Combo settings are item indexes; daysPerYearIndex is
// the index into kDaysPerYearItems, not the stored rate-basis index.
struct GlobalSettingsRecord {
    // Page 1
    float defaultRate = 0;
    float defaultPoints = 0;
    int pointsAre = 1;
    int compoundingPeriod = 6;
    int amortizingMethod = 0;
    int rateBasis = 0;
    int applyUSRule = 0;
    int daysPerYearIndex = 0;
    std::string dataPath;
    std::string preparedBy;
    std::string databasePath;
    int paymentPeriod = 5;

    // Page 2
    int accelerationMethod = 0;
    std::int16_t accelerationPercentage = 0;
    std::int32_t priceIsPerUnits = 0;
    int startingDate = 2;
    int twiceMonthlyDays = 0;
    int oddDaysInterestPaidWhen = 1;
    int oddDaysInterestCalculation = 2;
    int shortPeriodInterestPaidHow = 1;
    int shortPeriodInterestCalculation = 2;
    int paymentMethod = 0;

    // Page 3
    std::int16_t businessUse = 0;
    int depreciationMethod = 1;
    int irsConvention = 0;
    double amountOfLoan = 0;
    int taxEffect = 0;
    float firstInterestRate = 0;
    float secondInterestRate = 0;
    int interestAndPointsAre = 0;
    float discountRate = 0;
    double purchasePrice = 0;
    float marginalTaxRate = 0;
    float inflationRate = 0;

    friend bool operator==(const GlobalSettingsRecord&, const GlobalSettingsRecord&) = default;
};

inline constexpr std::size_t kPreparedByMaxLength = 40;
// Room for any Linux path (PATH_MAX).
inline constexpr std::size_t kFolderPathMaxLength = 4096;

GlobalSettingsRecord LoadGlobalSettings(const TStRegIniEx& regIni);
// Through the store's setters, so only changed values are written; the file
// is rewritten once.
void StoreGlobalSettings(const GlobalSettingsRecord& record, TStRegIniEx& regIni);

}  // namespace qv

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

namespace qv {

// The global default values the calculators start from, one typed field each. A
// default-constructed value holds the publisher's values (the Global Options "Defaults");
// combo settings are item indexes. daysPerYearIndex indexes kDaysPerYearItems and is stored
// as the matching rate-basis index.
struct GlobalDefaults {
    float defaultRate = 0;
    float defaultPoints = 0;
    int pointsAre = 1;
    int paymentPeriod = 5;
    int compoundingPeriod = 6;
    int paymentMethod = 0;
    int amortizingMethod = 0;
    int rateBasis = 0;
    int daysPerYearIndex = 0;
    int applyUSRule = 0;
    int oddDaysInterestPaidWhen = 1;
    int oddDaysInterestCalculation = 2;
    int shortPeriodInterestPaidHow = 1;
    int shortPeriodInterestCalculation = 2;
    int startingDate = 2;
    int twiceMonthlyDays = 0;
    int accelerationMethod = 0;
    std::int16_t accelerationPercentage = 0;
    std::int16_t businessUse = 0;
    int depreciationMethod = 1;
    int irsConvention = 0;
    int taxEffect = 0;
    int interestAndPointsAre = 0;
    float discountRate = 0;
    float firstInterestRate = 0;
    float secondInterestRate = 0;
    float inflationRate = 0;
    float marginalTaxRate = 0;
    double purchasePrice = 0;
    double amountOfLoan = 0;
    std::int32_t priceIsPerUnits = 0;

    friend bool operator==(const GlobalDefaults&, const GlobalDefaults&) = default;
};

static_assert(std::is_same_v<int, std::int32_t>, "32-bit settings are kept as int");
using GlobalDefaultField = std::variant<int GlobalDefaults::*, std::int16_t GlobalDefaults::*,
                                        float GlobalDefaults::*, double GlobalDefaults::*>;

// One global default as the settings store keeps it.
struct GlobalSetting {
    const char* valueName;
    GlobalDefaultField field;
    // The combo's items; empty for a number.
    std::span<const std::string_view> items;
    // Added to an item index when it is stored.
    int storedOffset = 0;
    // What a missing or unusable stored value reads as, where that is not the publisher's value.
    std::optional<int> whenAbsent;
};

// Every global default the Global Options edit, in the order "OK" stores them.
std::span<const GlobalSetting> GlobalSettings();

// The entry of a field; every field of GlobalDefaults has one.
const GlobalSetting& GlobalSettingOf(const GlobalDefaultField& field);

}  // namespace qv

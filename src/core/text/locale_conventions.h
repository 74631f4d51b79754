#pragma once

#include <string>

namespace qv {

// The user's money and number conventions. The program never relies on C
// library locales (a machine may have none installed); the app fills this
// from the desktop's locale at start, and tests keep the en_US value.
struct LocaleConventions {
    std::string currencySymbol = "$";
    bool symbolBefore = true;  // "$1.00" rather than "1.00 $"
    bool symbolSpaced = false;
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    int groupSize = 3;  // digits per group; 0 turns grouping off
    int currencyDecimals = 2;
    // The short date pattern in Unicode form ("M/d/yy").
    std::string shortDatePattern = "M/d/yy";

    static LocaleConventions EnUs() { return {}; }
};

// The conventions in force for this run (en_US until the app sets them).
const LocaleConventions& UserLocale();
void SetUserLocale(const LocaleConventions& conventions);

}  // namespace qv

#pragma once

#include "core/text/locale_conventions.h"

namespace qv {

// German money and number conventions: symbol after the amount, "," for decimals, "." grouping.
inline LocaleConventions GermanConventions() {
    LocaleConventions locale;
    locale.currencySymbol = "\u20AC";
    locale.symbolBefore = false;
    locale.symbolSpaced = true;
    locale.decimalSeparator = ",";
    locale.groupSeparator = ".";
    return locale;
}

}  // namespace qv

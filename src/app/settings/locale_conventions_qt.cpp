#include "app/settings/locale_conventions_qt.h"

namespace qv {

LocaleConventions ConventionsFromQLocale(const QLocale& locale) {
    LocaleConventions conventions;
    conventions.currencySymbol = locale.currencySymbol(QLocale::CurrencySymbol).toStdString();
    // Where the symbol goes, and whether a blank parts it from the amount,
    // read off the locale's own rendering of one unit.
    const QString one = locale.toCurrencyString(1.0);
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    conventions.symbolBefore = one.startsWith(symbol);
    const qsizetype at = one.indexOf(symbol);
    const qsizetype besideAt = conventions.symbolBefore ? at + symbol.size() : at - 1;
    conventions.symbolSpaced =
        at >= 0 && besideAt >= 0 && besideAt < one.size() && one.at(besideAt).isSpace();
    conventions.decimalSeparator = locale.decimalPoint().toStdString();
    conventions.groupSeparator = locale.groupSeparator().toStdString();
    conventions.shortDatePattern = locale.dateFormat(QLocale::ShortFormat).toStdString();
    return conventions;
}

}  // namespace qv

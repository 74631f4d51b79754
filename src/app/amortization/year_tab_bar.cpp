/*
 * Converts between dates and fiscal years for a given year-ending month, and fills the year tab
 * bar, keeping each full fiscal year as tab data that FiscalYear reads back.
 */
#include "app/amortization/year_tab_bar.h"

#include <QSignalBlocker>

namespace qv {

int FiscalYearOf(TDayNumber date, int yearEndingMonth) {
    int day = 0;
    int month = 0;
    int year = 0;
    DateToDMY(date, day, month, year);
    // A month after the year-ending month belongs to the next fiscal year. With a December year
    // end no month comes later, so the fiscal year is the calendar year.
    return yearEndingMonth < month ? year + 1 : year;
}

FiscalYearStart StartOfFiscalYear(int fiscalYear, int yearEndingMonth) {
    // A June year end gives month 7 of the year before, so fiscal 2025 starts in July 2024.
    const int month = yearEndingMonth % 12 + 1;
    return {month, month == 1 ? fiscalYear : fiscalYear - 1};
}

YearTabBar::YearTabBar(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("Years"));
    setExpanding(false);
    setUsesScrollButtons(true);
    setDrawBase(false);
}

void YearTabBar::ShowYears(int firstFiscalYear, int lastFiscalYear) {
    const QSignalBlocker blocker(this);
    while (count() > 0) {
        removeTab(count() - 1);
    }
    addTab(QStringLiteral("All"));
    setTabData(0, 0);
    for (int year = firstFiscalYear; year <= lastFiscalYear; ++year) {
        // Two zero-padded digits, so 2005 reads "05".
        const int index = addTab(QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')));
        setTabData(index, year);
    }
    setCurrentIndex(0);
}

int YearTabBar::FiscalYear(int index) const {
    return tabData(index).toInt();
}

}  // namespace qv

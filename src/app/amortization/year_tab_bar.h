#pragma once

#include <QTabBar>

#include "core/finance/day_number.h"

namespace qv {

// The fiscal year a date falls in, named by the calendar year in which that fiscal year ends
// (with the year ending in June, 15 October 2024 falls in 2025).
int FiscalYearOf(TDayNumber date, int yearEndingMonth);

// The first day of a fiscal year: its month and calendar year.
struct FiscalYearStart {
    int month = 1;
    int year = 0;
};
FiscalYearStart StartOfFiscalYear(int fiscalYear, int yearEndingMonth);

// The year tab set `Years`: "All", then one tab per fiscal year labelled with the last two
// digits of its year. Each tab keeps its whole fiscal year, so a loan that crosses a century
// needs no guessing from the two digits.
class YearTabBar : public QTabBar {
    Q_OBJECT

  public:
    explicit YearTabBar(QWidget* parent = nullptr);

    // The tabs of the fiscal years first to last; "All" is selected, without a change signal.
    void ShowYears(int firstFiscalYear, int lastFiscalYear);
    // The fiscal year of a tab; 0 for "All".
    int FiscalYear(int index) const;
    int LastIndex() const { return count() - 1; }
};

}  // namespace qv

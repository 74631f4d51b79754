#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "core/schedule/period_record.h"

class QPushButton;
class QTabWidget;

namespace qv {

class ChartView;

// "Loan Amortization Charts": a schedule year by year on three pages (allocation by amount,
// allocation by percent, running totals). The charts are drawn from the rows as they stand
// when the window opens; the window changes nothing.
class TfrmCharts : public QDialog {
    Q_OBJECT

  public:
    TfrmCharts(const std::vector<TPeriodRecord>& rows, int paymentsPerYear, bool showHints,
               QWidget* owner = nullptr);

    QTabWidget* Pages() const { return pages_; }
    ChartView* Chart(int page) const { return charts_.at(static_cast<std::size_t>(page)); }

    // The chart of the page on show, on the current printer.
    void btnPrintClick();
    // The chart of the page on show as a PNG picture in a file the user names.
    void btnSaveClick();

  private:
    QTabWidget* pages_ = nullptr;
    std::array<ChartView*, 3> charts_{};
};

// Shows the charts of `rows` modally over `owner`.
void ShowAmortCharts(QWidget* owner, const std::vector<TPeriodRecord>& rows, int paymentsPerYear,
                     bool showHints);

}  // namespace qv

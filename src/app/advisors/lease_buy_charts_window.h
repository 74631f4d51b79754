#pragma once

#include <QDialog>
#include <array>

#include "core/advisors/lease_buy_charts.h"

class QTabWidget;

namespace qv {

class ChartView;

// "Lease v. Buy Charts": the break-even points of an analysis as the asset price, the loan rate
// or the lease payment varies, one chart a page.
class TfrmLeaseBuyCharts : public QDialog {
    Q_OBJECT

  public:
    TfrmLeaseBuyCharts(const std::array<TBreakEvenChart, 3>& charts, QWidget* owner = nullptr);

    QTabWidget* Pages() const { return pages_; }
    ChartView* Chart(int page) const { return charts_.at(static_cast<std::size_t>(page)); }

    // The chart of the page on show, on the current printer.
    void btnPrintClick();

  private:
    QTabWidget* pages_ = nullptr;
    std::array<ChartView*, 3> charts_{};
};

}  // namespace qv

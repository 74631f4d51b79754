/*
 * Builds a fixed-size dialog showing three break-even charts, one per tab. Each core chart record
 * is converted into chart-view data with a net purchase cost series and a net lease cost series.
 * Print renders the chart on the current tab onto a landscape page inside a margin. Help opens the
 * charts' help context, and Close accepts the dialog.
 */
#include "app/advisors/lease_buy_charts_window.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/charts/chart_view.h"
#include "app/help/help_window.h"
#include "app/printing/picture_printer.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/widgets/qt_text.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

constexpr int kChartsHelp = 136;
// Captions follow the order of the charts array, and the constructor indexes both with the same i,
// so the charts passed in must come in this order.
constexpr std::array<const char*, 3> kPageCaptions = {"&Asset Price Varies", "&Loan Rate Varies",
                                                      "Lease Payment &Varies"};

// The title and subtitle go on two lines. Points are paired by index from x, purchase and lease,
// so the purchase and lease vectors must be at least as long as x.
ChartData ChartOf(const TBreakEvenChart& chart) {
    ChartData data;
    data.title = ToQString(chart.title) + QLatin1Char('\n') + ToQString(chart.subtitle);
    data.xAxisTitle = ToQString(chart.bottomCaption);
    data.xMin = chart.xMin;
    data.xMax = chart.xMax;
    ChartSeriesData purchase;
    purchase.title = QStringLiteral("Net Purchase Cost");
    ChartSeriesData lease;
    lease.title = QStringLiteral("Net Lease Cost");
    for (std::size_t k = 0; k < chart.x.size(); ++k) {
        purchase.points.append(QPointF(chart.x[k], chart.purchase[k]));
        lease.points.append(QPointF(chart.x[k], chart.lease[k]));
    }
    data.series = {purchase, lease};
    return data;
}

}  // namespace

TfrmLeaseBuyCharts::TfrmLeaseBuyCharts(const std::array<TBreakEvenChart, 3>& charts, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmLeaseBuyCharts"));
    setWindowTitle(QStringLiteral("Lease v. Buy Charts"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgCharts"));
    // charts.size() is fixed at 3, which matches the sizes of charts_ and kPageCaptions.
    for (std::size_t i = 0; i < charts.size(); ++i) {
        charts_[i] = new ChartView(pages_);
        charts_[i]->setObjectName(ToQString(charts[i].name));
        charts_[i]->SetChart(ChartOf(charts[i]));
        pages_->addTab(charts_[i], QString::fromLatin1(kPageCaptions[i]));
    }

    // The hint setting is read once, so tool tips reflect its value at the moment the dialog was
    // built.
    const bool hints = AppObjects().RegIni().ShowButtonHints();
    const auto button = [this, hints](const char* name, const QString& caption, const char* hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // With autoDefault off, focusing a button does not make it the dialog's default for Enter.
        b->setAutoDefault(false);
        if (hints) {
            b->setToolTip(QString::fromLatin1(hint));
        }
        return b;
    };
    QPushButton* print = button("btnPrint", QStringLiteral("Print"), "Print this chart");
    QPushButton* help = button("btnHelp", QStringLiteral("Help"), "Help [F1]");
    QPushButton* close = button("btnClose", QStringLiteral("Close"), "Close [Esc]");
    connect(print, &QPushButton::clicked, this, &TfrmLeaseBuyCharts::btnPrintClick);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpContext(this, kChartsHelp); });
    // Accepting the dialog ends the caller's exec.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {print, help, close}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    // 820 by 600 pixels; together with the fixed-size window hint, this keeps the dialog from
    // being resized.
    setFixedSize(820, 600);
}

void TfrmLeaseBuyCharts::btnPrintClick() {
    // The chart is looked up before the guarded work runs. Chart uses at(), which throws for an
    // index outside 0 to 2.
    const ChartView* chart = Chart(pages_->currentIndex());
    RunGuarded(this, [this, chart] {
        // At 300 dpi, for example, the margin is 150 device units, so the chart draws in the page
        // rectangle shrunk by 150 on every edge.
        PrintPicture(this, QPageLayout::Landscape, [chart](QPainter& painter, const QRectF& page) {
            // A margin of half an inch at the printer's resolution.
            const double margin = painter.device()->logicalDpiX() / 2.0;
            chart->Render(painter, page.adjusted(margin, margin, -margin, -margin));
        });
    });
}

}  // namespace qv

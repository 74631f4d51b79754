/*
 * Shows three charts of a schedule's period rows on tabs, and prints or saves the chart on the
 * current tab. The constructor asks the core builders for the allocation-by-amount,
 * allocation-by-percent and running-totals pages. It converts each page to the chart view's
 * ChartData with ChartOf and gives each its own ChartView tab. Print and Save both act on the
 * chart that Chart returns for the current tab index when the button is pressed. ShowAmortCharts
 * runs the window until it closes.
 */
#include "app/amortization/charts_window.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/charts/chart_view.h"
#include "app/help/help_window.h"
#include "app/printing/picture_printer.h"
#include "app/settings/file_dialogs.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/shell/wait_cursor.h"
#include "app/widgets/qt_text.h"
#include "core/amortization/amort_chart_series.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

// The charts belong to the schedule, whose help topic tells of them.
constexpr int kHelpContext = 110;
const char kPngExtension[] = "png";
const char kPngFilter[] = "PNG pictures (*.png)|*.png|All files (*.*)|*.*";

// The ampersand is stripped from the chart title because the caption carries a shortcut marker,
// which the tab keeps. A series of the Bar kind becomes bars, and every other kind becomes a line.
ChartData ChartOf(const TChartPage& page) {
    ChartData chart;
    QString title = ToQString(page.Caption);
    title.remove(QLatin1Char('&'));
    chart.title = title;
    chart.xAxisTitle = ToQString(page.BottomAxisTitle);
    chart.yAxisTitle = ToQString(page.LeftAxisTitle);
    chart.xMin = page.BottomAxisMin;
    chart.xMax = page.BottomAxisMax;
    for (const TChartSeries& s : page.Series) {
        ChartSeriesData series;
        series.title = ToQString(s.Title);
        series.style =
            s.Kind == TChartSeriesKind::Bar ? ChartSeriesStyle::Bar : ChartSeriesStyle::Line;
        for (const TChartPoint& p : s.Points) {
            series.points.append(QPointF(p.X, p.Y));
        }
        chart.series.append(series);
    }
    return chart;
}

}  // namespace

TfrmCharts::TfrmCharts(const std::vector<TPeriodRecord>& rows, int paymentsPerYear, bool showHints,
                       QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmCharts"));
    setWindowTitle(QStringLiteral("Loan Amortization Charts"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgCharts"));
    // The order of this array is the tab order, and it is also the index order of charts_.
    const std::array<TChartPage, 3> pages = {AllocationByAmountChart(rows, paymentsPerYear),
                                             AllocationByPercentChart(rows, paymentsPerYear),
                                             RunningTotalsChart(rows, paymentsPerYear)};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        charts_[i] = new ChartView(pages_);
        charts_[i]->SetChart(ChartOf(pages[i]));
        pages_->addTab(charts_[i], ToQString(pages[i].Caption));
    }

    const auto button = [this, showHints](const char* name, const QString& caption,
                                          const char* hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        // Tooltips are set only when hints are switched on.
        if (showHints) {
            b->setToolTip(QString::fromLatin1(hint));
        }
        return b;
    };
    QPushButton* print = button("btnPrint", QStringLiteral("Print"), "Print this chart");
    QPushButton* save =
        button("btnSave", QStringLiteral("Save as PN&G..."), "Save this chart as a picture");
    QPushButton* help = button("btnHelp", QStringLiteral("Help"), "Help [F1]");
    QPushButton* close = button("btnClose", QStringLiteral("Close"), "Close [Esc]");
    connect(print, &QPushButton::clicked, this, &TfrmCharts::btnPrintClick);
    connect(save, &QPushButton::clicked, this, &TfrmCharts::btnSaveClick);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpContext(this, kHelpContext); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {print, save, help, close}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    // The opening size. The window can also be resized and maximized.
    resize(820, 600);
}

void TfrmCharts::btnPrintClick() {
    // The chart is picked before the print runs, so the tab current at the click is the one
    // printed.
    const ChartView* chart = Chart(pages_->currentIndex());
    RunGuarded(this, [this, chart] {
        PrintPicture(this, QPageLayout::Landscape, [chart](QPainter& painter, const QRectF& page) {
            // A margin of half an inch at the printer's resolution.
            const double margin = painter.device()->logicalDpiX() / 2.0;
            // The chart is drawn into the page shrunk by the margin on every side. At 600 dpi the
            // margin is 600 / 2.0 = 300 device units.
            chart->Render(painter, page.adjusted(margin, margin, -margin, -margin));
        });
    });
}

void TfrmCharts::btnSaveClick() {
    const ChartView* chart = Chart(pages_->currentIndex());
    const std::string chosen =
        SaveFileDialog(kPngExtension, kPngFilter, AppObjects().RegIni().DataPath(), this);
    // An empty name means the dialog was cancelled, and nothing is saved.
    if (chosen.empty()) {
        return;
    }
    // The wait cursor is held while the picture is written and is released when this scope ends.
    const WaitCursor wait;
    RunGuarded(this, [chart, &chosen] { chart->SavePng(QString::fromStdString(chosen)); });
}

void ShowAmortCharts(QWidget* owner, const std::vector<TPeriodRecord>& rows, int paymentsPerYear,
                     bool showHints) {
    // The window lives on the stack for the length of exec.
    TfrmCharts window(rows, paymentsPerYear, showHints, owner);
    window.exec();
}

}  // namespace qv

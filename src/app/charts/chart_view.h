#pragma once

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;
class QRectF;

namespace qv {

enum class ChartSeriesStyle { Bar, Line };

// One series of a chart. Bars stand at whole x values (a bar for x = 3 is the chart's fourth
// slot from 0); a line joins its points in order.
struct ChartSeriesData {
    QString title;
    ChartSeriesStyle style = ChartSeriesStyle::Line;
    QList<QPointF> points;
};

struct ChartData {
    QString title;
    QString xAxisTitle;
    QString yAxisTitle;
    double xMin = 0.0;
    double xMax = 0.0;
    QList<ChartSeriesData> series;
};

// A line and bar chart with a title, axis titles and a legend. The charting library stays
// inside this class, so the windows that chart describe only what to draw. The chart on
// screen follows the widget's size; printed or saved copies are drawn afresh at the size asked
// for.
class ChartView : public QWidget {
    Q_OBJECT

  public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    void SetChart(const ChartData& data);
    const ChartData& Data() const { return data_; }

    // What the chart on screen holds, series by series in the order given: bar series first
    // come out of one group of bars, so these read the drawn objects back.
    int SeriesCount() const;
    QString SeriesTitle(int index) const;
    int PointCount(int index) const;

    // Draws the chart into `target`, laid out as on a `layoutSize` screen so that text keeps
    // its proportions.
    void Render(QPainter& painter, const QRectF& target, QSize layoutSize = {}) const;
    QImage ToImage(QSize size) const;
    // Writes the chart as a PNG picture, replacing the file whole; throws std::runtime_error
    // when it cannot be written.
    void SavePng(const QString& path, QSize size = {}) const;

  private:
    struct Drawn;
    ChartData data_;
    Drawn* drawn_ = nullptr;
};

}  // namespace qv

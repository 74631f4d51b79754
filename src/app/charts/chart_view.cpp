#include "app/charts/chart_view.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "core/base/atomic_file.h"

namespace qv {

namespace {

// The layout a printed or saved chart is drawn at when no size is asked for.
constexpr QSize kDefaultLayout(960, 640);

// The series' colours in the order given, so that a line never takes a bar's colour.
const QColor& SeriesColour(int index) {
    static const QColor colours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c),
                                     QColor(0xd6, 0x27, 0x28), QColor(0xff, 0x7f, 0x0e),
                                     QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b)};
    return colours[index % static_cast<int>(std::size(colours))];
}

int Slot(double x) {
    return static_cast<int>(std::lround(x));
}

// A whole step of 1, 2 or 5 times a power of ten that puts at most about 15 labels on `span`.
double LabelStep(double span) {
    double step = 1.0;
    for (;;) {
        for (double factor : {1.0, 2.0, 5.0}) {
            if (span / (step * factor) <= 15.0) {
                return step * factor;
            }
        }
        step *= 10.0;
    }
}

// The bar sets of one group of bars, each holding a value for every slot from 0 to the last
// bar's; slots before a set's first bar stay empty.
QBarSeries* BarGroup(const ChartData& data) {
    int slotCount = 0;
    for (const ChartSeriesData& s : data.series) {
        if (s.style == ChartSeriesStyle::Bar) {
            for (const QPointF& p : s.points) {
                slotCount = std::max(slotCount, Slot(p.x()) + 1);
            }
        }
    }
    auto* group = new QBarSeries;
    for (const ChartSeriesData& s : data.series) {
        if (s.style != ChartSeriesStyle::Bar) {
            continue;
        }
        QList<qreal> values(slotCount, 0.0);
        for (const QPointF& p : s.points) {
            if (Slot(p.x()) >= 0) {
                values[Slot(p.x())] = p.y();
            }
        }
        auto* set = new QBarSet(s.title);
        set->append(values);
        set->setColor(SeriesColour(static_cast<int>(&s - data.series.constData())));
        group->append(set);
    }
    group->setBarWidth(0.8);
    return group;
}

QChart* BuildChart(const ChartData& data) {
    auto* chart = new QChart;
    chart->setTitle(data.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    chart->setTitleFont(titleFont);

    auto* xAxis = new QValueAxis;
    xAxis->setTitleText(data.xAxisTitle);
    xAxis->setLabelFormat(QStringLiteral("%.0f"));
    // Half a slot of room either side, so the first and last bars are whole.
    xAxis->setRange(data.xMin - 0.5, std::max(data.xMax, data.xMin) + 0.5);
    // Labels on whole numbers, not on the half slots the range ends at.
    xAxis->setTickType(QValueAxis::TicksDynamic);
    xAxis->setTickAnchor(0.0);
    xAxis->setTickInterval(LabelStep(std::max(data.xMax - data.xMin, 1.0)));
    auto* yAxis = new QValueAxis;
    yAxis->setTitleText(data.yAxisTitle);
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    double yMin = 0.0;
    double yMax = 0.0;
    bool bars = false;
    for (const ChartSeriesData& s : data.series) {
        bars = bars || s.style == ChartSeriesStyle::Bar;
        for (const QPointF& p : s.points) {
            yMin = std::min(yMin, p.y());
            yMax = std::max(yMax, p.y());
        }
    }
    const auto attach = [&](QAbstractSeries* series) {
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    };
    if (bars) {
        attach(BarGroup(data));
    }
    for (const ChartSeriesData& s : data.series) {
        if (s.style == ChartSeriesStyle::Line) {
            auto* line = new QLineSeries;
            line->setName(s.title);
            line->append(s.points);
            line->setPointsVisible(s.points.size() <= 60);
            QPen pen(SeriesColour(static_cast<int>(&s - data.series.constData())));
            pen.setWidthF(2.0);
            line->setPen(pen);
            attach(line);
        }
    }
    yAxis->setRange(yMin, yMax > yMin ? yMax * 1.05 : yMin + 1.0);
    yAxis->applyNiceNumbers();
    return chart;
}

}  // namespace

struct ChartView::Drawn {
    QChartView* view = nullptr;
};

ChartView::ChartView(QWidget* parent) : QWidget(parent), drawn_(new Drawn) {
    drawn_->view = new QChartView(this);
    drawn_->view->setRenderHint(QPainter::Antialiasing);
    drawn_->view->setObjectName(QStringLiteral("chartView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(drawn_->view);
    SetChart({});
}

ChartView::~ChartView() {
    delete drawn_;
}

void ChartView::SetChart(const ChartData& data) {
    data_ = data;
    QChart* old = drawn_->view->chart();
    drawn_->view->setChart(BuildChart(data_));
    delete old;
}

int ChartView::SeriesCount() const {
    int count = 0;
    for (QAbstractSeries* series : drawn_->view->chart()->series()) {
        if (auto* group = qobject_cast<QBarSeries*>(series)) {
            count += static_cast<int>(group->count());
        } else {
            ++count;
        }
    }
    return count;
}

namespace {

// Calls `visit` with each drawn series as a title and a point count: the bar sets of the
// group of bars first (a set's count leaves out the empty slots before its first bar), then
// the lines.
template <class Visit>
void VisitDrawn(const ChartData& data, QChart* chart, Visit visit) {
    for (QAbstractSeries* series : chart->series()) {
        if (auto* group = qobject_cast<QBarSeries*>(series)) {
            int set = 0;
            for (const ChartSeriesData& s : data.series) {
                if (s.style != ChartSeriesStyle::Bar) {
                    continue;
                }
                const QBarSet* drawn = group->barSets().at(set++);
                const int firstSlot = s.points.isEmpty() ? 0 : Slot(s.points.front().x());
                visit(drawn->label(), static_cast<int>(drawn->count()) - std::max(firstSlot, 0));
            }
        } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
            visit(line->name(), static_cast<int>(line->count()));
        }
    }
}

}  // namespace

QString ChartView::SeriesTitle(int index) const {
    QString title;
    int at = 0;
    VisitDrawn(data_, drawn_->view->chart(), [&](const QString& t, int) {
        if (at++ == index) {
            title = t;
        }
    });
    return title;
}

int ChartView::PointCount(int index) const {
    int points = -1;
    int at = 0;
    VisitDrawn(data_, drawn_->view->chart(), [&](const QString&, int count) {
        if (at++ == index) {
            points = count;
        }
    });
    return points;
}

void ChartView::Render(QPainter& painter, const QRectF& target, QSize layoutSize) const {
    if (!layoutSize.isValid()) {
        layoutSize = kDefaultLayout;
    }
    QGraphicsScene scene;
    QChart* chart = BuildChart(data_);
    scene.addItem(chart);
    chart->resize(layoutSize);
    // The chart lays its parts out when the scene's posted layout request is handled.
    chart->layout()->activate();
    QCoreApplication::sendPostedEvents();
    scene.render(&painter, target, QRectF(QPointF(0, 0), layoutSize), Qt::KeepAspectRatio);
}

QImage ChartView::ToImage(QSize size) const {
    if (!size.isValid()) {
        size = kDefaultLayout;
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Render(painter, QRectF(QPointF(0, 0), size), size);
    painter.end();
    return image;
}

void ChartView::SavePng(const QString& path, QSize size) const {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ToImage(size).save(&buffer, "PNG");
    ReplaceFileAtomically(std::filesystem::path(path.toStdString()),
                          {reinterpret_cast<const std::uint8_t*>(png.constData()),
                           static_cast<std::size_t>(png.size())},
                          "The chart could not be saved");
}

}  // namespace qv

/*
 * Builds the three amortization chart pages from the period rows through one helper, YearlyChart.
 * The helper samples one row per year and reads each series' value from that row through a
 * function. The pages differ only in their captions, the row they start from, which rows they
 * skip, and whether a series reads a field of the row or computes from it.
 */
#include "core/amortization/amort_chart_series.h"

#include <functional>

namespace qv {

namespace {

using TRowValue = std::function<double(const TPeriodRecord&)>;

struct TSeriesSpec {
    const char* Title;
    TChartSeriesKind Kind;
    TRowValue Value;
};

TChartPage YearlyChart(const char* caption, const char* leftAxis, double axisMin,
                       const std::vector<TPeriodRecord>& rows, int paymentsPerYear,
                       std::size_t firstRow, const std::function<bool(const TPeriodRecord&)>& shown,
                       const std::vector<TSeriesSpec>& specs) {
    TChartPage page;
    page.Caption = caption;
    page.LeftAxisTitle = leftAxis;
    page.BottomAxisMin = axisMin;
    // A zero or negative payments per year falls back to a step of 1, giving one point per row.
    // The axis maximum is the integer quotient: 361 rows at 12 a year give 30.
    const std::size_t step = paymentsPerYear > 0 ? static_cast<std::size_t>(paymentsPerYear) : 1;
    page.BottomAxisMax = static_cast<double>(rows.size() / step);
    for (const TSeriesSpec& spec : specs) {
        // Every series is created first with no points, so series s and specs[s] line up as points
        // are added.
        page.Series.push_back({spec.Title, spec.Kind, {}});
    }
    // Rounds firstRow up to a multiple of step: firstRow 1 with step 12 gives 12, and firstRow 0
    // gives 0.
    const std::size_t start = (firstRow + step - 1) / step * step;
    for (std::size_t i = start; i < rows.size(); i += step) {
        const TPeriodRecord& row = rows[i];
        // A skipped row adds no point to any series, so all series keep the same x values.
        if (!shown(row)) {
            continue;
        }
        const double x = static_cast<double>(i / step);
        for (std::size_t s = 0; s < specs.size(); ++s) {
            page.Series[s].Points.push_back({x, specs[s].Value(row)});
        }
    }
    return page;
}

bool EveryRow(const TPeriodRecord&) {
    return true;
}

}  // namespace

TChartPage AllocationByAmountChart(const std::vector<TPeriodRecord>& rows, int paymentsPerYear) {
    return YearlyChart("Allocation by &Amount", "Amount", 1.0, rows, paymentsPerYear, 1, EveryRow,
                       {{"Interest", TChartSeriesKind::Bar, &TPeriodRecord::Interest},
                        {"Principal", TChartSeriesKind::Bar, &TPeriodRecord::Principal},
                        {"Payment", TChartSeriesKind::Line, &TPeriodRecord::Payment}});
}

TChartPage AllocationByPercentChart(const std::vector<TPeriodRecord>& rows, int paymentsPerYear) {
    return YearlyChart(
        "Allocation by &Percent", "Percentage", 0.0, rows, paymentsPerYear, 0,
        [](const TPeriodRecord& row) { return row.Payment > 0.0; },
        {{"Interest", TChartSeriesKind::Line,
          [](const TPeriodRecord& row) { return row.Interest * 100.0 / row.Payment; }},
         {"Principal", TChartSeriesKind::Line,
          [](const TPeriodRecord& row) { return row.Principal * 100.0 / row.Payment; }},
         {"Payment", TChartSeriesKind::Line, [](const TPeriodRecord&) { return 100.0; }}});
}

TChartPage RunningTotalsChart(const std::vector<TPeriodRecord>& rows, int paymentsPerYear) {
    return YearlyChart("&Running Totals", "Amount", 1.0, rows, paymentsPerYear, 1, EveryRow,
                       {{"Interest", TChartSeriesKind::Bar, &TPeriodRecord::RunningInterest},
                        {"Principal", TChartSeriesKind::Bar, &TPeriodRecord::RunningPrincipal},
                        {"Payment", TChartSeriesKind::Line, &TPeriodRecord::RunningPayment}});
}

}  // namespace qv

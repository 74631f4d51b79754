#pragma once

#include <string>
#include <vector>

#include "core/schedule/period_record.h"

namespace qv {

struct TChartPoint {
    double X = 0.0;
    double Y = 0.0;

    friend bool operator==(const TChartPoint&, const TChartPoint&) = default;
};

enum class TChartSeriesKind { Bar, Line };

struct TChartSeries {
    std::string Title;
    TChartSeriesKind Kind = TChartSeriesKind::Line;
    std::vector<TChartPoint> Points;
};

// One page of "Loan Amortization Charts": its tab caption, axes and series ("Interest",
// "Principal", "Payment"), one point a year.
struct TChartPage {
    std::string Caption;
    std::string BottomAxisTitle = "Year";
    std::string LeftAxisTitle;
    double BottomAxisMin = 0.0;
    double BottomAxisMax = 0.0;
    std::vector<TChartSeries> Series;
};

// The pages' points are the rows whose index is a multiple of `paymentsPerYear`, at x = index /
// paymentsPerYear, so a year's point is its last payment. An empty list gives empty series.

// "Allocation by &Amount": each year's interest and principal as bars, its payment as a line,
// from row 1 on; the axis runs from 1 to the row count / payments per year.
TChartPage AllocationByAmountChart(const std::vector<TPeriodRecord>& rows, int paymentsPerYear);
// "Allocation by &Percent": interest and principal as a share of the payment, and the payment
// as 100, for the rows that pay something; the axis runs from 0.
TChartPage AllocationByPercentChart(const std::vector<TPeriodRecord>& rows, int paymentsPerYear);
// "&Running Totals": running interest and principal as bars, running payments as a line, from
// row 1 on.
TChartPage RunningTotalsChart(const std::vector<TPeriodRecord>& rows, int paymentsPerYear);

}  // namespace qv

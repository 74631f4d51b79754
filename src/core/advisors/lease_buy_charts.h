#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/advisors/lease_buy_equation.h"

namespace qv {

// One break-even chart of the Lease v. Buy Advisor: the net costs of buying and of leasing as
// one input (the asset price, the loan rate or the lease payment) runs from half to one and a
// half times its value.
struct TBreakEvenChart {
    std::string_view name;
    std::string_view title;
    std::string_view subtitle;
    std::string_view bottomCaption;
    std::vector<double> x;
    std::vector<double> purchase;  // "Net Purchase Cost"
    std::vector<double> lease;     // "Net Lease Cost"
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
};

// Each step multiplies the varied input by this.
inline constexpr double kBreakEvenStep = 1.1;

// The three charts of an analysis: asset price, loan rate, lease payment. A chart whose input
// is 0 has no points. Raises AdvisorError 125 unless the analysis has a price and both present
// values are costs of at least one unit.
std::array<TBreakEvenChart, 3> LeaseBuyCharts(const TequLeaseBuy& engine);

// Whether the charts may be drawn for the engine's last analysis.
bool LeaseBuyCalculated(const TequLeaseBuy& engine);

}  // namespace qv

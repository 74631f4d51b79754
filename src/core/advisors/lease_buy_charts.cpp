/*
 * Builds the three break-even charts of a finished lease-versus-buy analysis. LeaseBuyCalculated
 * gates the work, and an analysis without a positive price or with two present values that are not
 * costs of at least one unit raises an error. Each chart varies one input from half to one and a
 * half times its value. One side's cost scales linearly with that input and passes through its
 * present-value magnitude at the input's own value, while the other side stays constant. Plot
 * fills the points and the axis ranges.
 */
#include "core/advisors/lease_buy_charts.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/advisors/advisor_errors.h"

namespace qv {

namespace {

// The points of one chart: x from |0.5 v| by steps of 10 % while it stays within |1.5 v|. A zero
// v would never leave its first point, so it gives none.
void Plot(TBreakEvenChart& chart, double v, const std::function<double(double)>& purchase,
          const std::function<double(double)>& lease, bool purchaseVaries) {
    // With v = 10000, x runs 5000, 5500, 6050 and so on while x ≤ 15000, which gives 12 points,
    // the last near 14266.
    const double first = std::fabs(0.5 * v);
    const double last = std::fabs(1.5 * v);
    // The axis range is set even when the chart ends up with no points. For v = 10000 it is 4500
    // to 15375.
    chart.xMin = 0.9 * first;
    chart.xMax = 1.025 * last;
    // A zero or NaN start, or an infinite end, would loop forever or never stop, so the chart is
    // left empty.
    if (!(first > 0) || !std::isfinite(last)) {
        return;
    }
    for (double x = first; x <= last; x *= kBreakEvenStep) {
        chart.x.push_back(x);
        chart.purchase.push_back(purchase(x));
        chart.lease.push_back(lease(x));
    }
    // The constant series' first value and the varying series' two ends set the vertical range.
    const std::vector<double>& varying = purchaseVaries ? chart.purchase : chart.lease;
    const double constant = purchaseVaries ? chart.lease.front() : chart.purchase.front();
    chart.yMin = std::min(0.75 * constant, 0.9 * varying.front());
    chart.yMax = std::max(1.25 * constant, 1.05 * varying.back());
}

}  // namespace

bool LeaseBuyCalculated(const TequLeaseBuy& engine) {
    const TLeaseBuyResults& out = engine.Results();
    // Present values are stored negative as costs, so ≤ -1 means each side costs at least one
    // unit.
    return engine.Inputs().Price > 0 && out.PurchasePV <= -1 && out.LeasePV <= -1;
}

std::array<TBreakEvenChart, 3> LeaseBuyCharts(const TequLeaseBuy& engine) {
    if (!LeaseBuyCalculated(engine)) {
        RaiseAdvisorError(AdvisorError::LeaseBuyNotCalculated);
    }
    const TLeaseBuyInputs& in = engine.Inputs();
    const TLeaseBuyResults& out = engine.Results();
    // Magnitudes are used so that the costs plot as positive amounts.
    const double purchasePV = std::fabs(out.PurchasePV);
    const double leasePV = std::fabs(out.LeasePV);
    const double interest = out.TotalInterest;

    std::array<TBreakEvenChart, 3> charts;
    TBreakEvenChart& price = charts[0];
    price.name = "chtAssetPxVaries";
    price.title = "Break Even Point as Asset Price Varies";
    price.subtitle = "Negotiate for an asset price (bottom axis) so that financing equals leasing.";
    price.bottomCaption = "Financed Asset Price";
    // The purchase cost is proportional to the price, so at x = Price it equals purchasePV.
    Plot(
        price, in.Price, [&](double x) { return purchasePV * x / in.Price; },
        [&](double) { return leasePV; }, true);

    TBreakEvenChart& rate = charts[1];
    rate.name = "chtLoanRateVaries";
    rate.title = "Break Even Point as Loan Interest Rate Varies";
    rate.subtitle =
        "Negotiate for an interest rate (bottom axis) so that financing equals leasing. ";
    rate.bottomCaption = "Finance Interest Rate";
    // Only the interest part scales with the rate. With purchasePV 20000, interest 3000 and rate
    // 6, a rate of 3 gives 20000 − 3000 + 1500 = 18500.
    Plot(
        rate, in.PurchaseRate,
        [&](double x) { return purchasePV - interest + interest * x / in.PurchaseRate; },
        [&](double) { return leasePV; }, true);

    TBreakEvenChart& payment = charts[2];
    payment.name = "chtLeasePmtVaries";
    payment.title = "Break Even Point as Lease Payment Varies";
    payment.subtitle =
        "Negotiate for a periodic lease payment amount (bottom axis) so that "
        "leasing equals financing.";
    payment.bottomCaption = "Periodic Lease Payment Amounts";
    // Here the lease side varies in proportion to the payment, and financing stays constant.
    Plot(
        payment, in.LeasePmt, [&](double) { return purchasePV; },
        [&](double x) { return leasePV * x / in.LeasePmt; }, false);
    return charts;
}

}  // namespace qv

#include "core/apr/actuarial_apr.h"

#include <algorithm>
#include <cmath>

#include "core/finance/finance_errors.h"
#include "core/finance/power.h"
#include "core/finance/rate_of_return.h"

namespace qv {

namespace {

// A payment on the last day of a month stands for the latest day of the month any payment
// falls on: 31 for a series on month ends, 30 for one on the 30th.
int SeriesDay(const TCashFlowList& payments) {
    int latest = 1;
    for (const TCashFlow& payment : payments) {
        int day = 0;
        int month = 0;
        int year = 0;
        DateToDMY(payment.date, day, month, year);
        latest = std::max(latest, day);
    }
    return latest;
}

}  // namespace

long double ActuarialNPV(std::span<const TActuarialFlow> flows, long double i) {
    // v^t walked from one flow to the next: one integer power a step, none for flows that
    // share their whole unit-periods.
    const long double v = 1.0L / (1.0L + i);
    long double factor = 1.0L;
    long long at = 0;
    long double npv = 0.0L;
    for (const TActuarialFlow& flow : flows) {
        if (flow.At.Whole != at) {
            factor *= TequPower::IntPower(flow.At.Whole - at, v);
            at = flow.At.Whole;
        }
        npv += flow.Amount * factor / (1.0L + flow.At.Fraction * i);
    }
    return npv;
}

TAprSolution ActuarialAPR(const TCashFlowList& advances, const TCashFlowList& payments,
                          TUnitPeriod unit, long double guessPercent) {
    if (advances.empty() || payments.empty()) {
        RaiseFinanceError(FinanceError::CannotDeriveIrr);
    }
    TDayNumber start = advances.front().date;
    for (const TCashFlow& advance : advances) {
        start = std::min(start, advance.date);
    }
    if (advances.size() == 1 && payments.size() == 1) {
        unit = SinglePaymentUnitPeriod(start, payments.front().date);
    }
    const int seriesDay = SeriesDay(payments);
    std::vector<TActuarialFlow> flows;
    flows.reserve(advances.size() + payments.size());
    const auto add = [&](const TCashFlow& flow, long double sign) {
        if (flow.date == kNoDate || flow.date < start) {
            RaiseFinanceError(FinanceError::EndBeforeStart);
        }
        flows.push_back(
            {sign * flow.amount, MeasureUnitPeriods(unit, start, flow.date, seriesDay)});
    };
    for (const TCashFlow& advance : advances) {
        add(advance, -1.0L);
    }
    for (const TCashFlow& payment : payments) {
        add(payment, 1.0L);
    }
    std::stable_sort(
        flows.begin(), flows.end(),
        [](const TActuarialFlow& a, const TActuarialFlow& b) { return a.At.Whole < b.At.Whole; });
    const long double perYear = unit.PerYear();
    const long double i = TequIRR::SolvePeriodRate(
        [&flows](long double rate) { return ActuarialNPV(flows, rate); }, guessPercent / 100.0L,
        std::max(1, static_cast<int>(std::lround(perYear))));
    return {i * perYear * 100.0L, unit};
}

}  // namespace qv

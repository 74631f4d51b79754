#include "core/apr/actuarial_apr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/finance/finance_errors.h"
#include "core/finance/power.h"
#include "core/finance/rate_of_return.h"

namespace qv {

namespace {

// One flow of the general equation: its amount (advances negative, payments positive) and the
// unit-periods from the beginning of the term to it.
struct TPlacedFlow {
    double Amount = 0.0;
    TUnitCount At;
};

// Flows of one amount at the same fraction of a unit-period, each one unit-period after the
// one before: a loan's level payments are one run, whose value is a geometric sum.
struct TFlowRun {
    long double Amount = 0.0L;
    long long First = 0;
    long long Count = 0;
    long double Fraction = 0.0L;
};

// Gathers flows, in the order of their unit-periods, into runs. A flow joins the last run when
// it has the run's amount and fraction, compared as the run's first flow's amount and count.
class TRunGatherer {
  public:
    void Add(const TPlacedFlow& flow) {
        if (!runs_.empty()) {
            TFlowRun& run = runs_.back();
            if (flow.Amount == amount_ && flow.At.SameFraction(at_) &&
                flow.At.Whole == run.First + run.Count) {
                ++run.Count;
                return;
            }
        }
        runs_.push_back({flow.Amount, flow.At.Whole, 1, flow.At.Span().Fraction});
        amount_ = flow.Amount;
        at_ = flow.At;
    }
    std::vector<TFlowRun> Runs() && { return std::move(runs_); }

  private:
    std::vector<TFlowRun> runs_;
    double amount_ = 0.0;
    TUnitCount at_;
};

void RequireAfterStart(const TCashFlow& flow, TDayNumber start) {
    if (flow.date == kNoDate || flow.date < start) {
        RaiseFinanceError(FinanceError::EndBeforeStart);
    }
}

bool Earlier(const TPlacedFlow& a, const TPlacedFlow& b) {
    return a.At.Whole < b.At.Whole;
}

// The measure of each advance and payment, and the day, month and year of each payment when
// the unit-period is counted in months, split once for the series' day and the measure both.
class TFlowMeasures {
  public:
    TFlowMeasures(const TUnitPeriod& unit, TDayNumber start, const TCashFlowList& payments)
        : start_(start), meter_(unit, start, SeriesDay(unit, payments)) {}

    TPlacedFlow Advance(const TCashFlow& advance) const {
        RequireAfterStart(advance, start_);
        return {-advance.amount, meter_.Count(advance.date)};
    }
    TPlacedFlow Payment(const TCashFlow& payment, std::size_t k) const {
        RequireAfterStart(payment, start_);
        return {payment.amount, splits_.empty() ? meter_.Count(payment.date)
                                                : meter_.CountInMonths(payment.date, splits_[k])};
    }

  private:
    // A payment on the last day of a month stands for the latest day of the month any payment
    // falls on: 31 for a series on month ends, 30 for one on the 30th. Only months look at the
    // day of the month.
    int SeriesDay(const TUnitPeriod& unit, const TCashFlowList& payments) {
        if (unit.Kind == TUnitKind::Day || unit.Kind == TUnitKind::Week) {
            return 0;
        }
        splits_.reserve(payments.size());
        int latest = 1;
        TDateSplitter splitter;
        for (const TCashFlow& payment : payments) {
            CalendarDate& split = splits_.emplace_back();
            splitter.Split(payment.date, split.day, split.month, split.year);
            latest = std::max(latest, splits_.back().day);
        }
        return latest;
    }

    TDayNumber start_;
    std::vector<CalendarDate> splits_;
    TUnitPeriodMeter meter_;
};

// The runs of the advances (negative) and the payments in the order of their unit-periods, a
// flow keeping its place among those of the same unit-period, advances first.
std::vector<TFlowRun> RunsInOrder(const TFlowMeasures& measures, const TCashFlowList& advances,
                                  const TCashFlowList& payments) {
    std::vector<TPlacedFlow> flows;
    flows.reserve(advances.size() + payments.size());
    for (const TCashFlow& advance : advances) {
        flows.push_back(measures.Advance(advance));
    }
    for (std::size_t k = 0; k < payments.size(); ++k) {
        flows.push_back(measures.Payment(payments[k], k));
    }
    if (!std::is_sorted(flows.begin(), flows.end(), Earlier)) {
        std::stable_sort(flows.begin(), flows.end(), Earlier);
    }
    TRunGatherer runs;
    for (const TPlacedFlow& flow : flows) {
        runs.Add(flow);
    }
    return std::move(runs).Runs();
}

// RunsInOrder without holding every measured flow: while the advances and the payments are
// each in order, the order of all is the two merged, and a loan's payments go straight into
// their runs. Out of order, RunsInOrder sorts them.
std::vector<TFlowRun> RunsOf(const TFlowMeasures& measures, const TCashFlowList& advances,
                             const TCashFlowList& payments) {
    std::vector<TPlacedFlow> lent;
    lent.reserve(advances.size());
    for (const TCashFlow& advance : advances) {
        lent.push_back(measures.Advance(advance));
    }
    if (!std::is_sorted(lent.begin(), lent.end(), Earlier)) {
        return RunsInOrder(measures, advances, payments);
    }
    TRunGatherer runs;
    auto nextLent = lent.cbegin();
    long long latest = 0;
    for (std::size_t k = 0; k < payments.size(); ++k) {
        const TPlacedFlow flow = measures.Payment(payments[k], k);
        if (flow.At.Whole < latest) {
            return RunsInOrder(measures, advances, payments);
        }
        latest = flow.At.Whole;
        for (; nextLent != lent.cend() && nextLent->At.Whole <= latest; ++nextLent) {
            runs.Add(*nextLent);
        }
        runs.Add(flow);
    }
    for (; nextLent != lent.cend(); ++nextLent) {
        runs.Add(*nextLent);
    }
    return std::move(runs).Runs();
}

// Below this many unit-periods times the rate a run is summed flow by flow: its closed form
// divides by the rate and loses the slope's digits as the rate nears zero.
constexpr long double kSmallRunGrowth = 1e-3L;

// The value at the beginning of the term of the runs, each flow discounted by
// (1 + f i)(1 + i)^t: the two sides of Appendix J's general equation, advances taken as
// negative; and its slope in i, for Newton's method.
TValueAndSlope RunsValue(const std::vector<TFlowRun>& runs, long double i) {
    const long double v = 1.0L / (1.0L + i);
    // v^at, walked from one run to the next.
    long double power = 1.0L;
    long long at = 0;
    TValueAndSlope total;
    for (const TFlowRun& run : runs) {
        if (run.First != at) {
            power *= TequPower::IntPower(run.First - at, v);
        }
        const long double first = static_cast<long double>(run.First);
        // sum = the sum of v^(First + j) over the run, slope = its derivative in i.
        long double sum = 0.0L;
        long double slope = 0.0L;
        if (run.Count == 1) {
            sum = power;
            slope = -first * v * power;
        } else if (std::fabs(static_cast<long double>(run.Count) * i) < kSmallRunGrowth) {
            for (long long j = 0; j < run.Count; ++j) {
                if (j > 0) {
                    power *= v;
                }
                sum += power;
                slope -= (first + static_cast<long double>(j)) * v * power;
            }
        } else {
            // The sum of v^j for j < n is (1 - v^n)(1 + i) / i; its slope is
            // (v^n (1 + n i) - 1) / i^2.
            const long double n = static_cast<long double>(run.Count);
            const long double vn = TequPower::IntPower(run.Count, v);
            const long double series = (1.0L - vn) * (1.0L + i) / i;
            const long double seriesSlope = (vn * (1.0L + n * i) - 1.0L) / (i * i);
            sum = power * series;
            slope = power * (seriesSlope - first * v * series);
            power *= vn * (1.0L + i);
        }
        at = run.First + run.Count - 1;
        if (run.Fraction == 0.0L) {
            total.Value += run.Amount * sum;
            total.Slope += run.Amount * slope;
        } else {
            const long double part = 1.0L / (1.0L + run.Fraction * i);
            total.Value += run.Amount * part * sum;
            total.Slope += run.Amount * part * (slope - run.Fraction * part * sum);
        }
    }
    return total;
}

}  // namespace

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
    const std::vector<TFlowRun> runs =
        RunsOf(TFlowMeasures(unit, start, payments), advances, payments);
    const long double perYear = unit.PerYear();
    const long double i = TequIRR::SolvePeriodRate(
        [&runs](long double rate) { return RunsValue(runs, rate); }, guessPercent / 100.0L,
        std::max(1, static_cast<int>(std::lround(perYear))));
    return {i * perYear * 100.0L, unit};
}

}  // namespace qv

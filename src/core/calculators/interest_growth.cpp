/*
 * Works out the interest calculator's results from InterestTerms. The annual rate is first
 * converted for the chosen compounding. TequFV then grows the amount by days, or continuously, and
 * interest, future value, yield and daily rate are read back from it.
 */
#include "core/calculators/interest_growth.h"

#include "core/finance/frequency_tables.h"
#include "core/finance/future_value.h"
#include "core/finance/rate_equation.h"

namespace qv {

namespace {

// The yield periods and the periodic-rate conversion always use 365 days, whatever year basis is
// chosen.
constexpr int kDaysPerYear = 365;

// Only index kYearActual365 selects Actual/365. Every other index, out-of-range ones included,
// falls to Actual/360.
int YearDays(int yearBasis) {
    return BasisDaysPerYear(yearBasis == kYearActual365 ? kBasisActual365 : kBasisActual360);
}

}  // namespace

InterestGrowth GrowByDays(const InterestTerms& terms) {
    const int c = terms.compounding;
    const int m = CompoundingsPerYear(c);
    const long double yearDays = YearDays(terms.yearBasis);
    const long double r = terms.annualPercent / 100.0L;
    const bool periodic = c != kCompoundContinuous && c != kCompoundSimple;
    // Interest accrues daily, so a periodic compounding becomes the daily-compounded
    // nominal rate that earns the same over a year.
    const long double annual = periodic ? TequRate::ConvertNominalRate(kDaysPerYear, m, r) : r;

    TequFV fv;
    if (c == kCompoundContinuous) {
        fv.FutureValueContinuous(terms.amount, annual, terms.days / yearDays);
    } else {
        fv.FutureValueByDays(terms.days, c == kCompoundSimple, terms.amount, annual / yearDays);
    }

    InterestGrowth growth;
    growth.interest = fv.GrowthAmount();
    growth.futureValue = fv.FV();
    // Returning here leaves the yield and the daily rate at 0.
    if (terms.days == 0 || terms.amount == 0.0L) {
        return growth;
    }
    fv.SetYieldPeriods(kDaysPerYear);
    fv.SetYieldDays(terms.days);
    growth.yieldPercent = fv.EffectiveYield();
    // For simple interest the daily rate is the annual percent over the year's days, e.g. 7.3 /
    // 365 = 0.02. For compounded rates, the rate is first converted from m periods to one.
    growth.dailyRatePercent = c == kCompoundSimple
                                  ? terms.annualPercent / yearDays
                                  : TequRate::ConvertNominalRate(1, m, r) / yearDays * 100.0L;
    return growth;
}

}  // namespace qv

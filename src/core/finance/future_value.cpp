#include "core/finance/future_value.h"

#include <cmath>

#include "core/finance/finance_errors.h"
#include "core/finance/power.h"
#include "core/finance/rounding.h"

namespace qv {

namespace {

// Below this periodic rate (g - 1) / i loses digits to the rounding of 1 + i; the same
// factor is then taken as expm1(n ln(1 + i)) / i.
constexpr long double kSmallRate = 1e-4L;

// Interest over a whole term: none only when the rate is exactly zero. A very low rate still
// earns interest (3 % a year is 0.00008 a day).
long double Grow(bool simple, long double pv, long double n, long double i) {
    if (i == 0.0L) {
        return pv;
    }
    return simple ? pv * (1.0L + i * n) : pv * TequPower::Power(n, 1.0L + i);
}

}  // namespace

long double TequFV::Keep(long double pv, long double grown) {
    pv_ = pv;
    fv_ = 0.0L;
    growth_ = 0.0L;
    // Raises the rounding error for an amount that overflowed or has no real value.
    fv_ = RoundDigits(2, false, grown);
    growth_ = fv_ - pv_;
    return fv_;
}

long double TequFV::FutureValue(long double n, bool advance, long double pv, long double payment,
                                long double i) {
    if (std::fabs(n) < 0.0001L) {
        return Keep(pv, pv);
    }
    const long double g = TequPower::Power(n, 1.0L + i);
    // The annuity factor (g - 1) / i, whose limit at a zero rate is n.
    long double annuity = n;
    if (i != 0.0L) {
        annuity = std::fabs(i) < kSmallRate ? std::expm1(n * std::log1p(i)) / i : (g - 1.0L) / i;
    }
    const long double timing = advance ? 1.0L + i : 1.0L;
    return Keep(pv, pv * g + payment * annuity * timing);
}

long double TequFV::FutureValueContinuous(long double pv, long double rate, long double time) {
    if (std::fabs(pv) < 0.0001L || std::fabs(time) < 0.0001L || rate == 0.0L) {
        return Keep(pv, pv);
    }
    return Keep(pv, pv * std::exp(rate * time));
}

long double TequFV::FutureValueByDays(int n, bool simple, long double pv, long double i) {
    if (std::fabs(pv) < 0.01L || n == 0) {
        return Keep(pv, pv);
    }
    return Keep(pv, Grow(simple, pv, n, i));
}

long double TequFV::FutureValueByPeriods(bool simple, long double pv, long double periods,
                                         long double i) {
    if (std::fabs(pv) < 0.0001L || std::fabs(periods) < 0.0001L) {
        return Keep(pv, pv);
    }
    return Keep(pv, Grow(simple, pv, periods, i));
}

long double TequFV::EffectiveYield() const {
    if (pv_ == 0.0L) {
        RaiseFinanceError(FinanceError::AmountZero);
    }
    if (yieldDays_ == 0) {
        RaiseFinanceError(FinanceError::TermZero);
    }
    const long double exponent = static_cast<long double>(yieldPeriods_) / yieldDays_;
    const long double yield = (TequPower::Power(exponent, growth_ / pv_ + 1.0L) - 1.0L) * 100.0L;
    if (!std::isfinite(yield)) {
        RaiseFinanceError(FinanceError::YieldOutOfRange);
    }
    return yield;
}

}  // namespace qv

/*
 * Discounting formulas in extended precision; each result is passed to RequireFinite before it is
 * returned.
 */
#include "core/finance/present_value.h"

#include <cmath>

#include "core/finance/finance_errors.h"
#include "core/finance/finite.h"
#include "core/finance/power.h"

namespace qv {

long double TequPV::PresentValue(long double n, bool advance, long double fv, long double payment,
                                 long double i) {
    if (!(i > 0.0L)) {
        RaiseFinanceError(FinanceError::RateZero);
    }
    const long double timing = advance ? 1.0L : 0.0L;
    // Power takes the exponent first. In arrears the factor is (1 - (1+i)^-n)/i; in advance one
    // payment falls today. For n = 2 and i = 10% that gives 1.7355 in arrears and 1.9091 in
    // advance.
    const long double annuity = (1.0L - TequPower::Power(timing - n, 1.0L + i)) / i + timing;
    return RequireFinite(payment * annuity + fv / TequPower::Power(n, 1.0L + i));
}

long double TequPV::DiscountContinuous(long double amount, long double rate, long double time) {
    return RequireFinite(amount * std::exp(-rate * time));
}

long double TequPV::DiscountAmount(long double n, bool simple, long double amount, long double i) {
    if (simple) {
        return RequireFinite(amount / (1.0L + i * n));
    }
    return RequireFinite(amount / TequPower::Power(n, 1.0L + i));
}

}  // namespace qv

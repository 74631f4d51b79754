/*
 * Rule of 78's schedule: SetInputs requires a term. Each period's interest is the rounded charge
 * earned through that period minus the charge earned through the period before, while the base
 * build supplies the payment.
 */
#include "core/schedule/simple_rules78_amort.h"

#include <algorithm>

#include "core/finance/finance_errors.h"
#include "core/finance/rounding.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

void TschSimpleRules78Amort::SetInputs(const TSimpleScheduleInputs& inputs) {
    if (inputs.Term == 0) {
        RaiseFinanceError(FinanceError::TermZero);
    }
    TschSimpleBaseAmort::SetInputs(inputs);
}

std::int64_t TschSimpleRules78Amort::EarnedThrough(std::int64_t k) const {
    const std::int64_t n = In.Term;
    // Payments that do not even cover the amount carry no charge to spread.
    const std::int64_t charge = std::max<std::int64_t>(
        0, n * ToTenThousandths(In.PeriodicPayment) - ToTenThousandths(In.LoanAmount));
    // Digits through period k are n + (n-1) + ... + (n-k+1); with n = 12 and k = 2 that is 24 - 1
    // = 23 of 78.
    const long double digits = static_cast<long double>(k * n - k * (k - 1) / 2);
    const long double sumOfDigits = static_cast<long double>(n * (n + 1) / 2);
    return ToTenThousandths(RoundDecimalText(2, ToUnits(charge) * digits / sumOfDigits));
}

void TschSimpleRules78Amort::SetPeriodAmounts(TSimplePeriodRecord& cur, TPeriodAmounts& amounts) {
    const std::int64_t k = cur.PeriodNumber;
    // Taking differences of cumulative rounded amounts makes the period interests add up to the
    // whole rounded charge at period n. For k = 1 the subtracted term is EarnedThrough(0), which
    // is 0.
    amounts.interest = EarnedThrough(k) - EarnedThrough(k - 1);
}

}  // namespace qv

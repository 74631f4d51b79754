/*
 * Fixed-principal schedule: SetInputs rejects a zero term and computes the principal share once,
 * and each built period then pays that share plus the interest on its starting balance.
 */
#include "core/schedule/simple_fix_prin_amort.h"

#include "core/finance/rounding.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

void TschSimpleFixPrinAmort::SetInputs(const TSimpleScheduleInputs& inputs) {
    if (inputs.Term == 0) {
        RaiseScheduleError(ScheduleError::FixedPrincipalWithZeroTerm);
    }
    TschSimpleBaseAmort::SetInputs(inputs);
    // The loan amount over the term, rounded to cents: 1000.00 over 3 gives 333.33, which leaves
    // 0.01 of balance after the third payment.
    fixedPrincipal_ =
        static_cast<double>(RoundDecimalText(2, static_cast<long double>(In.LoanAmount) / In.Term));
}

void TschSimpleFixPrinAmort::SetPeriodAmounts(TSimplePeriodRecord& cur, TPeriodAmounts& amounts) {
    amounts.interest = PeriodInterest(cur, amounts.startBalance);
    amounts.payment = Plus(ToTenThousandths(fixedPrincipal_), amounts.interest);
}

}  // namespace qv

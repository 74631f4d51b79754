/*
 * Each payment is exactly the period's interest on its starting balance, so no principal is
 * repaid.
 */
#include "core/schedule/simple_int_only_amort.h"

namespace qv {

void TschSimpleIntOnlyAmort::SetPeriodAmounts(TSimplePeriodRecord& cur, TPeriodAmounts& amounts) {
    amounts.interest = PeriodInterest(cur, amounts.startBalance);
    amounts.payment = amounts.interest;
}

}  // namespace qv

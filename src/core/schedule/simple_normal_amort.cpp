/*
 * Normal level-payment schedule: the build supplies the payment, and this adds the period's
 * interest. On payment 1 it also records the advance and either charges the points as interest or
 * adds them to the balance.
 */
#include "core/schedule/simple_normal_amort.h"

#include "core/schedule/schedule_codes.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

void TschSimpleNormalAmort::SetPeriodAmounts(TSimplePeriodRecord& cur, TPeriodAmounts& amounts) {
    if (cur.PeriodNumber == 1) {
        cur.Advance = In.LoanAmount;
        const std::int64_t points = ToTenThousandths(In.PointsAmount);
        if (In.PointsPaid == kPointsWithFirst) {
            amounts.interest = points;
            amounts.payment = Plus(amounts.payment, points);
        } else {
            amounts.startBalance = Plus(amounts.startBalance, points);
        }
        // Paid in advance, the first payment carries no interest of its own beyond any points
        // charged with it.
        if (In.PaidInAdvance) {
            return;
        }
    }
    // Plus keeps any points already charged as interest on payment 1.
    amounts.interest = Plus(amounts.interest, PeriodInterest(cur, amounts.startBalance));
}

}  // namespace qv

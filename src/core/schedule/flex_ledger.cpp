/*
 * Works out each row's money in whole ten-thousandths: Settle derives principal, balance and
 * running sums, and BookInCounts tracks interest left unpaid. Every field converts through its own
 * cache, and sums add exact counts before turning back into figures.
 */
#include "core/schedule/flex_ledger.h"

namespace qv {

void TFlexLedger::Settle(const TPeriodRecord& prev, TPeriodRecord& cur) {
    const std::int64_t payment = payment_.Count(cur.Payment);
    const std::int64_t extra = extra_.Count(cur.ExtraPayment);
    const std::int64_t interest = interest_.Count(cur.Interest);
    // Negative when the interest exceeds what is paid, and then the balance grows. E.g. payment
    // 500.00 and interest 120.00 give principal 380.00.
    const std::int64_t principal = payment + extra - interest;
    // An advance is lent in the period and owed from then on.
    cur.Balance =
        balance_.Figure(balance_.Count(prev.Balance) - principal + advance_.Count(cur.Advance));
    cur.Principal = FromRowCount(principal);
    cur.RunningPayment =
        runningPayment_.Figure(runningPayment_.Count(prev.RunningPayment) + payment);
    cur.RunningExtra = runningExtra_.Figure(runningExtra_.Count(prev.RunningExtra) + extra);
    cur.RunningPrincipal =
        runningPrincipal_.Figure(runningPrincipal_.Count(prev.RunningPrincipal) + principal);
    cur.RunningInterest =
        runningInterest_.Figure(runningInterest_.Count(prev.RunningInterest) + interest);
}

// Three cases. Paying less than the interest adds the shortfall to the outstanding interest.
// Paying more pays outstanding interest off, up to all of it: with 30.00 outstanding, 10.00 beyond
// the interest leaves 20.00, and 50.00 beyond leaves 0. Paying more with nothing outstanding books
// zeros.
void TFlexLedger::BookInCounts(const TPeriodRecord& prev, TPeriodRecord& cur) {
    const std::int64_t paid = payment_.Count(cur.Payment) + extra_.Count(cur.ExtraPayment);
    const std::int64_t interest = interest_.Count(cur.Interest);
    const std::int64_t outstanding = runningAccrued_.Count(prev.RunningAccrued);
    std::int64_t accrued = 0;
    std::int64_t running = 0;
    if (paid < interest) {
        accrued = interest - paid;
        running = outstanding + accrued;
    } else if (paid > interest && outstanding > 0) {
        accrued = paid > interest + outstanding ? -outstanding : -(paid - interest);
        running = outstanding + accrued;
    } else if (paid == interest) {
        // Paying exactly the interest leaves earlier unpaid interest outstanding.
        running = outstanding;
    }
    cur.AccruedInterest = FromRowCount(accrued);
    cur.RunningAccrued = runningAccrued_.Figure(running);
}

}  // namespace qv

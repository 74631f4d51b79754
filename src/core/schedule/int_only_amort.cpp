/*
 * Builds an interest-only schedule. Each row's payment is set to that row's own interest before
 * Settle, so the rows repay no principal. Finish then adds the balance still owed to the last
 * row's payment once the rows reach the term.
 */
#include "core/schedule/int_only_amort.h"

#include "core/schedule/row_money.h"

namespace qv {

void TschIntOnlyAmort::CreateFirstPeriod() {
    TschFlexAmort::CreateFirstPeriod();
    TPeriodRecord& row1 = Records.back();
    // The first row pays exactly its interest, so no unpaid interest is left; both accrual fields
    // are cleared before Settle runs.
    row1.Payment = row1.Interest;
    row1.AccruedInterest = 0.0;
    row1.RunningAccrued = 0.0;
    Settle(Records.front(), row1);
    Out.FirstPeriodPayment = Money::FromReal(row1.Payment);
}

void TschIntOnlyAmort::BuildPeriods() {
    BuildRows([this](TPeriodRecord& prev, TPeriodRecord& cur) {
        cur.Interest = ComputeInterest(prev, cur, prev.Balance);
        cur.Payment = cur.Interest;
        Settle(prev, cur);
    });
}

void TschIntOnlyAmort::Recalc(const TRecordList* list) {
    BeginRecalc(list);
    RecalcRows([this](TPeriodRecord& prev, TPeriodRecord& cur, bool) {
        cur.Interest = InterestWithCharges(prev, cur);
        cur.Payment = cur.Interest;
        Settle(prev, cur);
    });
}

void TschIntOnlyAmort::Finish() {
    TPeriodRecord& last = Records.back();
    const std::int64_t owed = ToRowCount(last.Balance);
    // Only a schedule that has reached its term is paid off; rows cut short keep their balance.
    if (owed > 0 && last.PeriodNumber >= In.Term) {
        AddToRow(last.Payment, owed);
        // Settled again against the row before, so the last row reflects the larger payment.
        Settle(Records[Records.size() - 2], last);
    }
    TschFlexAmort::Finish();
}

}  // namespace qv

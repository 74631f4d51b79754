/*
 * Builds a schedule with no interest. The rate is zeroed before the origin row is made, and every
 * payment is the fixed principal from the base class. Points charged at origination or with the
 * first payment become that row's interest and are added to its payment. Recalc rebuilds the rows
 * the same way, taking row 1's charge from FirstPaymentCharges.
 */
#include "core/schedule/no_int_amort.h"

#include "core/schedule/row_money.h"
#include "core/schedule/schedule_codes.h"

namespace qv {

void TschNoIntAmort::ChargePoints(TPeriodRecord& row, int paidWith) const {
    const std::int64_t points = Out.PointsAmount.TenThousandths();
    // Charged only when positive and only on the row that In.PointsPaid names, so at most one of
    // row 0 and row 1 carries the points.
    if (points > 0 && In.PointsPaid == paidWith) {
        row.Interest = FromRowCount(points);
        AddToRow(row.Payment, points);
    }
}

void TschNoIntAmort::CreateOriginRow() {
    // No rate accrues, so no odd-days interest either; financed points are not lent.
    In.AnnualRate = 0.0;
    TschFlexAmort::CreateOriginRow();
    TPeriodRecord& row0 = Records.front();
    row0.Payment = 0.0;
    row0.Interest = 0.0;
    ChargePoints(row0, kPointsWithOrigination);
    // Set from the loan amount after the base class builds the row, so nothing the base added
    // stays in the opening balance.
    row0.Balance = In.LoanAmount.ToDouble();
    row0.RunningPayment = row0.Payment;
    row0.RunningPrincipal = row0.Principal;
    row0.RunningInterest = row0.Interest;
}

void TschNoIntAmort::CreateFirstPeriod() {
    SetFixedPrincipal();
    TPeriodRecord& row0 = Records.front();
    TPeriodRecord row1 = FirstRowWithLength();
    row1.Payment = FixedPrincipal();
    row1.Interest = 0.0;
    ChargePoints(row1, kPointsWithFirst);
    Out.FirstPeriodPayment = Money::FromReal(row1.Payment);
    Settle(row0, row1);
    Records.push_back(std::move(row1));
}

void TschNoIntAmort::BuildPeriods() {
    BuildRows([this](TPeriodRecord& prev, TPeriodRecord& cur) {
        cur.Interest = 0.0;
        cur.Payment = FixedPrincipal();
        Settle(prev, cur);
    });
}

void TschNoIntAmort::Recalc(const TRecordList* list) {
    BeginRecalc(list);
    SetFixedPrincipal();
    RecalcRows([this](TPeriodRecord& prev, TPeriodRecord& cur, bool) {
        // Points paid with the first payment are the only charge.
        cur.Interest = cur.PeriodNumber == 1 ? FromRowCount(FirstPaymentCharges()) : 0.0;
        // Principal and charge are added as row counts, then turned back into a real.
        cur.Payment = FromRowCount(ToRowCount(FixedPrincipal()) + ToRowCount(cur.Interest));
        Settle(prev, cur);
    });
}

}  // namespace qv

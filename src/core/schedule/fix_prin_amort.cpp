/*
 * Builds a schedule whose payments repay a fixed principal plus each period's interest. The
 * principal is set from In before the first row and again on each recalc. Each row takes interest
 * on the previous balance, gets its payment from PaymentWith and is closed by Settle.
 */
#include "core/schedule/fix_prin_amort.h"

#include <cstdlib>

#include "core/finance/rounding.h"
#include "core/schedule/row_money.h"
#include "core/schedule/ten_thousandths.h"

namespace qv {

void TschFixPrinAmort::SetFixedPrincipal() {
    if (In.Term == 0) {
        RaiseScheduleError(ScheduleError::FixedPrincipalWithZeroTerm);
    }
    // A negative payment, or one of at least a cent, counts as entered and is itself taken as the
    // principal; otherwise 120000 over 360 payments gives 333.33.
    const bool paymentGiven =
        In.PeriodicPayment.TenThousandths() < 0 || In.PeriodicPayment.TenThousandths() >= kOneCent;
    const long double principal =
        paymentGiven ? In.PeriodicPayment.ToReal() : In.LoanAmount.ToReal() / In.Term;
    fixedPrincipal_ = static_cast<double>(RoundDecimalText(2, principal));
}

double TschFixPrinAmort::PaymentWith(const TPeriodRecord& row, double interest) const {
    if (row.PaymentCount <= In.IntOnlyPeriods) {
        return interest;
    }
    // The two parts are added as row counts, not as reals.
    return FromRowCount(ToRowCount(fixedPrincipal_) + ToRowCount(interest));
}

void TschFixPrinAmort::CreateFirstPeriod() {
    SetFixedPrincipal();
    TPeriodRecord& row0 = Records.front();
    // No short-period reduction: the payment follows the interest as it is.
    TPeriodRecord row1 = FirstRowWithLength();
    row1.Interest = ComputeInterest(row0, row1, row0.Balance);
    // Charges of the first payment are added to its interest before the payment is taken, so the
    // payment carries them too.
    AddToRow(row1.Interest, FirstPaymentCharges());
    row1.Payment = PaymentWith(row1, row1.Interest);
    Out.FirstPeriodPayment = Money::FromReal(row1.Payment);
    Settle(row0, row1);
    Records.push_back(std::move(row1));
}

void TschFixPrinAmort::BuildPeriods() {
    BuildRows([this](TPeriodRecord& prev, TPeriodRecord& cur) {
        cur.Interest = ComputeInterest(prev, cur, prev.Balance);
        cur.Payment = PaymentWith(cur, cur.Interest);
        Settle(prev, cur);
    });
}

void TschFixPrinAmort::Recalc(const TRecordList* list) {
    BeginRecalc(list);
    // In is read again after BeginRecalc, so the principal follows the inputs as they stand at
    // that point.
    SetFixedPrincipal();
    RecalcRows([this](TPeriodRecord& prev, TPeriodRecord& cur, bool) {
        cur.Interest = InterestWithCharges(prev, cur);
        cur.Payment = PaymentWith(cur, cur.Interest);
        // Unpaid interest is booked against the payment the row finally makes.
        BookUnpaidInterest(prev, cur);
        Settle(prev, cur);
    });
}

}  // namespace qv

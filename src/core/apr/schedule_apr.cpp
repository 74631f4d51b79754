/*
 * Turns a schedule's rows into the two sides of the APR equation and solves it. The first advance
 * is the net amount financed at origination, and rows 1 onward give the payments and any later
 * advances. ComputeAPR takes its unit-period from row 1 and passes the flows to ActuarialAPR.
 */
#include "core/apr/schedule_apr.h"

#include "core/finance/finance_errors.h"

namespace qv {

Money NetAmountFinanced(const TschFlexAmort& schedule, Money oneTimeFees) {
    const auto& rows = schedule.RecordList();
    // With no rows nothing is counted as collected, so the net amount is the loan less the fees.
    const Money collected = rows.empty() ? Money{} : Money::FromReal(rows.front().Payment);
    return Money::FromTenThousandths(schedule.Inputs().LoanAmount.TenThousandths() -
                                     oneTimeFees.TenThousandths() - collected.TenThousandths());
}

TAprFlows AprFlows(const TschFlexAmort& schedule, Money oneTimeFees) {
    const auto& rows = schedule.RecordList();
    TAprFlows flows;
    flows.Advances.push_back(
        {schedule.Inputs().OrigDate, NetAmountFinanced(schedule, oneTimeFees).ToDouble()});
    flows.Payments.reserve(rows.size());
    // Starts at row 1: row 0's payment is already taken off the first advance by
    // NetAmountFinanced, and counting it as a payment too would count it twice.
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const TPeriodRecord& row = rows[k];
        if (row.Advance != 0.0) {
            flows.Advances.push_back({row.Date, row.Advance});
        }
        flows.Payments.push_back({row.Date, row.Payment + row.ExtraPayment});
    }
    return flows;
}

TAprSolution ComputeAPR(const TschFlexAmort& schedule, Money oneTimeFees) {
    const auto& rows = schedule.RecordList();
    // Row 1 supplies the unit-period and the first payment, so a schedule with only row 0 has no
    // flows to balance.
    if (rows.size() < 2) {
        RaiseFinanceError(FinanceError::CannotDeriveIrr);
    }
    const TAprFlows flows = AprFlows(schedule, oneTimeFees);
    return ActuarialAPR(flows.Advances, flows.Payments, UnitPeriodOf(rows[1].PaymentPeriod),
                        schedule.Inputs().AnnualRate);
}

}  // namespace qv

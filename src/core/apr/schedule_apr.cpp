#include "core/apr/schedule_apr.h"

#include "core/finance/finance_errors.h"

namespace qv {

Money NetAmountFinanced(const TschFlexAmort& schedule, Money oneTimeFees) {
    const auto& rows = schedule.RecordList();
    const Money collected = rows.empty() ? Money{} : Money::FromReal(rows.front().Payment);
    return Money::FromTenThousandths(schedule.Inputs().LoanAmount.TenThousandths() -
                                     oneTimeFees.TenThousandths() - collected.TenThousandths());
}

TCashFlowList AprAdvanceFlows(const TschFlexAmort& schedule, Money oneTimeFees) {
    const auto& rows = schedule.RecordList();
    TCashFlowList advances = {
        {schedule.Inputs().OrigDate, NetAmountFinanced(schedule, oneTimeFees).ToDouble()}};
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (rows[k].Advance != 0.0) {
            advances.push_back({rows[k].Date, rows[k].Advance});
        }
    }
    return advances;
}

TCashFlowList AprPaymentFlows(const TschFlexAmort& schedule) {
    const auto& rows = schedule.RecordList();
    TCashFlowList payments;
    payments.reserve(rows.size());
    for (std::size_t k = 1; k < rows.size(); ++k) {
        payments.push_back({rows[k].Date, rows[k].Payment + rows[k].ExtraPayment});
    }
    return payments;
}

TAprSolution ComputeAPR(const TschFlexAmort& schedule, Money oneTimeFees) {
    const auto& rows = schedule.RecordList();
    if (rows.size() < 2) {
        RaiseFinanceError(FinanceError::CannotDeriveIrr);
    }
    return ActuarialAPR(AprAdvanceFlows(schedule, oneTimeFees), AprPaymentFlows(schedule),
                        UnitPeriodOf(rows[1].PaymentPeriod), schedule.Inputs().AnnualRate);
}

}  // namespace qv

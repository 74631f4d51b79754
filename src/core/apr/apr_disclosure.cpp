/*
 * Derives the disclosure's boxed figures and the payment-run table from a schedule. The figures
 * are summed from the same AprFlows the APR is solved over, each flow rounded to Money and added
 * in ten-thousandths, so the boxes agree with the APR's equation to the unit.
 */
#include "core/apr/apr_disclosure.h"

#include "core/apr/schedule_apr.h"

namespace qv {

TAprDisclosureFigures BuildDisclosureFigures(const TschFlexAmort& schedule, Money oneTimeFees,
                                             long double apr) {
    const TAprFlows flows = AprFlows(schedule, oneTimeFees);
    std::int64_t total = 0;
    for (const TCashFlow& payment : flows.Payments) {
        total += Money::FromReal(payment.amount).TenThousandths();
    }
    std::int64_t financed = 0;
    for (const TCashFlow& advance : flows.Advances) {
        financed += Money::FromReal(advance.amount).TenThousandths();
    }
    TAprDisclosureFigures figures;
    figures.AnnualPercentageRate = apr;
    figures.AmountFinanced = Money::FromTenThousandths(financed);
    figures.TotalOfPayments = Money::FromTenThousandths(total);
    // Computed from the two sums, so it is negative when the payments add up to less than what was
    // lent.
    figures.FinanceCharge =
        Money::FromTenThousandths(total - figures.AmountFinanced.TenThousandths());
    return figures;
}

std::vector<TAprPaymentRun> AprPaymentRuns(const TschFlexAmort& schedule) {
    std::vector<TAprPaymentRun> stream;
    Money last;
    for (const TPeriodRecord& row : schedule.RecordList()) {
        const Money paid =
            Money::FromReal(static_cast<long double>(row.Payment) + row.ExtraPayment);
        // The empty check lets row 0 open the first run whatever `last` starts as; only later rows
        // can join a run.
        if (!stream.empty() && paid == last) {
            ++stream.back().NumberOfPayments;
            continue;
        }
        last = paid;
        stream.push_back({1, paid.ToDouble(), row.PaymentPeriod, row.Date});
    }
    return stream;
}

}  // namespace qv

/*
 * Converts the loan calculator's annual percentage to a rate per payment through TequRate and
 * back. In both directions, Simple compounding is replaced by the payment frequency's own
 * compounding index.
 */
#include "core/finance/loan_rate_conversion.h"

#include "core/finance/frequency_tables.h"

namespace qv {

int LoanCompounding(int frequency, int compounding) {
    // The compounding index of a payment frequency is its one-based code.
    return compounding == kCompoundSimple ? frequency : compounding;
}

long double LoanPeriodicRate(TequRate& rates, int frequency, int compounding, int basis,
                             float annualPercent) {
    // The float percentage is widened before the division by 100, so 7.5 enters as 0.075 in long
    // double.
    return rates.PaymentPeriodRate(frequency, LoanCompounding(frequency, compounding), basis,
                                   static_cast<long double>(annualPercent) / 100.0L);
}

long double LoanAnnualPercent(TequRate& rates, int frequency, int compounding, int basis,
                              long double periodic) {
    return rates.AnnualRateFromPaymentPeriodRate(frequency, LoanCompounding(frequency, compounding),
                                                 basis, periodic) *
           100.0L;
}

}  // namespace qv

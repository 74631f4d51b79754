/*
 * Turns each run of equal payments the schedule reports into one disclosure line: count, amount
 * and due text.
 */
#include "core/amortization/apr_payment_stream.h"

#include "core/apr/apr_disclosure.h"
#include "core/text/item_lists.h"

namespace qv {

std::vector<TAprPmtRec> BuildAprPaymentStream(
    const TschFlexAmort& schedule, const std::function<std::string(TDayNumber)>& formatDate) {
    std::vector<TAprPmtRec> stream;
    for (const TAprPaymentRun& run : AprPaymentRuns(schedule)) {
        // PaymentPeriod is 1-based, so minus one indexes the frequency items; at() throws outside
        // the list.
        stream.push_back({run.NumberOfPayments, run.Amount,
                          std::string(kPaymentFrequencyItems.at(run.PaymentPeriod - 1)) +
                              " Beginning " + formatDate(run.FirstDate)});
    }
    return stream;
}

}  // namespace qv

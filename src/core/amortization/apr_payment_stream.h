#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/finance/day_number.h"
#include "core/schedule/flex_amort.h"

namespace qv {

// One line of the disclosed payment schedule as the disclosure shows it.
struct TAprPmtRec {
    std::int32_t NumberOfPayments = 0;
    double Amount = 0.0;
    // The payment period's item text, " Beginning " and the run's first date.
    std::string DueText;
};

// The disclosure's payment stream: the schedule's runs of equal payments, `formatDate`
// writing each run's first date.
std::vector<TAprPmtRec> BuildAprPaymentStream(
    const TschFlexAmort& schedule, const std::function<std::string(TDayNumber)>& formatDate);

}  // namespace qv

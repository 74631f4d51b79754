#pragma once

#include "core/finance/rate_equation.h"

namespace qv {

// How the loan calculator turns its annual rate into the rate per payment and back. The rate
// is the percentage as the calculator holds it, in single precision; "Simple" compounding is
// taken as compounding once per payment period.
int LoanCompounding(int frequency, int compounding);
long double LoanPeriodicRate(TequRate& rates, int frequency, int compounding, int basis,
                             float annualPercent);
// The annual percentage whose conversion gives `periodic`.
long double LoanAnnualPercent(TequRate& rates, int frequency, int compounding, int basis,
                              long double periodic);

}  // namespace qv

#pragma once

#include <cstdint>

namespace qv {

// One payment of a simple schedule (in memory only; index 0 is payment 1).
struct TSimplePeriodRecord {
    // Whole years completed at this payment.
    std::int16_t Year = 0;
    std::int32_t PeriodNumber = 0;
    double Payment = 0.0;
    // The loan amount on the first record of a Normal or Canadian schedule, else 0.
    double Advance = 0.0;
    double Principal = 0.0;
    double Interest = 0.0;
    double Balance = 0.0;
    long double AnnualRate = 0.0L;
    long double PeriodRate = 0.0L;
    // The rate per day, replaced by the rate per period once the period's interest is computed
    // with periodic compounding.
    long double DailyRate = 0.0L;
    double RunningPayment = 0.0;
    double RunningPrincipal = 0.0;
    double RunningInterest = 0.0;
};

}  // namespace qv

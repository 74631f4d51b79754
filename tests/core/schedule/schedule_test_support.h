#pragma once

#include <string>

#include "core/finance/date_math.h"
#include "core/schedule/simple_base_amort.h"

namespace qv {

// The message of whatever a call raises, or "" when it raises nothing.
template <typename Call>
std::string MessageOf(Call call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// 1,000 at 12 %, monthly payments and compounding, 12 payments of 88.80 in arrears.
inline TSimpleScheduleInputs ThousandAtTwelve() {
    TSimpleScheduleInputs in;
    in.Term = 12;
    in.PaymentPeriod = kPeriodMonthly;
    in.LoanAmount = 1000.0;
    in.PeriodicPayment = 88.80;
    in.AnnualRate = 0.12f;
    in.CompoundingPeriod = kPeriodMonthly;
    return in;
}

// Builds `schedule` from `inputs` and returns it.
template <typename Schedule>
Schedule& Built(Schedule& schedule, const TSimpleScheduleInputs& inputs) {
    schedule.SetInputs(inputs);
    schedule.Calculate();
    return schedule;
}

}  // namespace qv

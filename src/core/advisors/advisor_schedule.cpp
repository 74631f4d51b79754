/*
 * Builds and reads the advisors' level-payment schedules: CalculateAdvisorSchedule turns loose
 * arguments into schedule inputs and calculates, AdvisorLevelPayment uses the loan equation, and
 * the three readers clamp a period count to the payments the schedule holds.
 */
#include "core/advisors/advisor_schedule.h"

#include <algorithm>
#include <cstdint>

#include "core/finance/frequency_tables.h"
#include "core/finance/loan_equation.h"
#include "core/finance/money.h"
#include "core/schedule/schedule_codes.h"

namespace qv {

void CalculateAdvisorSchedule(TschSimpleNormalAmort& schedule, int term, int frequency,
                              int compounding, double amount, double payment, float annualPercent,
                              int pointsPaid) {
    TSimpleScheduleInputs in;
    in.Term = static_cast<std::uint16_t>(term);
    in.PaymentPeriod = static_cast<std::uint8_t>(frequency);
    in.LoanAmount = amount;
    in.PeriodicPayment = payment;
    // For example, 7.5 percent becomes 0.075; the division is done in double before narrowing to
    // float.
    in.AnnualRate = static_cast<float>(static_cast<double>(annualPercent) / 100.0);
    in.CompoundingPeriod = static_cast<std::uint8_t>(compounding);
    in.PointsPaid = static_cast<std::uint8_t>(pointsPaid);
    in.LastPeriodAdjust = kLastIncreasePayment;
    schedule.SetInputs(in);
    schedule.Calculate();
}

double AdvisorLevelPayment(double amount, int term, float annualPercent, int frequency) {
    // For example, 12 percent with 12 payments a year gives a periodic rate of 0.01.
    const long double rate =
        static_cast<long double>(annualPercent) / 100.0L / PaymentsPerYear(frequency);
    return TequLoan::CheckedPayment(term, rate, Money::FromReal(amount)).ToDouble();
}

int PaymentsWithin(const TschSimpleNormalAmort& schedule, int periods) {
    // LastIndex is zero-based, so LastIndex()+1 is the payment count; asking for 360 from a
    // schedule ending at index 299 gives 300.
    return std::min(periods, schedule.LastIndex() + 1);
}

double InterestThrough(const TschSimpleNormalAmort& schedule, int periods) {
    return schedule.RunningInterestAt(PaymentsWithin(schedule, periods) - 1);
}

double BalanceAfter(const TschSimpleNormalAmort& schedule, int periods) {
    // A negative residual balance is reported as zero.
    return std::max(0.0, schedule.BalanceAt(PaymentsWithin(schedule, periods) - 1));
}

}  // namespace qv

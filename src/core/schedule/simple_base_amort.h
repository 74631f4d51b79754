#pragma once

#include <cstdint>
#include <limits>

#include "core/finance/date_math.h"
#include "core/finance/day_number.h"
#include "core/schedule/base_amort.h"
#include "core/schedule/simple_period_record.h"

namespace qv {

// The most payments a simple schedule holds, with or without a term.
inline constexpr int kLongestSimpleTerm = std::numeric_limits<std::uint16_t>::max();

// What a simple schedule is asked to build. Codes as in finance/frequency_tables.h and
// schedule/schedule_codes.h.
struct TSimpleScheduleInputs {
    // Number of payments; the build stops at this payment at the latest. 0 builds until the
    // balance is paid off.
    std::uint16_t Term = 0;
    std::uint8_t PaymentPeriod = kPeriodMonthly;
    double LoanAmount = 0.0;
    // The payment of every period; never solved here.
    double PeriodicPayment = 0.0;
    // Annual nominal rate as a fraction; all interest is computed from this 32-bit value.
    float AnnualRate = 0.0f;
    std::uint8_t CompoundingPeriod = kPeriodMonthly;
    // Kept for the caller; the class decides the method.
    std::uint8_t AmortMethod = 0;
    // Payments at the start of each period (Normal and Canadian only).
    bool PaidInAdvance = false;
    std::uint8_t RateBasis = 0;
    // kPointsWithFirst charges the points as the first payment's interest; anything else adds
    // them to the balance (Normal and Canadian only).
    std::uint8_t PointsPaid = 0;
    std::uint8_t LastPeriodAdjust = 0;
    // Only validated.
    bool USRule = false;
    double PointsAmount = 0.0;
};

// Base of the fixed-input schedules: one regular period per payment, a given payment, one rate.
// Every method shares the build loop; a method decides only the interest and payment of each
// period (SetPeriodAmounts).
class TschSimpleBaseAmort : public TschBaseAmort<TSimplePeriodRecord> {
  public:
    // UsRuleCompoundingTooFrequent when the US Rule is set and compounding is more frequent
    // than payment; nothing is stored then.
    virtual void SetInputs(const TSimpleScheduleInputs& inputs);
    const TSimpleScheduleInputs& Inputs() const { return In; }

    // Builds from scratch and applies the last-period adjustment. A Term of 0 with a payment
    // that never retires the balance raises LoanError::InfiniteTerm.
    void Calculate() override;
    void BuildPeriods() override;
    void Finish() override;

    // Record n (payment n + 1). TotalPeriodsNotAboveBalancePeriod (PeriodOutOfRange for payment
    // and principal) out of range.
    double InterestAt(int n) const override;
    double PaymentAt(int n) const override;
    double PrincipalAt(int n) const override;
    double RunningInterestAt(int n) const override;
    double RunningPaymentAt(int n) const override;
    double RunningPrincipalAt(int n) const override;
    double BalanceAt(int n) const;

    // Annual percent used by PresentValueOfInterest.
    double DiscountRate = 0.0;
    // The interest of records 0..n discounted to `today`, the payments falling one payment
    // period apart from it, rounded to ten-thousandths. TotalPeriodsNotAboveBalancePeriod for n
    // out of range;
    // EFinCFException "Rate can't be zero." for a discount rate below 0.01 %.
    double PresentValueOfInterest(int n, TDayNumber today);

    // The last record's balance before the last-period adjustment.
    double UnadjustedFinalBalance() const { return unadjustedFinalBalance_; }
    int LastYear() const { return lastYear_; }
    double TotalInterest() const { return totalInterest_; }

  protected:
    // Amounts of one period in ten-thousandths. The build fills the starting balance and the
    // scheduled payment; the method adds the interest and may change all three.
    struct TPeriodAmounts {
        std::int64_t startBalance = 0;
        std::int64_t interest = 0;
        std::int64_t payment = 0;
    };
    virtual void SetPeriodAmounts(TSimplePeriodRecord& cur, TPeriodAmounts& amounts) = 0;

    // One period's interest on `balance` (ten-thousandths), rounded to cents.
    std::int64_t PeriodInterest(TSimplePeriodRecord& cur, std::int64_t balance);

    TSimpleScheduleInputs In;

  private:
    TSimplePeriodRecord NewRecord(std::int32_t period, int periodsPerYear) const;

    long double periodRate_ = 0.0L;
    long double dailyRate_ = 0.0L;
    double unadjustedFinalBalance_ = 0.0;
    int lastYear_ = 0;
    double totalInterest_ = 0.0;
};

}  // namespace qv

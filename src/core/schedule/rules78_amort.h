#pragma once

#include <cstdint>

#include "core/schedule/flex_amort.h"

namespace qv {

// A level payment whose finance charge is spread by the sum of the digits: with n payments
// and D = n(n + 1)/2, payment k carries (n - k + 1)/D of it, rounded so that the cents of the
// rows add up to the charge. No rate accrues.
class TschRules78Amort : public TschFlexAmort {
  public:
    // Then Rules78NeedsOrdinaryBasis unless the basis is "Ordinary",
    // Rules78NeedsCompoundingEqualToPayment unless compounding equals the payment period,
    // Rules78NoInterestOnly with interest-only periods.
    bool SetInputs(const TFlexScheduleInputs& inputs) override;
    void CreateFirstPeriod() override;
    void BuildPeriods() override;
    // Rules78NoAdjustments after taking over the list: the digits allow no adjustments.
    void Recalc(const TRecordList* list) override;

  private:
    // The share of the finance charge carried by period k, in whole cents.
    double InterestOfPeriod(int k) const;
    // The finance charge earned by payments 1..k, in ten-thousandths of whole cents.
    std::int64_t ChargeEarnedThrough(int k) const;
};

}  // namespace qv

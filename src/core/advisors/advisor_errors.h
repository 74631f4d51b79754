#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// Failures of the advisors (lease versus buy, refinance, loan cost comparison). Carries only
// the message the user sees.
class EAdvisorException : public std::runtime_error {
  public:
    explicit EAdvisorException(const std::string& message) : std::runtime_error(message) {}
};

// The advisor error codes, named after their messages; the numbers are those the message table
// is kept by.
enum class AdvisorError : int {
    SaleNotAfterClosing = 101,
    PurchaseAndLeaseFrequencyDiffer = 102,
    TooManyYears = 103,
    TooManyPeriods = 104,
    PurchasePriceZero = 105,
    PriceNotAboveDownPayment = 106,
    PurchaseRateZero = 107,
    PurchasePeriodsZero = 108,
    UsefulLifeMissing = 109,
    LoanAmountZero = 110,
    TermZero = 111,
    RateNotAboveZero = 112,
    SoldAfterZero = 113,
    OriginalMortgageTooLong = 114,
    PossibleMortgageTooLong = 115,
    PeriodsPerYearDiffer = 116,
    PeriodsRemainingZero = 117,
    NewPaymentsZero = 118,
    CurrentRateZero = 119,
    NewRateZero = 120,
    PropertySoldAfterZero = 121,
    SellingPriceTooLow = 122,
    RecordNotAllocated = 123,
    VersionMismatch = 124,
    LeaseBuyNotCalculated = 125,
};

// The most years and periods a lease versus buy term may span.
inline constexpr int kLeaseBuyMostYears = 31;
inline constexpr int kLeaseBuyMostPeriods = 373;

std::string AdvisorErrorMessage(AdvisorError code);
[[noreturn]] void RaiseAdvisorError(AdvisorError code);

}  // namespace qv

#pragma once

#include <stdexcept>
#include <string>

#include "core/finance/finance_errors.h"

namespace qv {

// Failures of the amortization schedules and the balloon equations. Carries only the message
// the user sees; the code chooses the text and is not kept.
class EScheduleException : public std::runtime_error {
  public:
    explicit EScheduleException(const std::string& message) : std::runtime_error(message) {}
};

// Failures of the cash-flow schedules; their texts are the finance error texts.
class EFinCFException : public std::runtime_error {
  public:
    explicit EFinCFException(const std::string& message) : std::runtime_error(message) {}
};

// The schedule error codes, named after their messages; the numbers are those the message
// table is kept by.
enum class ScheduleError : int {
    TotalPeriodsNotAboveBalancePeriod = 201,
    CanadianNeedsSemiannualCompounding = 202,
    CanadianNeedsMonthlyPayments = 203,
    UsRuleCompoundingTooFrequent = 204,
    TooManyUnknowns = 211,
    PeriodOutOfRange = 214,
    UnknownAmortizationMethod = 215,
    HalfMonthlyNeedsMonthlyPayments = 216,
    ScheduleNotAllocated = 217,
    FirstPaymentBeforeOrigination = 218,
    RecordNotAllocated = 219,
    DestinationNotAllocated = 220,
    CashFlowBeyond2079 = 221,
    PaymentMustBeSolved = 222,
    Rules78NeedsOrdinaryBasis = 223,
    Rules78NeedsCompoundingEqualToPayment = 224,
    PeriodsOutOfSync = 225,
    DateBeforeLoanStart = 226,
    PeriodOrLaterDateRequired = 227,
    CannotOptimizeWithMethod = 228,
    // The same text as ScheduleNotAllocated, raised for a recalculation without a list.
    RecalcListNotAllocated = 229,
    SearchTriesExhausted = 230,
    InterestOnlyWithBalloon = 231,
    NoUnknowns = 232,
    BufferNotInitialized = 233,
    FixedPrincipalWithZeroTerm = 234,
    BalloonNeedsNormalOrCanadian = 235,
    PaymentNotOptimized = 236,
    Rules78NoAdjustments = 237,
    BalloonTooLow = 238,
    InterestOnlyNotFewerThanPayments = 239,
    Rules78NoInterestOnly = 240,
    TermTooLong = 241,
};

// The text of a schedule error; a code outside the family gives "Unknown schedule error.".
// The table is also walked by number.
std::string ScheduleErrorMessage(ScheduleError code);
inline std::string ScheduleErrorMessage(int code) {
    return ScheduleErrorMessage(static_cast<ScheduleError>(code));
}

// The number of tries after which a search gives up with SearchTriesExhausted.
inline constexpr int kScheduleSearchTries = 1000;

[[noreturn]] void RaiseScheduleError(ScheduleError code);
[[noreturn]] void RaiseFinCFError(FinanceError code);

}  // namespace qv

#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// Failures of the time-value and rounding routines. Carries only the message the user sees.
class EFinanceException : public std::runtime_error {
  public:
    explicit EFinanceException(const std::string& message) : std::runtime_error(message) {}
};

// Failures of the loan equations and the loan calculators built on them.
class ELoanException : public std::runtime_error {
  public:
    explicit ELoanException(const std::string& message) : std::runtime_error(message) {}
};

// The finance error codes, named after their messages; the numbers are those the message
// table is kept by.
enum class FinanceError : int {
    Rounding = 401,
    // Two codes whose message is empty.
    Empty402 = 402,
    Empty403 = 403,
    TermZero = 404,
    AmountZero = 405,
    FutureValueZero = 406,
    RateZero = 407,
    CashFlowsAllZero = 408,
    TooManyUnknowns = 409,
    CannotDeriveIrr = 410,
    EndBeforeStart = 411,
    UnsupportedFileVersion = 412,
    GuessNotCloseEnough = 413,
    PeriodOutOfRange = 414,
    YieldOutOfRange = 415,
    YieldZero = 416,
    DiscountRateZero = 417,
    NoUnknowns = 418,
    DatesOutOfSequence = 419,
    IllegalZeroValues = 420,
    TBillTermOverOneYear = 421,
};

// The loan error codes, named after their messages.
enum class LoanError : int {
    UnknownAmortizationMethod = 701,
    InfiniteTerm = 702,
    PaymentDoesNotCoverPrincipal = 703,
    RateExceeds100Percent = 704,
    // The same text as PaymentDoesNotCoverPrincipal, raised for a rate of -100 % or below.
    RateBelowZero = 705,
    CannotSolveRate = 706,
    RateNotForMethod = 707,
    TooManyUnknowns = 708,
    CalculatorNotInitialized = 709,
    CompoundingPeriodZero = 710,
    AmountBelowZero = 711,
    TermBelowZero = 712,
    AmountNotSolvableForFixedPrincipal = 713,
    AcceleratedPaymentWithRule78 = 714,
    SecondMortgageNotRequired = 715,
    NoExtraPayment = 716,
    AnnualIncomeZero = 717,
    ZeroInputNotAllowed = 718,
};

// Message texts; a code outside the family gives the family's "unknown" text. The tables are
// also walked by number.
std::string FinanceErrorMessage(FinanceError code);
std::string LoanErrorMessage(LoanError code);
inline std::string FinanceErrorMessage(int code) {
    return FinanceErrorMessage(static_cast<FinanceError>(code));
}
inline std::string LoanErrorMessage(int code) {
    return LoanErrorMessage(static_cast<LoanError>(code));
}

[[noreturn]] void RaiseFinanceError(FinanceError code);
[[noreturn]] void RaiseLoanError(LoanError code);

}  // namespace qv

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

// Message texts by code; an unlisted code gives the family's "unknown" text.
std::string FinanceErrorMessage(int code);
std::string LoanErrorMessage(int code);

[[noreturn]] void RaiseFinanceError(int code);
[[noreturn]] void RaiseLoanError(int code);

}  // namespace qv

#pragma once

#include <stdexcept>
#include <string>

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

// The text of a schedule error code; an unlisted code gives "Unknown schedule error.".
std::string ScheduleErrorMessage(int code);

// The number of tries after which a search gives up with error 230.
inline constexpr int kScheduleSearchTries = 1000;

[[noreturn]] void RaiseScheduleError(int code);
[[noreturn]] void RaiseFinCFError(int code);

}  // namespace qv

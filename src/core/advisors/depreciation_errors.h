#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// Failures of the depreciation calculators. Carries only the message the user sees.
class EDepreciation : public std::runtime_error {
  public:
    explicit EDepreciation(const std::string& message) : std::runtime_error(message) {}
};

// The depreciation error codes, named after their messages; the numbers are those the message
// table is kept by.
enum class DepreciationError : int {
    TooManyZeroValues = 301,
    SalvageNotBelowBook = 302,
    NotCalculated = 303,
    RecoveryPeriodNotWholeOrHalf = 304,
    BusinessUseOutOfRange = 305,
    AccelerationBelow100 = 306,
    InclusionFileNotFound = 307,
    Section179NotBelowBook = 308,
    UnsupportedFile = 309,
    ElectricBeforeItsDate = 310,
    AutoTablesMissing = 311,
    Rounding = 312,
    Section179NeedsBusinessUse = 313,
    SpecialAllowanceBeforeItsDate = 314,
    InvalidPeriod = 315,
};

// A code outside the family gives "Unknown error in depreciation unit.".
std::string DepreciationErrorMessage(DepreciationError code);
inline std::string DepreciationErrorMessage(int code) {
    return DepreciationErrorMessage(static_cast<DepreciationError>(code));
}
[[noreturn]] void RaiseDepreciationError(DepreciationError code);

}  // namespace qv

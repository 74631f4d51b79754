/*
 * Turns each depreciation error code into its user message and throws it as an EDepreciation, so
 * callers raise by code and catch a single exception type with the text ready to show.
 */
#include "core/advisors/depreciation_errors.h"

namespace qv {

std::string DepreciationErrorMessage(DepreciationError code) {
    // The switch has no default, so each enumerator is listed and any other value drops through to
    // the final return.
    switch (code) {
        case DepreciationError::TooManyZeroValues:
            return "Too many zero values.";
        case DepreciationError::SalvageNotBelowBook:
            return "Salvage value must be less than book value.";
        case DepreciationError::NotCalculated:
            return "Depreciation is not calculated.";
        case DepreciationError::RecoveryPeriodNotWholeOrHalf:
            return "Recovery period must be either full year or 1/2 year.";
        case DepreciationError::BusinessUseOutOfRange:
            return "'Business Use' must be between 1% and 100% inclusive.";
        case DepreciationError::AccelerationBelow100:
            return "'Acceleration Percentage' must be equal to or greater than 100%.";
        case DepreciationError::InclusionFileNotFound:
            return "Auto inclusion file not found.";
        case DepreciationError::Section179NotBelowBook:
            return "179 deduction must be less than book value.";
        case DepreciationError::UnsupportedFile:
            // Some messages carry \r\r sequences inside the text; they are returned unchanged.
            return "Data file was created with an unsupported version.\r\rOr this is an "
                   "unrecognized file type.";
        case DepreciationError::ElectricBeforeItsDate:
            return "There is no special consideration for electric \r\rvehicles before this "
                   "date 08/05/97";
        case DepreciationError::AutoTablesMissing:
            return "auto.bin file is missing\r\r or it is corrupted.";
        case DepreciationError::Rounding:
            return "Invalid amount or internal rounding error.";
        case DepreciationError::Section179NeedsBusinessUse:
            return "Business use must exceed 50% if 179 deduction is claimed.";
        case DepreciationError::SpecialAllowanceBeforeItsDate:
            return "There is no special consideration for Qualified or \r\rLiberty Zone assets "
                   "before this date 09/12/01";
        case DepreciationError::InvalidPeriod:
            return "Invalid period specified.";
    }
    // Reached for any value outside the enumerators, for instance 999 passed through the int
    // overload, since an enum class variable may hold any int.
    return "Unknown error in depreciation unit.";
}

void RaiseDepreciationError(DepreciationError code) {
    // Never returns; the exception carries exactly the text DepreciationErrorMessage gives for the
    // code.
    throw EDepreciation(DepreciationErrorMessage(code));
}

}  // namespace qv

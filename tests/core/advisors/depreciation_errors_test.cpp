/*
 * Checks that each depreciation error code raises EDepreciation with its exact message. The
 * structure matches the advisor error table: one parameterised body, with each code cast to
 * DepreciationError and passed to RaiseDepreciationError. Codes 301 to 315 have texts of their
 * own, and 300 and 316 are both expected to give the generic unknown-error text. With no name
 * generator, cases are named by their position in the list.
 */
#include "core/advisors/depreciation_errors.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

struct ErrorCase {
    int code;
    const char* text;
};

class DepreciationErrorText : public ::testing::TestWithParam<ErrorCase> {};

// The case fails if the call returns, or if it throws anything other than EDepreciation.
TEST_P(DepreciationErrorText, IsRaisedWithItsText) {
    try {
        RaiseDepreciationError(static_cast<DepreciationError>(GetParam().code));
        FAIL() << "nothing raised";
    } catch (const EDepreciation& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().text);
    }
}

// 300 and 316 lie just below and just above the known codes. Both must yield the same
// unknown-error text, so a code outside the range is never reported as a neighbouring error.
INSTANTIATE_TEST_SUITE_P(
    WholeTable, DepreciationErrorText,
    ::testing::Values(
        ErrorCase{301, "Too many zero values."},
        ErrorCase{302, "Salvage value must be less than book value."},
        ErrorCase{303, "Depreciation is not calculated."},
        ErrorCase{304, "Recovery period must be either full year or 1/2 year."},
        ErrorCase{305, "'Business Use' must be between 1% and 100% inclusive."},
        ErrorCase{306, "'Acceleration Percentage' must be equal to or greater than 100%."},
        ErrorCase{307, "Auto inclusion file not found."},
        ErrorCase{308, "179 deduction must be less than book value."},
        ErrorCase{309,
                  "Data file was created with an unsupported version.\r\rOr this is an "
                  "unrecognized file type."},
        ErrorCase{310,
                  "There is no special consideration for electric \r\rvehicles before this date "
                  "08/05/97"},
        ErrorCase{311, "auto.bin file is missing\r\r or it is corrupted."},
        ErrorCase{312, "Invalid amount or internal rounding error."},
        ErrorCase{313, "Business use must exceed 50% if 179 deduction is claimed."},
        ErrorCase{314,
                  "There is no special consideration for Qualified or \r\rLiberty Zone assets "
                  "before this date 09/12/01"},
        ErrorCase{315, "Invalid period specified."},
        ErrorCase{300, "Unknown error in depreciation unit."},
        ErrorCase{316, "Unknown error in depreciation unit."}));

}  // namespace
}  // namespace qv

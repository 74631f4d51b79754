/*
 * Checks that raising each advisor error code produces an EAdvisorException whose message matches
 * its expected text byte for byte, including the embedded "\n\r" and "\r" breaks. One
 * parameterised test body runs every code from 101 to 125. Each case casts the integer to
 * AdvisorError, calls RaiseAdvisorError and compares what() with the table. The name generator
 * names each case after its code, so a failure reports which code went wrong.
 */
#include "core/advisors/advisor_errors.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// One row of the table: the integer passed through AdvisorError and the exact text what() must
// return.
struct ErrorCase {
    int code;
    const char* text;
};

class AdvisorErrorText : public ::testing::TestWithParam<ErrorCase> {};

// RaiseAdvisorError must throw. If it returns, FAIL marks the case, and an exception of any type
// other than EAdvisorException escapes the catch and fails the test as well.
TEST_P(AdvisorErrorText, IsRaisedWithItsText) {
    try {
        RaiseAdvisorError(static_cast<AdvisorError>(GetParam().code));
        FAIL() << "nothing raised";
    } catch (const EAdvisorException& e) {
        // Building a std::string from what() makes EXPECT_EQ compare the characters rather than
        // two pointers.
        EXPECT_EQ(std::string(e.what()), GetParam().text);
    }
}

// Codes 117 to 120 expect the same text, so only their numbers tell them apart. The generated
// names stay unique only while every code in the list is distinct.
INSTANTIATE_TEST_SUITE_P(
    WholeTable, AdvisorErrorText,
    ::testing::Values(
        ErrorCase{101, "'Date of Sale' must be later than 'Closing Date.'"},
        ErrorCase{102, "Purchase and Lease frequency must be equal."},
        ErrorCase{103,
                  "Too many years for either finance or lease term.\n\r\n\rTerm cannot exceed 31 "
                  "years.\n\r\n\rReduce the number of payments and/or increase the "
                  "frequency.\n\r\n\rFor example: increasing the frequency from monthly to "
                  "weekly\n\r\n\rwill reduce the number of years."},
        ErrorCase{104,
                  "Too many periods for either finance or lease term.\n\r\n\rTerm cannot exceed "
                  "373 periods.\n\r\n\rReduce the number of payments."},
        ErrorCase{105, "Purchase price can't be Zero."},
        ErrorCase{106, "Purchase price must be greater than down payment"},
        ErrorCase{107, "Purchase interest rate can't be Zero."},
        ErrorCase{108, "Number of purchase payment periods can't be Zero."},
        ErrorCase{109,
                  "Since this asset is to be depreciated,\r\ra value for its useful life must be "
                  "entered.\r\rPlease correct.\r"},
        ErrorCase{110, "Loan amount can't be zero."},
        ErrorCase{111, "Number of payments or term can't be zero."},
        ErrorCase{112, "Rate must be greater than zero."},
        ErrorCase{113, "'Property Sold After' must be greater than zero."},
        ErrorCase{114, "Original mortgage over maximum number of years."},
        ErrorCase{115, "Possible mortgage over maximum number of years."},
        ErrorCase{116, "Each loan must be for same periods per year."},
        ErrorCase{117, "No Zero Values allowed."}, ErrorCase{118, "No Zero Values allowed."},
        ErrorCase{119, "No Zero Values allowed."}, ErrorCase{120, "No Zero Values allowed."},
        ErrorCase{121, "'Property will be sold after? (Yrs):' can't be zero."},
        ErrorCase{122, "'Selling Price' must be greater than total of component costs"},
        ErrorCase{123, "Programming error - Transaction record not allocated."},
        ErrorCase{124, "Version Mismatch"}, ErrorCase{125, "Lease v Buy not calculated."}),
    [](const auto& info) { return std::to_string(info.param.code); });

}  // namespace
}  // namespace qv

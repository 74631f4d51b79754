/*
 * Checks the text that RaiseScheduleError carries for each schedule error code, read as what() of
 * the EScheduleException it throws. Codes outside the family, such as 200 and 242, fall back to a
 * generic unknown-error text. The second test checks which codes from 201 to 238 get a text other
 * than that fallback.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/schedule/schedule_errors.h"

namespace qv {
namespace {

struct ErrorCase {
    int code;
    const char* text;
};

class ScheduleErrorText : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScheduleErrorText, IsRaisedWithItsText) {
    try {
        RaiseScheduleError(static_cast<ScheduleError>(GetParam().code));
        // Reached only if RaiseScheduleError returns; a throw of another type escapes the catch
        // and fails the test too.
        FAIL() << "nothing raised";
    } catch (const EScheduleException& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().text);
    }
}

// The \r\r pairs inside the texts are part of the expected text. Codes 217 and 229 share one text,
// so distinct codes need not mean distinct messages.
INSTANTIATE_TEST_SUITE_P(
    Codes, ScheduleErrorText,
    ::testing::Values(
        ErrorCase{201, "Total periods must be greater than remaining balance period"},
        ErrorCase{211, "Too many unknowns. Enter only one zero."},
        ErrorCase{214, "Period number is either beyond\r\rterm of loan or it is negative."},
        ErrorCase{217, "Memory not allocated for schedule."},
        ErrorCase{221,
                  "Invalid term. Either reduce\r\r'Initial Periods' or 'Payment "
                  "Period'\r\rCash flow goes beyond 2079\r"},
        ErrorCase{224, "Payment period much equal compounding\r\r period for Rule-of-78s loan."},
        ErrorCase{229, "Memory not allocated for schedule."},
        ErrorCase{230,
                  "Can't calculate after 1000 tries.\r\rSuggest adjusting one value "
                  "slightly.\r\rThen try again."},
        ErrorCase{232,
                  "No unknowns. Enter '0' for unknown.\r\rOr select {Force payment "
                  "calculation} on {Preferences} menu."},
        ErrorCase{238, "Balloon amount too low.\r\rBalloon needs to be greater than a payment."},
        ErrorCase{239, "Interest only periods must be fewer\r\rthan the number of payments."},
        ErrorCase{240,
                  "Initial interest only periods not supported\r\rby the 'Rule-of-78s' "
                  "amortizing method."},
        ErrorCase{241, "Term too long.\r\rA schedule holds at most 32,767 payments."},
        ErrorCase{200, "Unknown schedule error."}, ErrorCase{242, "Unknown schedule error."}));

TEST(ScheduleErrorText, EveryCodeInTheFamilyHasItsOwnText) {
    for (int code = 201; code <= 238; ++code) {
        // Codes 205 to 210, 212 and 213 must give the fallback text, and every other code in the
        // range must give a different one.
        const bool unused = (code >= 205 && code <= 210) || code == 212 || code == 213;
        EXPECT_EQ(ScheduleErrorMessage(code) == "Unknown schedule error.", unused) << code;
    }
}

}  // namespace
}  // namespace qv

/*
 * Checks the error layer: each raise function throws its own exception class carrying the text for
 * a code, and the message lookups give that text directly. Some codes share text, even across the
 * two families, and codes outside the known sets fall back to a generic message.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/finance/finance_errors.h"

namespace qv {
namespace {

template <typename Exception, typename Code>
std::string MessageOf(void (*raise)(Code), int code) {
    try {
        raise(static_cast<Code>(code));
    } catch (const Exception& e) {
        return e.what();
    }
    // Reached only if the raise function returns normally; the failure is recorded even for code
    // 402, whose expected text is empty.
    ADD_FAILURE() << "no exception for code " << code;
    return {};
}

TEST(FinanceErrorsTest, EachFamilyRaisesItsOwnClassWithTheCodesMessage) {
    EXPECT_EQ(MessageOf<EFinanceException>(RaiseFinanceError, 409),
              "Too many unknowns. Enter only one Zero value.");
    EXPECT_EQ(MessageOf<EFinanceException>(RaiseFinanceError, 404),
              "'Term' can't be zero.\n\r\n\r'Total Periods' can't be zero.");
    EXPECT_EQ(MessageOf<EFinanceException>(RaiseFinanceError, 402), "");
    EXPECT_EQ(MessageOf<ELoanException>(RaiseLoanError, 702),
              "Infinite term.\rPayment is less than interest.");
    EXPECT_EQ(MessageOf<ELoanException>(RaiseLoanError, 706), "Can't solve for rate.\r");
}

TEST(FinanceErrorsTest, SharedAndUnknownCodes) {
    EXPECT_EQ(LoanErrorMessage(705), LoanErrorMessage(703));
    EXPECT_EQ(LoanErrorMessage(708), FinanceErrorMessage(409));
    EXPECT_EQ(FinanceErrorMessage(400), "Unknown schedule error.");
    EXPECT_EQ(FinanceErrorMessage(422), "Unknown schedule error.");
    EXPECT_EQ(LoanErrorMessage(719), "Unknown loan equation error.");
    EXPECT_EQ(LoanErrorMessage(0), "Unknown loan equation error.");
}

}  // namespace
}  // namespace qv

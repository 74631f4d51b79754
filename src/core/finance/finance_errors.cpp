/*
 * Turns the finance and loan error codes into the text the user is shown, and throws that text as
 * an exception. Each family has its own switch that maps a code to its message and falls back to
 * the family's "unknown" text for any other value. RaiseFinanceError and RaiseLoanError wrap that
 * message in EFinanceException or ELoanException, so a catcher reads everything through what().
 */
#include "core/finance/finance_errors.h"

namespace qv {

namespace {

// The one text shared by LoanError::PaymentDoesNotCoverPrincipal and LoanError::RateBelowZero, so
// both codes show the same message.
const char kPaymentDoesNotCover[] =
    "Rate less than '0.00'.\rPayment for term does not cover principal.\rIncrease payment, "
    "lengthen term or\rreduce the amount of the loan.";

}  // namespace

// Every FinanceError enumerator, 401 to 421, has its own case. Only an integer cast in through the
// int overload that names no code, such as 400 or 422, reaches the default.
std::string FinanceErrorMessage(FinanceError code) {
    switch (code) {
        case FinanceError::Rounding:
            return "Rounding Error.";
        // Both codes give an empty string rather than the unknown text, so a caller showing the
        // message shows nothing.
        case FinanceError::Empty402:
        case FinanceError::Empty403:
            return "";
        case FinanceError::TermZero:
            return "'Term' can't be zero.\n\r\n\r'Total Periods' can't be zero.";
        case FinanceError::AmountZero:
            return "PV or Amount can't be zero.";
        case FinanceError::FutureValueZero:
            return "Future Value (FV) can't be zero.";
        case FinanceError::RateZero:
            return "Rate can't be zero.";
        case FinanceError::CashFlowsAllZero:
            return "Cash flows can't all be zero.";
        case FinanceError::TooManyUnknowns:
            return "Too many unknowns. Enter only one Zero value.";
        case FinanceError::CannotDeriveIrr:
            return "Sorry, can't derive IRR.";
        case FinanceError::EndBeforeStart:
            return "Ending date is earlier than starting date.";
        case FinanceError::UnsupportedFileVersion:
            return "Data file was created with an unsupported version.\r\rOr unrecognized file "
                   "type.";
        case FinanceError::GuessNotCloseEnough:
            return "The above 'Guess' is not close enough.\r\rEither enter a different 'Guess' or "
                   "\renter zero as a 'Guess' so Quorvant!\rcan provide the guess.";
        case FinanceError::PeriodOutOfRange:
            return "Invalid period. Out of range error.\r\rRequested period does not exist.";
        case FinanceError::YieldOutOfRange:
            return "Yield calculation out of range.\r";
        case FinanceError::YieldZero:
            return "Yield can't be zero.\r";
        case FinanceError::DiscountRateZero:
            return "Discount rate can't be zero.\r";
        case FinanceError::NoUnknowns:
            return "No unknowns. Enter a Zero for unknown value.";
        case FinanceError::DatesOutOfSequence:
            return "Dates out of sequence.";
        case FinanceError::IllegalZeroValues:
            return "Illegal zero value or too many zero values entered.\r\rCurrent Price and "
                   "Yield-to-Maturity (or Discount Rate) can't both be zero.\r\rAlso, make sure "
                   "Coupon Rate, Annual Rate, Call Price and/or Redemption Value aren't zero.";
        case FinanceError::TBillTermOverOneYear:
            return "T-bill term cannot exceed one year.";
        // Reached only by a value outside 401..421, for example FinanceErrorMessage(500).
        default:
            return "Unknown schedule error.";
    }
}

// Built the same way as FinanceErrorMessage: 701 to 718 each have a case, and any other value,
// such as 700 or 719, gives the unknown loan text.
std::string LoanErrorMessage(LoanError code) {
    switch (code) {
        case LoanError::UnknownAmortizationMethod:
            return "Unknown Amortization Method.";
        case LoanError::InfiniteTerm:
            return "Infinite term.\rPayment is less than interest.";
        // Falls through to RateBelowZero, so both codes return the shared array, converted here
        // into a new std::string.
        case LoanError::PaymentDoesNotCoverPrincipal:
        case LoanError::RateBelowZero:
            return kPaymentDoesNotCover;
        case LoanError::RateExceeds100Percent:
            return "Rate exceeds 100%.\r";
        case LoanError::CannotSolveRate:
            return "Can't solve for rate.\r";
        case LoanError::RateNotForMethod:
            return "Rate can't be calculated for this\r\ramortization method.";
        case LoanError::TooManyUnknowns:
            return "Too many unknowns. Enter only one Zero value.";
        case LoanError::CalculatorNotInitialized:
            return "Internal Error - calculator class not correctly initialized.";
        case LoanError::CompoundingPeriodZero:
            return "Internal Error - compounding period equals 0.";
        case LoanError::AmountBelowZero:
            return "Amount less than zero.";
        case LoanError::TermBelowZero:
            return "Term less than zero.";
        case LoanError::AmountNotSolvableForFixedPrincipal:
            return "Can't calc for loan amount when 'Fixed Principal' method is selected.";
        case LoanError::AcceleratedPaymentWithRule78:
            return "Accelerated Payment Calculator does not support 'Rule-of-78s'";
        case LoanError::SecondMortgageNotRequired:
            return "Second Mortgage not required.\r\rCash available plus first mortgage is "
                   "equal\r\rto or greater than the purchase price.";
        case LoanError::NoExtraPayment:
            return "No extra payment paid. 'Extra Amount Paid'\r\rand 'Increase Starts at Period' "
                   "can't\r\rbe 0 (zero).";
        case LoanError::AnnualIncomeZero:
            return "Annual income can't be zero.";
        case LoanError::ZeroInputNotAllowed:
            return "No zero values allowed for input.";
        // Reached only by a value outside 701..718.
        default:
            return "Unknown loan equation error.";
    }
}

// Never returns. The exception keeps only the message text, so a catcher cannot read the numeric
// code back from it.
void RaiseFinanceError(FinanceError code) {
    throw EFinanceException(FinanceErrorMessage(code));
}

// The loan counterpart of RaiseFinanceError, and it also never returns.
void RaiseLoanError(LoanError code) {
    throw ELoanException(LoanErrorMessage(code));
}

}  // namespace qv

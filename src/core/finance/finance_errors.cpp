#include "core/finance/finance_errors.h"

namespace qv {

namespace {

const char kPaymentDoesNotCover[] =
    "Rate less than '0.00'.\rPayment for term does not cover principal.\rIncrease payment, "
    "lengthen term or\rreduce the amount of the loan.";

}  // namespace

std::string FinanceErrorMessage(int code) {
    switch (code) {
        case 401:
            return "Rounding Error.";
        case 402:
        case 403:
            return "";
        case 404:
            return "'Term' can't be zero.\n\r\n\r'Total Periods' can't be zero.";
        case 405:
            return "PV or Amount can't be zero.";
        case 406:
            return "Future Value (FV) can't be zero.";
        case 407:
            return "Rate can't be zero.";
        case 408:
            return "Cash flows can't all be zero.";
        case 409:
            return "Too many unknowns. Enter only one Zero value.";
        case 410:
            return "Sorry, can't derive IRR.";
        case 411:
            return "Ending date is earlier than starting date.";
        case 412:
            return "Data file was created with an unsupported version.\r\rOr unrecognized file "
                   "type.";
        case 413:
            return "The above 'Guess' is not close enough.\r\rEither enter a different 'Guess' or "
                   "\renter zero as a 'Guess' so Quorvant!\rcan provide the guess.";
        case 414:
            return "Invalid period. Out of range error.\r\rRequested period does not exist.";
        case 415:
            return "Yield calculation out of range.\r";
        case 416:
            return "Yield can't be zero.\r";
        case 417:
            return "Discount rate can't be zero.\r";
        case 418:
            return "No unknowns. Enter a Zero for unknown value.";
        case 419:
            return "Dates out of sequence.";
        case 420:
            return "Illegal zero value or too many zero values entered.\r\rCurrent Price and "
                   "Yield-to-Maturity (or Discount Rate) can't both be zero.\r\rAlso, make sure "
                   "Coupon Rate, Annual Rate, Call Price and/or Redemption Value aren't zero.";
        case 421:
            return "T-bill term cannot exceed one year.";
        default:
            return "Unknown schedule error.";
    }
}

std::string LoanErrorMessage(int code) {
    switch (code) {
        case 701:
            return "Unknown Amortization Method.";
        case 702:
            return "Infinite term.\rPayment is less than interest.";
        case 703:
        case 705:
            return kPaymentDoesNotCover;
        case 704:
            return "Rate exceeds 100%.\r";
        case 706:
            return "Can't solve for rate.\r";
        case 707:
            return "Rate can't be calculated for this\r\ramortization method.";
        case 708:
            return "Too many unknowns. Enter only one Zero value.";
        case 709:
            return "Internal Error - calculator class not correctly initialized.";
        case 710:
            return "Internal Error - compounding period equals 0.";
        case 711:
            return "Amount less than zero.";
        case 712:
            return "Term less than zero.";
        case 713:
            return "Can't calc for loan amount when 'Fixed Principal' method is selected.";
        case 714:
            return "Accelerated Payment Calculator does not support 'Rule-of-78s'";
        case 715:
            return "Second Mortgage not required.\r\rCash available plus first mortgage is "
                   "equal\r\rto or greater than the purchase price.";
        case 716:
            return "No extra payment paid. 'Extra Amount Paid'\r\rand 'Increase Starts at Period' "
                   "can't\r\rbe 0 (zero).";
        case 717:
            return "Annual income can't be zero.";
        case 718:
            return "No zero values allowed for input.";
        default:
            return "Unknown loan equation error.";
    }
}

void RaiseFinanceError(int code) {
    throw EFinanceException(FinanceErrorMessage(code));
}

void RaiseLoanError(int code) {
    throw ELoanException(LoanErrorMessage(code));
}

}  // namespace qv

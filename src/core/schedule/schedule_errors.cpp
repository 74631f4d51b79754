/*
 * Turns schedule error codes into the texts the user sees and throws them. Each code selects one
 * fixed message, and "\r\r" inside a text separates its lines as the dialogs show them. Raising
 * builds the message at the throw and wraps it in an exception type of its family, so the numeric
 * code is gone once thrown; a caller can only tell schedule failures from cash-flow failures by
 * the exception type.
 */
#include "core/schedule/schedule_errors.h"

#include "core/finance/finance_errors.h"

namespace qv {

// A switch over the codes; any value outside the enum, such as a number passed to the int overload
// that names no code, falls to the default text.
std::string ScheduleErrorMessage(ScheduleError code) {
    switch (code) {
        case ScheduleError::TotalPeriodsNotAboveBalancePeriod:
            return "Total periods must be greater than remaining balance period";
        case ScheduleError::CanadianNeedsSemiannualCompounding:
            return "Canadian amortization method requires semiannual compounding.";
        case ScheduleError::CanadianNeedsMonthlyPayments:
            return "Canadian amortization method requires monthly payments.";
        case ScheduleError::UsRuleCompoundingTooFrequent:
            return "US Rule set. Compounding cannot occur more frequently than payment.";
        case ScheduleError::TooManyUnknowns:
            return "Too many unknowns. Enter only one zero.";
        case ScheduleError::PeriodOutOfRange:
            // The first text here with "\r\r" breaks; the same separator is used by every
            // multi-line message below.
            return "Period number is either beyond\r\rterm of loan or it is negative.";
        case ScheduleError::UnknownAmortizationMethod:
            return "Unknown Amortization Method.";
        case ScheduleError::HalfMonthlyNeedsMonthlyPayments:
            return "Payment period must be set to 'Monthly'\r\rwhen 'Half Monthly' loan "
                   "acceleration set.\r\rSee: 'Loan Acceleration Method' under 'Settings'.";
        // Two codes, one text: the code is not kept, so the two cannot be told apart once raised.
        case ScheduleError::ScheduleNotAllocated:
        case ScheduleError::RecalcListNotAllocated:
            return "Memory not allocated for schedule.";
        case ScheduleError::FirstPaymentBeforeOrigination:
            return "First payment date is earlier than origination date.";
        case ScheduleError::RecordNotAllocated:
            return "Programming error - Transaction record not allocated.";
        case ScheduleError::DestinationNotAllocated:
            return "Programming error - Destination cash flow not allocated.";
        case ScheduleError::CashFlowBeyond2079:
            return "Invalid term. Either reduce\r\r'Initial Periods' or 'Payment Period'\r\rCash "
                   "flow goes beyond 2079\r";
        case ScheduleError::PaymentMustBeSolved:
            return "Payment amount must be '0'\r\rMust solve for payment when this\r\ramortizing "
                   "method is selected.";
        case ScheduleError::Rules78NeedsOrdinaryBasis:
            return "The rate basis must be set to\r\r'Ordinary' for Rule-of-78s loans.\r\rSelect "
                   "menu choice {Preferences} and\r\rthen select {Loan Settings} to reset\r\rthe "
                   "rate basis.";
        case ScheduleError::Rules78NeedsCompoundingEqualToPayment:
            return "Payment period much equal compounding\r\r period for Rule-of-78s loan.";
        case ScheduleError::PeriodsOutOfSync:
            return "Internal Programming Error:\r\rPeriods out of sync.";
        case ScheduleError::DateBeforeLoanStart:
            return "Date is before start of loan.";
        case ScheduleError::PeriodOrLaterDateRequired:
            return "Period must be set.\r\rOr date must be after origination date.";
        case ScheduleError::CannotOptimizeWithMethod:
            return "Cannot optimize payments with this\r\ramortizing method selected.\r\rUnder "
                   "menu choice {Preferences}\r\rmake sure {Optimize Payments} is not checked.";
        case ScheduleError::SearchTriesExhausted:
            // The count comes from kScheduleSearchTries, so the text reads "Can't calculate after
            // 1000 tries." and follows that constant if it changes.
            return "Can't calculate after " + std::to_string(kScheduleSearchTries) +
                   " tries.\r\rSuggest adjusting one value slightly.\r\rThen try again.";
        case ScheduleError::InterestOnlyWithBalloon:
            return "Initial interest only periods not supported\r\rwhen there is a balloon "
                   "payment due.";
        case ScheduleError::NoUnknowns:
            return "No unknowns. Enter '0' for unknown.\r\rOr select {Force payment calculation} "
                   "on {Preferences} menu.";
        case ScheduleError::BufferNotInitialized:
            return "Buffer class not initialized.";
        case ScheduleError::FixedPrincipalWithZeroTerm:
            return "Invalid term.\r\rCan't solve for fixed principal \r\rpayment amount when "
                   "term is 0.";
        case ScheduleError::BalloonNeedsNormalOrCanadian:
            return "Balloon amortization schedules\r\rsupported only when 'Normal' or "
                   "'Canadian'\r\ramortizing method is selected.";
        case ScheduleError::PaymentNotOptimized:
            return "Payment not optimized. Max tries exceeded.";
        case ScheduleError::Rules78NoAdjustments:
            return "'Rule-of-78s' does not support\r\reither adjustable rates or extra payments.";
        case ScheduleError::BalloonTooLow:
            return "Balloon amount too low.\r\rBalloon needs to be greater than a payment.";
        case ScheduleError::InterestOnlyNotFewerThanPayments:
            return "Interest only periods must be fewer\r\rthan the number of payments.";
        case ScheduleError::Rules78NoInterestOnly:
            return "Initial interest only periods not supported\r\rby the 'Rule-of-78s' amortizing "
                   "method.";
        case ScheduleError::TermTooLong:
            // The limit in this text is written out, not taken from a constant.
            return "Term too long.\r\rA schedule holds at most 32,767 payments.";
        // Reached for any code without its own case, including numbers between the enum's values
        // such as 205.
        default:
            return "Unknown schedule error.";
    }
}

// Never returns: the message replaces the code, and the exception carries only that text.
void RaiseScheduleError(ScheduleError code) {
    throw EScheduleException(ScheduleErrorMessage(code));
}

// Cash-flow failures reuse the finance error texts but throw their own type, so a handler can
// separate them from EScheduleException.
void RaiseFinCFError(FinanceError code) {
    throw EFinCFException(FinanceErrorMessage(code));
}

}  // namespace qv

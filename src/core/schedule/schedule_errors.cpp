#include "core/schedule/schedule_errors.h"

#include "core/finance/finance_errors.h"

namespace qv {

std::string ScheduleErrorMessage(int code) {
    switch (code) {
        case 201:
            return "Total periods must be greater than remaining balance period";
        case 202:
            return "Canadian amortization method requires semiannual compounding.";
        case 203:
            return "Canadian amortization method requires monthly payments.";
        case 204:
            return "US Rule set. Compounding cannot occur more frequently than payment.";
        case 211:
            return "Too many unknowns. Enter only one zero.";
        case 214:
            return "Period number is either beyond\r\rterm of loan or it is negative.";
        case 215:
            return "Unknown Amortization Method.";
        case 216:
            return "Payment period must be set to 'Monthly'\r\rwhen 'Half Monthly' loan "
                   "acceleration set.\r\rSee: 'Loan Acceleration Method' under 'Settings'.";
        case 217:
        case 229:
            return "Memory not allocated for schedule.";
        case 218:
            return "First payment date is earlier than origination date.";
        case 219:
            return "Programming error - Transaction record not allocated.";
        case 220:
            return "Programming error - Destination cash flow not allocated.";
        case 221:
            return "Invalid term. Either reduce\r\r'Initial Periods' or 'Payment Period'\r\rCash "
                   "flow goes beyond 2079\r";
        case 222:
            return "Payment amount must be '0'\r\rMust solve for payment when this\r\ramortizing "
                   "method is selected.";
        case 223:
            return "The rate basis must be set to\r\r'Ordinary' for Rule-of-78s loans.\r\rSelect "
                   "menu choice {Preferences} and\r\rthen select {Loan Settings} to reset\r\rthe "
                   "rate basis.";
        case 224:
            return "Payment period much equal compounding\r\r period for Rule-of-78s loan.";
        case 225:
            return "Internal Programming Error:\r\rPeriods out of sync.";
        case 226:
            return "Date is before start of loan.";
        case 227:
            return "Period must be set.\r\rOr date must be after origination date.";
        case 228:
            return "Cannot optimize payments with this\r\ramortizing method selected.\r\rUnder "
                   "menu choice {Preferences}\r\rmake sure {Optimize Payments} is not checked.";
        case 230:
            return "Can't calculate after " + std::to_string(kScheduleSearchTries) +
                   " tries.\r\rSuggest adjusting one value slightly.\r\rThen try again.";
        case 231:
            return "Initial interest only periods not supported\r\rwhen there is a balloon "
                   "payment due.";
        case 232:
            return "No unknowns. Enter '0' for unknown.\r\rOr select {Force payment calculation} "
                   "on {Preferences} menu.";
        case 233:
            return "Buffer class not initialized.";
        case 234:
            return "Invalid term.\r\rCan't solve for fixed principal \r\rpayment amount when "
                   "term is 0.";
        case 235:
            return "Balloon amortization schedules\r\rsupported only when 'Normal' or "
                   "'Canadian'\r\ramortizing method is selected.";
        case 236:
            return "Payment not optimized. Max tries exceeded.";
        case 237:
            return "'Rule-of-78s' does not support\r\reither adjustable rates or extra payments.";
        case 238:
            return "Balloon amount too low.\r\rBalloon needs to be greater than a payment.";
        case 239:
            return "Interest only periods must be fewer\r\rthan the number of payments.";
        case 240:
            return "Initial interest only periods not supported\r\rby the 'Rule-of-78s' amortizing "
                   "method.";
        case 241:
            return "Term too long.\r\rA schedule holds at most 32,767 payments.";
        default:
            return "Unknown schedule error.";
    }
}

void RaiseScheduleError(int code) {
    throw EScheduleException(ScheduleErrorMessage(code));
}

void RaiseFinCFError(int code) {
    throw EFinCFException(FinanceErrorMessage(code));
}

}  // namespace qv

/*
 * Maps each advisor error code to its user message, and throws that message as EAdvisorException.
 * The exception holds only the text, so a catcher cannot get the code back from it. Several codes
 * share one message.
 */
#include "core/advisors/advisor_errors.h"

namespace qv {

namespace {

// Separates the sentences of the longer messages. The UsefulLifeMissing message uses bare carriage
// returns instead.
constexpr char kParagraph[] = "\n\r\n\r";
constexpr char kNoZeroValues[] = "No Zero Values allowed.";

}  // namespace

std::string AdvisorErrorMessage(AdvisorError code) {
    switch (code) {
        case AdvisorError::SaleNotAfterClosing:
            return "'Date of Sale' must be later than 'Closing Date.'";
        case AdvisorError::PurchaseAndLeaseFrequencyDiffer:
            return "Purchase and Lease frequency must be equal.";
        case AdvisorError::TooManyYears:
            // The limit is built from kLeaseBuyMostYears, so with its value of 31 the message
            // reads "Term cannot exceed 31 years."
            return "Too many years for either finance or lease term." + std::string(kParagraph) +
                   "Term cannot exceed " + std::to_string(kLeaseBuyMostYears) + " years." +
                   kParagraph + "Reduce the number of payments and/or increase the frequency." +
                   kParagraph + "For example: increasing the frequency from monthly to weekly" +
                   kParagraph + "will reduce the number of years.";
        case AdvisorError::TooManyPeriods:
            // Likewise built from kLeaseBuyMostPeriods: "Term cannot exceed 373 periods."
            return "Too many periods for either finance or lease term." + std::string(kParagraph) +
                   "Term cannot exceed " + std::to_string(kLeaseBuyMostPeriods) + " periods." +
                   kParagraph + "Reduce the number of payments.";
        case AdvisorError::PurchasePriceZero:
            return "Purchase price can't be Zero.";
        case AdvisorError::PriceNotAboveDownPayment:
            return "Purchase price must be greater than down payment";
        case AdvisorError::PurchaseRateZero:
            return "Purchase interest rate can't be Zero.";
        case AdvisorError::PurchasePeriodsZero:
            return "Number of purchase payment periods can't be Zero.";
        case AdvisorError::UsefulLifeMissing:
            return "Since this asset is to be depreciated,\r\ra value for its useful life must be "
                   "entered.\r\rPlease correct.\r";
        case AdvisorError::LoanAmountZero:
            return "Loan amount can't be zero.";
        case AdvisorError::TermZero:
            return "Number of payments or term can't be zero.";
        case AdvisorError::RateNotAboveZero:
            return "Rate must be greater than zero.";
        case AdvisorError::SoldAfterZero:
            return "'Property Sold After' must be greater than zero.";
        case AdvisorError::OriginalMortgageTooLong:
            return "Original mortgage over maximum number of years.";
        case AdvisorError::PossibleMortgageTooLong:
            return "Possible mortgage over maximum number of years.";
        case AdvisorError::PeriodsPerYearDiffer:
            return "Each loan must be for same periods per year.";
        // These four codes give one shared text, so the message does not say which value was zero.
        case AdvisorError::PeriodsRemainingZero:
        case AdvisorError::NewPaymentsZero:
        case AdvisorError::CurrentRateZero:
        case AdvisorError::NewRateZero:
            return kNoZeroValues;
        case AdvisorError::PropertySoldAfterZero:
            return "'Property will be sold after? (Yrs):' can't be zero.";
        case AdvisorError::SellingPriceTooLow:
            return "'Selling Price' must be greater than total of component costs";
        case AdvisorError::RecordNotAllocated:
            return "Programming error - Transaction record not allocated.";
        case AdvisorError::VersionMismatch:
            return "Version Mismatch";
        case AdvisorError::LeaseBuyNotCalculated:
            return "Lease v Buy not calculated.";
    }
    // Every enumerator has a case above, so only a value cast from an int outside 101 to 125
    // reaches here, giving an empty message.
    return {};
}

// Never returns, since it always throws, so code after a call to it does not run.
void RaiseAdvisorError(AdvisorError code) {
    throw EAdvisorException(AdvisorErrorMessage(code));
}

}  // namespace qv

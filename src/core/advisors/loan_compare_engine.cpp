/*
 * Compares the cost of two loans over the years until a property is sold, then writes the result
 * as wrapped narrative paragraphs. Analyze runs Calculate and then BuildNarrative on a scratch
 * object, and moves that object into this one only after both finish. Calculate checks all the
 * inputs before costing either loan through CostOf. BuildNarrative reads only the stored loans,
 * costs and sale year, so it must run after Calculate.
 */
#include "core/advisors/loan_compare_engine.h"

#include "core/advisors/advisor_errors.h"
#include "core/advisors/advisor_schedule.h"
#include "core/advisors/narrative_text.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/loan_equation.h"
#include "core/finance/rate_equation.h"
#include "core/text/item_lists.h"

namespace qv {

namespace {

// The frequency's own name, as the compounding list gives it ("Monthly").
std::string FrequencyName(int frequency) {
    // The value is used directly as the list index, and .at raises std::out_of_range for an index
    // past the end of the list.
    return std::string(kCompoundingFrequencyItems.at(static_cast<std::size_t>(frequency)));
}

// Finishes a sentence that the caller starts with the points amount in money. When points are
// amortized, it explains that the interest figure already covers them.
std::string PointsSentence(const TComparedLoan& loan) {
    if (loan.PointsHow == kPointsAmortized) {
        return " in points is being paid off as part of the regular payment since the points "
               "are being amortized in addition to the original principal amount. The previous "
               "interest amount for this loan includes interest on the points. ";
    }
    return " in points will have been paid at the time the loan was taken out. ";
}

}  // namespace

void TadvLoanCompare::Analyze(const std::array<TComparedLoan, 2>& loans, std::int16_t soldAfter) {
    // Building on a scratch copy means an error raised on the way leaves loans_, costs_ and
    // narrative_ as they were.
    TadvLoanCompare work;
    work.loans_ = loans;
    work.soldAfter_ = soldAfter;
    work.Calculate();
    work.BuildNarrative();
    *this = std::move(work);
}

void TadvLoanCompare::Calculate() {
    const auto& [first, second] = loans_;
    // The checks run in this order: amount, term, rate, sale. The first one that fails raises, and
    // nothing is computed. The rate is tested only against exactly zero.
    if (first.Amount.IsZero() || second.Amount.IsZero()) {
        RaiseAdvisorError(AdvisorError::LoanAmountZero);
    }
    if (first.Term == 0 || second.Term == 0) {
        RaiseAdvisorError(AdvisorError::TermZero);
    }
    if (first.Rate == 0 || second.Rate == 0) {
        RaiseAdvisorError(AdvisorError::RateNotAboveZero);
    }
    if (soldAfter_ == 0) {
        RaiseAdvisorError(AdvisorError::SoldAfterZero);
    }
    // Each loan is costed on its own, and all checks have already passed.
    costs_ = {CostOf(first), CostOf(second)};
}

TLoanCost TadvLoanCompare::CostOf(const TComparedLoan& loan) const {
    TLoanCost cost;
    const double amount = loan.Amount.ToDouble();
    // Points are a percentage of the amount. For example, 100000 at 2 points gives 2000.
    cost.PointsCost = amount * static_cast<double>(loan.Points) / 100.0;
    const bool amortized = loan.PointsHow == kPointsAmortized;
    // Amortized points are financed, so the principal becomes 102000 in the example above.
    const double principal = amortized ? amount + cost.PointsCost : amount;
    TequRate rates;
    // The annual percentage (6 becomes 0.06) is turned into a rate per payment, using the payment
    // frequency and the compounding.
    const long double rate = rates.PeriodicRate(loan.PYR, loan.Comp, kBasisOrdinary,
                                                static_cast<long double>(loan.Rate) / 100.0L);
    cost.Payment = TequLoan::CheckedPayment(loan.Term, rate, Money::FromReal(principal)).ToDouble();

    // This is the number of payments made before the sale. Monthly for 5 years gives 12 × 5 = 60,
    // which is compared with a 360-payment term.
    const int sale = PaymentsPerYear(loan.PYR) * soldAfter_;
    cost.SoldBeforePayoff = sale < loan.Term;
    if (cost.SoldBeforePayoff) {
        TschSimpleNormalAmort schedule;
        CalculateAdvisorSchedule(schedule, loan.Term, loan.PYR, loan.Comp, principal, cost.Payment,
                                 loan.Rate, loan.PointsHow);
        // Interest is summed from the amortization schedule up to payment 60, not over the whole
        // term.
        cost.Interest = InterestThrough(schedule, sale);
        // Amortized points are paid inside the payments, so only interest counts here. Up-front
        // points are added on top.
        cost.TotalCost = amortized ? cost.Interest : cost.Interest + cost.PointsCost;
        cost.Count = sale;
    } else {
        // When the loan is held to payoff, interest is all payments minus the principal. When
        // points are amortized, the principal includes them, and adding PointsCost below restores
        // them.
        cost.Interest = loan.Term * cost.Payment - principal;
        cost.TotalCost = cost.Interest + cost.PointsCost;
        cost.Count = loan.Term;
    }
    return cost;
}

void TadvLoanCompare::BuildNarrative() {
    const auto& [first, second] = loans_;
    const auto& [one, two] = costs_;
    const std::string name1 = FrequencyName(first.PYR);
    const std::string name2 = FrequencyName(second.PYR);

    std::vector<std::string> paragraphs;
    paragraphs.push_back("     First, your " + name1 + " payment for loan 1 will be " +
                         NarrativeMoney(one.Payment) + " and the " + name2 +
                         " payment for loan 2 will be " + NarrativeMoney(two.Payment) + ".");
    paragraphs.push_back(
        "     After " + std::to_string(one.Count) + " " + name1 + " payments for loan 1 and " +
        std::to_string(two.Count) + " " + name2 + " payments for loan 2 or " +
        std::to_string(soldAfter_) + " years, you'll have paid " + NarrativeMoney(one.Interest) +
        " in interest alone for loan 1 and another " + NarrativeMoney(one.PointsCost) +
        PointsSentence(first) + "For loan 2 you'll have paid " + NarrativeMoney(two.Interest) +
        " in interest and " + NarrativeMoney(two.PointsCost) + PointsSentence(second));
    // A tie goes to loan 2, with a saving of 0.
    const std::string saving =
        one.TotalCost >= two.TotalCost
            ? "     Since loan 2 will save you " + NarrativeMoney(one.TotalCost - two.TotalCost)
            : "     Since loan 1 will save you " + NarrativeMoney(two.TotalCost - one.TotalCost);
    paragraphs.push_back(saving +
                         " before tax considerations, that seems to be the loan that you should "
                         "consider as being the best value.");
    // This paragraph is needed because the unpaid balance of amortized points is left out of
    // TotalCost whenever a loan is sold before payoff.
    const bool pointsLeftOver = (one.SoldBeforePayoff && first.PointsHow == kPointsAmortized) ||
                                (two.SoldBeforePayoff && second.PointsHow == kPointsAmortized);
    if (pointsLeftOver) {
        paragraphs.push_back(std::string("     Note: Since the property is sold prior to both "
                                         "loans ") +
                             "being paid off and since one or more of the loans includes points " +
                             "that are being amortized, the balance of the points that are not "
                             "paid " +
                             "are NOT accounted for in the above analysis. This may or may not " +
                             "be of material significance.");
    }

    // Each paragraph is wrapped and then followed by an empty string, which shows as a blank line.
    narrative_.clear();
    for (const std::string& paragraph : paragraphs) {
        const std::vector<std::string> lines = WrapNarrative(paragraph);
        narrative_.insert(narrative_.end(), lines.begin(), lines.end());
        narrative_.emplace_back();
    }
}

}  // namespace qv

/*
 * Compares keeping the current loan with the proposed refinancing up to the sale, and explains the
 * result as a wrapped narrative. Analyze cuts the names and runs Calculate on a scratch object,
 * moving it into *this only after Calculate returns. Calculate checks the inputs and sets the
 * horizon Out.N. LoanCosts then fills the interest, paid-down, points and tax figures, and the two
 * investment methods add what invested differences would earn. These sum into Out.BottomLine. The
 * paragraph builders only read In and Out, and Calculate wraps three paragraphs into narrative_
 * with empty lines between them.
 */
#include "core/advisors/refinance_equation.h"

#include <algorithm>
#include <cmath>

#include "core/advisors/advisor_errors.h"
#include "core/advisors/advisor_schedule.h"
#include "core/advisors/narrative_text.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/loan_equation.h"
#include "core/finance/money.h"
#include "core/finance/rounding.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

std::string Cut(const std::string& text) {
    // The %.30s precision keeps at most the first 30 characters of a name in the narrative.
    return FormatText("%.30s", {text});
}

long double Grown(long double amount, long double rate, int periods) {
    // Compound growth: 100 at 0.01 over 2 periods gives 102.01.
    return amount * std::pow(1.0L + rate, static_cast<long double>(periods));
}

void Append(std::vector<std::string>& lines, const std::string& paragraph) {
    // Each paragraph is wrapped at the default kNarrativeWidth and appended line by line.
    const std::vector<std::string> wrapped = WrapNarrative(paragraph);
    lines.insert(lines.end(), wrapped.begin(), wrapped.end());
}

}  // namespace

void TequRefinance::Analyze(const TRefinanceInputs& inputs, TDayNumber today) {
    TRefinanceInputs cut = inputs;
    cut.AssetName = Cut(inputs.AssetName);
    cut.PossibleLender = Cut(inputs.PossibleLender);
    cut.CurrentLender = Cut(inputs.CurrentLender);

    // A fresh object carries no Out or narrative from an earlier analysis into this one.
    TequRefinance work;
    work.In = cut;
    work.today_ = today;
    work.Calculate();
    *this = std::move(work);
}

void TequRefinance::Calculate() {
    const int currentPerYear = PaymentsPerYear(In.CurrentPYR);
    const int newPerYear = PaymentsPerYear(In.NewPYR);
    // The limit scales with frequency, so kRefinanceMostYears of monthly payments allows 12 times
    // that many periods.
    if (In.PeriodsRemaining > kRefinanceMostYears * currentPerYear) {
        RaiseAdvisorError(AdvisorError::OriginalMortgageTooLong);
    }
    if (In.NewNumPmts > kRefinanceMostYears * newPerYear) {
        RaiseAdvisorError(AdvisorError::PossibleMortgageTooLong);
    }
    // Because both frequencies must match, later code can mix the current and new frequencies when
    // it sets periods and discount rates.
    if (In.CurrentPYR != In.NewPYR) {
        RaiseAdvisorError(AdvisorError::PeriodsPerYearDiffer);
    }
    if (In.PeriodsRemaining == 0) {
        RaiseAdvisorError(AdvisorError::PeriodsRemainingZero);
    }
    if (In.NewNumPmts == 0) {
        RaiseAdvisorError(AdvisorError::NewPaymentsZero);
    }
    if (In.CurrentRate == 0) {
        RaiseAdvisorError(AdvisorError::CurrentRateZero);
    }
    if (In.NewRate == 0) {
        RaiseAdvisorError(AdvisorError::NewRateZero);
    }
    // The sale year bounds the horizon, so it must be positive.
    if (In.SoldAfter <= 0) {
        RaiseAdvisorError(AdvisorError::PropertySoldAfterZero);
    }

    // Resetting Out leaves SameAmountCost and TaxIncrease at zero when LoanCosts skips them.
    Out = {};
    // The horizon is the longer loan, capped at the sale. Example: 240 remaining and 360 new
    // monthly payments, sold after 5 years: min(360, 60) = 60.
    Out.N =
        std::min(std::max<int>(In.PeriodsRemaining, In.NewNumPmts), In.SoldAfter * currentPerYear);
    LoanCosts();
    Out.PaymentInvestment = PaymentInvestment();
    Out.ExtraBorrowedInvestment = ExtraBorrowedInvestment();
    // Amortized points are kept out of NewCost by LoanCosts, so they are subtracted here; points
    // paid up front are already in NewCost.
    const double costDifference = Out.PointsCost > 0 && PointsAmortized()
                                      ? Out.CurrentCost - (Out.NewCost + Out.PointsCost)
                                      : Out.CurrentCost - Out.NewCost;
    Out.BottomLine =
        Out.ExtraBorrowedInvestment + Out.PaymentInvestment + costDifference - Out.TaxIncrease;

    narrative_.clear();
    Append(narrative_, FirstParagraph());
    // The empty line becomes a paragraph break in NarrativeCopyText.
    narrative_.emplace_back();
    Append(narrative_, SecondParagraph());
    narrative_.emplace_back();
    Append(narrative_, BottomLineParagraph(Out.BottomLine));
}

long double TequRefinance::DiscountPerPeriod(int frequency) const {
    // The annual percentage is split per period: 6% with 12 payments a year gives 0.005.
    return static_cast<long double>(In.DiscountRate) / 100.0L / PaymentsPerYear(frequency);
}

double TequRefinance::InterestCost(TschSimpleNormalAmort& schedule, int periods) {
    // Without a discount rate, the interest paid through `periods` is summed as is.
    if (!Discounted()) {
        return InterestThrough(schedule, periods);
    }
    schedule.DiscountRate = In.DiscountRate;
    return schedule.PresentValueOfInterest(PaymentsWithin(schedule, periods) - 1, today_);
}

void TequRefinance::LoanCosts() {
    // The share kept after tax: a 28% bracket gives 0.72.
    const double keepTaxed = 1.0 - static_cast<double>(In.TaxBracket) / 100.0;

    Out.CurrentPayment =
        AdvisorLevelPayment(In.CurrentBalance, In.PeriodsRemaining, In.CurrentRate, In.CurrentPYR);
    // The current loan counts only the periods both remaining and within the horizon.
    const int hc = std::min<int>(In.PeriodsRemaining, Out.N);
    TschSimpleNormalAmort current;
    CalculateAdvisorSchedule(current, In.PeriodsRemaining, In.CurrentPYR, In.CurrentPYR,
                             In.CurrentBalance, Out.CurrentPayment, In.CurrentRate);
    Out.CurrentCost = InterestCost(current, hc);
    // Both savings start from the pre-tax current interest; the new interest is subtracted from
    // them further down.
    Out.InterestSavings = Out.CurrentCost;
    Out.SameAmountSavings = Out.CurrentCost;
    // Principal repaid on the current loan by the horizon.
    Out.PaidDownCurrent = In.CurrentBalance - BalanceAfter(current, hc);
    if (Deductible()) {
        Out.CurrentCost *= keepTaxed;
    }

    // Points are a percentage of the new amount: 2 points on 200000 give 4000.
    Out.PointsCost = static_cast<double>(In.Points) / 100.0 * In.NewAmount;
    // Amortized points are borrowed along with the loan, so they raise the financed amount and the
    // payment.
    Out.FinancedAmount = PointsAmortized() ? In.NewAmount + Out.PointsCost : In.NewAmount;

    Out.NewPayment = AdvisorLevelPayment(Out.FinancedAmount, In.NewNumPmts, In.NewRate, In.NewPYR);
    const int hn = std::min<int>(In.NewNumPmts, Out.N);
    TschSimpleNormalAmort proposed;
    CalculateAdvisorSchedule(proposed, In.NewNumPmts, In.NewPYR, In.NewPYR, Out.FinancedAmount,
                             Out.NewPayment, In.NewRate);
    Out.NewCost = InterestCost(proposed, hn);
    Out.InterestSavings -= Out.NewCost;
    Out.PaidDownNew = Out.FinancedAmount - BalanceAfter(proposed, hn);
    if (Deductible()) {
        Out.NewCost *= keepTaxed;
        // Amortized points are also prorated to the payments made before the horizon: 60 of 360
        // payments gives keepTaxed / 6. Points on a non-deductible loan stay whole.
        Out.PointsCost *=
            PointsAmortized() ? keepTaxed * hn / static_cast<double>(In.NewNumPmts) : keepTaxed;
    }

    // Closing costs are added after the tax adjustment, so they are never reduced by the bracket.
    Out.NewCost += In.MiscCosts;
    if (!PointsAmortized()) {
        Out.NewCost += Out.PointsCost;
    }
    // The prepayment penalty counts only when the horizon ends before the new loan is paid off.
    if (hn < In.NewNumPmts) {
        Out.NewCost += In.Penalty;
    }

    // Only a larger new loan gets a same-amount comparison: the current balance alone, borrowed on
    // the new terms.
    if (In.CurrentBalance < In.NewAmount) {
        // The current balance alone on the new terms, its points financed or paid up front.
        const double points = In.CurrentBalance * static_cast<double>(In.Points) / 100.0;
        const double amount = In.CurrentBalance + (PointsAmortized() ? points : 0.0);
        TschSimpleNormalAmort same;
        CalculateAdvisorSchedule(same, In.NewNumPmts, In.NewPYR, In.NewPYR, amount,
                                 AdvisorLevelPayment(amount, In.NewNumPmts, In.NewRate, In.NewPYR),
                                 In.NewRate);
        Out.SameAmountCost = InterestCost(same, hn);
        // The savings compare interest only; the closing costs and points are added to the cost
        // afterwards.
        Out.SameAmountSavings -= Out.SameAmountCost;
        Out.SameAmountCost += In.MiscCosts + points;
    }

    // The tax increase is the bracket applied to the pre-tax interest savings: 30% of 10000 gives
    // 3000.
    if (Taxed()) {
        Out.TaxIncrease = static_cast<double>(In.TaxBracket) / 100.0 * Out.InterestSavings;
    }
}

// The difference in payments invested at the discount rate until the sale.
double TequRefinance::PaymentInvestment() const {
    // A payment difference under a cent counts as no investment.
    const long double b = std::fabs(Out.CurrentPayment - Out.NewPayment);
    if (b < 0.01L) {
        return 0;
    }
    // d and c are the payments each loan makes within the horizon.
    const int d = std::min<int>(In.PeriodsRemaining, Out.N);
    const int c = std::min<int>(In.NewNumPmts, Out.N);
    const bool newPaysMore = Out.NewPayment > Out.CurrentPayment;
    const long double o = DiscountPerPeriod(In.CurrentPYR);
    const long double taxShare = static_cast<long double>(In.TaxBracket) / 100.0L;

    // Equal payment counts: each period's difference is grown to period d at the discount rate.
    if (d == c) {
        long double r = 0;
        long double q = b;
        for (int t = 1; t <= d; ++t) {
            r += Grown(b, o, d - t);
            // With deductible interest and a tax bracket, the running total loses the tax share of
            // its gain over q, and q then moves to the new total plus one payment.
            if (Deductible() && In.TaxBracket > 0) {
                r -= taxShare * (r - q);
                q = r + b;
            }
        }
        // Growth continues from d to the horizon when the horizon extends past the last payment.
        if (d < Out.N) {
            r = Grown(r, o, Out.N - d);
        }
        // Subtracting the payments themselves leaves only the earnings, rounded to two decimals.
        long double result = RoundDecimalText(2, r - b * d);
        if (Discounted()) {
            // Discounting covers d periods, not the whole horizon.
            result /= Grown(1.0L, o, d);
        }
        // The sign is negative when the new loan's payment is the larger one.
        return static_cast<double>(newPaysMore ? -result : result);
    }
    if (d < c) {
        // The current loan is paid off first; from then on the new loan's whole payment counts.
        const long double a0 = DiscountPerPeriod(In.NewPYR);
        long double a = b;
        long double s = 0;
        long double earlier = 0;
        // From period d+1 the current loan is paid off, so the new loan's whole payment is
        // invested.
        for (int i = 1; i <= c; ++i) {
            if (i == d + 1) {
                a = Out.NewPayment;
                // When the current payment was larger, the earnings so far (s − b·d) are set aside
                // in `earlier` and the sum restarts.
                if (Out.CurrentPayment > Out.NewPayment) {
                    earlier = s - b * d;
                    s = 0;
                }
            }
            s += Grown(a, a0, c - i);
        }
        // Subtracts (c − d) current payments from the sum and adds back the earlier earnings; this
        // branch applies no sign flip.
        long double result = s - (c - d) * static_cast<long double>(Out.CurrentPayment) + earlier;
        if (Discounted()) {
            result /= Grown(1.0L, a0, d);
        }
        return static_cast<double>(result);
    }
    // The new loan ends first: the difference runs over its c payments at the current loan's
    // discount rate.
    long double s = 0;
    for (int t = 1; t <= c; ++t) {
        s += Grown(b, o, c - t);
    }
    long double result = s - b * c;
    if (Discounted()) {
        result /= Grown(1.0L, o, c);
    }
    return static_cast<double>(newPaysMore ? -result : result);
}

// The difference in amounts borrowed invested at the discount rate until the sale.
double TequRefinance::ExtraBorrowedInvestment() const {
    const long double a = std::fabs(In.CurrentBalance - In.NewAmount);
    if (a < 0.01L) {
        return 0;
    }
    // Growth over the whole horizon: 0.005 over 60 periods gives about 1.3489, so the earnings are
    // about 0.3489 × a.
    const long double growth = Grown(1.0L, DiscountPerPeriod(In.NewPYR), Out.N);
    long double result = a * growth - a;
    if (Discounted()) {
        result /= growth;
    }
    // The sign is negative when the current balance exceeds the financed amount, which includes
    // any amortized points.
    if (In.CurrentBalance > Out.FinancedAmount) {
        result = -result;
    }
    // A declined investment zeroes only a gain; a loss is kept.
    if (result > 0 && In.InvestDifference == kInvestNo) {
        result = 0;
    }
    return static_cast<double>(result);
}

std::string TequRefinance::FirstParagraph() const {
    // The five leading blanks indent the paragraph, and WrapNarrative never cuts them off as a
    // line of their own.
    std::string text = "     By the time you sell after " + std::to_string(In.SoldAfter) +
                       " years, you'll have paid down " + NarrativeMoney(Out.PaidDownCurrent) +
                       " under your current loan, or " + NarrativeMoney(Out.PaidDownNew) +
                       " under the possible refinancing. ";
    if (Discounted()) {
        text +=
            "The amounts used in this analysis are discounted to today's dollars. The assumed "
            "discount rate is " +
            FormatText("%.f", {In.DiscountRate}) + "%.";
    } else {
        text +=
            "The amounts used in this analysis are NOT discounted since no discount rate was "
            "entered. ";
    }
    return text;
}

std::string TequRefinance::SecondParagraph() const {
    // A current balance at least as large as the new amount gets the side-by-side costs; a larger
    // new loan gets its own paragraph. The investment sentences follow either one.
    std::string text = In.CurrentBalance >= In.NewAmount ? CostsParagraph() : LargerLoanParagraph();
    return text + InvestmentSentences();
}

// The current balance covers the new loan: the two costs side by side.
std::string TequRefinance::CostsParagraph() const {
    const double cc = Out.CurrentCost;
    const double nc = Out.NewCost;
    const double pc = Out.PointsCost;
    std::string text = "     Your current financing will cost you " + NarrativeMoney(cc) +
                       ". The possible refinancing " + "will cost you " + NarrativeMoney(nc);
    // Equal or lower new cost takes the savings wording; otherwise the loss wording further down.
    if (cc >= nc) {
        text += ".";
        // Only points paid up front are part of NewCost, so only those are listed as included in
        // it.
        const bool pointsUpFront = pc > 0 && !PointsAmortized();
        if (pointsUpFront && In.MiscCosts > 0) {
            text += " The cost for the possible financing includes " + NarrativeMoney(pc) +
                    " for points and " + NarrativeMoney(In.MiscCosts) +
                    " in miscellaneous closing costs.";
        } else if (pointsUpFront) {
            text += " The cost for the possible financing includes " + NarrativeMoney(pc) +
                    " for points.";
        } else if (In.MiscCosts > 0) {
            text += " The cost for the possible financing includes " +
                    NarrativeMoney(In.MiscCosts) + " in miscellaneous closing costs.";
        }
        if (Taxed()) {
            text += " (After tax considerations.)";
        }
        text +=
            " So considering just the differences between the two loans: after tax "
            "considerations, and other related closing costs you will ";
        if (!Taxed()) {
            text += "SAVE " + NarrativeMoney(cc - nc) + ".";
            // Amortized points are not in NewCost, so they are taken off the savings separately.
            if (pc > 0 && PointsAmortized()) {
                text +=
                    " However, the points which are being amortized will reduce the savings by "
                    "another " +
                    NarrativeMoney(pc) + ". So net savings after amortized points will be " +
                    NarrativeMoney(cc - (nc + pc)) + ".";
            }
        } else {
            text += "SAVE " + NarrativeMoney(cc - nc) +
                    ". However, the interest savings will increase " + "your taxes by " +
                    NarrativeMoney(Out.TaxIncrease) + " due to the lost deduction. ";
        }
        return text;
    }
    // Here nc exceeds cc, so the amount passed for the loss is negative.
    text += ".  You will LOSE " + NarrativeMoney(cc - nc) + ". ";
    if (pc > 0 && !PointsAmortized()) {
        text += " This includes " + NarrativeMoney(pc) +
                " in points, payable at the time you refinance the loan. ";
    } else if (pc > 0) {
        text += " To this, you must add " + NarrativeMoney(pc) +
                " in points which are being amortized for a total loss of " +
                NarrativeMoney(cc - (nc + pc)) + ". ";
    }
    if (Deductible() && In.TaxBracket > 0) {
        text += "(These values are after the impact of taxes.) ";
    }
    return text;
}

// The new loan borrows more than the current balance.
std::string TequRefinance::LargerLoanParagraph() const {
    const double cc = Out.CurrentCost;
    const double nc = Out.NewCost;
    const double pc = Out.PointsCost;
    const double balance = In.CurrentBalance;
    std::string text =
        "     Looking at just the difference between the two loans, your current "
        "financing will cost you " +
        NarrativeMoney(cc) + ". The possible refinancing " + "will cost you " + NarrativeMoney(nc) +
        ".";
    // Equal costs take the else branch, which states the difference as a cost.
    if (cc > nc) {
        text += " Therefore, with no other considerations, the possible refinancing will cost " +
                NarrativeMoney(cc - nc) +
                " less than the current financing. This is even considering that you would be "
                "borrowing " +
                NarrativeMoney(Out.FinancedAmount - balance) +
                " more under the proposed financing.";
        // Any choice other than kInvestYes gets the not-invested sentence.
        if (In.InvestDifference == kInvestYes) {
            text +=
                " You have selected to invest the additional amount borrowed. This will give "
                "you a gain of " +
                NarrativeMoney(Out.ExtraBorrowedInvestment);
        } else {
            text += " You have choosen not to invest the additional amount borrowed.";
        }
    } else {
        text += " Therefore, with no other considerations, the possible refinancing will cost " +
                NarrativeMoney(nc - cc) + " more than the current financing";
        if (pc > 0 && PointsAmortized()) {
            text += " plus the " + NarrativeMoney(pc) +
                    " in points which were being amortized as part of the possible financing." +
                    " So the possible financing PLUS the amortized points will cost " +
                    NarrativeMoney(nc - cc + pc) + " more than the current financing";
        }
        text += ".";
        const double same = Out.SameAmountCost;
        // The cost of borrowing just the current balance on the new terms is compared with keeping
        // the current loan.
        if (same > cc) {
            text += " Furthermore, even looking at just the " + NarrativeMoney(balance) +
                    " that your current mortgage covers, you'd be paying " + NarrativeMoney(same) +
                    "." + " This is still a loss of " + NarrativeMoney(same - cc) + ".";
        } else {
            text += " However, if you refinance: looking at just the " + NarrativeMoney(balance) +
                    " that your current mortgage covers, you'd be paying " + NarrativeMoney(same) +
                    ", after allowing for taxes and closing costs. " +
                    " Therefore, when comparing the same amount of financing, you will save " +
                    NarrativeMoney(cc - same) + " as a result of taking out the proposed loan.";
        }
    }
    // The tax sentence follows either branch.
    if (Taxed()) {
        text += ". However, the interest savings will increase " + std::string("your taxes by ") +
                NarrativeMoney(Out.TaxIncrease) + " due to the lost deduction. ";
    }
    return text;
}

// What investing the differences in payments and in amounts borrowed would do.
std::string TequRefinance::InvestmentSentences() const {
    std::string text;
    const double pi = Out.PaymentInvestment;
    // Payment-investment sentences appear only with a discount rate, and only when the sign of the
    // result matches which payment is larger.
    if (Discounted() && pi >= 0 && Out.CurrentPayment > Out.NewPayment) {
        text +=
            " Now, since the payments are LESS under the proposed refinancing than it is under "
            "the current financing, you could invest this difference. ";
        text += "If the difference in the payments is invested, you will have ";
        text += "an estimated gain of " + NarrativeMoney(pi) +
                " from the additional investment income.";
    } else if (Discounted() && pi < 0 && Out.CurrentPayment < Out.NewPayment) {
        text += " Now, since the payments are GREATER under the  proposed ";
        text += "refinancing than they are under the current financing, you will LOSE an ";
        text +=
            "investment opportunity. That is, rather than pay a higher payment, you could "
            "forgo the refinancing and invest the difference. As a result of paying the "
            "higher amount, you ";
        text += "will give up an estimated " + NarrativeMoney(pi) + " in investment income.";
    }
    const double extra = Out.ExtraBorrowedInvestment;
    // A smaller loan is described only when amounts are discounted; its earnings are shown as a
    // positive amount.
    if (Out.FinancedAmount < In.CurrentBalance && Discounted()) {
        text += " By taking out a smaller loan, you are in effect, spending an extra " +
                NarrativeMoney(In.CurrentBalance - Out.FinancedAmount) +
                " up front to pay down your balance. If you had invested this";
        text += " money, it would have earned you in today's dollars: " +
                NarrativeMoney(std::fabs(extra)) + ".";
    } else if (Out.FinancedAmount > In.CurrentBalance && extra != 0) {
        text +=
            " By taking out a larger loan, you are borrowing extra capital that may be "
            "invested. Discounted to today's dollars, you will have a ";
        // A larger loan's investment result can be a gain or a loss, depending on the sign from
        // ExtraBorrowedInvestment.
        if (extra > 0) {
            text += "GAIN of " + NarrativeMoney(extra) +
                    " from the extra amount borrowed. (This may or may not be enough to cover the "
                    "incremental borrowing costs.)";
        } else {
            text += "LOSS of " + NarrativeMoney(extra);
        }
    }
    return text;
}

std::string TequRefinance::BottomLineParagraph(double bottomLine) {
    const double b = bottomLine;
    // Savings of 500 or more get the "why wait" wording.
    if (b >= 500 || (b > 0 && b < 0.01)) {
        return "     Bottom line? Your total net SAVINGS will be " + NarrativeMoney(b) +
               ". Why are you waiting? ";
    }
    // Savings from 0.01 up to 500 get the "hardly worth" wording.
    if (b >= 0.01) {
        return "     Bottom line? Your total net SAVINGS will be " + NarrativeMoney(b) +
               ". It hardly seems worth the trouble.";
    }
    // Amounts within a cent below zero are treated as no difference.
    if (b > -0.01) {
        return "Bottom line? There seems to be no difference between these two loans" +
               std::string(". It hardly seems worth the trouble.");
    }
    // Anything at or below −0.01 is reported as a loss.
    return "     Bottom line? Your total LOSS will be " + NarrativeMoney(b) +
           ". We do not recommend you assume the possible refinancing.";
}

}  // namespace qv

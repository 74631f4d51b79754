/*
 * Checks the refinance advisor by comparing its results and narrative with figures rebuilt from
 * cent-rounded amortization ledgers. Each test starts from the baseline Refinancing inputs and
 * changes a few fields. It then runs Analyze with a fixed date and reads Results, Narrative or
 * Inputs. Refused inputs must raise EAdvisorException with an exact message and leave the previous
 * analysis untouched. Other tests cover the periods until the sale, tax deductibility, points paid
 * up front or amortized, discounting, investing the payment difference or the extra amount
 * borrowed, the bottom-line verdicts and how long texts are cut. Expected money is worked in whole
 * cents and turned back into units before it is compared.
 */
#include "core/advisors/refinance_equation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advisor_test_support.h"
#include "core/advisors/advisor_errors.h"
#include "core/finance/day_number.h"
#include "core/text/text_format.h"

namespace qv {
namespace {

using test::CentsLedger;
using test::Paragraphs;
using test::Quad;
using test::QuadPayment;
using test::QuadPower;
using test::ScheduleRate;
using test::Units;

// A fixed analysis date, passed to every Analyze call, so results don't depend on the clock.
const TDayNumber kToday = DMYToDate(15, 1, 2026);

// 100,000 left over 360 monthly payments at 8 % against a new 100,000 over 360 at 7 %, sold
// after 5 years, interest not deductible, nothing discounted, no points or costs.
TRefinanceInputs Refinancing() {
    // Fields not set here keep their TRefinanceInputs defaults. The description above relies on
    // those defaults meaning no discount rate, points, costs or penalty.
    TRefinanceInputs in;
    in.AssetName = "House";
    in.Deductible = kInterestNotDeductible;
    in.SoldAfter = 5;
    in.CurrentBalance = 100000;
    in.PeriodsRemaining = 360;
    in.CurrentRate = 8;
    in.NewAmount = 100000;
    in.NewNumPmts = 360;
    in.NewRate = 7;
    return in;
}

// The level payment in cents of a loan at an annual percentage, monthly.
std::int64_t MonthlyPayment(double amount, int n, float percent) {
    // The periodic rate is percent / 100 / 12, so 8 gives about 0.006667 a month; test::Cents
    // turns the level payment into whole cents.
    return test::Cents(QuadPayment(amount, n, Quad(percent) / 100 / 12, false));
}

CentsLedger MonthlyLedger(double amount, int n, float percent) {
    // The ledger starts from the principal in cents (100,000 gives 10,000,000) and pays the
    // cent-rounded payment at the monthly schedule rate for n periods. Tests read InterestOf,
    // balance and DiscountedInterestOf from it.
    return CentsLedger(static_cast<std::int64_t>(amount * 100), MonthlyPayment(amount, n, percent),
                       ScheduleRate(percent, 12), n);
}

// Returns the advisor by value after one Analyze; an exception from Analyze passes straight to the
// caller.
TequRefinance Analyzed(const TRefinanceInputs& in) {
    TequRefinance refinance;
    refinance.Analyze(in, kToday);
    return refinance;
}

// name becomes the test-name suffix, change turns the baseline into a refused input, and message
// is the exact what() text expected.
struct RefusedCase {
    const char* name;
    void (*change)(TRefinanceInputs&);
    const char* message;
};

class RefinanceRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefinanceRefused, BeforeAnythingIsComputed) {
    // A valid analysis runs first so there are results, a narrative and inputs to compare against
    // once the refused call has returned.
    TequRefinance refinance = Analyzed(Refinancing());
    const TRefinanceResults before = refinance.Results();
    const std::vector<std::string> narrative = refinance.Narrative();
    TRefinanceInputs in = Refinancing();
    GetParam().change(in);
    try {
        refinance.Analyze(in, kToday);
        // Reached only if Analyze returns normally; FAIL ends the test here, so the state checks
        // below are skipped.
        FAIL() << "nothing raised";
    } catch (const EAdvisorException& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    // CurrentCost stands for the whole results. Inputs must still equal the baseline, so the
    // refused inputs were never stored.
    EXPECT_EQ(refinance.Results().CurrentCost, before.CurrentCost);
    EXPECT_EQ(refinance.Narrative(), narrative);
    EXPECT_EQ(refinance.Inputs(), Refinancing());
}

// 492 months is 41 years and 481 is one month past 40 years, while 480 is accepted in the next
// test. Several zero fields share one message.
INSTANTIATE_TEST_SUITE_P(
    Checks, RefinanceRefused,
    ::testing::Values(RefusedCase{"SoldAfterZero", [](TRefinanceInputs& in) { in.SoldAfter = 0; },
                                  "'Property will be sold after? (Yrs):' can't be zero."},
                      RefusedCase{"CurrentOverFortyYears",
                                  [](TRefinanceInputs& in) { in.PeriodsRemaining = 492; },
                                  "Original mortgage over maximum number of years."},
                      RefusedCase{"PossibleOverFortyYears",
                                  [](TRefinanceInputs& in) { in.NewNumPmts = 481; },
                                  "Possible mortgage over maximum number of years."},
                      RefusedCase{"MonthlyAgainstBiWeekly",
                                  [](TRefinanceInputs& in) { in.NewPYR = kPeriodBiWeekly; },
                                  "Each loan must be for same periods per year."},
                      RefusedCase{"NoPeriodsRemaining",
                                  [](TRefinanceInputs& in) { in.PeriodsRemaining = 0; },
                                  "No Zero Values allowed."},
                      RefusedCase{"NoNewPayments", [](TRefinanceInputs& in) { in.NewNumPmts = 0; },
                                  "No Zero Values allowed."},
                      RefusedCase{"NoCurrentRate", [](TRefinanceInputs& in) { in.CurrentRate = 0; },
                                  "No Zero Values allowed."},
                      RefusedCase{"NoNewRate", [](TRefinanceInputs& in) { in.NewRate = 0; },
                                  "No Zero Values allowed."},
                      // The checks run in order: the frequencies before the sale.
                      RefusedCase{"FrequencyBeforeSale",
                                  [](TRefinanceInputs& in) {
                                      in.NewPYR = kPeriodBiWeekly;
                                      in.SoldAfter = 0;
                                  },
                                  "Each loan must be for same periods per year."}),
    [](const auto& info) { return info.param.name; });

// 480 monthly payments is exactly 40 years, so the limit refused above includes 40 years itself.
TEST(Refinance, FortyYearsOfMonthlyPaymentsAreAccepted) {
    TRefinanceInputs in = Refinancing();
    in.PeriodsRemaining = 480;
    in.NewNumPmts = 480;
    EXPECT_NO_THROW(Analyzed(in));
}

// newTerm is the new loan's number of monthly payments, soldAfter the years until the sale, n the
// periods the costs must cover, and penaltyCounted whether the 700 penalty belongs in the new
// cost.
struct HorizonCase {
    const char* name;
    std::int16_t newTerm;
    std::int16_t soldAfter;
    int n;
    bool penaltyCounted;
};

class RefinanceHorizon : public ::testing::TestWithParam<HorizonCase> {};

// The costs cover the periods until the sale; the penalty counts only when the new loan is not
// paid off by then.
TEST_P(RefinanceHorizon, CostsCoverThePeriodsUntilTheSale) {
    const HorizonCase& c = GetParam();
    TRefinanceInputs in = Refinancing();
    in.NewNumPmts = c.newTerm;
    in.SoldAfter = c.soldAfter;
    in.MiscCosts = 1500;
    in.Penalty = 700;
    const TRefinanceResults r = Analyzed(in).Results();

    // N is the horizon in periods: 5 years × 12 = 60, and 30 years gives 360.
    EXPECT_EQ(r.N, c.n);
    const CentsLedger current = MonthlyLedger(100000, 360, 8);
    const CentsLedger proposed = MonthlyLedger(100000, c.newTerm, 7);
    // The new loan's interest stops at its own term: with 60 payments and a sale at 60 both are
    // 60, and with 360 payments sold after 5 years it is 60.
    const int hn = std::min<int>(c.newTerm, c.n);
    EXPECT_DOUBLE_EQ(r.CurrentPayment, Units(MonthlyPayment(100000, 360, 8)));
    EXPECT_DOUBLE_EQ(r.NewPayment, Units(MonthlyPayment(100000, c.newTerm, 7)));
    // With no tax deduction and no discount rate, the current cost is plain interest over n
    // periods; the new cost adds the 1,500 costs and the penalty when it counts.
    EXPECT_NEAR(r.CurrentCost, Units(current.InterestOf(c.n)), 1e-6);
    const double penalty = c.penaltyCounted ? 700 : 0;
    EXPECT_NEAR(r.NewCost, Units(proposed.InterestOf(hn)) + 1500 + penalty, 1e-6);
    EXPECT_NEAR(r.InterestSavings, Units(current.InterestOf(c.n) - proposed.InterestOf(hn)), 1e-6);
    // The last payment takes up what the rounded payments leave.
    const double left = c.n == 360 ? 0 : Units(current.balance[c.n - 1]);
    // Paid down is the original 100,000 less what is still owed after the n-th payment, which is
    // nothing at 360.
    EXPECT_NEAR(r.PaidDownCurrent, 100000 - left, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sale, RefinanceHorizon,
                         ::testing::Values(HorizonCase{"SoldAfterFiveYears", 360, 5, 60, true},
                                           HorizonCase{"NewLoanPaidOffAtTheSale", 60, 5, 60, false},
                                           HorizonCase{"SoldAtTheEnd", 360, 30, 360, false}),
                         [](const auto& info) { return info.param.name; });

TEST(Refinance, WithoutADiscountRateNothingIsDiscountedOrInvested) {
    const TequRefinance refinance = Analyzed(Refinancing());
    const CentsLedger current = MonthlyLedger(100000, 360, 8);
    const CentsLedger proposed = MonthlyLedger(100000, 360, 7);
    // Paragraphs regroups the narrative lines into paragraphs; this analysis must give exactly
    // three.
    const std::vector<std::string> paragraphs = Paragraphs(refinance.Narrative());
    ASSERT_EQ(paragraphs.size(), 3u);
    // Each amount paid down is 100,000 less the balance after the 60th payment, the sale after 5
    // years.
    EXPECT_EQ(paragraphs[0],
              "     By the time you sell after 5 years, you'll have paid down " +
                  FormatMoney(100000 - Units(current.balance[59]), 2) +
                  " under your current loan, or " +
                  FormatMoney(100000 - Units(proposed.balance[59]), 2) +
                  " under the possible refinancing. The amounts used in this "
                  "analysis are NOT discounted since no discount rate was entered. ");
    // The sentence about investing the payment difference starts "Now, since"; with no discount
    // rate it must not appear.
    EXPECT_EQ(paragraphs[1].find("Now, since"), std::string::npos);
    EXPECT_EQ(refinance.Results().PaymentInvestment, 0);
    EXPECT_EQ(refinance.Results().ExtraBorrowedInvestment, 0);
    for (const std::string& line : refinance.Narrative()) {
        // Every narrative line must fit within 85 characters.
        EXPECT_LE(line.size(), 85u);
    }
    // Paragraph 1, an empty line, paragraph 2, an empty line, paragraph 3.
    EXPECT_FALSE(refinance.Narrative().back().empty());
}

struct BottomLineCase {
    double bottomLine;
    const char* paragraph;
};

class RefinanceBottomLine : public ::testing::TestWithParam<BottomLineCase> {};

TEST_P(RefinanceBottomLine, ChoosesTheVerdict) {
    // BottomLineParagraph is static and depends only on the bottom-line amount.
    EXPECT_EQ(TequRefinance::BottomLineParagraph(GetParam().bottomLine), GetParam().paragraph);
}

// From these cases, 500 or more gets "Why are you waiting?", 0.01 to 499.99 gets "hardly worth the
// trouble", 0 and -0.004 give the unindented "no difference" text, and -0.01 or less is a LOSS
// shown in parentheses.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, RefinanceBottomLine,
    ::testing::Values(
        BottomLineCase{600,
                       "     Bottom line? Your total net SAVINGS will be $600.00. Why are you "
                       "waiting? "},
        BottomLineCase{500,
                       "     Bottom line? Your total net SAVINGS will be $500.00. Why are you "
                       "waiting? "},
        BottomLineCase{499.99,
                       "     Bottom line? Your total net SAVINGS will be $499.99. It "
                       "hardly seems worth the trouble."},
        BottomLineCase{250,
                       "     Bottom line? Your total net SAVINGS will be $250.00. It hardly "
                       "seems worth the trouble."},
        BottomLineCase{0.01,
                       "     Bottom line? Your total net SAVINGS will be $0.01. It hardly "
                       "seems worth the trouble."},
        BottomLineCase{0.004,
                       "     Bottom line? Your total net SAVINGS will be $0.00. Why are you "
                       "waiting? "},
        BottomLineCase{0,
                       "Bottom line? There seems to be no difference between these two "
                       "loans. It hardly seems worth the trouble."},
        BottomLineCase{-0.004,
                       "Bottom line? There seems to be no difference between these two "
                       "loans. It hardly seems worth the trouble."},
        BottomLineCase{-0.01,
                       "     Bottom line? Your total LOSS will be ($0.01). We do not "
                       "recommend you assume the possible refinancing."},
        BottomLineCase{-250,
                       "     Bottom line? Your total LOSS will be ($250.00). We do not "
                       "recommend you assume the possible refinancing."}));

// The parameter is the whole-dollar bottom line the analysis must reach.
class RefinanceBottomLineOfAnAnalysis : public ::testing::TestWithParam<int> {};

// The closing costs are set so that the interest saved over five years, less them, leaves the
// bottom line wanted.
TEST_P(RefinanceBottomLineOfAnAnalysis, EndsTheNarrative) {
    const int wanted = GetParam();
    // Interest over the first 60 months of the 8 % loan less that of the 7 % loan, in cents.
    const std::int64_t saved =
        MonthlyLedger(100000, 360, 8).InterestOf(60) - MonthlyLedger(100000, 360, 7).InterestOf(60);
    TRefinanceInputs in = Refinancing();
    // Setting the costs to the savings less the wanted amount leaves exactly the wanted bottom
    // line. For example, 250 sets the costs to the savings less 25,000 cents.
    in.MiscCosts = Units(saved - wanted * 100);
    const TequRefinance refinance = Analyzed(in);
    EXPECT_NEAR(refinance.Results().BottomLine, wanted, 1e-6);
    // 250 falls below the 500 threshold and 600 above it.
    const std::string verdict =
        wanted < 500 ? "It hardly seems worth the trouble." : "Why are you waiting? ";
    // std::to_string plus ".00" matches FormatMoney only because both amounts are whole dollars
    // under 1,000, which need no thousands separator.
    EXPECT_EQ(Paragraphs(refinance.Narrative()).back(),
              "     Bottom line? Your total net SAVINGS will be $" + std::to_string(wanted) +
                  ".00. " + verdict);
}

INSTANTIATE_TEST_SUITE_P(Savings, RefinanceBottomLineOfAnAnalysis, ::testing::Values(250, 600));

TEST(Refinance, DeductibleInterestIsTakenAfterTaxAndTheLostDeductionCounted) {
    TRefinanceInputs in = Refinancing();
    in.Deductible = kInterestDeductible;
    // A 28 % bracket with one point paid up front, since PointsAre is left at its default.
    in.TaxBracket = 28;
    in.Points = 1;
    const TequRefinance refinance = Analyzed(in);
    const TRefinanceResults& r = refinance.Results();
    const double current = Units(MonthlyLedger(100000, 360, 8).InterestOf(60));
    const double proposed = Units(MonthlyLedger(100000, 360, 7).InterestOf(60));
    // Each deductible dollar costs 0.72 after tax.
    const double keep = 1 - 0.28;
    EXPECT_NEAR(r.CurrentCost, keep * current, 1e-6);
    // Points paid up front cost 1,000 before tax.
    EXPECT_NEAR(r.PointsCost, keep * 1000, 1e-6);
    // The new cost is after-tax interest plus after-tax points: 0.72 × 1,000 = 720.
    EXPECT_NEAR(r.NewCost, keep * proposed + keep * 1000, 1e-6);
    // Paying less interest loses part of the deduction: 28 % of the interest saved goes back in
    // taxes.
    EXPECT_NEAR(r.TaxIncrease, 0.28 * (current - proposed), 1e-6);
    // The bottom line is what the current loan costs less the new cost and the tax increase.
    EXPECT_NEAR(r.BottomLine, r.CurrentCost - r.NewCost - r.TaxIncrease, 1e-9);
    const std::string second = Paragraphs(refinance.Narrative())[1];
    // $720.00 is the 1,000 of points after tax, 0.72 × 1,000.
    EXPECT_NE(second.find(" The cost for the possible financing includes $720.00 for points. "
                          "(After tax considerations.)"),
              std::string::npos);
    EXPECT_NE(second.find(". However, the interest savings will increase your taxes by " +
                          FormatMoney(r.TaxIncrease, 2) + " due to the lost deduction. "),
              std::string::npos);
}

TEST(Refinance, AmortizedPointsAreFinancedAndShownApart) {
    TRefinanceInputs in = Refinancing();
    // Two amortized points are 2 % of 100,000, so 2,000 is added to the amount financed, giving
    // 102,000.
    in.Points = 2;
    in.PointsAre = kRefinancePointsAmortized;
    const TequRefinance refinance = Analyzed(in);
    const TRefinanceResults& r = refinance.Results();
    EXPECT_DOUBLE_EQ(r.FinancedAmount, 102000);
    EXPECT_DOUBLE_EQ(r.NewPayment, Units(MonthlyPayment(102000, 360, 7)));
    const double current = Units(MonthlyLedger(100000, 360, 8).InterestOf(60));
    const double proposed = Units(MonthlyLedger(102000, 360, 7).InterestOf(60));
    EXPECT_NEAR(r.PointsCost, 2000, 1e-9);
    // The new cost is interest only on the larger loan; the 2,000 points are kept apart in
    // PointsCost and subtracted in the bottom line.
    EXPECT_NEAR(r.NewCost, proposed, 1e-6);
    EXPECT_NEAR(r.BottomLine, current - (proposed + 2000), 1e-6);
    // The narrative gives the savings before the amortized points and the net savings after them.
    EXPECT_NE(Paragraphs(refinance.Narrative())[1].find(
                  "SAVE " + FormatMoney(current - proposed, 2) +
                  ". However, the points which are being amortized will reduce the savings by "
                  "another $2,000.00. So net savings after amortized points will be " +
                  FormatMoney(current - proposed - 2000, 2) + "."),
              std::string::npos);
}

TEST(Refinance, DiscountedCostsAndTheInvestedPaymentDifference) {
    TRefinanceInputs in = Refinancing();
    // A 6 % annual discount rate, so the monthly rate o below is 0.005.
    in.DiscountRate = 6;
    const TequRefinance refinance = Analyzed(in);
    const TRefinanceResults& r = refinance.Results();
    const Quad o = Quad(6) / 100 / 12;
    // Each cost is the interest of the first 60 months discounted at o, compared within 1e-4.
    EXPECT_NEAR(r.CurrentCost, double(MonthlyLedger(100000, 360, 8).DiscountedInterestOf(60, o)),
                1e-4);
    EXPECT_NEAR(r.NewCost, double(MonthlyLedger(100000, 360, 7).DiscountedInterestOf(60, o)), 1e-4);

    // The lower payment leaves the difference to invest each month for the five years.
    const Quad b = Quad(MonthlyPayment(100000, 360, 8) - MonthlyPayment(100000, 360, 7)) / 100;
    // The future value of investing b each month for 60 months: b × ((1 + o)^60 − 1) / o.
    const Quad grown = b * (QuadPower(1 + o, 60) - 1) / o;
    // The gain is that future value less the 60 × b paid in, rounded to cents, then discounted
    // back 60 months to today.
    const double invested = double(Quad(test::Cents(grown - 60 * b)) / 100 / QuadPower(1 + o, 60));
    EXPECT_NEAR(r.PaymentInvestment, invested, 1e-6);

    const std::vector<std::string> paragraphs = Paragraphs(refinance.Narrative());
    const std::string rate = " The assumed discount rate is 6%.";
    // Paragraph 0 must end with the rate sentence, which shows the rate as "6%".
    EXPECT_EQ(paragraphs[0].substr(paragraphs[0].size() - rate.size()), rate);
    EXPECT_NE(paragraphs[1].find(" Now, since the payments are LESS under the proposed "
                                 "refinancing than it is under the current financing, you could "
                                 "invest this difference. If the difference in the payments is "
                                 "invested, you will have an estimated gain of " +
                                 FormatMoney(r.PaymentInvestment, 2) +
                                 " from the additional investment income."),
              std::string::npos);
}

// The parameter is the InvestDifference choice, kInvestNo or kInvestYes.
class RefinanceLargerLoan : public ::testing::TestWithParam<int> {};

// Borrowing 10,000 more than is owed: the extra is invested (or not) and the current balance
// alone is costed on the new terms.
TEST_P(RefinanceLargerLoan, InvestsTheExtraOnlyWhenAsked) {
    TRefinanceInputs in = Refinancing();
    // 90,000 owed against a new 100,000 leaves 10,000 borrowed extra.
    in.CurrentBalance = 90000;
    in.DiscountRate = 6;
    in.MiscCosts = 1000;
    in.Points = 1;
    in.InvestDifference = GetParam();
    const TequRefinance refinance = Analyzed(in);
    const TRefinanceResults& r = refinance.Results();
    const Quad o = Quad(6) / 100 / 12;
    const Quad growth = QuadPower(1 + o, 60);
    // The extra 10,000 grown at o for 60 months, less the 10,000 itself, discounted back 60
    // months: 10,000 × (g − 1) / g.
    const double extra = double((10000 * growth - 10000) / growth);
    EXPECT_NEAR(r.ExtraBorrowedInvestment, in.InvestDifference == kInvestYes ? extra : 0, 1e-6);
    const double sameAmount =
        double(MonthlyLedger(90000, 360, 7).DiscountedInterestOf(60, o)) + 1000 + 900;
    EXPECT_NEAR(r.SameAmountCost, sameAmount, 1e-4);
    const std::string second = Paragraphs(refinance.Narrative())[1];
    // rfind from position 0 returns 0 only when the paragraph starts with this text.
    EXPECT_EQ(second.rfind("     Looking at just the difference between the two loans, your "
                           "current financing will cost you ",
                           0),
              0u);
    if (in.InvestDifference == kInvestYes) {
        EXPECT_NE(second.find(" By taking out a larger loan, you are borrowing extra capital that "
                              "may be invested. Discounted to today's dollars, you will have a "
                              "GAIN of " +
                              FormatMoney(r.ExtraBorrowedInvestment, 2) +
                              " from the extra amount borrowed."),
                  std::string::npos);
    } else {
        // When not asked, the paragraph must not mention investing the extra amount.
        EXPECT_EQ(second.find("By taking out a larger loan"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Invest, RefinanceLargerLoan, ::testing::Values(kInvestNo, kInvestYes));

TEST(Refinance, TextsAreCutToThirtyCharacters) {
    TRefinanceInputs in = Refinancing();
    // 40 characters must come back as 30. The lender's 31 is one past that limit.
    in.AssetName = std::string(40, 'a');
    in.CurrentLender = std::string(31, 'c');
    EXPECT_EQ(Analyzed(in).Inputs().AssetName, std::string(30, 'a'));
    EXPECT_EQ(Analyzed(in).Inputs().CurrentLender, std::string(30, 'c'));
}

}  // namespace
}  // namespace qv

/*
 * Checks the two-loan comparison. Each test builds 100,000 loans, runs Analyze with a sale year,
 * and compares the per-loan costs and the wrapped narrative paragraphs with figures rebuilt
 * through the shared helpers QuadPayment and CentsLedger. Expected payments are rounded to whole
 * cents and then scaled back to units, so an exact match needs the engine to round the same way.
 * The refusal cases also check that a failed Analyze leaves the earlier narrative and loans in
 * place.
 */
#include "core/advisors/loan_compare_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advisor_test_support.h"
#include "core/advisors/advisor_errors.h"
#include "core/finance/finance_errors.h"
#include "core/text/text_format.h"

namespace qv {
namespace {

using test::CentsLedger;
using test::Paragraphs;
using test::Quad;
using test::QuadPayment;
using test::ScheduleRate;
using test::Units;

// Compounding codes passed through to TComparedLoan::Comp; the second is paired with
// kPeriodBiWeekly in the mixed-frequency test.
constexpr int kMonthlyCompounding = 6;
constexpr int kBiWeeklyCompounding = 3;

// 100,000 over 360 monthly payments, compounded monthly.
TComparedLoan Loan(float rate, float points = 0, int pointsHow = kPointsWithFirst) {
    TComparedLoan loan;
    loan.Term = 360;
    loan.Amount = Money::FromReal(100000);
    loan.PYR = kPeriodMonthly;
    loan.Comp = kMonthlyCompounding;
    loan.Rate = rate;
    loan.Points = points;
    loan.PointsHow = pointsHow;
    return loan;
}

// 7 % with 2 points paid with the first payment against 7.5 % without points.
std::array<TComparedLoan, 2> PointsOrRate() {
    // Two points on the 100,000 amount are the 2,000 that the expected totals add to loan 1 only.
    return {Loan(7, 2), Loan(7.5f)};
}

// The per-period rate is percent / 100 / perYear, so 7 % monthly is 0.07 / 12; the payment is
// computed in Quad precision and then rounded to cents.
std::int64_t PaymentCents(double amount, int n, float percent, int perYear) {
    return test::Cents(QuadPayment(amount, n, Quad(percent) / 100 / perYear, false));
}

// The ledger starts from the amount in cents and uses the same cent-rounded payment, so
// InterestOf(60) matches a five-year holding of monthly payments.
CentsLedger Ledger(double amount, int n, float percent, int perYear) {
    return CentsLedger(static_cast<std::int64_t>(amount * 100),
                       PaymentCents(amount, n, percent, perYear), ScheduleRate(percent, perYear),
                       n);
}

// Each call builds a new comparison, so no state passes between tests; the refusal test reuses one
// object to see what a failed call leaves behind.
TadvLoanCompare Compared(const std::array<TComparedLoan, 2>& loans, std::int16_t soldAfter) {
    TadvLoanCompare compare;
    compare.Analyze(loans, soldAfter);
    return compare;
}

TEST(LoanCompare, HeldToTheEndTheInterestIsAllPaymentsLessTheAmount) {
    const TadvLoanCompare compare = Compared(PointsOrRate(), 30);
    const auto& [one, two] = compare.Costs();
    const double payment1 = Units(PaymentCents(100000, 360, 7, 12));
    const double payment2 = Units(PaymentCents(100000, 360, 7.5f, 12));
    EXPECT_DOUBLE_EQ(one.Payment, payment1);
    EXPECT_DOUBLE_EQ(two.Payment, payment2);
    // Held for all 360 payments, the interest is every payment less the 100,000 borrowed; the
    // 2,000 of up-front points is added to loan 1's total only.
    EXPECT_NEAR(one.TotalCost, 360 * payment1 - 100000 + 2000, 1e-6);
    EXPECT_NEAR(two.TotalCost, 360 * payment2 - 100000, 1e-6);
    const std::vector<std::string> paragraphs = Paragraphs(compare.Narrative());
    // Payments, amounts paid and the recommendation; a fourth paragraph appears only with
    // amortized points and a sale before payoff.
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[0],
              "     First, your Monthly payment for loan 1 will be " + FormatMoney(payment1, 2) +
                  " and the Monthly payment for loan 2 will be " + FormatMoney(payment2, 2) + ".");
    // rfind(text, 0) returns 0 only when the paragraph starts with text, so only this prefix is
    // checked.
    EXPECT_EQ(paragraphs[1].rfind("     After 360 Monthly payments for loan 1 and 360 Monthly "
                                  "payments for loan 2 or 30 years, you'll have paid ",
                                  0),
              0u);
    // Loan 1 is named because its total is lower; the saving is loan 2's total less loan 1's.
    EXPECT_EQ(paragraphs[2], "     Since loan 1 will save you " +
                                 FormatMoney(two.TotalCost - one.TotalCost, 2) +
                                 " before tax considerations, that seems to be the loan that you "
                                 "should consider as being the best value.");
}

TEST(LoanCompare, SoldAfterFiveYearsCountsTheInterestOfSixtyPayments) {
    const TadvLoanCompare compare = Compared(PointsOrRate(), 5);
    const auto& [one, two] = compare.Costs();
    // Five years of monthly payments is 60 payments; the total cost is that interest plus any
    // points, with no principal counted.
    const double interest1 = Units(Ledger(100000, 360, 7, 12).InterestOf(60));
    const double interest2 = Units(Ledger(100000, 360, 7.5f, 12).InterestOf(60));
    EXPECT_NEAR(one.Interest, interest1, 1e-6);
    EXPECT_NEAR(two.Interest, interest2, 1e-6);
    EXPECT_NEAR(one.TotalCost, interest1 + 2000, 1e-6);
    EXPECT_NEAR(two.TotalCost, interest2, 1e-6);
    EXPECT_EQ(Paragraphs(compare.Narrative())[1],
              "     After 60 Monthly payments for loan 1 and 60 Monthly payments for loan 2 or 5 "
              "years, you'll have paid " +
                  FormatMoney(interest1, 2) +
                  " in interest alone for loan 1 and another $2,000.00 in points will have been "
                  "paid at the time the loan was taken out. For loan 2 you'll have paid " +
                  FormatMoney(interest2, 2) +
                  " in interest and $0.00 in points will have been paid at the time the loan was "
                  "taken out. ");
}

TEST(LoanCompare, EachLoanCountsItsOwnPaymentsAYear) {
    std::array<TComparedLoan, 2> loans = PointsOrRate();
    // Loan 1 now pays 26 times a year over 780 payments, so five years is 5 x 26 = 130 of its
    // payments against 5 x 12 = 60 for loan 2.
    loans[0].PYR = kPeriodBiWeekly;
    loans[0].Comp = kBiWeeklyCompounding;
    loans[0].Term = 780;
    const TadvLoanCompare compare = Compared(loans, 5);
    EXPECT_EQ(compare.Costs()[0].Count, 130);
    EXPECT_EQ(compare.Costs()[1].Count, 60);
    EXPECT_DOUBLE_EQ(compare.Costs()[0].Payment, Units(PaymentCents(100000, 780, 7, 26)));
    EXPECT_NEAR(compare.Costs()[0].Interest, Units(Ledger(100000, 780, 7, 26).InterestOf(130)),
                1e-6);
    EXPECT_EQ(Paragraphs(compare.Narrative())[1].rfind(
                  "     After 130 BiWeekly payments for loan 1 and 60 Monthly payments for loan 2 "
                  "or 5 years, ",
                  0),
              0u);
}

TEST(LoanCompare, EqualCostsNameLoanTwoWithNoSaving) {
    // Equal totals do not make loan 1 cheaper, so the recommendation falls to loan 2 with a $0.00
    // saving.
    const TadvLoanCompare compare = Compared({Loan(7), Loan(7)}, 5);
    EXPECT_EQ(Paragraphs(compare.Narrative())[2].rfind("     Since loan 2 will save you $0.00 "
                                                       "before tax considerations",
                                                       0),
              0u);
}

class LoanCompareAmortizedPoints : public ::testing::TestWithParam<int> {};

// Financed points raise the payment; sold before payoff, the unpaid rest of the points is left
// out and a fourth paragraph says so.
TEST_P(LoanCompareAmortizedPoints, AreInTheInterestAndNotedWhenSoldEarly) {
    // The sale year is 5, before payoff, or 30, exactly at payoff.
    const int soldAfter = GetParam();
    const TadvLoanCompare compare =
        Compared({Loan(7, 2, kPointsAmortized), Loan(7.5f)}, static_cast<std::int16_t>(soldAfter));
    const TLoanCost& one = compare.Costs()[0];
    // Financed points raise the borrowed amount to 102,000, yet PointsCost still reports the
    // 2,000.
    const double payment = Units(PaymentCents(102000, 360, 7, 12));
    EXPECT_DOUBLE_EQ(one.Payment, payment);
    EXPECT_NEAR(one.PointsCost, 2000, 1e-9);
    const std::vector<std::string> paragraphs = Paragraphs(compare.Narrative());
    const std::string note =
        "     Note: Since the property is sold prior to both loans being paid off and since one "
        "or more of the loans includes points that are being amortized, the balance of the "
        "points that are not paid are NOT accounted for in the above analysis. This may or may "
        "not be of material significance.";
    if (soldAfter == 5) {
        // Sold early, the cost is only the interest of 60 payments on 102,000; the points are not
        // added again because they are inside the financed amount.
        EXPECT_NEAR(one.TotalCost, Units(Ledger(102000, 360, 7, 12).InterestOf(60)), 1e-6);
        ASSERT_EQ(paragraphs.size(), 4u);
        EXPECT_EQ(paragraphs[3], note);
    } else {
        // Held to the end, the full interest on 102,000 plus the 2,000 of points.
        EXPECT_NEAR(one.TotalCost, 360 * payment - 102000 + 2000, 1e-6);
        EXPECT_EQ(paragraphs.size(), 3u);
    }
    EXPECT_NE(paragraphs[1].find(" in points is being paid off as part of the regular payment"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sale, LoanCompareAmortizedPoints, ::testing::Values(5, 30));

// Lines are at most 85 characters, and each paragraph ends with one empty line. Three paragraphs
// therefore give exactly three empty lines, the last line included.
TEST(LoanCompare, TheNarrativeIsCutAtEightyFiveWithAnEmptyLineAfterEachParagraph) {
    const TadvLoanCompare compare = Compared(PointsOrRate(), 5);
    const std::vector<std::string>& lines = compare.Narrative();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().empty());
    int empty = 0;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 85u);
        empty += line.empty();
    }
    EXPECT_EQ(empty, 3);
}

// name labels the generated test, change spoils the loans or the sale year, and message is the
// exact what() text expected.
struct RefusedCase {
    const char* name;
    void (*change)(std::array<TComparedLoan, 2>&, std::int16_t&);
    const char* message;
};

class LoanCompareRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LoanCompareRefused, BeforeAnythingIsComputed) {
    // A first, valid analysis fills the narrative, so the test can check that the refused call
    // keeps it unchanged.
    TadvLoanCompare compare = Compared(PointsOrRate(), 5);
    const std::vector<std::string> narrative = compare.Narrative();
    std::array<TComparedLoan, 2> loans = PointsOrRate();
    std::int16_t soldAfter = 5;
    GetParam().change(loans, soldAfter);
    try {
        compare.Analyze(loans, soldAfter);
        FAIL() << "nothing raised";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    EXPECT_EQ(compare.Narrative(), narrative);
    // The stored loans must still be the earlier pair, not the spoiled ones, so validation runs
    // before anything is stored.
    EXPECT_EQ(compare.Loans(), PointsOrRate());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, LoanCompareRefused,
    ::testing::Values(
        RefusedCase{"ZeroAmount",
                    [](auto& loans, std::int16_t&) { loans[1].Amount = Money::FromReal(0); },
                    "Loan amount can't be zero."},
        RefusedCase{"ZeroTerm", [](auto& loans, std::int16_t&) { loans[0].Term = 0; },
                    "Number of payments or term can't be zero."},
        RefusedCase{"ZeroRate", [](auto& loans, std::int16_t&) { loans[1].Rate = 0; },
                    "Rate must be greater than zero."},
        RefusedCase{"ZeroRateBeforeTheSale",
                    [](auto& loans, std::int16_t& soldAfter) {
                        // Both the rate and the sale year are invalid, and the rate's message
                        // wins, so loans are checked before the sale year.
                        loans[0].Rate = 0;
                        soldAfter = 0;
                    },
                    "Rate must be greater than zero."},
        RefusedCase{"NotSold", [](auto&, std::int16_t& soldAfter) { soldAfter = 0; },
                    "'Property Sold After' must be greater than zero."},
        RefusedCase{"NegativeRate", [](auto& loans, std::int16_t&) { loans[0].Rate = -7; },
                    "Rate less than '0.00'.\rPayment for term does not cover principal.\rIncrease "
                    "payment, lengthen term or\rreduce the amount of the loan."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qv

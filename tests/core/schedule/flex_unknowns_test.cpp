/*
 * Checks that a level-payment schedule solves whichever one of amount, term or rate is left at
 * zero, given the payment. The parameterized test first solves the payment for a loan and feeds it
 * back in. It then zeroes each other figure in turn and expects that figure to return, with no
 * invariant faults. TRoundTrip supplies the rate basis, compounding code and rate for each run.
 * The plain tests cover interest-only periods inside a solved term, and the errors raised for too
 * many interest-only periods or for two unknowns.
 */
#include <gtest/gtest.h>

#include "core/schedule/normal_amort.h"
#include "flex_test_support.h"
#include "schedule_test_support.h"

namespace qv {
namespace {

// The payment solved for a loan, then each other figure solved back from that payment.
struct TRoundTrip {
    const char* Name;
    // Rate basis and compounding codes; they are narrowed to std::uint8_t when copied into the
    // inputs.
    int Basis;
    int Compounding;
    double Rate;
};

class FlexUnknowns : public ::testing::TestWithParam<TRoundTrip> {};

TEST_P(FlexUnknowns, AmountTermAndRateComeBackFromTheSolvedPayment) {
    const TRoundTrip& c = GetParam();
    TFlexScheduleInputs in =
        MonthlyLoan(150000.0, c.Rate, 240, DMYToDate(1, 6, 2026), DMYToDate(1, 7, 2026));
    in.RateBasis = static_cast<std::uint8_t>(c.Basis);
    in.CompoundingPeriod = static_cast<std::uint8_t>(c.Compounding);
    TschNormalAmort paymentSolved;
    paymentSolved.SetInputs(in);
    paymentSolved.Calculate();
    // The payment is solved first because the three round trips below all start from it; a zero
    // payment here would leave them nothing to solve from.
    const Money payment = paymentSolved.Inputs().PeriodicPayment;
    ASSERT_GT(payment.TenThousandths(), 0);
    in.PeriodicPayment = payment;

    TFlexScheduleInputs amount = in;
    amount.LoanAmount = Money{};
    TschNormalAmort a;
    a.SetInputs(amount);
    a.Calculate();
    EXPECT_EQ(a.Results().Unknown, kUnknownAmount);
    // A tolerance of 1.0 absorbs the effect of rounding the solved payment to cents.
    EXPECT_NEAR(a.Inputs().LoanAmount.ToDouble(), 150000.0, 1.0);
    EXPECT_TRUE(InvariantFaults(a).empty());

    TFlexScheduleInputs term = in;
    term.Term = 0;
    TschNormalAmort t;
    t.SetInputs(term);
    t.Calculate();
    EXPECT_EQ(t.Results().Unknown, kUnknownTerm);
    // The term comes back exactly, because 240 is a whole count of payments.
    EXPECT_EQ(t.Inputs().Term, 240);
    EXPECT_TRUE(InvariantFaults(t).empty());

    // The rate goes back through the same basis that turned it into the periodic rate; the
    // payment it comes from was rounded to cents, which moves it by less than 0.005 %.
    TFlexScheduleInputs rate = in;
    rate.AnnualRate = 0.0;
    TschNormalAmort r;
    r.SetInputs(rate);
    r.Calculate();
    EXPECT_EQ(r.Results().Unknown, kUnknownRate);
    EXPECT_NEAR(r.Inputs().AnnualRate, c.Rate, 0.005);
    EXPECT_TRUE(InvariantFaults(r).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlexUnknowns,
    ::testing::Values(TRoundTrip{"Ordinary", kBasisOrdinary, kPeriodMonthly, 6.0},
                      TRoundTrip{"Actual365", kBasisActual365, kPeriodMonthly, 12.0},
                      TRoundTrip{"Actual360", kBasisActual360, kPeriodMonthly, 12.0},
                      TRoundTrip{"Ordinary360Daily", kBasisOrdinary360, kPeriodDaily, 9.5},
                      TRoundTrip{"ActualActualQuarterly", kBasisActualActual, kPeriodQuarterly,
                                 7.25},
                      TRoundTrip{"Continuous", kBasisOrdinary, kCompoundContinuous, 8.0},
                      TRoundTrip{"Simple", kBasisOrdinary, kCompoundSimple, 5.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FlexUnknowns, SolvedTermCountsTheInterestOnlyPeriods) {
    TFlexScheduleInputs in =
        MonthlyLoan(100000.0, 6.0, 120, DMYToDate(1, 6, 2026), DMYToDate(1, 7, 2026));
    TschNormalAmort level;
    level.SetInputs(in);
    level.Calculate();

    // The level payment of the 120-period loan is reused, so after 12 interest-only periods the
    // same payment retires the balance in another 120.
    in.PeriodicPayment = level.Inputs().PeriodicPayment;
    in.Term = 0;
    in.IntOnlyPeriods = 12;
    TschNormalAmort s;
    s.SetInputs(in);
    s.Calculate();
    // 12 interest-only periods plus 120 amortizing ones give 132.
    EXPECT_EQ(s.Inputs().Term, 132);
    const auto& rows = s.RecordList();
    // 133 rows: row 0 for the advance plus one row per payment.
    ASSERT_EQ(rows.size(), 133u);
    for (std::size_t n = 1; n <= 12; ++n) {
        // Interest only: 100000 × 6 % / 12 = 500 each month, with nothing taken off the balance.
        EXPECT_DOUBLE_EQ(rows[n].Payment, 500.0) << n;
        EXPECT_DOUBLE_EQ(rows[n].Principal, 0.0) << n;
    }
    EXPECT_DOUBLE_EQ(rows[13].Payment, level.Inputs().PeriodicPayment.ToDouble());
    EXPECT_TRUE(InvariantFaults(s).empty());
}

TEST(FlexUnknowns, InterestOnlyPeriodsCoveringTheTermAreRefused) {
    TFlexScheduleInputs in =
        MonthlyLoan(100000.0, 6.0, 12, DMYToDate(1, 6, 2026), DMYToDate(1, 7, 2026));
    // 13 interest-only periods against a 12-payment term leave no amortizing payment, which
    // Calculate refuses.
    in.IntOnlyPeriods = 13;
    TschNormalAmort s;
    s.SetInputs(in);
    EXPECT_EQ(MessageOf([&] { s.Calculate(); }),
              "Interest only periods must be fewer\r\rthan the number of payments.");
}

TEST(FlexUnknowns, TwoUnknownsAreTheLoanEquationsError) {
    TFlexScheduleInputs in =
        MonthlyLoan(0.0, 6.0, 12, DMYToDate(1, 6, 2026), DMYToDate(1, 7, 2026));
    in.AnnualRate = 0.0;
    TschNormalAmort s;
    s.SetInputs(in);
    // Amount and rate are both zero; the test checks only that some message is raised, not its
    // text.
    EXPECT_NE(MessageOf([&] { s.Calculate(); }), "");
}

}  // namespace
}  // namespace qv

/*
 * Tests TequBalloonPmt: Setup takes a due payment number, a balloon, a payment, a rate and an
 * amount, and returns which one is zero, and Calculate solves for it. WorkedBalloon steps the loan
 * month by month with cent-rounded interest to give the expected balloon and interest. The other
 * unknowns are checked by solving back from that balloon. Parameterized cases cover which zero
 * Setup picks and its error for more than one zero. Further tests cover the error texts, a search
 * that gives up and clears its result, and a plain loan without a balloon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/finance/date_math.h"
#include "core/schedule/balloon_equation.h"
#include "core/schedule/schedule_errors.h"

namespace qv {
namespace {

Money Dollars(long double units) {
    return Money::FromReal(units);
}

template <typename Call>
std::string ScheduleErrorOf(Call call) {
    try {
        call();
    } catch (const EScheduleException& e) {
        return e.what();
    }
    return "";
}

// 100,000 at 8 % with monthly payments of 733.76, worked out here month by month with the
// interest rounded to cents: the balloon due at payment `due` and the interest through it.
// Paid in advance, the first payment carries no interest. The rate is the 32-bit value the
// schedule computes with.
struct BalloonFigures {
    double balloon = 0.0;
    double interest = 0.0;
};

// Applies payments 1 to due − 1, then adds one more month of interest on the remaining balance.
// With due 1 there is no loop: rounding 10,000,000 × rate gives 66,667 cents, so the balloon is
// 100,666.67 and the interest 666.67.
BalloonFigures WorkedBalloon(int due, bool advance = false) {
    // 0.08f widened to double is not exactly 0.08, which keeps these cents equal to the schedule's
    // 32-bit rate.
    const double rate = static_cast<double>(0.08f) / 12.0;
    long long cents = 10000000;
    long long interest = 0;
    for (int k = 1; k < due; ++k) {
        const long long charged =
            advance && k == 1 ? 0 : std::llround(static_cast<double>(cents) * rate);
        interest += charged;
        // Each month the balance grows by its rounded interest and drops by the 733.76 payment.
        cents += charged - 73376;
    }
    const long long last = std::llround(static_cast<double>(cents) * rate);
    // The balloon is the balance plus its last month's interest, and that interest also counts in
    // the total; both are converted from cents to dollars.
    return {(cents + last) / 100.0, (interest + last) / 100.0};
}

class BalloonEquation : public ::testing::Test {
  protected:
    // Monthly payments and compounding, in arrears.
    int Setup(int due, Money balloon, Money payment, double rate, Money pv) {
        // The fixed leading 0 is the same in every fixture call; the plain-loan test passes 360
        // there instead.
        return equation.Setup(0, due, kPaymentArrears, kPeriodMonthly, kPeriodMonthly, balloon,
                              payment, rate, pv);
    }

    TequBalloonPmt equation;
};

TEST_F(BalloonEquation, BalloonIsTheBalanceBeforeTheDuePaymentPlusItsInterest) {
    // Money() is the zero that marks the balloon as unknown.
    ASSERT_EQ(Setup(60, Money(), Dollars(733.76), 8.0, Dollars(100000)), kBalloonUnknownBalloon);
    equation.Calculate();
    const BalloonFigures worked = WorkedBalloon(60);
    EXPECT_DOUBLE_EQ(equation.Balloon().ToDouble(), worked.balloon);
    EXPECT_DOUBLE_EQ(equation.TotalInterest().ToDouble(), worked.interest);
    EXPECT_TRUE(equation.Calculated());
    // Closed form of the balance after 59 payments, grown by one month; it does not round the
    // interest, so it lands within a few cents.
    const double i = 0.08 / 12.0;
    const double g = std::pow(1.0 + i, 59);
    const double closed = (100000.0 * g - 733.76 * (g - 1.0) / i) * (1.0 + i);
    EXPECT_NEAR(equation.Balloon().ToDouble(), closed, 0.10);
}

TEST_F(BalloonEquation, PaymentsInAdvanceStartWithoutInterest) {
    equation.Setup(0, 60, kPaymentAdvance, kPeriodMonthly, kPeriodMonthly, Money(), Dollars(733.76),
                   8.0, Dollars(100000));
    equation.Calculate();
    const BalloonFigures worked = WorkedBalloon(60, true);
    EXPECT_DOUBLE_EQ(equation.Balloon().ToDouble(), worked.balloon);
    EXPECT_DOUBLE_EQ(equation.TotalInterest().ToDouble(), worked.interest);
}

TEST_F(BalloonEquation, EachOtherUnknownIsSolvedBackFromTheBalloon) {
    const Money balloon = Dollars(WorkedBalloon(60).balloon);
    // Solving for another unknown from this balloon should reproduce the given figures and roughly
    // this interest.
    const double interest = WorkedBalloon(60).interest;

    ASSERT_EQ(Setup(60, balloon, Money(), 8.0, Dollars(100000)), kBalloonUnknownPayment);
    equation.Calculate();
    EXPECT_NEAR(equation.Payment().ToDouble(), 733.76, 0.01);
    EXPECT_NEAR(equation.TotalInterest().ToDouble(), interest, 1.0);

    ASSERT_EQ(Setup(60, balloon, Dollars(733.76), 8.0, Money()), kBalloonUnknownAmount);
    equation.Calculate();
    EXPECT_NEAR(equation.Amount().ToDouble(), 100000.0, 0.05);
    EXPECT_NEAR(equation.TotalInterest().ToDouble(), interest, 0.05);

    // The rate of 0.0 is the unknown here; 8 % is expected back to within 1e-4.
    ASSERT_EQ(Setup(60, balloon, Dollars(733.76), 0.0, Dollars(100000)), kBalloonUnknownRate);
    equation.Calculate();
    EXPECT_NEAR(equation.AnnualRate(), 8.0, 1e-4);
    EXPECT_NEAR(equation.TotalInterest().ToDouble(), interest, 0.05);
}

TEST_F(BalloonEquation, PaymentNumberIsTheFirstPaymentTheBalloonCovers) {
    const BalloonFigures at60 = WorkedBalloon(60);
    ASSERT_EQ(Setup(0, Dollars(at60.balloon), Dollars(733.76), 8.0, Dollars(100000)),
              kBalloonUnknownPaymentNumber);
    equation.Calculate();
    // An equal balloon gives payment 60; a balloon ten dollars lower is first reached at 61, and
    // the interest then runs through payment 61.
    EXPECT_EQ(equation.BalloonPaymentNumber(), 60);
    EXPECT_DOUBLE_EQ(equation.TotalInterest().ToDouble(), at60.interest);

    Setup(0, Dollars(at60.balloon - 10.0), Dollars(733.76), 8.0, Dollars(100000));
    equation.Calculate();
    EXPECT_EQ(equation.BalloonPaymentNumber(), 61);
    EXPECT_DOUBLE_EQ(equation.TotalInterest().ToDouble(), WorkedBalloon(61).interest);
}

struct SetupCase {
    const char* name;
    int due;
    double balloon;
    double payment;
    double rate;
    double pv;
    int unknown;  // -1: error 211
};

class BalloonSetup : public ::testing::TestWithParam<SetupCase> {};

// Each valid case has exactly one zero; two zeros raise the "too many unknowns" error from Setup
// itself.
TEST_P(BalloonSetup, FindsTheOneZero) {
    const SetupCase& c = GetParam();
    TequBalloonPmt equation;
    auto setup = [&] {
        return equation.Setup(0, c.due, kPaymentArrears, kPeriodMonthly, kPeriodMonthly,
                              Dollars(c.balloon), Dollars(c.payment), c.rate, Dollars(c.pv));
    };
    if (c.unknown < 0) {
        EXPECT_EQ(ScheduleErrorOf(setup), "Too many unknowns. Enter only one zero.");
    } else {
        EXPECT_EQ(setup(), c.unknown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zeros, BalloonSetup,
    ::testing::Values(SetupCase{"Balloon", 60, 0, 733.76, 8, 1e5, kBalloonUnknownBalloon},
                      SetupCase{"PaymentNumber", 0, 3e4, 733.76, 8, 1e5, 9},
                      SetupCase{"Payment", 60, 3e4, 0.004, 8, 1e5, kBalloonUnknownPayment},
                      SetupCase{"Rate", 60, 3e4, 733.76, 0.0005, 1e5, kBalloonUnknownRate},
                      SetupCase{"Amount", 60, 3e4, 733.76, 8, 0, kBalloonUnknownAmount},
                      SetupCase{"Nothing", 60, 3e4, 733.76, 8, 1e5, kBalloonUnknownNone},
                      SetupCase{"BalloonAndPaymentNumber", 0, 0, 733.76, 8, 1e5, -1},
                      SetupCase{"BalloonAndPayment", 60, 0, 0, 8, 1e5, -1},
                      SetupCase{"AmountAndRate", 60, 3e4, 733.76, 0, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BalloonEquation, ErrorsCarryTheirTexts) {
    Setup(60, Dollars(3e4), Dollars(733.76), 8.0, Dollars(100000));
    // With nothing zero, Setup does not throw; the error comes from Calculate.
    EXPECT_EQ(ScheduleErrorOf([&] { equation.Calculate(); }),
              "No unknowns. Enter '0' for unknown.\r\rOr select {Force payment calculation} on "
              "{Preferences} menu.");

    // Sixty payments of 2,027.64 retire the loan; a smaller balloon is no balloon.
    Setup(60, Dollars(1500), Money(), 8.0, Dollars(100000));
    EXPECT_EQ(ScheduleErrorOf([&] { equation.Calculate(); }),
              "Balloon amount too low.\r\rBalloon needs to be greater than a payment.");

    Setup(1, Money(), Dollars(733.76), 8.0, Dollars(100000));
    // Setup with due payment 1 fails on Calculate with the periods error.
    EXPECT_EQ(ScheduleErrorOf([&] { equation.Calculate(); }),
              "Total periods must be greater than remaining balance period");
}

TEST_F(BalloonEquation, ASearchThatCannotSettleGivesUpAndClearsItsResult) {
    // The message for code 230 is what a search that cannot settle reports.
    const std::string giveUp = ScheduleErrorMessage(230);
    // No rate up to 200 % turns 1,000 into a balloon of ten million within a year.
    Setup(12, Dollars(1e7), Dollars(10), 0.0, Dollars(1000));
    EXPECT_EQ(ScheduleErrorOf([&] { equation.Calculate(); }), giveUp);
    // Giving up leaves the rate at zero, the interest at zero and the equation not calculated.
    EXPECT_EQ(equation.AnnualRate(), 0.0);
    EXPECT_TRUE(equation.TotalInterest().IsZero());
    EXPECT_FALSE(equation.Calculated());

    // A balloon that covers the loan by the third payment leaves no payment number to find.
    Setup(0, Dollars(101000), Dollars(733.76), 8.0, Dollars(100000));
    EXPECT_EQ(ScheduleErrorOf([&] { equation.Calculate(); }), giveUp);
    EXPECT_EQ(equation.BalloonPaymentNumber(), 0);
}

TEST_F(BalloonEquation, WithoutABalloonSolvesThePlainLoan) {
    // With 360 in the first slot and no due payment or balloon, the equation leaves balloon mode
    // and solves the ordinary monthly payment.
    ASSERT_EQ(equation.Setup(360, 0, kPaymentArrears, kPeriodMonthly, kPeriodMonthly, Money(),
                             Money(), 8.0, Dollars(100000)),
              kBalloonUnknownPayment);
    equation.Calculate();
    EXPECT_FALSE(equation.BalloonMode());
    EXPECT_DOUBLE_EQ(equation.Payment().ToDouble(), 733.76);
}

}  // namespace
}  // namespace qv

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/apr/actuarial_apr.h"
#include "core/apr/schedule_apr.h"
#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/schedule/schedule_codes.h"
#include "support/apr_test_loans.h"
#include "support/quad_reference.h"

namespace qv {
namespace {

using test::Calculated;
using test::D;
using test::Quad;
using test::QuadPower;

// The APR equation of flows at whole unit-periods 0, 1, 2, ... from the advance, in binary128:
// what the payments are worth at rate i a period less what was lent.
Quad Residual(const std::vector<double>& amounts, Quad i) {
    Quad value = 0;
    for (std::size_t k = 0; k < amounts.size(); ++k) {
        value += Quad(amounts[k]) * QuadPower(1 / (1 + i), static_cast<long long>(k));
    }
    return value;
}

// The amount lent at unit-period 0, then every row's payment one unit-period apart: a schedule
// whose first period is regular.
std::vector<double> Amounts(const TschFlexAmort& schedule) {
    std::vector<double> amounts = {-NetAmountFinanced(schedule, Money{}).ToDouble()};
    const auto& rows = schedule.RecordList();
    for (std::size_t k = 1; k < rows.size(); ++k) {
        amounts.push_back(rows[k].Payment + rows[k].ExtraPayment);
    }
    return amounts;
}

// The rate a period of an APR lies within 1e-12 of itself of the root: the residual changes
// sign across that span, evaluated apart from the engine in binary128.
void ExpectExactRoot(const std::vector<double>& amounts, long double percent, int perYear) {
    const Quad i = Quad(percent) / 100 / perYear;
    const Quad span = i * Quad(1e-12);
    EXPECT_GT(Residual(amounts, i - span), 0) << static_cast<double>(percent);
    EXPECT_LT(Residual(amounts, i + span), 0) << static_cast<double>(percent);
}

TFlexScheduleInputs LongLoan(bool daily) {
    TFlexScheduleInputs in;
    in.Term = daily ? 14600 : 360;
    in.OrigDate = D(2026, 1, 1);
    in.FirstPmtDate = daily ? D(2026, 1, 2) : D(2026, 2, 1);
    in.LoanAmount = Money::FromReal(200000);
    in.AnnualRate = 6.5;
    in.PaymentPeriod = static_cast<std::uint8_t>(daily ? kPeriodDaily : kPeriodMonthly);
    in.CompoundingPeriod = in.PaymentPeriod;
    in.LastPeriodAdjust = kLastIncreasePayment;
    return in;
}

// Over 40 years of daily payments the search once stopped when two rates agreed within 1e-5
// a day, 6.52129 % where the equation's root is 6.52057 %; the APR is the root itself.
TEST(AprRoot, LongSchedulesDiscloseTheExactRootOfTheirEquation) {
    for (const bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "monthly");
        const auto schedule = Calculated(LongLoan(daily));
        const TAprSolution apr = ComputeAPR(*schedule, Money{});
        ExpectExactRoot(Amounts(*schedule), apr.Percent, daily ? 365 : 12);
    }
}

TEST(AprRoot, RandomLoansDiscloseTheExactRoot) {
    std::mt19937 random(18);
    std::uniform_int_distribution<int> cents(100000, 100000000);
    std::uniform_int_distribution<int> basisPoints(1, 3000);
    std::uniform_int_distribution<int> terms(2, 480);
    std::uniform_int_distribution<int> fees(0, 3);
    // Payment periods and the longest term each may run before 2079.
    const int periods[][2] = {{kPeriodDaily, 480},     {kPeriodWeekly, 480},
                              {kPeriodBiWeekly, 480},  {kPeriodMonthly, 480},
                              {kPeriodQuarterly, 160}, {kPeriodAnnually, 40}};
    for (int trial = 0; trial < 60; ++trial) {
        TFlexScheduleInputs in = test::TwelveMonths();
        const int period = periods[trial % 6][0];
        in.PaymentPeriod = static_cast<std::uint8_t>(period);
        in.CompoundingPeriod = in.PaymentPeriod;
        in.Term = std::min(terms(random), periods[trial % 6][1]);
        in.LoanAmount = Money::FromTenThousandths(std::int64_t{cents(random)} * 100);
        in.AnnualRate = basisPoints(random) / 100.0;
        in.FirstPmtDate = TDateMath().NextPaymentDate(period, in.OrigDate, 0, 0);
        const auto schedule = Calculated(in);
        const Money fee = Money::FromReal(fees(random) * in.LoanAmount.ToReal() / 100.0L);
        std::vector<double> amounts = Amounts(*schedule);
        amounts[0] = -NetAmountFinanced(*schedule, fee).ToDouble();
        SCOPED_TRACE(testing::Message() << "trial " << trial << " period " << period << " term "
                                        << in.Term << " rate " << in.AnnualRate);
        const TAprSolution apr = ComputeAPR(*schedule, fee);
        ExpectExactRoot(amounts, apr.Percent,
                        static_cast<int>(std::lround(static_cast<double>(apr.Unit.PerYear()))));
    }
}

// No flows, however odd, give a rate that is not a number or infinite, and none keep the
// search going for ever: a finite rate above -100 % or the program's own error.
TEST(AprRoot, ExtremeFlowsGiveAFiniteRateOrTheProgramsError) {
    const double amounts[] = {0.0, 0.01, -0.01, 1e12, -1e12, 1e-300};
    const long double guesses[] = {0.0L, -99.99L, -150.0L, 1e6L, 6.5L};
    for (const double advance : amounts) {
        for (const double payment : amounts) {
            for (const long double guess : guesses) {
                for (const int count : {1, 2, 361}) {
                    for (const int period : {kPeriodDaily, kPeriodMonthly}) {
                        TCashFlowList payments;
                        for (int k = 1; k <= count; ++k) {
                            payments.push_back({period == kPeriodDaily
                                                    ? D(2000, 1, 1) + k
                                                    : AddMonthsClamped(D(2000, 1, 1), k, 0),
                                                k == count ? payment * 3 : payment});
                        }
                        try {
                            const TAprSolution apr = ActuarialAPR(
                                {{D(2000, 1, 1), advance}}, payments, UnitPeriodOf(period), guess);
                            EXPECT_TRUE(std::isfinite(apr.Percent));
                            EXPECT_GT(apr.Percent, -100.0L * apr.Unit.PerYear());
                        } catch (const EFinanceException& e) {
                            EXPECT_STREQ(e.what(), "Sorry, can't derive IRR.");
                        }
                    }
                }
            }
        }
    }
}

// A loan without interest repaid in equal parts discloses 0 %, where the sum of a run of equal
// payments has no closed form.
TEST(AprRoot, EqualPartsWithoutInterestDiscloseZero) {
    TCashFlowList payments;
    for (int k = 1; k <= 120; ++k) {
        payments.push_back({AddMonthsClamped(D(2000, 1, 15), k, 0), 100.0});
    }
    const TAprSolution apr =
        ActuarialAPR({{D(2000, 1, 15), 12000.0}}, payments, UnitPeriodOf(kPeriodMonthly), 8.0L);
    EXPECT_NEAR(static_cast<double>(apr.Percent), 0.0, 1e-12);
}

}  // namespace
}  // namespace qv

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/loan_equation.h"
#include "core/finance/loan_rate_conversion.h"
#include "core/finance/rate_equation.h"
#include "core/finance/rounding.h"
#include "support/quad_reference.h"

namespace qv {
namespace {

using test::Quad;

std::int64_t CentsOf(Money m) {
    EXPECT_EQ(m.TenThousandths() % 100, 0) << m.TenThousandths();
    return m.TenThousandths() / 100;
}

Money Cents(std::int64_t cents) {
    return Money::FromTenThousandths(cents * 100);
}

// A payment is rounded once, from full precision, to the cent; so is the annuity of payments
// in advance.
struct TRoundOnceCase {
    const char* What;
    std::int64_t PvCents;
    int N;
    // The rate per period, as an exact fraction.
    Quad Rate;
    bool Advance;
    std::int64_t PaymentCents;
};

const Quad kBiweeklyOnSemiannual = test::QuadPower(1 + Quad(1103) / 260000, 13) - 1;

const TRoundOnceCase kRoundOnce[] = {
    // 1,330.60499...: every published table shows 1,330.60.
    {"200,000 at 7 % over 360 months", 20000000, 360, Quad(7) / 1200, false, 133060},
    {"969,901.73 at 11.03 % compounded biweekly, 2 semiannual payments in advance", 96990173, 2,
     kBiweeklyOnSemiannual, true, 49829173},
    {"100,000 at 12 % over 360 months", 10000000, 360, Quad(1) / 100, false, 102861},
    {"100,000 at 12 % over 360 months in advance", 10000000, 360, Quad(1) / 100, true, 101843},
};

TEST(SoundFigures, PaymentsAreRoundedOnceFromFullPrecision) {
    for (const TRoundOnceCase& c : kRoundOnce) {
        EXPECT_EQ(test::QuadCents(test::QuadPayment(Quad(c.PvCents) / 100, c.N, c.Rate, c.Advance)),
                  c.PaymentCents)
            << c.What << " (reference)";
        const long double rate = static_cast<long double>(c.Rate);
        const Money pv = Cents(c.PvCents);
        const Money payment = c.Advance ? TequLoan::PaymentAdvance(c.N, kAmortNormal, rate, pv)
                                        : TequLoan::PaymentArrears(c.N, kAmortNormal, rate, pv);
        EXPECT_EQ(CentsOf(payment), c.PaymentCents) << c.What;
    }
}

TEST(SoundFigures, RandomPaymentsAndAmountsMatchTheExactClosedForm) {
    std::mt19937 rng(4242);
    int checked = 0;
    for (int draw = 0; draw < 2000; ++draw) {
        const std::int64_t pvCents =
            std::uniform_int_distribution<std::int64_t>(1000, 500000000)(rng);
        const int n = std::uniform_int_distribution<int>(1, 480)(rng);
        // Whole hundredths of a percent a year over twelve months.
        const int hundredths = std::uniform_int_distribution<int>(1, 3000)(rng);
        const Quad exactRate = Quad(hundredths) / 120000;
        const bool advance = draw % 2 == 1;
        const Quad exact = test::QuadPayment(Quad(pvCents) / 100, n, exactRate, advance);
        // The engine holds the rate in binary; a payment within a hair of a half cent may fairly
        // round either way.
        if (test::QuadDistanceFromHalfCent(exact) < Quad(1e-6)) {
            continue;
        }
        const long double rate = hundredths / 120000.0L;
        const Money pv = Cents(pvCents);
        const Money payment = advance ? TequLoan::PaymentAdvance(n, kAmortNormal, rate, pv)
                                      : TequLoan::PaymentArrears(n, kAmortNormal, rate, pv);
        EXPECT_EQ(CentsOf(payment), test::QuadCents(exact))
            << pvCents << " " << n << " " << hundredths;

        const Money paymentGiven = Cents(test::QuadCents(exact));
        const Quad exactPv =
            Quad(paymentGiven.TenThousandths()) / 10000 * test::QuadAnnuity(n, exactRate, advance);
        if (test::QuadDistanceFromHalfCent(exactPv) < Quad(1e-6)) {
            continue;
        }
        const Money amount = advance ? TequLoan::PVAdvance(n, kAmortNormal, paymentGiven, rate)
                                     : TequLoan::PVArrears(n, kAmortNormal, paymentGiven, rate);
        EXPECT_EQ(CentsOf(amount), test::QuadCents(exactPv)) << pvCents << " " << n;
        ++checked;
    }
    EXPECT_GT(checked, 1900);
}

// Half a cent decided on the exact decimal value: interest B x r / 1200 with a product that
// ends in exactly half a cent, grown the way a schedule row grows its balance.
TEST(SoundFigures, HalfCentTiesRoundUpAtEveryMagnitude) {
    std::mt19937 rng(393255);
    int ties = 0;
    for (int draw = 0; ties < 3000 && draw < 2000000; ++draw) {
        const std::int64_t balanceCents =
            std::uniform_int_distribution<std::int64_t>(1, 10000000000)(rng);
        const int percent = std::uniform_int_distribution<int>(1, 18)(rng);
        // balance x percent / 1200 in cents; its remainder over 1200 places it against the tie.
        const __int128 scaled = static_cast<__int128>(balanceCents) * (1200 + percent);
        const bool tie = scaled % 1200 == 600;
        if (!tie && draw % 50 != 0) {
            continue;
        }
        ties += tie;
        const std::int64_t expected = static_cast<std::int64_t>((scaled + 600) / 1200);
        const double balance = static_cast<double>(balanceCents) / 100.0;
        const long double grown = balance * (1.0L + static_cast<double>(percent / 1200.0L));
        EXPECT_EQ(std::llround(RoundDigits(2, false, grown) * 100.0L), expected)
            << balanceCents << " at " << percent << " %";
    }
    EXPECT_EQ(ties, 3000);
    // The published row: 393,255.60 at 5 % a year, monthly.
    EXPECT_EQ(RoundDigits(2, false, 393255.60 * (1.0L + 0.05 / 12.0)), 394894.17L);
}

// The rate solver against a bisection in binary128, to a relative 1e-12 of the periodic rate.
struct TRateCase {
    const char* What;
    long double Pv;
    long double Payment;
    int N;
    bool Advance;
    int Frequency;
    int Compounding;
    // The annual rate in percent, to four decimals, as the calculators show it.
    long double Shown;
};

const TRateCase kRates[] = {
    {"100,000 repaid by 360 monthly 1,028.61", 100000, 1028.61L, 360, false, 6, 6, 12.0000L},
    {"287,396.65 by 730 daily 505.85, compounded daily", 287396.65L, 505.85L, 730, false, 1, 1,
     26.1790L},
    {"397,801.59 by 2,190 daily 304.93, compounded daily", 397801.59L, 304.93L, 2190, false, 1, 1,
     19.0601L},
    {"136,056.82 by 440 semiannual 18,951.63 in advance, continuous", 136056.82L, 18951.63L, 440,
     true, 9, 0, 30.0000L},
    // -7.47012809014388858... by a 50-digit decimal bisection.
    {"a rate below zero: 1,000 repaid by 12 monthly 80.00", 1000, 80, 12, false, 6, 6, -7.4701L},
};

TEST(SoundFigures, RatesAreSolvedToFullPrecision) {
    for (const TRateCase& c : kRates) {
        TequLoan loan;
        loan.Setup(c.N, c.Advance ? kPaymentAdvance : kPaymentArrears, kAmortNormal,
                   Money::FromReal(c.Payment), 0.0, Money::FromReal(c.Pv));
        const long double periodic = loan.GetRate();
        const Quad reference = test::QuadSolveRate(static_cast<Quad>(c.Pv),
                                                   static_cast<Quad>(c.Payment), c.N, c.Advance);
        EXPECT_NEAR(periodic, static_cast<long double>(reference),
                    std::fabs(static_cast<long double>(reference)) * 1e-12L)
            << c.What;
        TequRate rates;
        EXPECT_EQ(RoundDecimalText(4, LoanAnnualPercent(rates, c.Frequency, c.Compounding,
                                                        kBasisOrdinary, periodic)),
                  c.Shown)
            << c.What;
    }
}

// Solving the rate back from a rounded payment, then the payment from that rate, gives the
// same payment to the cent.
TEST(SoundFigures, RateAndPaymentGoBackAndForthToTheCent) {
    std::mt19937 rng(1028);
    for (int draw = 0; draw < 2000; ++draw) {
        const Money pv = Cents(std::uniform_int_distribution<std::int64_t>(100000, 200000000)(rng));
        const int n = std::uniform_int_distribution<int>(2, 2190)(rng);
        const long double rate = std::uniform_real_distribution<long double>(1e-5L, 0.05L)(rng);
        const int timing = draw % 2 == 0 ? kPaymentArrears : kPaymentAdvance;
        TequLoan forward;
        forward.Setup(n, timing, kAmortNormal, Money{}, static_cast<double>(rate), pv);
        const Money payment = forward.GetPayment();
        TequLoan back;
        back.Setup(n, timing, kAmortNormal, payment, 0.0, pv);
        const double solved = back.GetRate();
        TequLoan again;
        again.Setup(n, timing, kAmortNormal, Money{}, solved, pv);
        EXPECT_EQ(again.GetPayment(), payment)
            << pv.ToDouble() << " over " << n << " at " << static_cast<double>(rate);
    }
}

// Under the actual-day bases the loan equation works with the rate per payment period of an
// average period: 7, 14 or 28 days, or a twelfth (and so on) of a 365-day year.
struct TActualRateCase {
    const char* What;
    int Frequency;
    int Compounding;
    int Basis;
    long double Expected;
};

const long double kR = 0.12L;
const TActualRateCase kActualRates[] = {
    {"Actual/365, monthly compounding", 6, 6, kBasisActual365, kR / 12},
    {"Actual/Actual, monthly compounding", 6, 6, kBasisActualActual, kR / 12},
    {"Actual/360, monthly compounding", 6, 6, kBasisActual360,
     std::pow(1 + kR / 12, 365.0L / 360.0L) - 1},
    // Compounded 365 times a year, accrued over a 360-day year.
    {"Actual/360, daily compounding, weekly", 2, 1, kBasisActual360,
     std::pow(1 + kR / 365, 7.0L * 365 / 360) - 1},
    {"Actual/365, simple, quarterly", 8, 11, kBasisActual365, kR / 365 * 365 / 4},
    {"Actual/360, continuous, monthly", 6, 0, kBasisActual360, std::expm1(kR / 360 * 365 / 12)},
};

TEST(SoundFigures, ActualBasesGiveTheRateOfAnAveragePaymentPeriod) {
    for (const TActualRateCase& c : kActualRates) {
        TequRate rates;
        const long double periodic =
            rates.PaymentPeriodRate(c.Frequency, c.Compounding, c.Basis, kR);
        EXPECT_NEAR(periodic, c.Expected, 1e-15L) << c.What;
        EXPECT_NEAR(
            rates.AnnualRateFromPaymentPeriodRate(c.Frequency, c.Compounding, c.Basis, periodic),
            kR, 1e-14L)
            << c.What;
    }
    // The loan equation's payment of 100,000 at 12 % over 360 months, Actual/360.
    TequRate rates;
    const long double periodic = LoanPeriodicRate(rates, 6, 6, kBasisActual360, 12.0f);
    const Quad exact = test::QuadPayment(100000, 360, static_cast<Quad>(periodic), false);
    EXPECT_EQ(
        CentsOf(TequLoan::PaymentArrears(360, kAmortNormal, periodic, Money::FromReal(100000))),
        test::QuadCents(exact));
}

}  // namespace
}  // namespace qv

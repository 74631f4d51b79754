/*
 * Checks TequRate, which turns an annual nominal rate into a rate per payment period for a payment
 * frequency, a compounding code and a day-count basis, and turns it back. PeriodicRate leaves the
 * year length it used in DaysInYear, which the tests read right after the call. Under
 * Actual/Actual, PeriodicRateForDate takes that year from a date. The static helpers convert
 * nominal rates between compounding counts and turn periods into years. Unusable rates raise
 * ELoanException and codes outside the tables raise std::invalid_argument, instead of yielding
 * NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/finance/day_number.h"
#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/rate_equation.h"

namespace qv {
namespace {

// Frequency and compounding codes as the tables number them; monthly payments and monthly
// compounding both use 6.
constexpr int kMonthly = 6;
constexpr int kCompoundDaily = 1;
constexpr int kCompoundMonthly = 6;
constexpr int kCompoundSemiannual = 9;
// On rates near 0.01 an absolute 1e-17 is a relative 1e-15.
constexpr long double kTight = 1e-17L;

TEST(PeriodicRateTest, OrdinaryBasisMonthlyPayments) {
    TequRate rates;
    EXPECT_NEAR(rates.PeriodicRate(kMonthly, kCompoundMonthly, kBasisOrdinary, 0.12L), 0.01L,
                kTight);
    // 6% compounded twice a year is 3% a half year, and six monthly periods make a half year, so
    // the monthly rate is 1.03^(1/6) - 1.
    EXPECT_NEAR(rates.PeriodicRate(kMonthly, kCompoundSemiannual, kBasisOrdinary, 0.06L),
                std::pow(1.03L, 1.0L / 6.0L) - 1.0L, kTight);
    EXPECT_EQ(rates.PeriodicRate(kMonthly, kCompoundSimple, kBasisOrdinary, 0.06L), 0.06L / 12);
    // Continuous 6% over a twelfth of a year is e^(0.06/12) - 1 = e^0.005 - 1.
    EXPECT_NEAR(rates.PeriodicRate(kMonthly, kCompoundContinuous, kBasisOrdinary, 0.06L),
                std::exp(0.005L) - 1.0L, kTight);
    // The ordinary basis leaves a 360-day year in DaysInYear.
    EXPECT_EQ(rates.DaysInYear, 360);
}

struct BasisCase {
    int basis;
    int daysInYear;
    long double expected;  // monthly payments, daily compounding, 7.3%
};

TEST(PeriodicRateTest, EachBasisScalesTheConvertedRate) {
    const long double r = 0.073L;
    // Ordinary bases convert to the payment frequency, actual bases to the days of the year.
    const long double ordinary = 12 * (std::pow(1 + r / 365, 365.0L / 12) - 1);
    // Ordinary365 and Ordinary360 spread the converted nominal over the days of their year and
    // take a 30-day month. The actual bases restate 365-day daily compounding for the basis's own
    // year.
    const BasisCase cases[] = {
        {kBasisOrdinary, 360, ordinary / 12},
        {kBasisOrdinary365, 365, ordinary / 365 * 30},
        {kBasisOrdinary360, 360, ordinary / 360 * 30},
        {kBasisActual360, 360, 360 * (std::pow(1 + r / 365, 365.0L / 360) - 1) / 360},
        {kBasisActual365, 365, 365 * (std::pow(1 + r / 365, 1.0L) - 1) / 365},
        {kBasisActualActual, 360, 360 * (std::pow(1 + r / 365, 365.0L / 360) - 1)},
    };
    for (const auto& c : cases) {
        // A fresh TequRate for each case, so DaysInYear reflects only this call.
        TequRate rates;
        EXPECT_NEAR(rates.PeriodicRate(kMonthly, kCompoundDaily, c.basis, r), c.expected, 1e-16L)
            << "basis " << c.basis;
        EXPECT_EQ(rates.DaysInYear, c.daysInYear) << "basis " << c.basis;
    }
}

TEST(PeriodicRateTest, SimpleCompoundingPerBasis) {
    TequRate rates;
    // Simple interest needs no compounding conversion, only the basis's scaling: 0.073 / 365 a day
    // over 30 days.
    EXPECT_EQ(rates.PeriodicRate(kMonthly, kCompoundSimple, kBasisOrdinary365, 0.073L),
              0.073L / 365 * 30);
    EXPECT_EQ(rates.PeriodicRate(kMonthly, kCompoundSimple, kBasisActual360, 0.072L), 0.072L / 360);
    EXPECT_EQ(rates.PeriodicRate(kMonthly, kCompoundSimple, kBasisActualActual, 0.07L), 0.07L);
    // DaysInYear holds what the last call, the Actual/Actual one, left.
    EXPECT_EQ(rates.DaysInYear, 365);
}

TEST(PeriodicRateTest, AnnualRateFromPeriodicUndoesEveryConversion) {
    TequRate rates;
    // Walks every frequency, compounding and basis code; each round trip must come back to 8.75%
    // within 1e-15.
    for (int frequency = kFirstPaymentFrequency; frequency <= kLastPaymentFrequency; ++frequency) {
        for (int compounding = 0; compounding <= kLastCompounding; ++compounding) {
            for (int basis = kBasisOrdinary; basis <= kBasisActualActual; ++basis) {
                const long double periodic =
                    rates.PeriodicRate(frequency, compounding, basis, 0.0875L);
                EXPECT_NEAR(rates.AnnualRateFromPeriodic(frequency, compounding, basis, periodic),
                            0.0875L, 1e-15L)
                    << frequency << "/" << compounding << "/" << basis;
            }
        }
    }
}

TEST(PeriodicRateTest, ActualActualTakesTheCalendarYearOfTheDate) {
    TequRate rates;
    const TDayNumber leap = DMYToDate(15, 6, 2000);
    const TDayNumber common = DMYToDate(15, 6, 2001);
    // 2000 is a leap year, so simple interest per day is 0.0732 / 366 and DaysInYear reads 366.
    EXPECT_EQ(
        rates.PeriodicRateForDate(kMonthly, kCompoundSimple, leap, kBasisActualActual, 0.0732L),
        0.0732L / 366);
    EXPECT_EQ(rates.DaysInYear, 366);
    EXPECT_NEAR(rates.PeriodicRateForDate(kMonthly, kCompoundContinuous, common, kBasisActualActual,
                                          0.073L),
                std::exp(0.073L / 365) - 1, kTight);
    // Monthly compounding of 12% is 1.01 a month, and a day of a 365-day year is 12/365 of a
    // month, hence 1.01^(12/365) - 1.
    EXPECT_NEAR(
        rates.PeriodicRateForDate(kMonthly, kCompoundMonthly, common, kBasisActualActual, 0.12L),
        (std::pow(1.01L, 12.0L / 365) - 1), kTight);
    // Outside Actual/Actual the date does not change the result.
    EXPECT_EQ(rates.PeriodicRateForDate(kMonthly, kCompoundMonthly, common, kBasisOrdinary, 0.12L),
              rates.PeriodicRate(kMonthly, kCompoundMonthly, kBasisOrdinary, 0.12L));
}

TEST(RateConversionTest, NominalConversionsAreInverse) {
    // ConvertNominalRate(to, from, nominal): 6% twice a year is 3% a half year, restated twelve
    // times a year as 12 x (1.03^(1/6) - 1).
    EXPECT_NEAR(TequRate::ConvertNominalRate(12, 2, 0.06L), 12 * (std::pow(1.03L, 1.0L / 6) - 1),
                kTight);
    EXPECT_NEAR(TequRate::ConvertNominalRate(12, kContinuousPerYear, 0.06L), std::expm1(0.06L),
                kTight);
    // A simple rate passes through unchanged.
    EXPECT_EQ(TequRate::ConvertNominalRate(12, kSimplePerYear, 0.06L), 0.06L);
    // 9% compounded four times a year, restated for 52 periods, must come back to 9% through
    // NominalFromPeriodic.
    const long double x = TequRate::ConvertNominalRate(52, 4, 0.09L);
    EXPECT_NEAR(TequRate::NominalFromPeriodic(52, 4, x), 0.09L, kTight);
    EXPECT_NEAR(TequRate::NominalFromPeriodic(12, kContinuousPerYear, std::expm1(0.06L)), 0.06L,
                kTight);
}

TEST(RateConversionTest, PeriodsToYears) {
    EXPECT_EQ(TequRate::PeriodsToYears(24, kMonthly, kBasisOrdinary), 2.0L);
    // Ordinary365 counts each monthly period as 30 days of a 365-day year: 73 x 30 / 365 = 6
    // years.
    EXPECT_EQ(TequRate::PeriodsToYears(73, kMonthly, kBasisOrdinary365), 73 * 30 / 365.0L);
    EXPECT_EQ(TequRate::PeriodsToYears(12, kMonthly, kBasisOrdinary360), 1.0L);
    // Under the actual bases the periods are counted as days: 720 / 360 and 730 / 365 are both 2.
    EXPECT_EQ(TequRate::PeriodsToYears(720, kMonthly, kBasisActual360), 2.0L);
    EXPECT_EQ(TequRate::PeriodsToYears(730, kMonthly, kBasisActual365), 2.0L);
    // Actual/Actual needs a date for the year length; without one the result is -1.
    EXPECT_EQ(TequRate::PeriodsToYears(10, kMonthly, kBasisActualActual), -1.0L);
    // From 1 January 2000, 366 days cover the leap year exactly.
    EXPECT_EQ(
        TequRate::PeriodsToYearsForDate(366, kMonthly, DMYToDate(1, 1, 2000), kBasisActualActual),
        1.0L);
}

TEST(RateConversionTest, UnusableRatesRaiseLoanErrorsInsteadOfNaN) {
    TequRate rates;
    // -1300% compounded monthly: 1 + r/12 is negative.
    EXPECT_THROW(rates.PeriodicRate(kMonthly, kCompoundMonthly, kBasisOrdinary, -13.0L),
                 ELoanException);
    // -100% a year compounded annually leaves nothing of the principal.
    EXPECT_THROW(rates.PeriodicRate(10, 10, kBasisOrdinary, -1.0L), ELoanException);
    // 1e6 as a fraction, compounded continuously over a month, overflows.
    EXPECT_THROW(rates.PeriodicRate(kMonthly, kCompoundContinuous, kBasisOrdinary, 1e6L),
                 ELoanException);
    // e^833 fits an extended real but not the double the equations keep the rate in.
    EXPECT_THROW(rates.PeriodicRate(kMonthly, kCompoundContinuous, kBasisOrdinary, 1e4L),
                 ELoanException);
    EXPECT_THROW(TequRate::NominalFromPeriodic(12, 5, -18.0L), ELoanException);
    // Codes outside the tables are refused as invalid arguments, not loan errors: frequency 0,
    // compounding 12, basis 6, or Actual/Actual with no date.
    EXPECT_THROW(rates.PeriodicRate(0, kCompoundMonthly, kBasisOrdinary, 0.1L),
                 std::invalid_argument);
    EXPECT_THROW(rates.PeriodicRate(kMonthly, 12, kBasisOrdinary, 0.1L), std::invalid_argument);
    EXPECT_THROW(rates.PeriodicRate(kMonthly, kCompoundMonthly, 6, 0.1L), std::invalid_argument);
    EXPECT_THROW(rates.PeriodicRateForDate(kMonthly, 1, kNoDate, kBasisActualActual, 0.1L),
                 std::invalid_argument);
    // A negative rate that leaves something is a rate like any other.
    EXPECT_NEAR(rates.PeriodicRate(kMonthly, kCompoundMonthly, kBasisOrdinary, -0.12L), -0.01L,
                kTight);
}

}  // namespace
}  // namespace qv

/*
 * Checks the bridge between the calculator's inputs and TequRate. LoanPeriodicRate takes the
 * annual percent as a float and divides it by 100. Through LoanCompounding it maps simple
 * compounding to compounding at the payment frequency. LoanAnnualPercent turns a solved periodic
 * rate back into a percent. A loan set up with these rates must give the expected cent payments
 * across frequencies, compoundings and timings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/finance/frequency_tables.h"
#include "core/finance/loan_equation.h"
#include "core/finance/loan_rate_conversion.h"

namespace qv {
namespace {

constexpr int kMonthly = 6;
constexpr int kWeekly = 2;

TEST(LoanRateConversionTest, SimpleCompoundingIsCompoundingWithThePayments) {
    TequRate rates;
    // Under simple compounding the code becomes the weekly frequency code, 2; continuous
    // compounding is kept as it is.
    EXPECT_EQ(LoanCompounding(kWeekly, kCompoundSimple), 2);
    EXPECT_EQ(LoanCompounding(kWeekly, kCompoundContinuous), kCompoundContinuous);
    EXPECT_EQ(LoanPeriodicRate(rates, kWeekly, kCompoundSimple, kBasisOrdinary, 5.2f),
              rates.PeriodicRate(kWeekly, 2, kBasisOrdinary, 5.2f / 100.0L));
    // 12% with monthly payments, treated as compounding monthly, gives 1% a month.
    EXPECT_NEAR(LoanPeriodicRate(rates, kMonthly, kCompoundSimple, kBasisOrdinary, 12.0f), 0.01L,
                1e-18L);
}

TEST(LoanRateConversionTest, TheRateIsTakenAsTheCalculatorHoldsItInSinglePrecision) {
    TequRate rates;
    const long double periodic = LoanPeriodicRate(rates, kMonthly, 6, kBasisOrdinary, 7.3f);
    // The float 7.3f is not 7.3, and after / 100 / 12 the gap from 0.073 / 12 still exceeds 1e-11,
    // so the float value is what reaches the equation.
    EXPECT_NEAR(periodic, static_cast<long double>(7.3f) / 100 / 12, 1e-18L);
    EXPECT_GT(std::fabs(periodic - 0.073L / 12), 1e-11L);
}

TEST(LoanRateConversionTest, AnnualPercentFromASolvedPeriodicRate) {
    TequRate rates;
    EXPECT_NEAR(LoanAnnualPercent(rates, kMonthly, 6, kBasisOrdinary, 0.01L), 12.0L, 1e-15L);
    EXPECT_NEAR(
        LoanAnnualPercent(rates, kMonthly, 9, kBasisOrdinary, std::pow(1.03L, 1.0L / 6) - 1), 6.0L,
        1e-15L);
    // 1% a month compounded continuously is ln(1.01) a month; times 12 and 100 that is about
    // 11.94%.
    EXPECT_NEAR(LoanAnnualPercent(rates, kMonthly, kCompoundContinuous, kBasisOrdinary, 0.01L),
                12 * std::log(1.01L) * 100, 1e-15L);
    EXPECT_NEAR(LoanAnnualPercent(rates, kMonthly, kCompoundSimple, kBasisOrdinary, 0.01L), 12.0L,
                1e-15L);
}

struct FrequencyCase {
    int frequency;
    int compounding;
    int timing;
    float ratePercent;
    int count;
    long double amount;
    long double payment;  // worked out independently in 50-digit decimal arithmetic
};

TEST(LoanRateConversionTest, PaymentsAcrossFrequenciesCompoundingsAndTimings) {
    const FrequencyCase cases[] = {
        {kWeekly, 2, kPaymentArrears, 5.2f, 260, 20000, 87.39L},
        {1, 1, kPaymentArrears, 3.65f, 365, 10000, 27.90L},
        {8, 6, kPaymentArrears, 8.0f, 40, 50000, 1832.07L},
        {3, kCompoundContinuous, kPaymentAdvance, 6.5f, 130, 30000, 269.96L},
        {kMonthly, 9, kPaymentArrears, 6.0f, 300, 100000, 639.81L},
    };
    for (const auto& c : cases) {
        TequRate rates;
        TequLoan loan;
        // With a zero payment and the rate and amount given, Setup yields the payment, which must
        // equal the expected cents.
        loan.Setup(c.count, c.timing, kAmortNormal, Money(),
                   static_cast<double>(LoanPeriodicRate(rates, c.frequency, c.compounding,
                                                        kBasisOrdinary, c.ratePercent)),
                   Money::FromReal(c.amount));
        EXPECT_EQ(loan.GetPayment(), Money::FromReal(c.payment))
            << c.frequency << "/" << c.compounding;
    }
}

}  // namespace
}  // namespace qv

/*
 * Drives the loan calculator end to end over a grid of zero, tiny, huge and negative inputs.
 * LoanPeriodicRate turns the annual percent into a periodic rate, TequLoan::Setup and Calculate
 * solve the loan, and LoanAnnualPercent turns the solved rate back into a percent. The only
 * outcomes accepted are a finite rate, term and percent, or a loan or finance exception; any other
 * exception escapes and fails the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/finance/finance_errors.h"
#include "core/finance/frequency_tables.h"
#include "core/finance/loan_equation.h"
#include "core/finance/loan_rate_conversion.h"

namespace qv {
namespace {

// The loan calculator's whole path, from the annual percentage to the four figures, over zero
// and extreme inputs for every method, timing and rate basis: each case either solves to finite
// figures or raises an error of the program's own families.
TEST(LoanExtremeInputsTest, EverySolvedFigureIsFinite) {
    // Every amount here, up to 1e14 units, is inside what Money::FromReal holds (9e14 units is
    // held and 1e15 is refused), so these amounts convert to Money without error.
    const long double amounts[] = {0, 0.004L, 250000, 1e14L, -5000};
    // 3e38 sits near the largest finite float.
    const float ratePercents[] = {0, 1e-12f, 7.25f, 1e6f, 3e38f, -1200};
    // 2147483647 is the largest int.
    const int counts[] = {0, 1, 360, 2147483647};
    const long double payments[] = {0, 0.01L, 1500, 1e13L, -100};
    const int compoundings[] = {kCompoundContinuous, 1, 9, kCompoundSimple};
    const int frequencies[] = {1, 6, 10};
    int solved = 0;
    int refused = 0;
    for (int method = kAmortNormal; method <= kAmortRuleOf78; ++method) {
        for (int timing : {0, 1}) {
            for (int basis = kBasisOrdinary; basis <= kBasisActualActual; ++basis) {
                for (long double amount : amounts) {
                    for (float ratePercent : ratePercents) {
                        for (int count : counts) {
                            for (long double payment : payments) {
                                // k counts the cases run so far, so frequency and compounding
                                // rotate through their lists with periods 3 and 4 instead of
                                // adding two more nested loops, and each run sees the same
                                // sequence.
                                const int k = solved + refused;
                                const int frequency = frequencies[k % 3];
                                const int compounding = compoundings[k % 4];
                                try {
                                    TequRate rates;
                                    // Setup takes the rate as a double, so the extended periodic
                                    // rate is narrowed here, inside the try.
                                    const double periodic = static_cast<double>(LoanPeriodicRate(
                                        rates, frequency, compounding, basis, ratePercent));
                                    TequLoan loan;
                                    loan.Setup(count, timing, method, Money::FromReal(payment),
                                               periodic, Money::FromReal(amount));
                                    loan.Calculate();
                                    ASSERT_TRUE(std::isfinite(loan.GetRate()));
                                    ASSERT_TRUE(std::isfinite(loan.GetTerm()));
                                    // The solved rate must also convert back to a finite annual
                                    // percent under the same frequency, compounding and basis.
                                    ASSERT_TRUE(std::isfinite(static_cast<double>(LoanAnnualPercent(
                                        rates, frequency, compounding, basis, loan.GetRate()))));
                                    ++solved;
                                } catch (const ELoanException&) {
                                    ++refused;
                                } catch (const EFinanceException&) {
                                    ++refused;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // Both counters must pass 1000, so the grid exercises solving and refusing alike.
    EXPECT_GT(solved, 1000);
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace qv

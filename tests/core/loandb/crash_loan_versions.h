#pragma once

#include "core/amortization/flex_amort_buffer.h"
#include "loandb_test_support.h"

// The two versions of loan "1" that the crash test's saving program writes in turn, told apart
// by the amount, the row count and every row's balance.
namespace qv::test {

struct LoanVersion {
    double Amount;
    int Periods;
};

inline constexpr LoanVersion kCrashLoanVersions[] = {{1000, 12}, {9000, 36}};

inline void CalculateCrashLoan(TbufFlexAmort& b, const LoanVersion& version) {
    CalculateMonthlyLoan(b, version.Amount, 7.5, version.Periods, D(2026, 3, 1));
}

}  // namespace qv::test

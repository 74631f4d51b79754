#pragma once

#include <cmath>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"
#include "support/loan_entry.h"

// The two versions of a loan that the crash tests' saving program writes in turn, told apart
// by the amount, the row count and every row's balance.
namespace qv::test {

struct LoanVersion {
    double Amount;
    int Periods;
};

inline constexpr LoanVersion kCrashLoanVersions[] = {{1000, 12}, {9000, 36}};

inline void CalculateCrashLoan(TbufFlexAmort& b, const LoanVersion& version) {
    CalculateMonthlyLoan(b, version.Amount, 7.5, version.Periods, DMYToDate(1, 3, 2026));
}

inline std::vector<long long> BalancesInCents(const std::vector<TPeriodRecord>& periods) {
    std::vector<long long> cents;
    for (const TPeriodRecord& row : periods) {
        cents.push_back(std::llround(row.Balance * 100));
    }
    return cents;
}

// Each version's balances in cents, row by row, as a calculation gives them.
inline std::vector<std::vector<long long>> CrashLoanBalances() {
    TAccountInfo info;
    TbufFlexAmort b(info);
    std::vector<std::vector<long long>> balances;
    for (const LoanVersion& version : kCrashLoanVersions) {
        CalculateCrashLoan(b, version);
        balances.push_back(BalancesInCents(b.Periods()));
    }
    return balances;
}

}  // namespace qv::test

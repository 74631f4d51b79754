#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/loandb/amort_data_module.h"
#include "core/loandb/sqlite_connection.h"
#include "loandb_test_support.h"

namespace qv {
namespace {

using test::CalculateMonthlyLoan;
using test::D;

struct LoanVersion {
    double Amount;
    int Periods;
};

// Two versions of loan "1", told apart by the amount, the row count and every row's balance.
const LoanVersion kVersions[] = {{1000, 12}, {9000, 36}};

void Calculate(TbufFlexAmort& b, const LoanVersion& version) {
    CalculateMonthlyLoan(b, version.Amount, 7.5, version.Periods, D(2026, 3, 1));
}

std::vector<long long> BalancesInCents(const std::vector<TPeriodRecord>& periods) {
    std::vector<long long> cents;
    for (const TPeriodRecord& row : periods) {
        cents.push_back(std::llround(row.Balance * 100));
    }
    return cents;
}

// Saves the two versions of loan "1" of the account in turn until killed.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, const std::string& account) {
    try {
        TAccountInfo info;
        TbufFlexAmort b(info);
        TdmAmort module(folder);
        for (int i = 0;; ++i) {
            Calculate(b, kVersions[i % 2]);
            module.BeginTransfer(b, TTransferMode::Save);
            module.FinishTransfer(account, "1");
        }
    } catch (...) {
        ::_exit(3);
    }
}

TEST(LoanDbCrash, AProgramKilledWhileSavingLeavesTheOldLoanOrTheNewOneNeverAMix) {
    ScopedToday today({2026, 3, 15});
    test::ScratchFolder folder;
    TAccountInfo info = test::Borrower("Jane", "Smith");
    std::vector<std::vector<long long>> expected;
    std::string account;
    {
        TbufFlexAmort b(info);
        for (const LoanVersion& version : kVersions) {
            Calculate(b, version);
            expected.push_back(BalancesInCents(b.Periods()));
        }
        Calculate(b, kVersions[0]);
        TdmAmort module(folder.Path());
        module.BeginTransfer(b, TTransferMode::Save);
        TAccountRecord record = module.NewAccount();
        module.PostAccount(record);
        account = record.AccountNumber;
        ASSERT_EQ(module.NewLoan(account), "1");
        ASSERT_TRUE(module.FinishTransfer(account, "1"));
    }

    std::mt19937 random(20260315);
    std::uniform_int_distribution<int> delayMs(10, 80);
    int seen[2] = {0, 0};
    for (int round = 0; round < 16; ++round) {
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            SaveForever(folder.Path(), account);
        }
        ::usleep(static_cast<useconds_t>(delayMs(random) * 1000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saving program ended on its own, status " << status;

        auto db = OpenSqliteDatabase(TdmAmort::DatabaseFile(folder.Path()));
        EXPECT_EQ(std::get<std::string>(db->Prepare("PRAGMA integrity_check")->Scalar({})), "ok");
        db.reset();
        TdmAmort module(folder.Path());
        const std::optional<TLoanRecord> loan = module.FindLoan("1");
        ASSERT_TRUE(loan);
        TAccountInfo loadedInfo;
        TbufFlexAmort loaded(loadedInfo);
        module.BeginTransfer(loaded, TTransferMode::Load);
        ASSERT_TRUE(module.FinishTransfer(account, "1"));
        const std::vector<long long> balances = BalancesInCents(loaded.Periods());
        const int version = loan->Header.AmountOfLoan == kVersions[0].Amount ? 0 : 1;
        EXPECT_EQ(loan->Header.AmountOfLoan, kVersions[version].Amount) << "round " << round;
        EXPECT_EQ(loan->Header.InitialPeriods, kVersions[version].Periods) << "round " << round;
        EXPECT_EQ(balances, expected[version]) << "round " << round;
        ++seen[version];
    }
    EXPECT_GT(seen[1], 0) << "no save ever committed before the kill";
}

}  // namespace
}  // namespace qv

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/loandb/amort_data_module.h"
#include "core/loandb/sqlite_connection.h"
#include "loandb_test_support.h"
#include "support/crash_loan_versions.h"
#include "support/saving_child.h"

namespace qv {
namespace {

using test::BalancesInCents;
using test::CalculateCrashLoan;
using test::kCrashLoanVersions;

TEST(LoanDbCrash, AProgramKilledWhileSavingLeavesTheOldLoanOrTheNewOneNeverAMix) {
    ScopedToday today({2026, 3, 15});
    test::ScratchFolder folder;
    TAccountInfo info = test::Borrower("Jane", "Smith");
    const std::vector<std::vector<long long>> expected = test::CrashLoanBalances();
    std::string account;
    {
        TbufFlexAmort b(info);
        CalculateCrashLoan(b, kCrashLoanVersions[0]);
        TdmAmort module(folder.Path());
        module.BeginTransfer(b, TTransferMode::Save);
        TAccountRecord record = module.NewAccount();
        module.PostAccount(record);
        account = record.AccountNumber;
        ASSERT_EQ(module.NewLoan(account), "1");
        ASSERT_TRUE(module.FinishTransfer(account, "1"));
    }

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int seen[2] = {0, 0};
    for (int round = 0; round < 16; ++round) {
        test::SavingChild child({"database", folder.Path().string(), account});
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.KillSomewhereInASave(random, 4000))
            << "the saving program ended on its own";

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
        const int version = loan->Header.AmountOfLoan == kCrashLoanVersions[0].Amount ? 0 : 1;
        EXPECT_EQ(loan->Header.AmountOfLoan, kCrashLoanVersions[version].Amount)
            << "round " << round;
        EXPECT_EQ(loan->Header.InitialPeriods, kCrashLoanVersions[version].Periods)
            << "round " << round;
        EXPECT_EQ(balances, expected[version]) << "round " << round;
        ++seen[version];
    }
    // Each version was left in the file by some kill: the saves were cut at different points.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

}  // namespace
}  // namespace qv

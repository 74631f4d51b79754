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
#include "crash_loan_versions.h"
#include "loandb_test_support.h"

namespace qv {
namespace {

using test::CalculateCrashLoan;
using test::kCrashLoanVersions;

std::vector<long long> BalancesInCents(const std::vector<TPeriodRecord>& periods) {
    std::vector<long long> cents;
    for (const TPeriodRecord& row : periods) {
        cents.push_back(std::llround(row.Balance * 100));
    }
    return cents;
}

// Starts the saving program on the account's loan "1"; it reports each committed save with a
// byte on the returned pipe end.
pid_t StartSaving(const std::filesystem::path& folder, const std::string& account, int& committed) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(QUORVANT_SAVE_LOOP_PATH, QUORVANT_SAVE_LOOP_PATH, folder.c_str(), account.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    committed = pipeEnds[0];
    return child;
}

TEST(LoanDbCrash, AProgramKilledWhileSavingLeavesTheOldLoanOrTheNewOneNeverAMix) {
    ScopedToday today({2026, 3, 15});
    test::ScratchFolder folder;
    TAccountInfo info = test::Borrower("Jane", "Smith");
    std::vector<std::vector<long long>> expected;
    std::string account;
    {
        TbufFlexAmort b(info);
        for (const test::LoanVersion& version : kCrashLoanVersions) {
            CalculateCrashLoan(b, version);
            expected.push_back(BalancesInCents(b.Periods()));
        }
        CalculateCrashLoan(b, kCrashLoanVersions[0]);
        TdmAmort module(folder.Path());
        module.BeginTransfer(b, TTransferMode::Save);
        TAccountRecord record = module.NewAccount();
        module.PostAccount(record);
        account = record.AccountNumber;
        ASSERT_EQ(module.NewLoan(account), "1");
        ASSERT_TRUE(module.FinishTransfer(account, "1"));
    }

    std::mt19937 random(20260315);
    // Killed after one to three committed saves and a pause of up to a save's length, so the
    // kill falls anywhere in the save that follows.
    std::uniform_int_distribution<int> commits(1, 3);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int seen[2] = {0, 0};
    for (int round = 0; round < 16; ++round) {
        int committed = -1;
        const pid_t child = StartSaving(folder.Path(), account, committed);
        ASSERT_GT(child, 0);
        const int wanted = commits(random);
        for (int c = 0; c < wanted; ++c) {
            char version = 0;
            ASSERT_EQ(::read(committed, &version, 1), 1) << "the saving program ended early";
        }
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        ::close(committed);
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

/*
 * Saves one calculated loan to a scratch database, then hands KillWhileSaving the folder, the
 * account and a check that runs on the file each kill leaves behind. The check first asks SQLite
 * for an integrity check through a separate connection, then loads the loan through the module
 * under test. It returns the index of the known version the loaded loan matches, or nullopt when
 * it matches neither. The first save has to be complete, with its module closed, before the check
 * can be meaningful.
 */
#include <gtest/gtest.h>

#include <optional>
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
        // The inner scope closes the module after the first save, so the killed children start
        // from a finished database that holds version 0.
        TbufFlexAmort b(info);
        CalculateCrashLoan(b, kCrashLoanVersions[0]);
        TdmAmort module(folder.Path());
        // Order kept here: BeginTransfer with the buffer, then the account is created and posted,
        // then the loan, and FinishTransfer last; the first loan in a new database is numbered
        // "1".
        module.BeginTransfer(b, TTransferMode::Save);
        TAccountRecord record = module.NewAccount();
        module.PostAccount(record);
        account = record.AccountNumber;
        ASSERT_EQ(module.NewLoan(account), "1");
        ASSERT_TRUE(module.FinishTransfer(account, "1"));
    }

    test::KillWhileSaving(
        {"database", folder.Path().string(), account}, 16, 4000, [&]() -> std::optional<int> {
            // A plain second connection checks the file before the module touches it; resetting it
            // at 46 closes that connection before TdmAmort opens the same file.
            auto db = OpenSqliteDatabase(TdmAmort::DatabaseFile(folder.Path()));
            EXPECT_EQ(std::get<std::string>(db->Prepare("PRAGMA integrity_check")->Scalar({})),
                      "ok");
            db.reset();
            TdmAmort module(folder.Path());
            const std::optional<TLoanRecord> loan = module.FindLoan("1");
            TAccountInfo loadedInfo;
            TbufFlexAmort loaded(loadedInfo);
            module.BeginTransfer(loaded, TTransferMode::Load);
            // A missing loan header or a schedule that fails to load means neither version
            // survived, so the check reports nullopt.
            if (!loan || !module.FinishTransfer(account, "1")) {
                return std::nullopt;
            }
            const std::vector<long long> balances = BalancesInCents(loaded.Periods());
            // A version counts only when the amount, the period count and every balance in cents
            // all agree, so a header from one version with the schedule of the other matches
            // nothing.
            for (int version : {0, 1}) {
                if (loan->Header.AmountOfLoan == kCrashLoanVersions[version].Amount &&
                    loan->Header.InitialPeriods == kCrashLoanVersions[version].Periods &&
                    balances == expected[version]) {
                    return version;
                }
            }
            return std::nullopt;
        });
}

}  // namespace
}  // namespace qv

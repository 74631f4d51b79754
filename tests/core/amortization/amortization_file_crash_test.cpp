/*
 * Kills a child process repeatedly while it saves a loan file, and after each kill checks that the
 * file loads into one of the two known schedules, never a mixture. The checker compares the loaded
 * balances in cents with each expected version and returns the index of the one that matches, or
 * nullopt when neither does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "support/crash_loan_versions.h"
#include "support/saving_child.h"
#include "support/scratch_folder.h"

namespace qv {
namespace {

using test::BalancesInCents;

TEST(AmortizationFileCrash, AProgramKilledWhileSavingLeavesTheOldFileOrTheNewOneNeverAMix) {
    test::ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "loan.amo";
    const std::vector<std::vector<long long>> expected = test::CrashLoanBalances();

    test::KillWhileSaving({"file", file.string()}, 24, 3000, [&]() -> std::optional<int> {
        TAccountInfo info;
        TbufFlexAmort loaded(info);
        loaded.LoadFromFile(file);
        const std::vector<long long> balances = BalancesInCents(loaded.Periods());
        for (int version : {0, 1}) {
            if (balances == expected[version]) {
                return version;
            }
        }
        return std::nullopt;
    });
}

}  // namespace
}  // namespace qv

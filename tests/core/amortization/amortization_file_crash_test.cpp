#include <gtest/gtest.h>

#include <random>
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

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int seen[2] = {0, 0};
    for (int round = 0; round < 24; ++round) {
        test::SavingChild child({"file", file.string()});
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(child.KillSomewhereInASave(random, 3000))
            << "the saving program ended on its own";

        TAccountInfo info;
        TbufFlexAmort loaded(info);
        ASSERT_NO_THROW(loaded.LoadFromFile(file)) << "round " << round;
        const std::vector<long long> balances = BalancesInCents(loaded.Periods());
        const int version = balances == expected[0] ? 0 : 1;
        EXPECT_EQ(balances, expected[version]) << "round " << round;
        ++seen[version];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

}  // namespace
}  // namespace qv

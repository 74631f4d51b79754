/*
 * Tests loading a GlobalSettingsRecord from a TStRegIniEx and storing it back. Storing writes only
 * values that differ from what the store already reads, and the days-per-year index is written as
 * a day-count value. A record with every field changed survives a round trip through a fresh
 * TStRegIniEx on the same store.
 */
#include "core/settings/global_settings_record.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <variant>

#include "support/scratch_settings_folders.h"

namespace qv {
namespace {

class GlobalSettingsRecordTest : public ::testing::Test {
  protected:
    test::ScratchSettingsFolders folders;
    SettingsStore store;
};

TEST_F(GlobalSettingsRecordTest, StoringTheLoadedRecordWritesNothing) {
    TStRegIniEx regIni(store);
    regIni.SetAmountOfLoan(125000.555);
    // Counted after the one value set, so any write by the round trip would change the count.
    const std::size_t valuesBefore = store.FindKey(TStRegIniEx::MainKey)->values.size();

    StoreGlobalSettings(LoadGlobalSettings(regIni), regIni);

    EXPECT_EQ(store.FindKey(TStRegIniEx::MainKey)->values.size(), valuesBefore);
    EXPECT_FALSE(regIni.ValueExists(kValuePaymentPeriod));
    EXPECT_FALSE(regIni.ValueExists(kValueDaysPerYear));
}

TEST_F(GlobalSettingsRecordTest, PublisherValuesAreStoredWithTheDayCountAsRateBasis) {
    TStRegIniEx regIni(store);
    regIni.SetStartingDate(3);
    regIni.SetDaysPerYear(4);
    GlobalSettingsRecord publisher;
    StoreGlobalSettings(publisher, regIni);

    TStRegIniEx reloaded(store);
    // The record's defaults replace the earlier 3 and 4: starting date 2 and day count 3.
    EXPECT_EQ(reloaded.StartingDate(), 2);
    EXPECT_EQ(reloaded.DaysPerYear(), 3);
    EXPECT_EQ(reloaded.ReadInteger(kValueDaysPerYear, -1), 3);

    publisher.daysPerYearIndex = 1;
    StoreGlobalSettings(publisher, regIni);
    // Index 1 is stored as 4 and reads back as index 1.
    EXPECT_EQ(LoadGlobalSettings(TStRegIniEx(store)).daysPerYearIndex, 1);
    EXPECT_EQ(regIni.ReadInteger(kValueDaysPerYear, -1), 4);
}

// Every field changed at once comes back from the store: a field the table of global settings
// missed, or stored under another name or offset, would come back as its default.
TEST_F(GlobalSettingsRecordTest, EveryGlobalDefaultRoundTripsThroughTheStore) {
    GlobalSettingsRecord changed;
    for (const GlobalSetting& setting : GlobalSettings()) {
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(changed.*member)>;
                // A field with a list of items moves to its next item, wrapping to 0 at the end; a
                // field with no list gets 7.
                const auto count = static_cast<int>(setting.items.size());
                const int next = static_cast<int>(changed.*member) + 1;
                changed.*member = static_cast<Value>(count == 0 ? 7 : next % count);
            },
            setting.field);
    }
    changed.dataPath = "/srv/loans/";
    changed.databasePath = "/srv/loans/Data";
    changed.preparedBy = "Ann";
    // The changes must leave the record unequal to the defaults.
    ASSERT_NE(changed, GlobalSettingsRecord{});
    TStRegIniEx regIni(store);
    StoreGlobalSettings(changed, regIni);
    EXPECT_EQ(LoadGlobalSettings(TStRegIniEx(store)), changed);
}

// A value never stored reads as the stored default, which for the starting date is "Today",
// not the dialog's "Defaults" choice.
TEST_F(GlobalSettingsRecordTest, AFreshStoreStartsFromTodayWhereDefaultsProposeTheFirst) {
    // Never stored, the starting date reads 0, while a default-built record proposes 2.
    EXPECT_EQ(TStRegIniEx(store).StartingDate(), 0);
    EXPECT_EQ(GlobalSettingsRecord{}.startingDate, 2);
}

TEST_F(GlobalSettingsRecordTest, PreparerIsCutTo40CharactersWithoutSplittingOne) {
    TStRegIniEx regIni(store);
    // 39 ASCII characters plus two two-byte characters: the cut keeps 40 characters and drops the
    // whole second é rather than half its bytes.
    regIni.SetPreparer(std::string(39, 'a') + "éé");
    EXPECT_EQ(LoadGlobalSettings(regIni).preparedBy, std::string(39, 'a') + "é");
    regIni.SetPreparer("Ann");
    EXPECT_EQ(LoadGlobalSettings(regIni).preparedBy, "Ann");
}

}  // namespace
}  // namespace qv

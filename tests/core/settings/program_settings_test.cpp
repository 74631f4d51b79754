/*
 * Tests TStRegIniEx, the program's settings cursor over a SettingsStore. Constructing one starts a
 * run: the first run records the run date, data and database folders and owner names. A stored
 * Version of "2.00" or empty discards the main key with its subkeys, while the current value, "-1"
 * or no value keeps them. EndRun is the clean end that counts a run. Getters return stored values
 * only when they are of the right kind and within their list, else the default; setters write only
 * changed values and leave the cursor on the key they wrote.
 */
#include "core/settings/program_settings.h"

#include <gtest/gtest.h>

#include "core/base/registered_owner.h"
#include "core/base/today.h"
#include "support/scratch_settings_folders.h"

namespace qv {
namespace {

// A subkey of the main key whose name holds a slash, which must stay one name and not become a
// path.
const std::string kCalculatorKey = TStRegIniEx::MainKey + "\\Compound/Simple Interest Calculator";

// One program run against the settings file: start, then (unless the run is
// killed) the clean end.
void ProgramRun(bool cleanEnd = true) {
    // Each call opens its own store on the file, so each call is a separate run as far as the
    // stored values go.
    SettingsStore store(SettingsFilePath());
    TStRegIniEx regIni(store);
    if (cleanEnd) {
        regIni.EndRun();
    }
}

class RegIniExFileTest : public ::testing::Test {
  protected:
    // A read-only look at the settings file as the next run would see it.
    std::string StoredString(const std::string& key, const std::string& name) {
        SettingsStore store(SettingsFilePath());
        TStRegIni cursor(store);
        cursor.SetCurrentSubKey(key);
        // The fallbacks "<missing>" and -1 tell an absent value apart from a stored one.
        return cursor.ReadString(name, "<missing>");
    }
    std::int32_t StoredInteger(const std::string& key, const std::string& name) {
        SettingsStore store(SettingsFilePath());
        TStRegIni cursor(store);
        cursor.SetCurrentSubKey(key);
        return cursor.ReadInteger(name, -1);
    }

    test::ScratchSettingsFolders folders;
};

TEST_F(RegIniExFileTest, FirstRunSetsUpAndOnlyCleanRunsCount) {
    {
        ScopedToday day({2026, 3, 7});
        ProgramRun();
    }
    const std::string& main = TStRegIniEx::MainKey;
    EXPECT_EQ(StoredInteger(main, kValueRunTimes), 1);
    // The first-run date is stored as two-digit month, day and year.
    EXPECT_EQ(StoredString(main, kValueFirstRunDate), "03/07/26");
    // The data folder keeps a trailing slash; the database folder is Data beneath it and is
    // created on disk.
    EXPECT_EQ(StoredString(main, kValueData), folders.Data().string() + "/");
    EXPECT_EQ(StoredString(main, kValueDatabase), folders.Data().string() + "/Data");
    EXPECT_TRUE(std::filesystem::is_directory(folders.Data() / "Data"));
    EXPECT_EQ(StoredString(main, kValueName), RegisteredOwner());
    EXPECT_EQ(StoredString(main, kValuePreparer), RegisteredOwner());
    EXPECT_EQ(StoredString(main, kValueOrganization), RegisteredOrganization());

    ScopedToday later({2027, 11, 30});
    ProgramRun();
    EXPECT_EQ(StoredInteger(main, kValueRunTimes), 2);
    // A run without EndRun, as when killed, is not counted, and later runs do not reset the
    // first-run date.
    ProgramRun(false);
    EXPECT_EQ(StoredInteger(main, kValueRunTimes), 2);
    EXPECT_EQ(StoredString(main, kValueFirstRunDate), "03/07/26");

    SettingsStore store(SettingsFilePath());
    TStRegIniEx third(store);
    // The third run's own count is not yet added: RunCount shows the 2 clean runs before it.
    EXPECT_EQ(third.RunCount(), 2);
    EXPECT_EQ(third.FirstRunDate(), "03/07/26");
}

TEST_F(RegIniExFileTest, FirstRunKeepsFoldersAndNamesAlreadyThere) {
    {
        SettingsStore store(SettingsFilePath());
        TStRegIni cursor(store);
        cursor.SetCurrentSubKey(TStRegIniEx::MainKey);
        cursor.WriteString(kValueData, "/srv/loans/");
        cursor.WriteString(kValueName, "Ann Example");
        cursor.WriteString(kValueOrganization, "Example Lending");
    }
    SettingsStore store(SettingsFilePath());
    TStRegIniEx regIni(store);
    EXPECT_EQ(regIni.DataPath(), "/srv/loans/");
    // The database path comes from the scratch data folder, not from the stored data path.
    EXPECT_EQ(regIni.DatabasePath(), folders.Data().string() + "/Data");
    EXPECT_EQ(regIni.UserName(), "Ann Example");
    // With no preparer stored, the preparer copies the stored user name.
    EXPECT_EQ(regIni.Preparer(), "Ann Example");
    EXPECT_EQ(regIni.PreparersCompany(), "Example Lending");
}

struct VersionCase {
    const char* label;
    const char* storedVersion;  // nullptr: no "Version" value
    bool keyKept;
};

class RegIniExVersion : public RegIniExFileTest,
                        public ::testing::WithParamInterface<VersionCase> {};

TEST_P(RegIniExVersion, AnotherVersionsKeyIsDiscarded) {
    {
        SettingsStore store(SettingsFilePath());
        TStRegIni cursor(store);
        cursor.SetCurrentSubKey(TStRegIniEx::MainKey);
        if (GetParam().storedVersion != nullptr) {
            cursor.WriteString(kValueVersion, GetParam().storedVersion);
        }
        // A run count of 9 and a calculator value show whether the old key survived.
        cursor.WriteInteger(kValueRunTimes, 9);
        cursor.SetCurrentSubKey(kCalculatorKey);
        cursor.WriteFloat(kValueInflationRate, 3.5);
    }
    ProgramRun();

    if (GetParam().keyKept) {
        EXPECT_EQ(StoredInteger(TStRegIniEx::MainKey, kValueRunTimes), 10);
        // Kept: the count grows to 10 and the float, written as exponent-form text, is intact.
        EXPECT_EQ(StoredString(kCalculatorKey, kValueInflationRate), "3.5E+00");
    } else {
        // Discarded: the version is rewritten, counting restarts at 1, and the calculator subkey
        // is gone.
        EXPECT_EQ(StoredString(TStRegIniEx::MainKey, kValueVersion), "3.00a");
        EXPECT_EQ(StoredInteger(TStRegIniEx::MainKey, kValueRunTimes), 1);
        SettingsStore store(SettingsFilePath());
        EXPECT_EQ(store.FindKey(kCalculatorKey), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegIniExVersion,
                         ::testing::Values(VersionCase{"Older", "2.00", false},
                                           VersionCase{"Empty", "", false},
                                           VersionCase{"Current", "3.00a", true},
                                           VersionCase{"Unset", "-1", true},
                                           VersionCase{"Absent", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegIniExFileTest, OddValueAndKeyNamesSurviveTheFile) {
    {
        SettingsStore store(SettingsFilePath());
        TStRegIniEx regIni(store);
        regIni.SetInflationRate(8.1f);
        regIni.SetCurrentSubKey(kCalculatorKey);
        regIni.WriteFloat(kValueInflationRate, 2.25);
    }
    SettingsStore store(SettingsFilePath());
    const SettingsKey* main = store.FindKey(TStRegIniEx::MainKey);
    ASSERT_NE(main, nullptr);
    // The slash makes one subkey, not a nested path, and the punctuation in the value name is kept
    // verbatim.
    ASSERT_EQ(main->subkeys.count("Compound/Simple Interest Calculator"), 1u);
    const SettingsKey& calculator = *main->subkeys.at("Compound/Simple Interest Calculator");
    ASSERT_EQ(calculator.values.count("&Inflation Rate ? (%): "), 1u);
    EXPECT_EQ(calculator.values.at("&Inflation Rate ? (%): ").text, "2.25E+00");
    // Floats are stored as exponent-form text with as many digits as the value needs.
    EXPECT_EQ(main->values.at("&Inflation Rate ? (%): ").text, "8.1E+00");

    TStRegIniEx regIni(store);
    // 8.1f goes through the text and comes back as the same float.
    EXPECT_EQ(regIni.InflationRate(), 8.1f);
}

class RegIniExTest : public ::testing::Test {
  protected:
    // Writes straight to the main key, bypassing TStRegIniEx's own checks.
    void Store(const std::string& name, std::int32_t value) {
        TStRegIni cursor(store);
        cursor.SetCurrentSubKey(TStRegIniEx::MainKey);
        cursor.WriteInteger(name, value);
    }

    test::ScratchSettingsFolders folders;
    SettingsStore store;
};

TEST_F(RegIniExTest, FreshStoreHoldsTheDocumentedDefaults) {
    TStRegIniEx regIni(store);
    EXPECT_EQ(regIni.RunCount(), 0);
    EXPECT_TRUE(regIni.ShowHints());
    EXPECT_TRUE(regIni.ColorBackground());
    EXPECT_EQ(regIni.PointsAre(), 1);
    EXPECT_EQ(regIni.PaymentPeriod(), 5);
    EXPECT_EQ(regIni.CompoundingPeriod(), 6);
    EXPECT_EQ(regIni.DaysPerYear(), 3);
    EXPECT_EQ(regIni.OddDaysInterestPaidWhen(), 1);
    EXPECT_EQ(regIni.OddDaysInterestCalculation(), 2);
    EXPECT_EQ(regIni.DepreciationMethod(), 1);
    EXPECT_EQ(regIni.Reserved(), 2);
    EXPECT_EQ(regIni.SelectedPrinter(), "Default Printer");
    EXPECT_EQ(regIni.PaperWidth(), 8.5);
    // A new cursor starts on the main key.
    EXPECT_EQ(regIni.CurrentSubKey(), TStRegIniEx::MainKey);
}

struct StoredIndexCase {
    const char* name;
    std::int32_t stored;
    int expected;
    int (TStRegIniEx::*getter)() const;
};

TEST_F(RegIniExTest, StoredIndexesOutsideTheirListReadAsTheDefault) {
    // Values above or below a list read as its default, while an in-list value such as 9 for the
    // payment period is returned as stored; days per year refuses 1 yet takes 4.
    const StoredIndexCase cases[] = {
        {kValuePaymentPeriod, 42, 5, &TStRegIniEx::PaymentPeriod},
        {kValuePaymentPeriod, -1, 5, &TStRegIniEx::PaymentPeriod},
        {kValuePaymentPeriod, 9, 9, &TStRegIniEx::PaymentPeriod},
        {kValueCompoundingPeriod, 12, 6, &TStRegIniEx::CompoundingPeriod},
        {kValueCompoundingPeriod, 11, 11, &TStRegIniEx::CompoundingPeriod},
        {kValueDaysPerYear, 1, 3, &TStRegIniEx::DaysPerYear},
        {kValueDaysPerYear, 5, 3, &TStRegIniEx::DaysPerYear},
        {kValueDaysPerYear, 4, 4, &TStRegIniEx::DaysPerYear},
        {kValueTwiceMonthlyDays, 13, 0, &TStRegIniEx::TwiceMonthlyDays},
        {kValueTwiceMonthlyDays, 12, 12, &TStRegIniEx::TwiceMonthlyDays},
        {kValueOddDaysInterestCalculation, 6, 2, &TStRegIniEx::OddDaysInterestCalculation},
        {kValueDepreciationMethod, 3, 1, &TStRegIniEx::DepreciationMethod},
    };
    // A fresh store per case, so no earlier case's value is read.
    for (const StoredIndexCase& c : cases) {
        SettingsStore fresh;
        TStRegIni cursor(fresh);
        cursor.SetCurrentSubKey(TStRegIniEx::MainKey);
        cursor.WriteInteger(c.name, c.stored);
        TStRegIniEx regIni(fresh);
        EXPECT_EQ((regIni.*c.getter)(), c.expected) << c.name << " stored as " << c.stored;
    }
}

TEST_F(RegIniExTest, ValuesOfTheWrongKindOrSizeReadAsTheDefault) {
    // 70000 is too large for the acceleration percentage, while 55 for business use is taken; the
    // annual rate stored as an integer and numbers stored as text read as defaults.
    Store(kValueAccelerationPercentage, 70000);
    Store(kValueBusinessUse, 55);
    Store(kValueAnnualRate, 7);
    TStRegIni cursor(store);
    cursor.SetCurrentSubKey(TStRegIniEx::MainKey);
    cursor.WriteString(kValuePaymentPeriod, "3");
    cursor.WriteString(kValuePurchasePrice, "12,000");

    TStRegIniEx regIni(store);
    EXPECT_EQ(regIni.AccelerationPercentage(), 0);
    EXPECT_EQ(regIni.BusinessUse(), 55);
    EXPECT_EQ(regIni.DefaultRate(), 0.0f);
    EXPECT_EQ(regIni.PaymentPeriod(), 5);
    EXPECT_EQ(regIni.PurchasePrice(), 0.0);
}

TEST_F(RegIniExTest, SettersWriteOnlyChangedValuesAndLeaveTheCursorOnTheirKey) {
    TStRegIniEx regIni(store);
    // Each of these equals its default, so nothing is written.
    regIni.SetShowHints(true);
    regIni.SetPaymentPeriod(5);
    regIni.SetFixedIncome(0);
    regIni.SetSelectedPrinter("Default Printer");
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey);
    EXPECT_FALSE(regIni.ValueExists(kValueShowHints));
    EXPECT_FALSE(regIni.ValueExists(kValuePaymentPeriod));
    EXPECT_FALSE(regIni.ValueExists(kValueFixedIncome));
    regIni.SetCurrentSubKey(TStRegIniEx::PrinterKey);
    EXPECT_FALSE(regIni.ValueExists(kValueSelectedPrinter));

    regIni.SetCurrentSubKey(kCalculatorKey);
    // A setter moves the cursor to its own key first, whatever key was current.
    regIni.SetShowHints(false);
    EXPECT_EQ(regIni.CurrentSubKey(), TStRegIniEx::MainKey);
    EXPECT_EQ(regIni.ReadInteger(kValueShowHints, -1), 0);
    regIni.SetDaysPerYear(4);
    EXPECT_EQ(regIni.ReadInteger(kValueDaysPerYear, -1), 4);
    regIni.SetAmountOfLoan(125000.5);
    // Doubles are also written as exponent text: 125000.5 becomes 1.250005E+05.
    EXPECT_EQ(regIni.ReadString(kValueAmountOfLoan, ""), "1.250005E+05");

    regIni.SetSelectedPrinter("Laser");
    // The printer setter leaves the cursor on the printer key.
    EXPECT_EQ(regIni.CurrentSubKey(), TStRegIniEx::PrinterKey);
    EXPECT_EQ(regIni.ReadString(kValueSelectedPrinter, ""), "Laser");

    // A new cursor on the same store reads back every changed value.
    TStRegIniEx next(store);
    EXPECT_FALSE(next.ShowHints());
    EXPECT_EQ(next.DaysPerYear(), 4);
    EXPECT_EQ(next.AmountOfLoan(), 125000.5);
    EXPECT_EQ(next.SelectedPrinter(), "Laser");
}

TEST_F(RegIniExTest, EndRunCountsOnce) {
    Store(kValueRunTimes, 4);
    TStRegIniEx regIni(store);
    regIni.EndRun();
    // A second EndRun on the same cursor adds nothing: 4 becomes 5.
    regIni.EndRun();
    EXPECT_EQ(TStRegIniEx(store).RunCount(), 5);
}

TEST_F(RegIniExTest, DefaultTextsAreKeptByTheirNamesOnly) {
    TStRegIni cursor(store);
    cursor.SetCurrentSubKey(TStRegIniEx::MainKey);
    cursor.WriteString("Account Last Name", "Example");
    TStRegIniEx regIni(store);
    EXPECT_EQ(regIni.DefaultText("Account Last Name"), "Example");

    regIni.SetDefaultText("Creditor Loan Officer", "B. Officer");
    // Only names on the default-text list are read or written; any other name reads empty and
    // stores nothing.
    regIni.SetDefaultText("Not A Default", "x");
    EXPECT_EQ(regIni.DefaultText("Not A Default"), "");
    EXPECT_FALSE(regIni.ValueExists("Not A Default"));
    EXPECT_EQ(TStRegIniEx(store).DefaultText("Creditor Loan Officer"), "B. Officer");
}

TEST(RegisteredOwner, GecosFieldsAreCommaSeparated) {
    // Fields split on commas, counted from 0; an index past the last field, or any index on empty
    // text, gives an empty string.
    EXPECT_EQ(GecosField("Ann Example,Room 12,555-1234,,", 0), "Ann Example");
    EXPECT_EQ(GecosField("Ann Example,Room 12,555-1234,,", 1), "Room 12");
    EXPECT_EQ(GecosField("Ann Example", 0), "Ann Example");
    EXPECT_EQ(GecosField("Ann Example", 1), "");
    EXPECT_EQ(GecosField("", 0), "");
}

}  // namespace
}  // namespace qv

/*
 * Exercises the loan database module against a real SQLite file in a scratch folder: account and
 * loan numbering, saving and loading a schedule buffer, links between accounts and loans, searches
 * and maintenance. Each test drives the module the way the loan window does. It opens a transfer
 * with BeginTransfer, creates or names the account and loan, then ends with FinishTransfer or
 * CancelTransfer. The module's answers are cross-checked against raw row counts and SQL read
 * through a second connection. Tamper edits the file behind the module's back to reach states the
 * module would not make itself.
 */
#include "core/loandb/amort_data_module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/loandb/loandb_errors.h"
#include "core/loandb/sqlite_connection.h"
#include "loandb_test_support.h"

namespace qv {
namespace {

using test::Borrower;
using test::CalculateMonthlyLoan;
using test::D;
using test::RowCount;

// Error checks compare e.what() with the module's message for the expected code, so a throw of the
// right type but the wrong code still fails the test.
std::string ErrorText(AmortDbError code) {
    return AmortDbErrorMessage(code);
}

// Gives each test a fresh database folder, a fixed today and a module opened on that folder, so
// dates and times stamped on records can be compared exactly.
class LoanDbTest : public ::testing::Test {
  protected:
    LoanDbTest() { module_ = Open(); }

    // Each call builds a separate module on the same folder, so a test can drop module_ and open
    // again to read what reached the file; FixedStamp is why stamped records come back with
    // RecordTime 10:20:30.
    std::unique_ptr<TdmAmort> Open() {
        auto module = std::make_unique<TdmAmort>(folder_.Path());
        module->SetStampSource(test::FixedStamp);
        return module;
    }

    // The reference dangles after module_.reset() until module_ is assigned again.
    TdmAmort& Module() { return *module_; }
    // Counts rows with RowCount on the database file instead of asking the module, so the tables
    // are checked independently of the module's own queries.
    std::int64_t Rows(const std::string& table) const { return RowCount(folder_.Path(), table); }
    // Runs SQL on the file from a connection of its own, as another program would.
    void Tamper(const std::string& sql) const {
        OpenSqliteDatabase(TdmAmort::DatabaseFile(folder_.Path()))->Execute(sql);
    }

    // An account for the borrower, numbered by the module, outside any transfer.
    std::string AddAccount(const std::string& first, const std::string& last) {
        TAccountRecord account;
        account.FirstName = first;
        account.LastName = last;
        // PostAccount fills in the blank AccountNumber on the record passed to it, which is what
        // this returns.
        Module().PostAccount(account);
        return account.AccountNumber;
    }

    // Saves the buffer's loan as a new loan of a new account of its borrower, the way the
    // window does with "New Acct", "New Loan" and "&Save".
    std::string SaveForNewAccount(TbufFlexAmort& b, std::string* accountNumber = nullptr) {
        Module().BeginTransfer(b, TTransferMode::Save);
        // NewAccount reads the borrower through the info given to BeginTransfer, so it must follow
        // it; it only builds the record, and PostAccount is what numbers and writes it.
        TAccountRecord account = Module().NewAccount();
        Module().PostAccount(account);
        // NewLoan needs the number PostAccount just assigned, and FinishTransfer then writes the
        // buffer's loan under that account and loan pair.
        const std::string loan = Module().NewLoan(account.AccountNumber);
        EXPECT_TRUE(Module().FinishTransfer(account.AccountNumber, loan));
        if (accountNumber) {
            *accountNumber = account.AccountNumber;
        }
        return loan;
    }

    // A loan of 1,000 over 12 months for the account, saved under a new number.
    std::string AddLoan(const std::string& accountNumber) {
        TAccountInfo info;
        TbufFlexAmort b(info);
        // Twelve months give 13 schedule rows, one more than the months, which later tests expect
        // for every loan made here.
        CalculateMonthlyLoan(b, 1000, 12, 12, D(2026, 3, 1));
        // Copies the calculation inputs into LoanHeader so the header handed to BeginTransfer
        // carries the amount and terms.
        b.InputsToHeader();
        Module().BeginTransfer(&info, &b.LoanHeader(), TTransferMode::Save, &b.EditablePeriods());
        const std::string loan = Module().NewLoan(accountNumber);
        EXPECT_TRUE(Module().FinishTransfer(accountNumber, loan));
        return loan;
    }

    // Declared first, so the fixed date is in force before the module opens and is released only
    // after the module is destroyed.
    ScopedToday today_{{2026, 3, 15}};
    test::ScratchFolder folder_;
    // Destroyed before folder_ by reverse declaration order, so the database is closed before the
    // scratch folder is torn down.
    std::unique_ptr<TdmAmort> module_;
};

// ---- account numbers

TEST_F(LoanDbTest, AccountsAreNumberedFromTheirNamesAndAFreedNumberIsNotHandedOutTwice) {
    // A number is the first three letters of the last name, then of the first name, upper-cased,
    // then a three-digit count; short names take what they have, so LI + BO + 001.
    EXPECT_EQ(AddAccount("Jane", "Smith"), "SMIJAN001");
    EXPECT_EQ(AddAccount("jane", "smith"), "SMIJAN002");
    EXPECT_EQ(AddAccount("Bo", "Li"), "LIBO001");
    // "SMI" counts the two SMIJAN accounts too.
    EXPECT_EQ(AddAccount("", "Smithers"), "SMI003");

    const std::optional<TAccountRecord> first = Module().FindAccount("SMIJAN001");
    ASSERT_TRUE(first);
    // PostAccount stamps the accounts it numbers with the fixture's today and FixedStamp.
    EXPECT_EQ(first->RecordDate, D(2026, 3, 15));
    EXPECT_EQ(first->RecordTime, "10:20:30");
    ASSERT_TRUE(Module().DeleteAccount(first->RecordNumber));

    // One SMIJAN account is left, so the count starts at 2, which SMIJAN002 holds.
    EXPECT_EQ(AddAccount("Jane", "Smith"), "SMIJAN003");
    // SMIJAN002 and SMIJAN003 make a count of 2, so the next is 003+1 = 004 only because 3 is
    // already taken.
    EXPECT_EQ(AddAccount("Jane", "Smith"), "SMIJAN004");
    // Five accounts: three SMIJAN, LIBO001 and SMI003.
    EXPECT_EQ(Module().AccountCount(), 5);
    EXPECT_EQ(Rows("accnts"), 5);
}

// With no first or last name there is nothing to number from, so an account holding only a
// business name is refused and no row is written.
TEST_F(LoanDbTest, AnAccountWithoutNamesOrNumberIsRefused) {
    TAccountRecord account;
    account.Business = "Acme";
    try {
        Module().PostAccount(account);
        FAIL() << "posted an account without a number";
    } catch (const EAmortDB& e) {
        EXPECT_EQ(e.what(), ErrorText(AmortDbError::AccountNoRequired));
    }
    EXPECT_EQ(Rows("accnts"), 0);
    // A typed number is trimmed before posting, so the spaces around ACME-1 are dropped.
    account.AccountNumber = "  ACME-1 ";
    Module().PostAccount(account);
    EXPECT_EQ(account.AccountNumber, "ACME-1");
    EXPECT_EQ(account.RecordDate, kNoDate) << "a typed number is posted as typed, unstamped";
}

TEST_F(LoanDbTest, ATypedAccountNumberInUseIsRefusedWhateverItsCase) {
    AddAccount("Jane", "Smith");
    // Each spelling differs from the stored number only in case or surrounding spaces, and each
    // must be refused, so the in-use check trims and ignores case.
    for (const char* typed : {"SMIJAN001", "smijan001", " SMIJAN001 "}) {
        TAccountRecord account;
        account.AccountNumber = typed;
        account.LastName = "Other";
        try {
            Module().PostAccount(account);
            ADD_FAILURE() << typed << " posted twice";
        } catch (const EAmortDB& e) {
            EXPECT_EQ(e.what(), ErrorText(AmortDbError::AccountNoInUse)) << typed;
        }
    }
    EXPECT_EQ(Rows("accnts"), 1);
}

TEST_F(LoanDbTest, RenumberingAnAccountCarriesItsLinksAndRefusesANumberInUse) {
    const std::string jane = AddAccount("Jane", "Smith");
    const std::string john = AddAccount("John", "Smith");
    const std::string loan = AddLoan(jane);
    TAccountRecord account = *Module().FindAccount(jane);
    // Reposting a found record updates it; aiming it at the other account's number must throw and
    // leave the loan linked under the old number.
    account.AccountNumber = john;
    EXPECT_THROW(Module().PostAccount(account), EAmortDB);
    EXPECT_EQ(Module().LoansOfAccount(jane).size(), 1u);

    // A free number renames the account and its xref link follows: the old number then has no
    // account and no loans, and xref still has one row.
    account.AccountNumber = "JS-77";
    account.City = "Springfield";
    Module().PostAccount(account);
    EXPECT_EQ(account.City, "Springfield");
    EXPECT_FALSE(Module().FindAccount(jane));
    ASSERT_EQ(Module().LoansOfAccount("JS-77").size(), 1u);
    EXPECT_EQ(Module().LoansOfAccount("JS-77")[0].Header.LoanNumber, loan);
    EXPECT_TRUE(Module().LoansOfAccount(jane).empty());
    EXPECT_EQ(Rows("xref"), 1);
}

TEST_F(LoanDbTest, ANewAccountTakesTheBorrowersDetailsButNotTheMiddleInitial) {
    TAccountInfo info = Borrower("Jane", "Smith");
    // The middle initial and a six-digit extension are set to show NewAccount drops the initial
    // and cuts the extension to four characters.
    info.MiddleInitial = "Q";
    info.Business = "Smith & Daughters";
    info.City = "Boise";
    info.State = "ID";
    info.Phone2Extension = "123456";
    TLoanHeader header;
    std::vector<TPeriodRecord> periods;
    Module().BeginTransfer(&info, &header, TTransferMode::Save, &periods);
    const TAccountRecord account = Module().NewAccount();
    EXPECT_TRUE(Module().NewAccountFilled());
    EXPECT_EQ(account.FirstName, "Jane");
    EXPECT_EQ(account.LastName, "Smith");
    EXPECT_EQ(account.Business, "Smith & Daughters");
    EXPECT_EQ(account.City, "Boise");
    EXPECT_EQ(account.State, "ID");
    EXPECT_EQ(account.MiddleInitial, "");
    EXPECT_EQ(account.Phone2Extension, "1234");
    // NewAccount writes nothing, so the record has no RecordNumber yet.
    EXPECT_EQ(account.RecordNumber, 0);

    // Reassigning info changes what NewAccount returns, so the module reads the borrower through
    // the pointer at each call, not from a copy taken at BeginTransfer; a borrower with only a
    // city gives an empty record and NewAccountFilled false.
    info = TAccountInfo{};
    info.City = "Boise";
    EXPECT_EQ(Module().NewAccount(), TAccountRecord{});
    EXPECT_FALSE(Module().NewAccountFilled());
}

// ---- loan numbers

TEST_F(LoanDbTest, TheFirstLoanIsOneAndCreatesSysinfoAtVersionTwo) {
    // No sysinfo row exists before the first loan, yet DatabaseVersion already reports 2.
    EXPECT_EQ(Rows("sysinfo"), 0);
    EXPECT_DOUBLE_EQ(Module().DatabaseVersion(), 2.0);
    TAccountInfo info = Borrower("Jane", "Smith");
    TbufFlexAmort buffer(info);
    CalculateMonthlyLoan(buffer, 200000, 6, 360, D(2026, 3, 1));
    EXPECT_EQ(SaveForNewAccount(buffer), "1");

    auto db = OpenSqliteDatabase(TdmAmort::DatabaseFile(folder_.Path()));
    auto row = db->Prepare("SELECT LASTLOANNO, DBVER, typeof(DBVER) FROM sysinfo");
    row->Bind({});
    ASSERT_TRUE(row->Step());
    EXPECT_EQ(std::get<std::int64_t>(row->Column(0)), 1);
    const TDbValue version = row->Column(1);
    // DBVER may come back as an integer or a real depending on how it was stored, so either is
    // accepted as long as it equals 2.
    EXPECT_EQ(std::holds_alternative<std::int64_t>(version) ? std::get<std::int64_t>(version)
                                                            : std::get<double>(version),
              2);
    // sysinfo holds exactly one row.
    EXPECT_FALSE(row->Step());

    // Reopening reads the version from the file, and BeginTransfer, which checks the version,
    // accepts it for a Load.
    module_.reset();
    module_ = Open();
    EXPECT_DOUBLE_EQ(Module().DatabaseVersion(), 2.0);
    EXPECT_NO_THROW(Module().BeginTransfer(&info, &buffer.LoanHeader(), TTransferMode::Load,
                                           &buffer.EditablePeriods()));
}

TEST_F(LoanDbTest, GeneratedLoanNumbersPassOverNumbersTypedForOtherLoans) {
    const std::string account = AddAccount("Jane", "Smith");
    EXPECT_EQ(AddLoan(account), "1");
    const std::string second = AddLoan(account);
    EXPECT_EQ(second, "2");
    // Changing the number through PostLoan renames the existing loan and leaves the loan counter
    // where it was.
    TLoanRecord loan = *Module().FindLoan(second);
    loan.Header.LoanNumber = "3";
    Module().PostLoan(loan);
    EXPECT_EQ(loan.Header.LoanNumber, "3");
    EXPECT_EQ(AddLoan(account), "4") << "the counter stands at 2 and 3 is taken";
    EXPECT_EQ(AddLoan(account), "5");
    // With 4 and 5 taken by AddLoan, NextLoanNo reports 6.
    EXPECT_EQ(Module().NextLoanNo(), "6");
}

TEST_F(LoanDbTest, ATypedLoanNumberInUseOrEmptyIsRefusedAndARenumberedLoanKeepsItsRows) {
    const std::string account = AddAccount("Jane", "Smith");
    const std::string first = AddLoan(account);
    const std::string second = AddLoan(account);
    TLoanRecord loan = *Module().FindLoan(second);
    loan.Header.LoanNumber = first;
    try {
        Module().PostLoan(loan);
        FAIL() << "two loans numbered " << first;
    } catch (const EAmortDB& e) {
        EXPECT_EQ(e.what(), ErrorText(AmortDbError::LoanNoInUse));
    }
    // A number of only spaces counts as empty after trimming, so it is refused as missing rather
    // than as in use.
    loan.Header.LoanNumber = " ";
    try {
        Module().PostLoan(loan);
        FAIL() << "a loan without a number";
    } catch (const EAmortDB& e) {
        EXPECT_EQ(e.what(), ErrorText(AmortDbError::LoanNoRequired));
    }
    // Thirteen rows: AddLoan's 12 months plus one.
    const std::int64_t rows = Module().ScheduleRowCount(second);
    ASSERT_EQ(rows, 13);
    // Renaming to a free number carries the schedule rows and the link, so every count moves from
    // the old number to A-100 and none stays behind.
    loan.Header.LoanNumber = "A-100";
    loan.Header.Collateral = "Boat";
    Module().PostLoan(loan);
    EXPECT_EQ(loan.Header.Collateral, "Boat");
    EXPECT_EQ(Module().ScheduleRowCount("A-100"), rows);
    EXPECT_EQ(Module().ScheduleRowCount(second), 0);
    EXPECT_EQ(Module().LinksOfLoan("A-100").size(), 1u);
    EXPECT_TRUE(Module().LinksOfLoan(second).empty());
}

// ---- save and load

TEST_F(LoanDbTest, SavingTwiceLeavesOneRowPerPeriodAndALoadedLoanRecalculatesToTheCent) {
    TAccountInfo info = Borrower("Jane", "Smith");
    TbufFlexAmort saved(info);
    CalculateMonthlyLoan(saved, 200000, 6.125, 360, D(2026, 3, 1));
    // A non-zero balloon shows that the loaded value came back from the file.
    saved.Events.FinalBalloonAmount = 1234.56;
    std::string account;
    const std::string loan = SaveForNewAccount(saved, &account);
    // 360 monthly periods plus one row give 361.
    ASSERT_EQ(saved.Periods().size(), 361u);

    // Saving the same loan again replaces its rows rather than adding to them, so trans still
    // holds 361.
    Module().BeginTransfer(saved, TTransferMode::Save);
    ASSERT_TRUE(Module().FinishTransfer(account, loan));
    EXPECT_EQ(Rows("trans"), 361);
    EXPECT_EQ(Module().ScheduleRowCount(loan), 361);

    TAccountInfo loadedInfo;
    TbufFlexAmort loaded(loadedInfo);
    Module().BeginTransfer(loaded, TTransferMode::Load);
    // A Load fills the borrower info from the account as well as the header and periods.
    ASSERT_TRUE(Module().FinishTransfer(account, loan));
    EXPECT_EQ(loadedInfo.AccountNumber, account);
    EXPECT_EQ(loadedInfo.FirstName, "Jane");
    EXPECT_EQ(loaded.LoanHeader().LoanNumber, loan);
    EXPECT_EQ(loaded.LoanHeader().RecordCount, 361);
    EXPECT_EQ(loaded.Events.FinalBalloonAmount, 1234.56);
    ASSERT_EQ(loaded.Periods().size(), 361u);
    // ReCalc rebuilds the schedule from what was loaded; comparing whole cents through
    // llround(x*100) absorbs floating error, so 0.1+0.2 and 0.3 both give 30.
    loaded.ReCalc();

    ASSERT_EQ(loaded.Periods().size(), saved.Periods().size());
    for (std::size_t i = 0; i < saved.Periods().size(); ++i) {
        const TPeriodRecord& a = saved.Periods()[i];
        const TPeriodRecord& b = loaded.Periods()[i];
        EXPECT_EQ(std::llround(b.Balance * 100), std::llround(a.Balance * 100)) << "row " << i;
        EXPECT_EQ(std::llround(b.Interest * 100), std::llround(a.Interest * 100)) << "row " << i;
        EXPECT_EQ(std::llround(b.Payment * 100), std::llround(a.Payment * 100)) << "row " << i;
        EXPECT_EQ(b.Date, a.Date) << "row " << i;
    }
    EXPECT_EQ(loaded.CalcRecord.Value(TbufFlexAmort::kPmt),
              saved.CalcRecord.Value(TbufFlexAmort::kPmt));
    EXPECT_EQ(loaded.CalcRecord.Value(TbufFlexAmort::kRate),
              saved.CalcRecord.Value(TbufFlexAmort::kRate));
}

// The odd days' interest is paid with the origination, so the running totals start at the
// origination row, which the table keeps no running totals for.
TEST_F(LoanDbTest, ALoadedLoanWithOddDaysInterestRecalculatesToTheSameRunningTotals) {
    TAccountInfo info = Borrower("Jane", "Smith");
    TbufFlexAmort saved(info);
    CalculateMonthlyLoan(saved, 150000, 6.5, 360, D(2026, 12, 14));
    // Makes sure the start date really yields an origination payment, or the totals below would
    // test nothing.
    ASSERT_GT(saved.Periods().front().Payment, 0.0);
    std::string account;
    const std::string loan = SaveForNewAccount(saved, &account);

    TAccountInfo loadedInfo;
    TbufFlexAmort loaded(loadedInfo);
    Module().BeginTransfer(loaded, TTransferMode::Load);
    ASSERT_TRUE(Module().FinishTransfer(account, loan));
    loaded.ReCalc();
    ASSERT_EQ(loaded.Periods().size(), saved.Periods().size());
    const auto cents = [](double value) { return std::llround(value * 100); };
    for (std::size_t i = 0; i < saved.Periods().size(); ++i) {
        const TPeriodRecord& a = saved.Periods()[i];
        const TPeriodRecord& b = loaded.Periods()[i];
        EXPECT_EQ(cents(b.RunningPayment), cents(a.RunningPayment)) << "row " << i;
        EXPECT_EQ(cents(b.RunningPrincipal), cents(a.RunningPrincipal)) << "row " << i;
        EXPECT_EQ(cents(b.RunningInterest), cents(a.RunningInterest)) << "row " << i;
        EXPECT_EQ(cents(b.RunningExtra), cents(a.RunningExtra)) << "row " << i;
    }
}

TEST_F(LoanDbTest, ASavedRowKeepsTheFieldsOnlyTheDatabaseGivesAMeaning) {
    TAccountInfo info = Borrower("Jane", "Smith");
    TbufFlexAmort saved(info);
    CalculateMonthlyLoan(saved, 1000, 12, 12, D(2026, 3, 1));
    // Row 3 gets a value in each reserved field so the save and load round trip of every one can
    // be checked.
    TPeriodRecord& row = saved.EditablePeriods()[3];
    row.Reserved.Word120 = 17;
    row.Reserved.Flag282 = -1;
    row.Reserved.Word288 = 4;
    row.Reserved.Byte284 = 9;
    row.Reserved.Date32 = D(2026, 7, 10);
    // Writes a length-prefixed text: the field is zeroed, byte 0 takes the length and the bytes
    // follow, so CR-12345 is stored as 8 then its eight characters.
    const auto putText = [](auto& field, const std::string& bytes) {
        field = {};
        field[0] = static_cast<std::uint8_t>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), field.begin() + 1);
    };
    // Ten characters go in but only the first two come back, so the stored user id keeps two
    // characters.
    putText(row.Reserved.UserIdText, "ABCDEFGHIJ");
    putText(row.Reserved.ClientRefText, "CR-12345");
    // "Paid in person, with €" in Windows-1252.
    putText(row.Reserved.CommentText, "Paid in person, with \x80");
    std::string account;
    const std::string loan = SaveForNewAccount(saved, &account);

    TAccountInfo loadedInfo;
    TbufFlexAmort loaded(loadedInfo);
    Module().BeginTransfer(&loadedInfo, &loaded.LoanHeader(), TTransferMode::Load,
                           &loaded.EditablePeriods());
    ASSERT_TRUE(Module().FinishTransfer(account, loan));
    const TPeriodRecordReserved& back = loaded.Periods()[3].Reserved;
    EXPECT_EQ(back.Word120, 17u);
    EXPECT_EQ(back.Flag282, -1);
    EXPECT_EQ(back.Word288, 4u);
    EXPECT_EQ(back.Byte284, 9);
    EXPECT_EQ(back.Date32, D(2026, 7, 10));
    // Each text is read back through its length byte, which bounds the string.
    EXPECT_EQ(
        std::string(back.UserIdText.begin() + 1, back.UserIdText.begin() + 1 + back.UserIdText[0]),
        "AB");
    EXPECT_EQ(std::string(back.ClientRefText.begin() + 1,
                          back.ClientRefText.begin() + 1 + back.ClientRefText[0]),
              "CR-12345");
    // The byte above 127 comes back as the same single byte, so comment text is kept as raw bytes,
    // not re-encoded.
    EXPECT_EQ(std::string(back.CommentText.begin() + 1,
                          back.CommentText.begin() + 1 + back.CommentText[0]),
              "Paid in person, with \x80");
}

TEST_F(LoanDbTest, LoadingWithoutAStoredBalloonAmountKeepsTheWindowsValue) {
    TAccountInfo info = Borrower("Jane", "Smith");
    TbufFlexAmort saved(info);
    CalculateMonthlyLoan(saved, 1000, 12, 12, D(2026, 3, 1));
    saved.Events.FinalBalloonAmount = 50;
    std::string account;
    const std::string loan = SaveForNewAccount(saved, &account);
    // With every loanballoon row gone, the loan has no stored balloon amount at all.
    Tamper("DELETE FROM loanballoon");

    TAccountInfo loadedInfo;
    TbufFlexAmort loaded(loadedInfo);
    // The buffer's own amount is set before loading to show that the load leaves it alone when no
    // balloon row exists.
    loaded.Events.FinalBalloonAmount = 777.25;
    Module().BeginTransfer(loaded, TTransferMode::Load);
    ASSERT_TRUE(Module().FinishTransfer(account, loan));
    EXPECT_EQ(loaded.Events.FinalBalloonAmount, 777.25);
    // The rest of the loan still loads; the present value is the 1,000 saved.
    EXPECT_EQ(loaded.CalcRecord.Value(TbufFlexAmort::kPV), 1000);

    // Saving 0 writes a balloon row again, and loading it over 777.25 gives 0, so a missing row
    // and a stored zero are told apart.
    loaded.Events.FinalBalloonAmount = 0;
    Module().BeginTransfer(loaded, TTransferMode::Save);
    ASSERT_TRUE(Module().FinishTransfer(account, loan));
    loaded.Events.FinalBalloonAmount = 777.25;
    Module().BeginTransfer(loaded, TTransferMode::Load);
    ASSERT_TRUE(Module().FinishTransfer(account, loan));
    EXPECT_EQ(loaded.Events.FinalBalloonAmount, 0) << "a stored amount of 0 is the loan's own";
}

TEST_F(LoanDbTest, GetWithoutALoanChangesNothingAndSaveWithoutOneIsRefused) {
    TAccountInfo info = Borrower("Jane", "Smith");
    TbufFlexAmort b(info);
    CalculateMonthlyLoan(b, 1000, 12, 12, D(2026, 3, 1));
    const std::string account = AddAccount("Jane", "Smith");
    const TLoanHeader headerBefore = b.LoanHeader();
    const std::vector<TPeriodRecord> periodsBefore = b.Periods();
    Module().BeginTransfer(&info, &b.LoanHeader(), TTransferMode::Load, &b.EditablePeriods());
    // An empty or unknown loan number makes a Load return false rather than throw.
    EXPECT_FALSE(Module().FinishTransfer(account, ""));
    EXPECT_FALSE(Module().FinishTransfer(account, "99"));
    // The failed loads leave the transfer open and the header, periods and borrower as they were,
    // so another loan can still be chosen.
    EXPECT_TRUE(Module().InTransfer());
    EXPECT_EQ(b.LoanHeader(), headerBefore);
    EXPECT_EQ(b.Periods(), periodsBefore);
    EXPECT_EQ(info, Borrower("Jane", "Smith"));
    EXPECT_EQ(std::string(kNoLoanSelectedText), "No Loan selected");
    // Ended so the Save cases below start their own transfer.
    Module().CancelTransfer();

    Module().BeginTransfer(&info, &b.LoanHeader(), TTransferMode::Save, &b.EditablePeriods());
    try {
        // A Save with no loan number throws instead of returning false.
        Module().FinishTransfer(account, "");
        FAIL() << "saved without a loan";
    } catch (const EAmortDB& e) {
        EXPECT_EQ(e.what(), ErrorText(AmortDbError::LoanNoRequired));
    }
    try {
        // The failed save above left the transfer open, since this call reports the missing
        // account rather than ModuleNotInitialized.
        Module().FinishTransfer("", "1");
        FAIL() << "saved without an account";
    } catch (const EAmortDB& e) {
        EXPECT_EQ(e.what(), ErrorText(AmortDbError::AccountNoRequired));
    }
}

TEST_F(LoanDbTest, ATransferNeedsItsRecordsAndTheCurrentVersion) {
    TAccountInfo info;
    TLoanHeader header;
    std::vector<TPeriodRecord> periods;
    try {
        // A null header is refused before any transfer opens, which the next call confirms by
        // finding no transfer to finish.
        Module().BeginTransfer(&info, nullptr, TTransferMode::Save, &periods);
        FAIL() << "began without a loan header";
    } catch (const EAmortDB& e) {
        EXPECT_EQ(e.what(), ErrorText(AmortDbError::RecordsNotInitialized));
    }
    try {
        Module().FinishTransfer("A", "1");
        FAIL() << "finished without a transfer";
    } catch (const EAmortDB& e) {
        EXPECT_EQ(e.what(), ErrorText(AmortDbError::ModuleNotInitialized));
    }
    // sysinfo starts with no rows, as the first-loan test checks; the UPDATEs below need a row to
    // change, which this call is relied on to leave.
    Module().NextLoanNo();
    struct Case {
        const char* Version;
        double Read;
        bool Current;
    };
    // Read is what DatabaseVersion returns after each UPDATE; among these cases 2 and 2.01 pass
    // BeginTransfer, 1.98 and 1 throw EAmortDBVer, and a NULL reads as -2 and throws too.
    const Case cases[] = {{"2", 2.0, true},
                          {"2.01", 2.01, true},
                          {"1.98", 1.98, false},
                          {"1", 1.0, false},
                          {"NULL", -2.0, false}};
    for (const Case& c : cases) {
        Tamper(std::string("UPDATE sysinfo SET DBVER = ") + c.Version);
        EXPECT_DOUBLE_EQ(Module().DatabaseVersion(), c.Read) << c.Version;
        if (c.Current) {
            EXPECT_NO_THROW(Module().BeginTransfer(&info, &header, TTransferMode::Save, &periods));
            // Closed so the next case can begin a transfer of its own.
            Module().CancelTransfer();
        } else {
            EXPECT_THROW(Module().BeginTransfer(&info, &header, TTransferMode::Save, &periods),
                         EAmortDBVer)
                << c.Version;
        }
    }
}

TEST(LoanDbVersion, ASysinfoWhoseNineteenthColumnIsNotDbverIsVersionOne) {
    test::ScratchFolder folder;
    OpenSqliteDatabase(TdmAmort::DatabaseFile(folder.Path()))
        ->Execute("CREATE TABLE sysinfo (LASTLOANNO NUMERIC(9,0), LASTACCTNO CHAR(20))");
    TdmAmort module(folder.Path());
    // Such a table reads as -1, and opening the module on it does not throw.
    EXPECT_DOUBLE_EQ(module.DatabaseVersion(), -1.0);
}

TEST(LoanDbFolder, AMissingFolderIsMadeAndAFolderHoldsADatabaseByItsFileOrAVersion1Table) {
    test::ScratchFolder scratch;
    const std::filesystem::path folder = scratch.Path() / "Quorvant" / "Data";
    // The nested folder does not exist yet, so nothing is found in it.
    EXPECT_FALSE(TdmAmort::HoldsDatabase(folder));
    {
        // Opening a module makes the missing folders and a database at the current version; the
        // braces close it before HoldsDatabase looks again.
        TdmAmort module(folder);
        EXPECT_DOUBLE_EQ(module.DatabaseVersion(), kLoanDatabaseVersion);
    }
    EXPECT_TRUE(TdmAmort::HoldsDatabase(folder));

    const std::filesystem::path old = scratch.Path() / "old";
    std::filesystem::create_directories(old);
    EXPECT_FALSE(TdmAmort::HoldsDatabase(old));
    // A file of that name is enough whatever it holds, here a single x, even with no SQLite file
    // in the folder.
    std::ofstream(old / "ACCNTS.DBF") << "x";
    EXPECT_TRUE(TdmAmort::HoldsDatabase(old)) << "a version-1 table is found in any case";
    EXPECT_FALSE(std::filesystem::exists(TdmAmort::DatabaseFile(old)))
        << "looking at a folder creates nothing in it";
}

// ---- transactions

TEST_F(LoanDbTest, CancellingTheWindowTakesBackItsNewAccountAndLoan) {
    TAccountInfo info = Borrower("Jane", "Smith");
    TbufFlexAmort first(info);
    CalculateMonthlyLoan(first, 1000, 12, 12, D(2026, 3, 1));
    SaveForNewAccount(first);
    // Counts of every table, sysinfo and loanballoon included, are taken so the cancel must undo
    // the loan counter and balloon as well as the account and loan.
    const std::string tables[] = {"accnts", "loans", "trans", "xref", "sysinfo", "loanballoon"};
    std::vector<std::int64_t> before;
    for (const std::string& table : tables) {
        before.push_back(Rows(table));
    }

    TbufFlexAmort b(info);
    CalculateMonthlyLoan(b, 5000, 7, 24, D(2026, 3, 1));
    b.InputsToHeader();
    Module().BeginTransfer(&info, &b.LoanHeader(), TTransferMode::Save, &b.EditablePeriods());
    TAccountRecord account = Module().NewAccount();
    Module().PostAccount(account);
    // Inside the transfer the new account and loan exist and take the next numbers, SMIJAN002 and
    // 2.
    EXPECT_EQ(account.AccountNumber, "SMIJAN002");
    EXPECT_EQ(Module().NewLoan(account.AccountNumber), "2");
    Module().CancelTransfer();

    for (std::size_t i = 0; i < std::size(tables); ++i) {
        EXPECT_EQ(Rows(tables[i]), before[i]) << tables[i];
    }
    // After the cancel the account is gone and loan number 2 is free again, so numbers taken by a
    // cancelled transfer are handed out once more.
    EXPECT_FALSE(Module().FindAccount("SMIJAN002"));
    EXPECT_EQ(Module().NextLoanNo(), "2");

    Module().BeginTransfer(&info, &b.LoanHeader(), TTransferMode::Save, &b.EditablePeriods());
    account = Module().NewAccount();
    Module().PostAccount(account);
    // Destroying the module with a transfer open undoes the account it posted, as CancelTransfer
    // would.
    module_.reset();
    EXPECT_EQ(Rows("accnts"), before[0]) << "closing the window is a cancel";
}

TEST_F(LoanDbTest, ASaveThatFailsHalfwayLeavesTheOldLoanWhole) {
    TAccountInfo info = Borrower("Jane", "Smith");
    TbufFlexAmort b(info);
    CalculateMonthlyLoan(b, 1000, 12, 12, D(2026, 3, 1));
    std::string account;
    const std::string loan = SaveForNewAccount(b, &account);
    const TLoanRecord before = *Module().FindLoan(loan);
    // The trigger makes the insert of schedule row 20 fail with an SQLite error; the 37-row
    // schedule of the 36-month loan saved below reaches that row.
    Tamper(
        "CREATE TRIGGER fail_row BEFORE INSERT ON trans WHEN NEW.TRANSNO = 20 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    TbufFlexAmort longer(info);
    CalculateMonthlyLoan(longer, 9000, 5, 36, D(2026, 3, 1));
    longer.InputsToHeader();
    Module().BeginTransfer(&info, &longer.LoanHeader(), TTransferMode::Save,
                           &longer.EditablePeriods());
    // The engine error passes through FinishTransfer as EDbEngine; the transfer stays open and the
    // old loan is already whole, 13 rows and an amount of 1,000, before any cancel.
    EXPECT_THROW(Module().FinishTransfer(account, loan), EDbEngine);
    EXPECT_TRUE(Module().InTransfer()) << "the window stays open";
    EXPECT_EQ(Module().ScheduleRowCount(loan), 13);
    EXPECT_EQ(Module().FindLoan(loan)->Header.AmountOfLoan, 1000);
    Module().CancelTransfer();
    // After the cancel the loan record equals the copy taken before the save, and trans holds only
    // its 13 rows.
    EXPECT_EQ(*Module().FindLoan(loan), before);
    EXPECT_EQ(Rows("trans"), 13);
}

// ---- links and deletion

TEST_F(LoanDbTest, DeletingALoanRemovesAllItsLinksAndRowsAndNoOtherLoansEvenLoanTen) {
    const std::string jane = AddAccount("Jane", "Smith");
    const std::string john = AddAccount("John", "Doe");
    std::vector<std::string> loans;
    for (int i = 0; i < 10; ++i) {
        loans.push_back(AddLoan(jane));
    }
    ASSERT_EQ(loans[0], "1");
    ASSERT_EQ(loans[9], "10");
    // Linking the same pair twice adds one link, so the loan ends with two: its own account's and
    // the second account's.
    Module().LinkAccountLoan(john, "1");
    Module().LinkAccountLoan(john, "1");
    EXPECT_EQ(Module().LinksOfLoan("1").size(), 2u);
    // OtherLinkCount counts the loan's links held by accounts other than the one named, here the
    // second account's 1.
    EXPECT_EQ(Module().OtherLinkCount(jane, "1"), 1);

    // Loan numbers must match exactly, so deleting 1 leaves loan 10, which begins with 1, with its
    // link and 13 rows.
    Module().DeleteLoan("1");
    EXPECT_FALSE(Module().FindLoan("1"));
    EXPECT_TRUE(Module().LinksOfLoan("1").empty());
    EXPECT_EQ(Module().ScheduleRowCount("1"), 0);
    ASSERT_TRUE(Module().FindLoan("10"));
    EXPECT_EQ(Module().LinksOfLoan("10").size(), 1u);
    EXPECT_EQ(Module().ScheduleRowCount("10"), 13);
    // Nine loans remain, each with one xref link, 13 schedule rows and one loanballoon row.
    EXPECT_EQ(Rows("loans"), 9);
    EXPECT_EQ(Rows("xref"), 9);
    EXPECT_EQ(Rows("trans"), 9 * 13);
    EXPECT_EQ(Rows("loanballoon"), 9);
    EXPECT_TRUE(Module().LoansOfAccount(john).empty());
}

TEST_F(LoanDbTest, TheOnlyLinkOfALoanStaysAndAnAccountWithLoansIsNotDeleted) {
    const std::string jane = AddAccount("Jane", "Smith");
    const std::string john = AddAccount("John", "Doe");
    const std::string loan = AddLoan(jane);
    // Removing a loan's only link is refused with false.
    EXPECT_FALSE(Module().RemoveLink(jane, loan));
    EXPECT_EQ(std::string(kOnlyLinkText),
              "This is the only link for this loan\rThis link can't be removed.");
    // DeleteAccount returns false while a loan is linked to the account, and the account stays.
    EXPECT_FALSE(Module().DeleteAccount(Module().FindAccount(jane)->RecordNumber));
    EXPECT_TRUE(Module().FindAccount(jane));
    EXPECT_EQ(std::string(kAccountHasLoansText),
              "There's at least one loan linked to this account.\rRemove the links first (on "
              "the 'Loan' page) or\rdelete the loans.\r");

    // Once a second account links the loan, the first link may go; the loan then has only the
    // second account's link, and the first account, with no loans, can be deleted.
    Module().LinkAccountLoan(john, loan);
    EXPECT_EQ(Module().OtherLinkCount(jane, loan), 1);
    EXPECT_TRUE(Module().RemoveLink(jane, loan));
    EXPECT_EQ(Module().OtherLinkCount(john, loan), 0);
    EXPECT_TRUE(Module().LoansOfAccount(jane).empty());
    EXPECT_TRUE(Module().DeleteAccount(Module().FindAccount(jane)->RecordNumber));
    EXPECT_FALSE(Module().FindAccount(jane));
}

TEST_F(LoanDbTest, LinksMatchAccountNumbersWhateverTheirCaseAndLoanNumbersExactly) {
    const std::string jane = AddAccount("Jane", "Smith");
    const std::string loan = AddLoan(jane);
    // The lower-case number adds no second link, since account numbers match in any case and the
    // loan already has that account's link.
    Module().LinkAccountLoan("smijan001", loan);
    EXPECT_EQ(Module().LinksOfLoan(loan).size(), 1u);
    // Account numbers are trimmed as well as case-folded when matched.
    EXPECT_EQ(Module().LoansOfAccount(" smijan001 ").size(), 1u);
    // The loan number with a trailing space matches nothing, so no link of that loan is counted.
    EXPECT_EQ(Module().OtherLinkCount("SMIJAN001", "1 "), 0);
    EXPECT_TRUE(Module().LoansOfAccount("SMIJAN").empty());
    // A prefix of the account number is a different account, so the real account's link counts as
    // another's, giving 1.
    EXPECT_EQ(Module().OtherLinkCount("SMIJAN00", loan), 1);
}

TEST_F(LoanDbTest, TheListsHoldEveryAccountAndLoanInTheOrderTheyWereAdded) {
    const std::string john = AddAccount("John", "Doe");
    const std::string jane = AddAccount("Jane", "Smith");
    const std::string abe = AddAccount("Abe", "Adams");
    std::vector<std::string> accounts;
    // ListAccounts returns accounts in the order they were posted, not sorted by name.
    for (const TAccountRecord& account : Module().ListAccounts()) {
        accounts.push_back(account.AccountNumber);
    }
    EXPECT_EQ(accounts, (std::vector<std::string>{john, jane, abe}));

    TAccountInfo info;
    TbufFlexAmort b(info);
    CalculateMonthlyLoan(b, 2500, 9, 6, D(2026, 3, 1));
    b.Events.FinalBalloonAmount = 300;
    b.InputsToHeader();
    Module().BeginTransfer(&info, &b.LoanHeader(), TTransferMode::Save, &b.EditablePeriods());
    // Two loans are made in one transfer; NewLoan writes the header as it stands, so the first
    // keeps the 300 balloon and the later header changes reach only the second.
    const std::string first = Module().NewLoan(jane);
    b.LoanHeader().FinalBalloonAmount = 0;
    b.LoanHeader().Collateral = "Car";
    const std::string second = Module().NewLoan(john);
    // FinishTransfer saves only the second loan, which is why only it carries a RecordDate.
    ASSERT_TRUE(Module().FinishTransfer(john, second));
    const std::vector<TLoanRecord> loans = Module().ListLoans();
    ASSERT_EQ(loans.size(), 2u);
    EXPECT_EQ(loans[0].Header.LoanNumber, first);
    EXPECT_EQ(loans[0].Header.FinalBalloonAmount, 300);
    EXPECT_EQ(loans[0].Header.AmountOfLoan, 2500);
    EXPECT_EQ(loans[1].Header.LoanNumber, second);
    EXPECT_EQ(loans[1].Header.Collateral, "Car");
    EXPECT_EQ(loans[1].Header.FinalBalloonAmount, 0);
    EXPECT_EQ(loans[1].RecordDate, D(2026, 3, 15)) << "stamped by the save";
    EXPECT_EQ(loans[0].RecordDate, kNoDate) << "a new loan is not stamped";
}

// ---- searches

class LoanDbSearchTest : public LoanDbTest {
  protected:
    // Eleven accounts whose last names mix case, quotes, SQL wildcards and a semicolon; each is
    // numbered from its name.
    LoanDbSearchTest() {
        for (const auto& [first, last] : kNames) {
            AddAccount(first, last);
        }
    }

    // Turns a search result into the account's last name, or <end> when the search found nothing.
    std::string LastNameAt(std::optional<TRecordNumber> record) {
        return record ? Module().ReadAccount(*record).LastName : "<end>";
    }

    static constexpr std::pair<const char*, const char*> kNames[] = {
        {"Walter", "Snow"}, {"Ann", "Small"},      {"Jane", "SMITH"},     {"John", "Smith"},
        {"Al", "Smithers"}, {"Sean", "O'Brien"},   {"Sam", "Say \"Hi\""}, {"Zed", "%Percent"},
        {"Uma", "_Under"},  {"Sue", "Semi;colon"}, {"Bob", "Adams"},
    };
};

TEST_F(LoanDbSearchTest, TheLastNameSearchFindsTheFirstNameAtOrAfterTheTextInAnyCase) {
    struct Case {
        const char* Text;
        const char* Found;
    };
    // Each text finds the first name at or after it in upper-cased order: zz finds _Under because
    // _ sorts after Z, ~ sorts after _ and finds nothing, and the leading apostrophe sorts between
    // % and A, so it finds the first name beginning with A.
    const Case cases[] = {
        {"smi", "SMITH"},  {"SMI", "SMITH"}, {"smith", "SMITH"},       {"smithe", "Smithers"},
        {"sma", "Small"},  {"sn", "Snow"},   {"o'b", "O'Brien"},       {"say \"h", "Say \"Hi\""},
        {"%", "%Percent"}, {"_", "_Under"},  {"semi;", "Semi;colon"},  {"", "%Percent"},
        {"zz", "_Under"},  {"~", "<end>"},   {"' OR 1=1 --", "Adams"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LastNameAt(Module().SeekAccount(TAccountSearch::LastName, c.Text)), c.Found)
            << c.Text;
    }
    const std::vector<TRecordNumber> order = Module().AccountOrder(TAccountSearch::LastName);
    std::vector<std::string> names;
    for (const TRecordNumber record : order) {
        names.push_back(Module().ReadAccount(record).LastName);
    }
    // The upper-case and mixed-case spellings of the same name are equal when case is ignored, and
    // they keep the order in which they were added.
    const std::vector<std::string> expected = {"%Percent",   "Adams", "O'Brien", "Say \"Hi\"",
                                               "Semi;colon", "Small", "SMITH",   "Smith",
                                               "Smithers",   "Snow",  "_Under"};
    EXPECT_EQ(names, expected);
}

TEST_F(LoanDbSearchTest, NamesWithQuotesAndWildcardsAreOnlyDataToNumberAndLink) {
    // Numbers are built from the raw characters of the names, so an apostrophe stays in O'BSEA001
    // and a percent sign in %PEZED001.
    const std::optional<TAccountRecord> obrien = Module().FindAccount("O'BSEA001");
    ASSERT_TRUE(obrien);
    EXPECT_EQ(obrien->LastName, "O'Brien");
    const std::optional<TAccountRecord> say = Module().FindAccount("SAYSAM001");
    ASSERT_TRUE(say);
    EXPECT_EQ(say->LastName, "Say \"Hi\"");
    const std::string loan = AddLoan(obrien->AccountNumber);
    Module().LinkAccountLoan(say->AccountNumber, loan);
    EXPECT_EQ(Module().OtherLinkCount(obrien->AccountNumber, loan), 1);
    EXPECT_EQ(Module().LoansOfAccount(say->AccountNumber).size(), 1u);
    EXPECT_EQ(Module().FindAccount("%PEZED001")->LastName, "%Percent");
    // Lookups match whole numbers exactly: % and _ are ordinary characters, so _UNUMA00_ does not
    // find _UNUMA001, and the SQL texts find nothing.
    EXPECT_FALSE(Module().FindAccount("%"));
    EXPECT_FALSE(Module().FindAccount("_UNUMA00_"));
    EXPECT_FALSE(Module().FindAccount("' OR '1'='1"));
    EXPECT_FALSE(Module().FindAccount("x\"; DROP TABLE accnts; --"));
    // All eleven accounts are still there after those lookups.
    EXPECT_EQ(Rows("accnts"), static_cast<std::int64_t>(std::size(kNames)));
}

TEST_F(LoanDbTest, TheLoanSearchComparesWholeNumbersAndContinuesAfterTheLastFound) {
    const std::string account = AddAccount("Jane", "Smith");
    for (int i = 0; i < 12; ++i) {
        AddLoan(account);
    }
    const auto number = [this](std::optional<TRecordNumber> record) {
        return record ? Module().ReadLoan(*record).Header.LoanNumber : std::string("<none>");
    };
    EXPECT_EQ(number(Module().SearchLoan(TLoanComparison::Equal, "1")), "1");
    const std::optional<TRecordNumber> one = Module().SearchLoan(TLoanComparison::Equal, "1");
    // Passing a found record searches only after it, and loan 1 has no later match.
    EXPECT_EQ(number(Module().SearchLoan(TLoanComparison::Equal, "1", *one)), "<none>");
    // The searched number is trimmed, so " 12 " finds 12.
    EXPECT_EQ(number(Module().SearchLoan(TLoanComparison::Equal, " 12 ")), "12");
    // Wildcards and SQL text match no loan number.
    for (const char* data : {"1%", "1_", "%", "1' OR '1'='1", "1; DELETE FROM loans"}) {
        EXPECT_EQ(number(Module().SearchLoan(TLoanComparison::Equal, data)), "<none>") << data;
    }
    // Loan numbers compare as text: "10" < "2".
    const std::optional<TRecordNumber> above = Module().SearchLoan(TLoanComparison::Greater, "1");
    EXPECT_EQ(number(above), "2");
    // The scan runs in record order from the start record, not in sorted order: after loan 2 the
    // next greater than 1 is 3, not 10, which sorted text order would give.
    EXPECT_EQ(number(Module().SearchLoan(TLoanComparison::Greater, "1", *above)), "3");
    EXPECT_EQ(number(Module().SearchLoan(TLoanComparison::Less, "2")), "1");
    const std::optional<TRecordNumber> below = Module().SearchLoan(TLoanComparison::Less, "2");
    // After loan 1 the scan passes 2 through 9, none below 2 as text, and meets 10.
    EXPECT_EQ(number(Module().SearchLoan(TLoanComparison::Less, "2", *below)), "10");
    EXPECT_EQ(Rows("loans"), 12);
}

// ---- maintenance

TEST_F(LoanDbTest, PackAndReindexKeepTheDataAndReportTheirProgress) {
    const std::string account = AddAccount("Jane", "Smith");
    for (int i = 0; i < 3; ++i) {
        AddLoan(account);
    }
    // Deleting loan 2 gives PackTables something to pack, and dropping an index gives
    // RebuildIndexes one to make again.
    Module().DeleteLoan("2");
    Tamper("DROP INDEX accnts_LASTNAME");
    std::vector<int> positions;
    // The callback collects each progress position the module reports.
    Module().SetProgress([&positions](int position) { positions.push_back(position); });
    Module().PackTables();
    EXPECT_EQ(positions, (std::vector<int>{0, 100}));
    positions.clear();
    Module().RebuildIndexes();
    // The whole sequence of positions from RebuildIndexes is pinned, including the steps where the
    // position goes back.
    const std::vector<int> expected = {0,  16, 14, 30, 28, 44, 28, 44, 28, 44, 28,
                                       44, 42, 58, 42, 58, 56, 72, 70, 86, 84, 100};
    EXPECT_EQ(positions, expected);
    // The dropped index exists again after the rebuild.
    auto db = OpenSqliteDatabase(TdmAmort::DatabaseFile(folder_.Path()));
    EXPECT_EQ(std::get<std::int64_t>(
                  db->Prepare("SELECT count(*) FROM sqlite_master WHERE name = 'accnts_LASTNAME'")
                      ->Scalar({})),
              1);
    // Two loans with 13 rows each remain, and both are still linked to the account.
    EXPECT_EQ(Rows("loans"), 2);
    EXPECT_EQ(Rows("trans"), 26);
    EXPECT_EQ(Module().LoansOfAccount(account).size(), 2u);

    TAccountInfo info;
    TLoanHeader header;
    std::vector<TPeriodRecord> periods;
    // With a Load transfer open, packing is refused with std::logic_error rather than an EAmortDB.
    Module().BeginTransfer(&info, &header, TTransferMode::Load, &periods);
    EXPECT_THROW(Module().PackTables(), std::logic_error);
}

}  // namespace
}  // namespace qv

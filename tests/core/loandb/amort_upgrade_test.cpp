/*
 * Tests that TdmAmort takes over a folder of version-1 dBASE tables, and that TDbfTable reads such
 * tables. The fixture writes a small version-1 database with WriteDbf. Each test then builds a
 * TdmAmort on that folder, runs UpgradeDatabase and reads accounts, loans, links and schedule rows
 * back through the module. The cases cover a full takeover with backups, the mapping of the old
 * settings codes, and the refusal of damaged or non-version-1 sources before any file changes.
 * They also cover how backup names are numbered.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/amortization/flex_amort_buffer.h"
#include "core/base/today.h"
#include "core/loandb/amort_data_module.h"
#include "core/loandb/dbf_table.h"
#include "core/loandb/loandb_errors.h"
#include "dbf_test_files.h"
#include "loandb_test_support.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::D;
using test::DbfColumn;
using test::DbfRow;
using test::RowCount;
using test::WriteDbf;

// Gives the message for a code, so expectations can compare e.what() with the text the module
// raises for that code.
std::string ErrorText(AmortDbError code) {
    return AmortDbErrorMessage(code);
}

// The version-1 layouts: Accnts without SSNUMBER, Loans with the INITAMT group from its 11th
// column, Trans with fewer than 35 columns, Sysinfo without DBVER.
const std::vector<DbfColumn> kAccnts = {
    {"ACCOUNTNO", 'C', 20}, {"LASTNAME", 'C', 25}, {"FIRSTNAME", 'C', 25}, {"MI", 'C', 1},
    {"ADDRESS1", 'C', 40},  {"ADDRESS2", 'C', 40}, {"CITY", 'C', 40},      {"STATE", 'C', 2},
    {"ZIP", 'C', 10},       {"COUNTRY", 'C', 40},  {"PHONE1", 'C', 12},    {"PHONE2", 'C', 12},
    {"PHONE2EXT", 'C', 4},  {"USERID", 'C', 6},    {"RECORDDATE", 'D', 8}, {"RECORDTIME", 'C', 8},
    {"COMMENT", 'C', 254},  {"BUSINESS", 'C', 40},
};
// Index 10, the 11th column, is INITAMT; renaming it there makes the upgrade refuse Loans as not
// version 1, as the refusal test shows.
const std::vector<DbfColumn> kLoans = {
    {"LOANNO", 'C', 9},      {"COLLATERIA", 'C', 25}, {"PROPADDRES", 'C', 40},
    {"BLOCKNO", 'C', 8},     {"LOTNO", 'C', 8},       {"PROPCITY", 'C', 40},
    {"PROPSTATE", 'C', 2},   {"PROPZIP", 'C', 10},    {"PROPCNTRY", 'C', 40},
    {"OTHERCOLLA", 'C', 50}, {"INITAMT", 'N', 11, 2}, {"INITTERM", 'N', 5},
    {"INITRATE", 'N', 7, 4}, {"REGPMT", 'N', 11, 2},  {"ORIGDATE", 'D', 8},
    {"FRSTPMTDT", 'D', 8},   {"PMTSPERYR", 'N', 1},   {"CMPPERYR", 'N', 1},
    {"AMORTMTHD", 'N', 1},   {"RATEBASIS", 'N', 1},   {"POINTS", 'N', 7, 4},
    {"PNTSMTHD", 'N', 1},
};
const std::vector<DbfColumn> kXref = {
    {"LOANNO", 'C', 9}, {"ACCOUNTNO", 'C', 20}, {"PRIMARY", 'C', 1},
    {"USERID", 'C', 6}, {"RECORDDATE", 'D', 8}, {"RECORDTIME", 'C', 8},
};
// 21 columns; the refusal test pads a copy to 35, which the upgrade rejects as not a version-1
// table.
const std::vector<DbfColumn> kTrans = {
    {"LOANNO", 'C', 9},        {"TRANSNO", 'N', 5},      {"TRANSDATE", 'D', 8},
    {"DUEDATE", 'D', 8},       {"PMTNOYR", 'C', 8},      {"PMT", 'N', 12, 2},
    {"PRINCIPAL", 'N', 12, 2}, {"INTEREST", 'N', 12, 2}, {"PRINBAL", 'N', 12, 2},
    {"RATE", 'N', 8, 4},       {"ADVANCE", 'N', 12, 2},  {"DAYSLATE", 'N', 5},
    {"MINPMTDUE", 'N', 12, 2}, {"ESCROW", 'N', 12, 2},   {"OTHER", 'N', 12, 2},
    {"ACTUAL", 'N', 1},        {"USERID", 'C', 2},       {"RECORDDATE", 'D', 8},
    {"RECORDTIME", 'C', 8},    {"CLIREFNO", 'C', 8},     {"COMMENT", 'C', 60},
};
// 18 columns; adding DBVER as a 19th makes the module report version 2, as the end of the refusal
// test shows.
const std::vector<DbfColumn> kSysinfo = {
    {"LASTLOANNO", 'N', 9}, {"LASTACCTNO", 'C', 20}, {"INSTALDATE", 'D', 8}, {"RUNCNT", 'N', 6},
    {"LASTRUNDAT", 'D', 8}, {"BAKUPDATE", 'D', 8},   {"BAKUPCNTS", 'N', 6},  {"SAVECNTS", 'N', 6},
    {"USERLAST", 'C', 25},  {"USERFIRST", 'C', 25},  {"USERID", 'C', 9},     {"COMPANY", 'C', 40},
    {"ADDRESS1", 'C', 40},  {"ADDRESS2", 'C', 40},   {"CITY", 'C', 40},      {"STATE", 'C', 2},
    {"ZIP", 'C', 10},       {"COUNTRY", 'C', 25},
};

// A loan row: number, amount, term, rate, payment, dates and the four codes.
DbfRow LoanRow(const std::string& number, const std::string& pmtsPerYear,
               const std::string& cmpPerYear, const std::string& method, const std::string& basis,
               const std::string& firstPayment = "19980401") {
    // Values follow kLoans order, so the four codes land in PMTSPERYR, CMPPERYR, AMORTMTHD and
    // RATEBASIS and PNTSMTHD is always 1. The default first payment falls one month after
    // ORIGDATE; only a caller passing ORIGDATE itself gets an advance-payment loan.
    return {{number,   "House",  "1 Elm St", "B7",         "L9",        "Springfield",
             "IL",     "62701",  "USA",      "Garage",     "100000.00", "360",
             "7.5000", "699.21", "19980301", firstPayment, pmtsPerYear, cmpPerYear,
             method,   basis,    "1.2500",   "1"}};
}

class UpgradeTest : public ::testing::Test {
  protected:
    // Joins a name onto the fixture's scratch folder, where every table of a test is written and
    // looked for.
    fs::path File(const std::string& name) const { return folder_.Path() / name; }

    // A version-1 database: two accounts (one deleted row beside them), loan 7 linked to both
    // with two schedule rows, and Sysinfo at loan 41.
    void WriteVersion1() {
        // File names mix cases (ACCNTS.DBF, Loans.dbf); the upgrade still finds them, and each
        // backup keeps its source's case. GONE001 is a deleted row that must not be taken over.
        // Rows that list fewer fields are padded blank by WriteDbf.
        WriteDbf(File("ACCNTS.DBF"), kAccnts,
                 {{{"OBRSEA001", "O'Brien", "Sean", "P", "1 Elm St", "", "Springfield", "IL",
                    "62701", "USA", "217-555-0100", "", "", "", "19980215", "09:15:00",
                    "Long-time client", "O'Brien Plumbing"}},
                  {{"GONE001", "Gone"}, true},
                  {{"M\xDCLHAN001", "M\xFCller", "Hans"}}});
        // Codes 4, 3, 3, 1 come back as PaymentPeriod 8, Compounding 6, AmortMethod 0 and
        // RateBasis 3, matching the code table below.
        WriteDbf(File("Loans.dbf"), kLoans, {LoanRow("7", "4", "3", "3", "1")});
        // The second link gives only its two key fields, so its PRIMARY and record fields are
        // blank; links must come back in this order.
        WriteDbf(File("Xref.dbf"), kXref,
                 {{{"7", "OBRSEA001", "Y", "", "19980301", "10:00:00"}}, {{"7", "M\xDCLHAN001"}}});
        // Row 0 (TRANSNO 0) carries the opening advance; row 1 fills all 21 columns so each old
        // field can be traced into its period record.
        WriteDbf(File("Trans.dbf"), kTrans,
                 {{{"7", "0", "19980301", "19980301", "Init/1", "0.00", "0.00", "0.00", "100000.00",
                    "7.5000", "100000.00"}},
                  {{"7",        "1",      "19980401",     "19980401", "1/12", "699.21",
                    "74.21",    "625.00", "99925.79",     "7.5000",   "0.00", "3",
                    "699.21",   "120.50", "4.75",         "1",        "JD",   "19980402",
                    "11:30:00", "REF-9",  "Paid by check"}}});
        // LASTLOANNO 41 makes the module's next loan number 42 after the upgrade.
        WriteDbf(File("Sysinfo.dbf"), kSysinfo,
                 {{{"41", "OBRSEA001", "19970101", "12", "19980301", "", "2", "30", "Lane", "Lois",
                    "LL", "Lane Lending"}}});
        // An index file beside the tables; after the upgrade it is gone and is not among the
        // backups.
        std::ofstream(File("accnts.nsx")) << "index";
    }

    ScopedToday today_{{2026, 3, 15}};
    test::ScratchFolder folder_;
};

TEST(DbfTable, ReadsEachKindOfFieldAndLeavesOutDeletedRows) {
    test::ScratchFolder folder;
    const fs::path file = folder.Path() / "t.dbf";
    // The second written row is deleted, so the table reads three rows: index 0 is the first row,
    // 1 the blank row and 2 the x row.
    WriteDbf(file, {{"NAME", 'C', 10}, {"AMOUNT", 'N', 9, 2}, {"WHEN", 'D', 8}, {"OK", 'L', 1}},
             {{{"  M\xFCller", "-12.50", "20240229", "T"}},
              {{"Deleted", "1", "20240101", "F"}, true},
              {{"", "", "        ", "?"}},
              {{"x", "7", "20230229", "n"}}});
    const TDbfTable table = TDbfTable::Read(file);
    ASSERT_EQ(table.Fields().size(), 4u);
    EXPECT_EQ(table.Fields()[1].Name, "AMOUNT");
    EXPECT_EQ(table.Fields()[1].Type, 'N');
    EXPECT_EQ(table.Fields()[1].Width, 9);
    EXPECT_EQ(table.Fields()[1].Decimals, 2);
    ASSERT_EQ(table.RowCount(), 3u);
    // Leading spaces are trimmed and the 0xFC byte reads back as ü.
    EXPECT_EQ(std::get<std::string>(table.Value(0, "NAME")), "Müller");
    EXPECT_EQ(std::get<double>(table.Value(0, "AMOUNT")), -12.5);
    // D fields come back as year-month-day text rather than the eight stored digits.
    EXPECT_EQ(std::get<std::string>(table.Value(0, "WHEN")), "2024-02-29");
    // T reads as 1; the x row's lower-case n reads as 0.
    EXPECT_EQ(std::get<std::int64_t>(table.Value(0, "OK")), 1);
    // In the blank row every field is empty and OK holds '?', so each reads as no value; so does a
    // name the table has no column for.
    for (const char* field : {"NAME", "AMOUNT", "WHEN", "OK", "MISSING"}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(table.Value(1, field))) << field;
    }
    EXPECT_TRUE(std::holds_alternative<std::monostate>(table.Value(2, "WHEN")))
        << "29 February 2023 is no date";
    EXPECT_EQ(std::get<std::int64_t>(table.Value(2, "OK")), 0);
}

TEST(DbfTable, AFileThatDoesNotHoldItsRowsOrFieldsIsRefused) {
    test::ScratchFolder folder;
    const fs::path file = folder.Path() / "t.dbf";
    // One C 10 column and two rows make 88 bytes: a 65-byte header (32 + 32 + 1), two 11-byte rows
    // and the 0x1A end byte.
    const std::string whole = test::DbfBytes({{"NAME", 'C', 10}}, {{{"a"}}, {{"b"}}});
    // Dropping 6 bytes leaves 82, ending inside the second row (bytes 76 to 86); keeping 40 ends
    // inside the descriptor at bytes 32 to 63.
    const std::vector<std::string> damaged = {
        whole.substr(0, whole.size() - 6),
        whole.substr(0, 40),
        // The field list's end mark overwritten.
        [&whole] {
            std::string bytes = whole;
            // With one column the header is 65 bytes, so index 64 is the 0x0D mark.
            bytes[64] = 'X';
            return bytes;
        }(),
    };
    for (const std::string& bytes : damaged) {
        // Each damaged copy replaces the file whole, so no bytes of an earlier case remain.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        try {
            TDbfTable::Read(file);
            ADD_FAILURE() << "read a damaged table of " << bytes.size() << " bytes";
        } catch (const EAmortDB& e) {
            // A damaged file is refused with the same code as a table of another version.
            EXPECT_EQ(e.what(), ErrorText(AmortDbError::NotVersion1Table));
        }
    }
}

TEST_F(UpgradeTest, AVersion1DatabaseIsTakenOverWholeAndItsTablesKeptAsBackups) {
    WriteVersion1();
    TdmAmort module(folder_.Path());
    module.SetStampSource(test::FixedStamp);
    // Before the upgrade, the module reports -1 for a folder of version-1 tables.
    EXPECT_DOUBLE_EQ(module.DatabaseVersion(), -1.0);
    std::vector<int> progress;
    // The callback receives positions while UpgradeDatabase runs; only the final one is required
    // to be 100.
    module.SetProgress([&progress](int position) { progress.push_back(position); });
    module.UpgradeDatabase();
    EXPECT_DOUBLE_EQ(module.DatabaseVersion(), 2.0);
    EXPECT_EQ(progress.back(), 100);

    // Backups are listed as Accnts, Loans, Xref, Trans, Sysinfo; each is its source's name and
    // case with 1 added before the extension.
    const std::vector<fs::path> backups = {File("ACCNTS1.DBF"), File("Loans1.dbf"),
                                           File("Xref1.dbf"), File("Trans1.dbf"),
                                           File("Sysinfo1.dbf")};
    EXPECT_EQ(module.UpgradeBackups(), backups);
    for (const fs::path& backup : backups) {
        EXPECT_TRUE(fs::exists(backup)) << backup;
    }
    // Every source is gone, the index file included; only the numbered backups stay.
    for (const char* source :
         {"ACCNTS.DBF", "Loans.dbf", "Xref.dbf", "Trans.dbf", "Sysinfo.dbf", "accnts.nsx"}) {
        EXPECT_FALSE(fs::exists(File(source))) << source;
    }

    const std::optional<TAccountRecord> sean = module.FindAccount("OBRSEA001");
    ASSERT_TRUE(sean);
    EXPECT_EQ(sean->LastName, "O'Brien");
    EXPECT_EQ(sean->MiddleInitial, "P");
    EXPECT_EQ(sean->Phone1, "217-555-0100");
    EXPECT_EQ(sean->RecordDate, D(1998, 2, 15));
    EXPECT_EQ(sean->RecordTime, "09:15:00");
    EXPECT_EQ(sean->Comment, "Long-time client");
    EXPECT_EQ(sean->Business, "O'Brien Plumbing");
    // Version 1 has no SSNUMBER column, so the account comes over with it empty.
    EXPECT_EQ(sean->SSNumber, "");
    EXPECT_EQ(module.FindAccount("MÜLHAN001")->LastName, "Müller");
    // The deleted row is not taken over, which leaves two accounts.
    EXPECT_FALSE(module.FindAccount("GONE001"));
    EXPECT_EQ(module.AccountCount(), 2);

    const std::optional<TLoanRecord> loan = module.FindLoan("7");
    ASSERT_TRUE(loan);
    const TLoanHeader& h = loan->Header;
    EXPECT_EQ(h.Collateral, "House");
    EXPECT_EQ(h.OtherCollateral, "Garage");
    EXPECT_EQ(h.AmountOfLoan, 100000);
    EXPECT_EQ(h.InitialPeriods, 360);
    EXPECT_EQ(h.AnnualRate, 7.5f);
    EXPECT_EQ(h.PeriodicPayment, 699.21);
    EXPECT_EQ(h.OriginationDate, D(1998, 3, 1));
    EXPECT_EQ(h.FirstPaymentDate, D(1998, 4, 1));
    // FRSTPMTDT is a month after ORIGDATE here, so there is no advance payment; loan 99 in the
    // next test has both dates equal.
    EXPECT_FALSE(h.AdvancePayment);
    EXPECT_EQ(h.Points, 1.25f);
    // PNTSMTHD 1 is stored as PointsPaidHow 2.
    EXPECT_EQ(h.PointsPaidHow, 2);
    EXPECT_EQ(h.PaymentPeriod, 8);
    EXPECT_EQ(h.Compounding, 6);
    EXPECT_EQ(h.AmortMethod, 0);
    EXPECT_EQ(h.RateBasis, 3);
    // Version 1 has no columns for these settings; the upgrade gives every loan the values checked
    // here.
    EXPECT_EQ(h.LastPeriodAdjust, 1);
    EXPECT_EQ(h.LastDayOfMonthAdjust, 1);
    EXPECT_EQ(h.OddInterestPaidWhen, 1);
    EXPECT_EQ(h.OddInterestCalc, 2);
    EXPECT_EQ(h.ShortInterestPaidHow, 1);
    EXPECT_EQ(h.ShortInterestCalc, 2);
    EXPECT_EQ(h.TotalPayments, 0);
    EXPECT_FALSE(h.ForcePaymentCalc);

    // Links come back in Xref file order.
    const std::vector<TLinkRecord> links = module.LinksOfLoan("7");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].Primary, "Y");
    EXPECT_EQ(links[0].RecordTime, "10:00:00");
    EXPECT_EQ(links[1].AccountNumber, "MÜLHAN001");

    TAccountInfo info;
    TLoanHeader header;
    std::vector<TPeriodRecord> periods;
    // In Load mode, FinishTransfer fills the account, header and period buffers handed to
    // BeginTransfer for the given account and loan pair.
    module.BeginTransfer(&info, &header, TTransferMode::Load, &periods);
    ASSERT_TRUE(module.FinishTransfer("OBRSEA001", "7"));
    EXPECT_EQ(info.LastName, "O'Brien");
    ASSERT_EQ(periods.size(), 2u);
    const TPeriodRecord& row = periods[1];
    EXPECT_EQ(row.PeriodNumber, 1);
    EXPECT_EQ(row.Date, D(1998, 4, 1));
    EXPECT_EQ(row.EnteredDate, D(1998, 4, 1));
    EXPECT_EQ(row.Label, "1/12");
    EXPECT_EQ(row.Payment, 699.21);
    EXPECT_EQ(row.Principal, 74.21);
    EXPECT_EQ(row.Interest, 625);
    EXPECT_EQ(row.Balance, 99925.79);
    EXPECT_EQ(row.Rate, 7.5);
    EXPECT_EQ(row.CalcPayment, 0);
    EXPECT_EQ(row.PrincipalFlag, 0);
    // DAYSLATE 3 lands in Reserved.Word120, and ACTUAL 1 becomes Flag282 -1; the opening row,
    // whose ACTUAL is blank, gets 0.
    EXPECT_EQ(row.Reserved.Word120, 3u);
    EXPECT_EQ(row.Reserved.Flag282, -1);
    EXPECT_EQ(periods[0].Advance, 100000);
    EXPECT_EQ(periods[0].Reserved.Flag282, 0);
    // The reserved text fields are length-prefixed: element 0 holds the count and the characters
    // follow it.
    const auto text = [](const auto& field) {
        return std::string(field.begin() + 1, field.begin() + 1 + field[0]);
    };
    EXPECT_EQ(text(row.Reserved.UserIdText), "JD");
    EXPECT_EQ(text(row.Reserved.ClientRefText), "REF-9");
    EXPECT_EQ(text(row.Reserved.CommentText), "Paid by check");

    // LASTLOANNO 41 gives 42, and the upgrade leaves exactly one Sysinfo row.
    EXPECT_EQ(module.NextLoanNo(), "42");
    EXPECT_EQ(RowCount(folder_.Path(), "sysinfo"), 1);
}

TEST_F(UpgradeTest, TheVersion1CodesMapToTheSettingsOfThisVersion) {
    struct Case {
        const char* PmtsPerYear;
        const char* CmpPerYear;
        const char* Method;
        const char* Basis;
        int PaymentPeriod;
        int Compounding;
        int AmortMethod;
        bool USRule;
        int RateBasis;
    };
    // Each row pairs four version-1 codes with the settings they must become. PMTSPERYR 9 and
    // blank both give 6, CMPPERYR 8 gives 0 and 9 gives 6, and a blank AMORTMTHD gives 0 while
    // code 0 gives 1. In this table only AMORTMTHD 5 sets ApplyUSRule.
    const Case cases[] = {
        {"0", "0", "0", "0", 2, 1, 1, false, 0},  {"1", "1", "1", "1", 3, 2, 3, false, 3},
        {"2", "2", "2", "2", 6, 3, 2, false, 4},  {"3", "3", "3", "3", 7, 6, 0, false, 0},
        {"4", "4", "4", "0", 8, 7, 5, false, 0},  {"5", "5", "5", "0", 9, 8, 0, true, 0},
        {"6", "6", "6", "0", 10, 9, 0, false, 0}, {"7", "7", "0", "0", 6, 10, 1, false, 0},
        {"9", "8", "0", "0", 6, 0, 1, false, 0},  {"", "9", "", "", 6, 6, 0, false, 0},
    };
    std::vector<DbfRow> loans;
    // Case i becomes loan number i + 1, so loans 1 to 10 follow the table order.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        loans.push_back(LoanRow(std::to_string(i + 1), cases[i].PmtsPerYear, cases[i].CmpPerYear,
                                cases[i].Method, cases[i].Basis));
    }
    // Loan 99 passes its origination date as its first payment date, which the upgrade reads as an
    // advance payment.
    loans.push_back(LoanRow("99", "4", "4", "0", "0", "19980301"));
    // The other tables are empty; Sysinfo has no row at all, so the upgrade must make one.
    WriteDbf(File("Accnts.dbf"), kAccnts, {});
    WriteDbf(File("Loans.dbf"), kLoans, loans);
    WriteDbf(File("Xref.dbf"), kXref, {});
    WriteDbf(File("Trans.dbf"), kTrans, {});
    WriteDbf(File("Sysinfo.dbf"), kSysinfo, {});
    TdmAmort module(folder_.Path());
    module.UpgradeDatabase();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const TLoanHeader h = module.FindLoan(std::to_string(i + 1))->Header;
        EXPECT_EQ(h.PaymentPeriod, c.PaymentPeriod) << "PMTSPERYR " << c.PmtsPerYear;
        EXPECT_EQ(h.Compounding, c.Compounding) << "CMPPERYR " << c.CmpPerYear;
        EXPECT_EQ(h.AmortMethod, c.AmortMethod) << "AMORTMTHD " << c.Method;
        EXPECT_EQ(h.ApplyUSRule, c.USRule) << "AMORTMTHD " << c.Method;
        EXPECT_EQ(h.RateBasis, c.RateBasis) << "RATEBASIS " << c.Basis;
    }
    EXPECT_TRUE(module.FindLoan("99")->Header.AdvancePayment);
    EXPECT_DOUBLE_EQ(module.DatabaseVersion(), 2.0) << "Sysinfo had no row; one is made";
    EXPECT_EQ(module.NextLoanNo(), "11") << "from 0, passing over the loans 1 to 10";
}

TEST_F(UpgradeTest, EverySourceIsCheckedBeforeAnythingIsRenamedOrWritten) {
    struct Case {
        const char* What;
        std::function<void(const fs::path&)> Spoil;
        AmortDbError Error;
    };
    // kTrans has 21 columns; EXTRA21 to EXTRA34 bring the copy to 35.
    std::vector<DbfColumn> trans35 = kTrans;
    while (trans35.size() < 35) {
        trans35.push_back({"EXTRA" + std::to_string(trans35.size()), 'C', 1});
    }
    std::vector<DbfColumn> sysinfo19 = kSysinfo;
    sysinfo19.push_back({"DBVER", 'N', 5, 2});
    std::vector<DbfColumn> loansWithoutAmount = kLoans;
    // Index 10 is the 11th column, where the upgrade expects INITAMT.
    loansWithoutAmount[10].Name = "AMOUNT";
    // A missing Xref is refused as MissingSourceTable and the other three as NotVersion1Table. A
    // 100-byte Trans ends inside its 705-byte header (32 + 32 × 21 + 1).
    const Case cases[] = {
        {"a missing XREF", [](const fs::path& folder) { fs::remove(folder / "Xref.dbf"); },
         AmortDbError::MissingSourceTable},
        {"Trans of 35 columns",
         [&trans35](const fs::path& folder) { WriteDbf(folder / "Trans.dbf", trans35, {}); },
         AmortDbError::NotVersion1Table},
        {"Loans without INITAMT",
         [&loansWithoutAmount](const fs::path& folder) {
             WriteDbf(folder / "Loans.dbf", loansWithoutAmount, {});
         },
         AmortDbError::NotVersion1Table},
        {"a damaged Trans",
         [](const fs::path& folder) { fs::resize_file(folder / "Trans.dbf", 100); },
         AmortDbError::NotVersion1Table},
    };
    for (const Case& c : cases) {
        // The folder is emptied and rewritten each round, so one case's spoiling does not carry
        // into the next.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
            fs::remove(entry.path());
        }
        WriteVersion1();
        c.Spoil(folder_.Path());
        // Records every file present after spoiling, to check later that none was renamed or
        // removed.
        std::vector<fs::path> before;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
            before.push_back(entry.path());
        }
        {
            // The module sits in its own block, so it is destroyed before the file checks below.
            TdmAmort module(folder_.Path());
            try {
                module.UpgradeDatabase();
                ADD_FAILURE() << c.What << " taken over";
            } catch (const EAmortDB& e) {
                EXPECT_EQ(e.what(), ErrorText(c.Error)) << c.What;
            }
            // A refused upgrade leaves the version at -1 and lists no backups.
            EXPECT_DOUBLE_EQ(module.DatabaseVersion(), -1.0) << c.What;
            EXPECT_TRUE(module.UpgradeBackups().empty());
        }
        for (const fs::path& file : before) {
            EXPECT_TRUE(fs::exists(file)) << c.What << ": " << file;
        }
        // Every table of the new database counts zero rows, so no row was copied before the
        // refusal.
        for (const char* table : {"accnts", "loans", "trans", "xref", "sysinfo"}) {
            EXPECT_EQ(RowCount(folder_.Path(), table), 0) << c.What << ": " << table;
        }
    }

    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path())) {
        fs::remove(entry.path());
    }
    WriteVersion1();
    // Sysinfo is rewritten with DBVER as a 19th column and one row holding only LASTLOANNO.
    WriteDbf(File("Sysinfo.dbf"), sysinfo19, {{{"5"}}});
    TdmAmort module(folder_.Path());
    EXPECT_DOUBLE_EQ(module.DatabaseVersion(), 2.0) << "tables of this version are not taken over";
}

TEST_F(UpgradeTest, ABackupNameAlreadyTakenMovesToTheNextNumber) {
    WriteVersion1();
    // Backup numbers 1 and 2 are taken by files that are not tables, so the Accnts backup goes to
    // 3.
    std::ofstream(File("ACCNTS1.DBF")) << "older backup";
    std::ofstream(File("ACCNTS2.DBF")) << "older backup";
    TdmAmort module(folder_.Path());
    module.UpgradeDatabase();
    EXPECT_EQ(module.UpgradeBackups().front(), File("ACCNTS3.DBF"));
    std::ifstream older(File("ACCNTS1.DBF"));
    std::string text;
    std::getline(older, text);
    EXPECT_EQ(text, "older backup");
    // The new backup is a real copy; reading it leaves out the deleted row, so it counts 2.
    EXPECT_EQ(TDbfTable::Read(File("ACCNTS3.DBF")).RowCount(), 2u);
}

}  // namespace
}  // namespace qv

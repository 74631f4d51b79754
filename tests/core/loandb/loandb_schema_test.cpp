/*
 * Checks what constructing a TdmAmort on an empty folder leaves in the database file. It compares
 * each table's columns, in order, with the list written here, and checks the index tags and the
 * expressions they key. It also checks that a last-name seek and a schedule load are planned
 * through those indexes without a sort, and that identifiers are quoted. Each database test
 * creates the file by building and destroying the module in its own scope, then reads it through a
 * second connection. Stored declared types are turned back into the list's "letter width decimals"
 * form by Described, so the two sides compare as strings.
 */
#include "core/loandb/loandb_schema.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/loandb/amort_data_module.h"
#include "core/loandb/sql_dialect.h"
#include "core/loandb/sqlite_connection.h"
#include "loandb_test_support.h"

namespace qv {
namespace {

using test::ScratchFolder;

// The tables as the data model lists them: each column's name, type letter, width and
// decimals, written here from that list and not from the program's table definitions.
struct ExpectedTable {
    // Table name as stored in the database; it is passed directly to TableColumns.
    const char* Name;
    // Comma-separated entries of "NAME letter width decimals" in column order; SplitColumns breaks
    // them apart.
    const char* Columns;
};

// Entries are in the same order as the counts array in the first schema test, which indexes both
// by the same position.
const ExpectedTable kExpected[] = {
    {"accnts",
     "ACCOUNTNO C 20 0, LASTNAME C 25 0, FIRSTNAME C 25 0, MI C 1 0, ADDRESS1 C 40 0, "
     "ADDRESS2 C 40 0, CITY C 40 0, STATE C 2 0, ZIP C 10 0, COUNTRY C 40 0, PHONE1 C 12 0, "
     "PHONE2 C 12 0, PHONE2EXT C 4 0, USERID C 6 0, RECORDDATE D 8 0, RECORDTIME C 8 0, "
     "COMMENT C 254 0, BUSINESS C 40 0, SSNUMBER C 11 0"},
    {"loans",
     "LOANNO C 9 0, COLLATERIA C 25 0, PROPADDRES C 40 0, BLOCKNO C 8 0, LOTNO C 8 0, "
     "PROPCITY C 40 0, PROPSTATE C 2 0, PROPZIP C 10 0, PROPCNTRY C 40 0, OTHERCOLLA C 50 0, "
     "PV N 11 2, NUMPMTS N 5 0, RATE N 7 5, PMT N 11 2, ORGDATE D 8 0, FIRSTPMTDT D 8 0, "
     "PYR N 2 0, CMPPYR N 2 0, POINTS N 7 5, AMORTMETHD N 1 0, RATEBASIS N 1 0, "
     "PMTMETHD N 1 0, ACCELMETHD N 1 0, PNTSPDMETH N 1 0, TWMONMETH N 2 0, ADJWKMETHD N 1 0, "
     "ADJLSTMETH N 1 0, USRULE L 1 0, LSTDAYMONT N 1 0, LINTPMTMET N 1 0, LINTCLCMET N 1 0, "
     "SINTPMTMET N 1 0, SINTCLCMET N 1 0, TOTALPMTS N 11 2, LODDPERIOD N 11 2, ODDDAYS N 5 0, "
     "INTONLYPER N 5 0, BALLOONPER N 7 0, ONETIMEFEE N 11 2, PNTSINMON N 11 2, "
     "TDYS2FSTPM N 5 0, UPER2FSTPM N 5 0, FPER2FSTPM N 11 2, TOTALDAYS N 5 0, IPYR N 5 0, "
     "FRCEPMTCLC L 1 0, RECALCPM L 1 0, OPTIPMTS L 1 0, USERID C 6 0, RECORDDATE D 8 0, "
     "RECORDTIME C 8 0, COMMENTS C 254 0"},
    {"trans",
     "LOANNO C 9 0, TRANSDATE D 8 0, TRANSNO N 5 0, NUMYEARS N 3 0, PMTNO N 5 0, "
     "PMTNOYR C 8 0, DUEDATE D 8 0, CALCDUEDT L 1 0, PENALTYDT D 8 0, CALCPENDT L 1 0, "
     "PMT N 15 2, CALCPMT L 1 0, PMTTRANS L 1 0, EXTRAPMT N 15 2, ADVANCE N 15 2, "
     "PRINCIPAL N 15 2, CALCPRIN L 1 0, INTEREST N 15 2, ACCRUEDINT N 15 2, INTTRANS L 1 0, "
     "PRINBAL N 15 2, DAYSLATE N 8 0, DAYSSINCE N 8 0, PERSINCE N 8 0, RATE N 12 8, "
     "RATECHNG L 1 0, ACCRUALRT N 12 8, ACCPERRT N 12 8, ACCDLYRT N 12 8, ACCRTCHNG L 1 0, "
     "MINPMTDUE N 12 8, ESCROW N 12 8, LATEPENAL N 12 8, CALCLATEPN L 1 0, OTHER N 12 8, "
     "ESCROWBAL N 12 8, PENBAL N 12 8, ACTUAL L 1 0, PMTFREQ N 2 0, CMPFREQ N 2 0, "
     "TRANSTYPE N 2 0, TRANSFLAG N 2 0, USERID C 2 0, RECDATE D 8 0, RECTIME C 8 0, "
     "CLIENTREF C 8 0, COMMENT C 127 0"},
    {"xref",
     "LOANNO C 9 0, ACCOUNTNO C 20 0, PRIMARY C 1 0, USERID C 6 0, RECORDDATE D 8 0, "
     "RECORDTIME C 8 0"},
    {"sysinfo",
     "LASTLOANNO N 9 0, LASTACCTNO C 20 0, INSTALDATE D 8 0, RUNCNT N 6 0, LASTRUNDAT D 8 0, "
     "BAKUPDATE D 8 0, BAKUPCNTS N 6 0, SAVECNTS N 6 0, USERLAST C 25 0, USERFIRST C 25 0, "
     "USERID C 9 0, COMPANY C 40 0, ADDRESS1 C 40 0, ADDRESS2 C 40 0, CITY C 40 0, "
     "STATE C 2 0, ZIP C 10 0, COUNTRY C 25 0, DBVER N 5 2"},
};

// Splits on commas and drops only leading spaces, so "A C 1 0, B N 2 0" gives "A C 1 0" and "B N 2
// 0"; a piece with no non-space character would make substr throw std::out_of_range.
std::vector<std::string> SplitColumns(const std::string& list) {
    std::vector<std::string> columns;
    std::stringstream in(list);
    std::string column;
    while (std::getline(in, column, ',')) {
        columns.push_back(column.substr(column.find_first_not_of(' ')));
    }
    return columns;
}

// The declared type read back as "<letter> <width> <decimals>": CHAR(w), NUMERIC(w,d), DATE
// and LOGICAL.
std::string Described(const std::string& declared) {
    // Both stay 0 when their pattern does not match, and they are only read after a successful
    // scan.
    int width = 0;
    int decimals = 0;
    // sscanf returns the number of fields it filled, so "CHAR(20)" gives 1 and becomes "C 20 0";
    // NUMERIC needs both numbers, so "NUMERIC(11,2)" becomes "N 11 2".
    if (std::sscanf(declared.c_str(), "CHAR(%d)", &width) == 1) {
        return "C " + std::to_string(width) + " 0";
    }
    if (std::sscanf(declared.c_str(), "NUMERIC(%d,%d)", &width, &decimals) == 2) {
        return "N " + std::to_string(width) + " " + std::to_string(decimals);
    }
    if (declared == "DATE") {
        return "D 8 0";
    }
    if (declared == "LOGICAL") {
        return "L 1 0";
    }
    // Any other type keeps its raw text behind "? ", so a mismatch prints the declared type in the
    // failure message.
    return "? " + declared;
}

TEST(LoanDbSchema, ANewDatabaseHasEveryTableWithItsColumnsInOrderWithTheirWidthsAndDecimals) {
    ScratchFolder folder;
    { TdmAmort module(folder.Path()); }
    auto db = OpenSqliteDatabase(TdmAmort::DatabaseFile(folder.Path()));
    // Expected column count for each list, in kExpected order; checking the split list against it
    // catches an entry lost from the hand-written list before the database is even compared.
    const std::size_t counts[] = {19, 52, 47, 6, 19};
    for (std::size_t t = 0; t < std::size(kExpected); ++t) {
        const ExpectedTable& expected = kExpected[t];
        const std::vector<std::string> columns = SplitColumns(expected.Columns);
        ASSERT_EQ(columns.size(), counts[t]) << expected.Name;
        const std::vector<TDbColumnInfo> stored = db->TableColumns(expected.Name);
        // The sizes must match before stored[i] is indexed in the loop below.
        ASSERT_EQ(stored.size(), columns.size()) << expected.Name;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // For example, a stored PV declared NUMERIC(11,2) has to read "PV N 11 2" at the same
            // position in the list.
            EXPECT_EQ(stored[i].Name + " " + Described(stored[i].DeclaredType), columns[i])
                << expected.Name << " column " << i + 1;
        }
    }
}

TEST(LoanDbSchema, TheIndexTagsKeyTheirColumnsUpperCasedOrAsStored) {
    ScratchFolder folder;
    { TdmAmort module(folder.Path()); }
    auto db = OpenSqliteDatabase(TdmAmort::DatabaseFile(folder.Path()));
    // Key is the indexed expression as it should appear in the index's CREATE statement; the text
    // columns of accnts and xref are keyed upper-cased, and the LOANNO columns are keyed as
    // stored.
    struct Tag {
        const char* Index;
        const char* Table;
        const char* Key;
    };
    const Tag tags[] = {
        {"accnts_ACCOUNTNO", "accnts", "upper(\"ACCOUNTNO\")"},
        {"accnts_LASTNAME", "accnts", "upper(\"LASTNAME\")"},
        {"accnts_FIRSTNAME", "accnts", "upper(\"FIRSTNAME\")"},
        {"accnts_SSNUMBER", "accnts", "upper(\"SSNUMBER\")"},
        {"accnts_CITY", "accnts", "upper(\"CITY\")"},
        {"accnts_STATE", "accnts", "upper(\"STATE\")"},
        {"loans_LOANNO", "loans", "\"LOANNO\""},
        {"trans_LOANNO", "trans", "\"LOANNO\""},
        {"xref_ACCOUNTNO", "xref", "upper(\"ACCOUNTNO\")"},
        {"xref_LOANNO", "xref", "\"LOANNO\""},
    };
    // One prepared statement is rebound with each tag's name, and the row it steps to gives the
    // owning table and the index's SQL text.
    auto index = db->Prepare(
        "SELECT tbl_name, sql FROM sqlite_master WHERE type = 'index' AND "
        "name = ?");
    for (const Tag& tag : tags) {
        index->Bind({std::string(tag.Index)});
        ASSERT_TRUE(index->Step()) << tag.Index;
        EXPECT_EQ(std::get<std::string>(index->Column(0)), tag.Table);
        const std::string sql = std::get<std::string>(index->Column(1));
        // The key is searched for inside parentheses, so the index must cover exactly that one
        // expression; an index over an extra column would not contain this text.
        EXPECT_NE(sql.find("(" + std::string(tag.Key) + ")"), std::string::npos) << sql;
    }
    auto sysinfoIndexes = db->Prepare(
        "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'sysinfo'");
    // The sysinfo table is required to have no index at all.
    EXPECT_EQ(std::get<std::int64_t>(sysinfoIndexes->Scalar({})), 0);
}

TEST(LoanDbSchema, TheLastNameSearchAndAScheduleLoadUseTheirIndexTags) {
    ScratchFolder folder;
    { TdmAmort module(folder.Path()); }
    auto db = OpenSqliteDatabase(TdmAmort::DatabaseFile(folder.Path()));
    const TSqlDialect& sql = db->Dialect();
    // Prefixes EXPLAIN QUERY PLAN, binds "X" to the single parameter each statement here takes,
    // and joins the detail text in column 3 of every plan row with newlines.
    const auto plan = [&db](const std::string& statement) {
        auto explain = db->Prepare("EXPLAIN QUERY PLAN " + statement);
        explain->Bind({std::string("X")});
        std::string details;
        while (explain->Step()) {
            details += std::get<std::string>(explain->Column(3)) + "\n";
        }
        return details;
    };
    // A seek for the first record number with LASTNAME at or after the bound value, ordered by
    // LASTNAME; the plan must name accnts_LASTNAME and contain no TEMP B-TREE, which is the plan's
    // sign of a separate sort.
    const std::string seek = plan(sql.Select(
        AccntsTable(), TSqlQuery::RecordNumbers({{"LASTNAME", TSqlOp::GreaterOrEqual, true}})
                           .OrderedBy("LASTNAME", true)
                           .First()));
    EXPECT_NE(seek.find("accnts_LASTNAME"), std::string::npos) << seek;
    EXPECT_EQ(seek.find("TEMP B-TREE"), std::string::npos) << seek;
    // A schedule load fetches every trans row of one loan by LOANNO equality, which should go
    // through trans_LOANNO.
    const std::string schedule =
        plan(sql.Select(TransTable(), TSqlQuery::Rows({{"LOANNO", TSqlOp::Equal}})));
    EXPECT_NE(schedule.find("trans_LOANNO"), std::string::npos) << schedule;
    EXPECT_EQ(schedule.find("TEMP B-TREE"), std::string::npos) << schedule;
}

TEST(LoanDbSchema, EveryIdentifierIsQuotedSoAKeywordServesAsAColumnName) {
    const TSqlDialect sql;
    EXPECT_EQ(sql.Quote("PRIMARY"), "\"PRIMARY\"");
    // An embedded double quote is doubled inside the quotes, as SQL requires for quoted
    // identifiers.
    EXPECT_EQ(sql.Quote("odd\"name"), "\"odd\"\"name\"");
    const std::string create = sql.CreateTable(XrefTable());
    EXPECT_NE(create.find("\"PRIMARY\" CHAR(1)"), std::string::npos) << create;
    // Checks that the keyword never appears bare as a column name in the CREATE statement.
    EXPECT_EQ(create.find(" PRIMARY "), std::string::npos) << create;
}

}  // namespace
}  // namespace qv

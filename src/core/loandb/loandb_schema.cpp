/*
 * Defines the loan database's tables as constant lists of columns and indexes, and hands them out
 * by reference. Each column gives a name, a kind, a width and, where given, a decimal count. The
 * row writer and reader walk these lists in order, so a list's order is the order of every written
 * row and of every result row after the record number. The tables are file-scope constants, so the
 * references and the span returned here stay valid for the whole run.
 */
#include "core/loandb/loandb_schema.h"

#include <stdexcept>
#include <string>

namespace qv {

namespace {

// One-letter aliases keep each column entry short.
constexpr TColumnKind C = TColumnKind::Character;
constexpr TColumnKind N = TColumnKind::Numeric;
constexpr TColumnKind D = TColumnKind::Date;
constexpr TColumnKind L = TColumnKind::Logical;

// This order must match VisitAccount. The writer and reader compare names position by position and
// throw a logic_error at the first one that differs.
constexpr TColumnDef kAccntsColumns[] = {
    {"ACCOUNTNO", C, 20}, {"LASTNAME", C, 25}, {"FIRSTNAME", C, 25}, {"MI", C, 1},
    {"ADDRESS1", C, 40},  {"ADDRESS2", C, 40}, {"CITY", C, 40},      {"STATE", C, 2},
    {"ZIP", C, 10},       {"COUNTRY", C, 40},  {"PHONE1", C, 12},    {"PHONE2", C, 12},
    {"PHONE2EXT", C, 4},  {"USERID", C, 6},    {"RECORDDATE", D, 8}, {"RECORDTIME", C, 8},
    {"COMMENT", C, 254},  {"BUSINESS", C, 40}, {"SSNUMBER", C, 11},
};

constexpr TIndexDef kAccntsIndexes[] = {
    {"ACCOUNTNO", "ACCOUNTNO", true}, {"LASTNAME", "LASTNAME", true},
    {"FIRSTNAME", "FIRSTNAME", true}, {"SSNUMBER", "SSNUMBER", true},
    {"CITY", "CITY", true},           {"STATE", "STATE", true},
};

// Must match VisitLoan entry for entry. Width and decimals reach NumericValue and TextOf, so PV
// holds 2 decimals and RATE 5.
constexpr TColumnDef kLoansColumns[] = {
    {"LOANNO", C, 9},
    {"COLLATERIA", C, 25},
    {"PROPADDRES", C, 40},
    {"BLOCKNO", C, 8},
    {"LOTNO", C, 8},
    {"PROPCITY", C, 40},
    {"PROPSTATE", C, 2},
    {"PROPZIP", C, 10},
    {"PROPCNTRY", C, 40},
    {"OTHERCOLLA", C, 50},
    {"PV", N, 11, 2},
    {"NUMPMTS", N, 5},
    {"RATE", N, 7, 5},
    {"PMT", N, 11, 2},
    {"ORGDATE", D, 8},
    {"FIRSTPMTDT", D, 8},
    {"PYR", N, 2},
    {"CMPPYR", N, 2},
    {"POINTS", N, 7, 5},
    {"AMORTMETHD", N, 1},
    {"RATEBASIS", N, 1},
    {"PMTMETHD", N, 1},
    {"ACCELMETHD", N, 1},
    {"PNTSPDMETH", N, 1},
    {"TWMONMETH", N, 2},
    {"ADJWKMETHD", N, 1},
    {"ADJLSTMETH", N, 1},
    {"USRULE", L, 1},
    {"LSTDAYMONT", N, 1},
    {"LINTPMTMET", N, 1},
    {"LINTCLCMET", N, 1},
    {"SINTPMTMET", N, 1},
    {"SINTCLCMET", N, 1},
    {"TOTALPMTS", N, 11, 2},
    {"LODDPERIOD", N, 11, 2},
    {"ODDDAYS", N, 5},
    {"INTONLYPER", N, 5},
    {"BALLOONPER", N, 7},
    {"ONETIMEFEE", N, 11, 2},
    {"PNTSINMON", N, 11, 2},
    {"TDYS2FSTPM", N, 5},
    {"UPER2FSTPM", N, 5},
    {"FPER2FSTPM", N, 11, 2},
    {"TOTALDAYS", N, 5},
    {"IPYR", N, 5},
    {"FRCEPMTCLC", L, 1},
    {"RECALCPM", L, 1},
    {"OPTIPMTS", L, 1},
    {"USERID", C, 6},
    {"RECORDDATE", D, 8},
    {"RECORDTIME", C, 8},
    {"COMMENTS", C, 254},
};

// One LOANNO index shared by loans, trans and loanballoon, the three tables looked up by loan
// number.
constexpr TIndexDef kLoanNoIndex[] = {{"LOANNO", "LOANNO", false}};

// Must match VisitTrans, including the extras columns from MINPMTDUE to PENBAL. USERID here is
// only 2 wide, against 6 in the other tables.
constexpr TColumnDef kTransColumns[] = {
    {"LOANNO", C, 9},         {"TRANSDATE", D, 8},    {"TRANSNO", N, 5},
    {"NUMYEARS", N, 3},       {"PMTNO", N, 5},        {"PMTNOYR", C, 8},
    {"DUEDATE", D, 8},        {"CALCDUEDT", L, 1},    {"PENALTYDT", D, 8},
    {"CALCPENDT", L, 1},      {"PMT", N, 15, 2},      {"CALCPMT", L, 1},
    {"PMTTRANS", L, 1},       {"EXTRAPMT", N, 15, 2}, {"ADVANCE", N, 15, 2},
    {"PRINCIPAL", N, 15, 2},  {"CALCPRIN", L, 1},     {"INTEREST", N, 15, 2},
    {"ACCRUEDINT", N, 15, 2}, {"INTTRANS", L, 1},     {"PRINBAL", N, 15, 2},
    {"DAYSLATE", N, 8},       {"DAYSSINCE", N, 8},    {"PERSINCE", N, 8},
    {"RATE", N, 12, 8},       {"RATECHNG", L, 1},     {"ACCRUALRT", N, 12, 8},
    {"ACCPERRT", N, 12, 8},   {"ACCDLYRT", N, 12, 8}, {"ACCRTCHNG", L, 1},
    {"MINPMTDUE", N, 12, 8},  {"ESCROW", N, 12, 8},   {"LATEPENAL", N, 12, 8},
    {"CALCLATEPN", L, 1},     {"OTHER", N, 12, 8},    {"ESCROWBAL", N, 12, 8},
    {"PENBAL", N, 12, 8},     {"ACTUAL", L, 1},       {"PMTFREQ", N, 2},
    {"CMPFREQ", N, 2},        {"TRANSTYPE", N, 2},    {"TRANSFLAG", N, 2},
    {"USERID", C, 2},         {"RECDATE", D, 8},      {"RECTIME", C, 8},
    {"CLIENTREF", C, 8},      {"COMMENT", C, 127},
};

constexpr TColumnDef kXrefColumns[] = {
    {"LOANNO", C, 9}, {"ACCOUNTNO", C, 20}, {"PRIMARY", C, 1},
    {"USERID", C, 6}, {"RECORDDATE", D, 8}, {"RECORDTIME", C, 8},
};

constexpr TIndexDef kXrefIndexes[] = {
    {"ACCOUNTNO", "ACCOUNTNO", true},
    {"LOANNO", "LOANNO", false},
};

// sysinfo gets an empty index list, and no record visit in the row code walks it.
constexpr TColumnDef kSysinfoColumns[] = {
    {"LASTLOANNO", N, 9}, {"LASTACCTNO", C, 20}, {"INSTALDATE", D, 8}, {"RUNCNT", N, 6},
    {"LASTRUNDAT", D, 8}, {"BAKUPDATE", D, 8},   {"BAKUPCNTS", N, 6},  {"SAVECNTS", N, 6},
    {"USERLAST", C, 25},  {"USERFIRST", C, 25},  {"USERID", C, 9},     {"COMPANY", C, 40},
    {"ADDRESS1", C, 40},  {"ADDRESS2", C, 40},   {"CITY", C, 40},      {"STATE", C, 2},
    {"ZIP", C, 10},       {"COUNTRY", C, 25},    {"DBVER", N, 5, 2},
};

constexpr TColumnDef kBalloonColumns[] = {
    {"LOANNO", C, 9},
    {"BALLOONAMT", N, 15, 2},
};

const TTableDef kAccnts{"accnts", kAccntsColumns, kAccntsIndexes};
const TTableDef kLoans{"loans", kLoansColumns, kLoanNoIndex};
const TTableDef kTrans{"trans", kTransColumns, kLoanNoIndex};
const TTableDef kXref{"xref", kXrefColumns, kXrefIndexes};
const TTableDef kSysinfo{"sysinfo", kSysinfoColumns, {}};
const TTableDef kBalloon{"loanballoon", kBalloonColumns, kLoanNoIndex};

// LoanDbTables hands out the tables in this order: accnts, loans, trans, xref, sysinfo,
// loanballoon.
const TTableDef* const kAllTables[] = {&kAccnts, &kLoans, &kTrans, &kXref, &kSysinfo, &kBalloon};

}  // namespace

// A linear search by exact, case-sensitive name. On accnts, "MI" gives 3, and an unknown name
// gives nullopt.
std::optional<int> TTableDef::ColumnIndex(std::string_view column) const {
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (Columns[i].Name == column) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// The throwing form, for names the program itself must know; a missing one is raised as a
// logic_error naming the table.
const TColumnDef& TTableDef::Column(std::string_view column) const {
    const std::optional<int> index = ColumnIndex(column);
    if (!index) {
        throw std::logic_error("The table " + std::string(Name) + " has no column " +
                               std::string(column) + ".");
    }
    return Columns[static_cast<std::size_t>(*index)];
}

// Each accessor returns a file-scope constant, so callers may keep the reference.
const TTableDef& AccntsTable() {
    return kAccnts;
}
const TTableDef& LoansTable() {
    return kLoans;
}
const TTableDef& TransTable() {
    return kTrans;
}
const TTableDef& XrefTable() {
    return kXref;
}
const TTableDef& SysinfoTable() {
    return kSysinfo;
}
const TTableDef& BalloonTable() {
    return kBalloon;
}

// The span views the static array of six pointers, so it stays valid for the whole run.
std::span<const TTableDef* const> LoanDbTables() {
    return kAllTables;
}

}  // namespace qv

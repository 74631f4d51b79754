/*
 * Turns a folder of version-1 dBASE tables into the loan database. UpgradeDatabase finds the five
 * source files by case-insensitive name, reads and checks each one, and builds every loan header
 * before it writes anything. Because of that order, a missing or wrong table raises while the
 * database is still unchanged. It then refills the tables inside one TDbTransaction, copying rows
 * column by column through TRowCopy, and commits. Last it rebuilds the indexes and renames each
 * source file to a numbered backup recorded in backups_.
 */
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/loandb/amort_data_module.h"
#include "core/loandb/column_values.h"
#include "core/loandb/dbf_table.h"
#include "core/loandb/loandb_errors.h"
#include "core/loandb/loandb_rows.h"
#include "core/loandb/loandb_schema.h"
#include "core/loandb/sql_dialect.h"

namespace qv {

namespace {

namespace fs = std::filesystem;

// Backup names run from 1 to this number; when all of them already exist, the source file stays
// where it is and is not added to backups_.
constexpr int kMostBackups = 10;
// IsVersion1 takes an Accnts table with at least this many columns as version 2; the next two
// constants work the same way for Sysinfo and Trans.
constexpr std::size_t kVersion2AccntsColumns = 19;
constexpr std::size_t kVersion2SysinfoColumns = 19;
constexpr std::size_t kVersion2TransColumns = 35;
// The zero-based field position where a version-1 Loans table holds INITAMT.
constexpr std::size_t kVersion1LoanAmountColumn = 10;

// The version-1 tables in the order they are backed up.
enum TSource { kAccnts, kLoans, kXref, kTrans, kSysinfo, kSourceCount };
constexpr std::array<std::string_view, kSourceCount> kSourceNames = {
    "Accnts.dbf", "Loans.DBF", "XREF.DBF", "Trans.dbf", "Sysinfo.dbf"};
constexpr std::string_view kAccntsIndexName = "accnts.nsx";

// Compares byte by byte through std::tolower, so "LOANS.DBF" matches "Loans.DBF"; the unsigned
// char cast keeps bytes above 0x7F from reaching tolower as negative values.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Errors go into an error_code instead of throwing, so a folder that cannot be listed gives
// nullopt. When two files differ only in case, the directory's iteration order decides which one
// is found.
std::optional<fs::path> FileInFolder(const fs::path& folder, std::string_view name) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) &&
            SameNameIgnoringCase(entry.path().filename().string(), name)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// A code mapped through a table, with a fallback for any other value.
int Mapped(const TDbValue& value, std::initializer_list<std::pair<int, int>> map, int other) {
    // Only a real is looked up, as DBF numeric fields read as doubles; a whole number, text or
    // NULL gives `other`. With the PMTSPERYR pairs below, 3.0 gives 7 and 11.0 gives the fallback
    // 6.
    if (const auto* number = std::get_if<double>(&value)) {
        for (const auto& [from, to] : map) {
            if (*number == from) {
                return to;
            }
        }
    }
    return other;
}

// Text reads as 0 rather than raising as NumberOf would; NULL also reads as 0, through NumberOf.
double NumberOrZero(const TDbValue& value) {
    if (std::holds_alternative<std::string>(value)) {
        return 0.0;
    }
    return static_cast<double>(NumberOf(value));
}

// A whole number in lo..hi; the database error UnreadableValue otherwise.
std::int64_t WholeOrZero(const TDbValue& value, std::int64_t lo, std::int64_t hi) {
    // The value is first rounded to no decimals through NumericValue, so a fraction never raises;
    // for INITTERM's range 0..0xFFFF, 70000 raises.
    return WholeNumberOf(NumericValue(NumberOrZero(value), 0), lo, hi);
}

// A version-1 row into a new row of `table`: each column named in `copied` from the source
// column of the same name (or the paired one), in the new column's form.
class TRowCopy {
  public:
    // values_ starts as all NULL, one entry per column of `table`, so any column never set is
    // inserted as NULL.
    TRowCopy(const TTableDef& table, const TDbfTable& source, std::size_t row)
        : table_(table), source_(source), row_(row), values_(table.Columns.size()) {}

    void Copy(std::string_view column) { Copy(column, column); }
    void Copy(std::string_view column, std::string_view from) {
        Set(column, source_.Value(row_, from));
    }
    // `column` must name a column of the table, since its ColumnIndex is dereferenced directly.
    // Text is trimmed and cut to width, and any non-text becomes NULL. A number is rounded to the
    // column's decimals, and text there raises UnreadableValue. A date is kept only as text, which
    // TDbfTable already gives as "yyyy-mm-dd". A logical is true for any nonzero number.
    void Set(std::string_view column, const TDbValue& value) {
        const TColumnDef& def = table_.Column(column);
        TDbValue& target = values_[static_cast<std::size_t>(*table_.ColumnIndex(column))];
        if (std::holds_alternative<std::monostate>(value)) {
            target = std::monostate{};
            return;
        }
        switch (def.Kind) {
            case TColumnKind::Character: {
                const auto* text = std::get_if<std::string>(&value);
                target = text ? CharValue(*text, def.Width) : TDbValue{};
                break;
            }
            case TColumnKind::Numeric:
                target = NumericValue(NumberOf(value), def.Decimals);
                break;
            case TColumnKind::Date:
                target = std::holds_alternative<std::string>(value) ? value : TDbValue{};
                break;
            case TColumnKind::Logical:
                target = LogicalValue(NumberOf(value) != 0);
                break;
        }
    }
    const std::vector<TDbValue>& Values() const { return values_; }

  private:
    const TTableDef& table_;
    const TDbfTable& source_;
    std::size_t row_;
    std::vector<TDbValue> values_;
};

// The checks that make a table a version-1 one.
bool IsVersion1(TSource source, const TDbfTable& table) {
    // Accnts, Sysinfo and Trans are judged by column count alone, and Loans by INITAMT at field
    // 10; XREF always passes.
    const std::size_t columns = table.Fields().size();
    switch (source) {
        case kAccnts:
            return columns < kVersion2AccntsColumns;
        case kLoans:
            return columns > kVersion1LoanAmountColumn &&
                   table.Fields()[kVersion1LoanAmountColumn].Name == "INITAMT";
        case kSysinfo:
            return columns < kVersion2SysinfoColumns;
        case kTrans:
            return columns < kVersion2TransColumns;
        default:
            return true;
    }
}

// Missing text fields read as "" and missing numbers as 0; a date field must be NULL or ISO text,
// or DateOf raises.
TLoanRecord Version1Loan(const TDbfTable& loans, std::size_t row) {
    const auto value = [&loans, row](std::string_view field) { return loans.Value(row, field); };
    const auto text = [&value](std::string_view field) {
        const TDbValue v = value(field);
        const auto* t = std::get_if<std::string>(&v);
        return t ? *t : std::string();
    };
    TLoanRecord loan;
    TLoanHeader& h = loan.Header;
    h.LoanNumber = text("LOANNO");
    h.Collateral = text("COLLATERIA");
    h.PropertyAddress = text("PROPADDRES");
    h.BlockNumber = text("BLOCKNO");
    h.LotNumber = text("LOTNO");
    h.PropertyCity = text("PROPCITY");
    h.PropertyState = text("PROPSTATE");
    h.PropertyZip = text("PROPZIP");
    h.PropertyCountry = text("PROPCNTRY");
    h.OtherCollateral = text("OTHERCOLLA");
    h.AmountOfLoan = NumberOrZero(value("INITAMT"));
    h.InitialPeriods = static_cast<std::uint16_t>(WholeOrZero(value("INITTERM"), 0, 0xFFFF));
    h.Points = static_cast<float>(NumberOrZero(value("POINTS")));
    h.OriginationDate = DateOf(value("ORIGDATE"));
    h.FirstPaymentDate = DateOf(value("FRSTPMTDT"));
    // A first payment on the origination day marks the loan as paid in advance.
    h.AdvancePayment = h.FirstPaymentDate == h.OriginationDate;
    // The stored code 0..254 shifts up by one, so 0 becomes 1; a table without PNTSMTHD gets 1,
    // and a value above 254 raises UnreadableValue.
    h.PointsPaidHow = loans.Has("PNTSMTHD")
                          ? static_cast<std::uint8_t>(WholeOrZero(value("PNTSMTHD"), 0, 254) + 1)
                          : 1;
    h.PeriodicPayment = NumberOrZero(value("REGPMT"));
    h.AnnualRate = static_cast<float>(NumberOrZero(value("INITRATE")));
    // Version-1 codes are renumbered through these pairs; any other value, NULL included, gives 6
    // for both PaymentPeriod and Compounding.
    h.PaymentPeriod = static_cast<std::uint8_t>(
        Mapped(value("PMTSPERYR"), {{0, 2}, {1, 3}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}}, 6));
    h.Compounding = static_cast<std::uint8_t>(
        Mapped(value("CMPPERYR"),
               {{0, 1}, {1, 2}, {2, 3}, {3, 6}, {4, 7}, {5, 8}, {6, 9}, {7, 10}, {8, 0}}, 6));
    // Read once because two header fields derive from it. For example, 1 gives AmortMethod 3
    // without the US rule, while 5 has no AmortMethod pair, so it falls back to 0 and sets
    // ApplyUSRule.
    const TDbValue method = value("AMORTMTHD");
    h.AmortMethod =
        static_cast<std::uint8_t>(Mapped(method, {{0, 1}, {1, 3}, {2, 2}, {3, 0}, {4, 5}}, 0));
    h.ApplyUSRule = Mapped(method, {{5, 1}}, 0) == 1;
    h.RateBasis = static_cast<std::uint8_t>(Mapped(value("RATEBASIS"), {{1, 3}, {2, 4}}, 0));
    h.AccelMethod = 0;
    h.TwiceMonthlyDays = 0;
    h.WeekendAdjust = 0;
    h.LastPeriodAdjust = 1;
    h.LastDayOfMonthAdjust = 1;
    h.OddInterestPaidWhen = 1;
    h.OddInterestCalc = 2;
    h.ShortInterestPaidHow = 1;
    h.ShortInterestCalc = 2;
    return loan;
}

}  // namespace

// True when the folder holds the database file or a version-1 Accnts table under any case of its
// name.
bool TdmAmort::HoldsDatabase(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_regular_file(DatabaseFile(folder), ignored) ||
           FileInFolder(folder, kSourceNames[kAccnts]).has_value();
}

// Only Sysinfo is read; a folder without it has nothing to upgrade.
bool TdmAmort::HasVersion1Tables() const {
    const std::optional<fs::path> sysinfo = FileInFolder(folder_, kSourceNames[kSysinfo]);
    if (!sysinfo) {
        return false;
    }
    try {
        return IsVersion1(kSysinfo, TDbfTable::Read(*sysinfo));
    } catch (const EAmortDB&) {
        // A damaged table still asks for the upgrade, which says what is wrong with it.
        return true;
    }
}

// Every file is located, read and checked, and every loan is built, before the first write. A
// missing table raises MissingSourceTable and a newer one raises NotVersion1Table while the
// database is unchanged.
void TdmAmort::UpgradeDatabase() {
    if (transfer_) {
        throw std::logic_error("The database is upgraded outside a transfer.");
    }
    std::array<fs::path, kSourceCount> files;
    for (int s = 0; s < kSourceCount; ++s) {
        const std::optional<fs::path> file = FileInFolder(folder_, kSourceNames[s]);
        if (!file) {
            RaiseAmortDbError(AmortDbError::MissingSourceTable);
        }
        files[s] = *file;
    }
    std::vector<TDbfTable> sources;
    for (int s = 0; s < kSourceCount; ++s) {
        sources.push_back(TDbfTable::Read(files[s]));
        if (!IsVersion1(static_cast<TSource>(s), sources.back())) {
            RaiseAmortDbError(AmortDbError::NotVersion1Table);
        }
    }
    std::vector<TLoanRecord> loans;
    for (std::size_t r = 0; r < sources[kLoans].RowCount(); ++r) {
        loans.push_back(Version1Loan(sources[kLoans], r));
    }

    const TSqlDialect& sql = db_->Dialect();
    // Until Commit, an exception from any delete or insert below rolls all of them back when the
    // transaction is destroyed.
    TDbTransaction transaction(*db_);
    for (const TTableDef* table : LoanDbTables()) {
        db_->Execute(sql.Delete(*table, {}));
    }
    // One prepared insert per table, run once per row with values in the table's column order.
    const auto insert = [this, &sql](const TTableDef& table) {
        return db_->Prepare(sql.Insert(table));
    };

    auto accounts = insert(AccntsTable());
    const TDbfTable& accnts = sources[kAccnts];
    for (std::size_t r = 0; r < accnts.RowCount(); ++r) {
        TRowCopy row(AccntsTable(), accnts, r);
        for (const char* column :
             {"ACCOUNTNO", "LASTNAME", "FIRSTNAME", "MI", "ADDRESS1", "ADDRESS2", "CITY", "STATE",
              "ZIP", "COUNTRY", "PHONE1", "PHONE2", "PHONE2EXT", "USERID", "RECORDDATE",
              "RECORDTIME", "COMMENT", "BUSINESS"}) {
            row.Copy(column);
        }
        accounts->Run(row.Values());
    }

    auto loanRows = insert(LoansTable());
    for (const TLoanRecord& loan : loans) {
        loanRows->Run(LoanRow(loan));
    }

    auto sysinfoRows = insert(SysinfoTable());
    const TDbfTable& sysinfo = sources[kSysinfo];
    // Every Sysinfo row gets kLoanDatabaseVersion, rounded to two decimals, in DBVER.
    const TDbValue version = NumericValue(kLoanDatabaseVersion, 2);
    for (std::size_t r = 0; r < sysinfo.RowCount(); ++r) {
        TRowCopy row(SysinfoTable(), sysinfo, r);
        for (const char* column :
             {"LASTLOANNO", "LASTACCTNO", "INSTALDATE", "RUNCNT", "LASTRUNDAT", "BAKUPDATE",
              "BAKUPCNTS", "SAVECNTS", "USERLAST", "USERFIRST", "USERID", "COMPANY"}) {
            row.Copy(column);
        }
        row.Set("DBVER", version);
        sysinfoRows->Run(row.Values());
    }
    if (sysinfo.RowCount() == 0) {
        // The row that tells this database from one still to take over.
        std::vector<TDbValue> row(SysinfoTable().Columns.size());
        // The first column gets 0 and the last column the version, which relies on DBVER being the
        // last column of SysinfoTable; all other columns stay NULL.
        row[0] = std::int64_t{0};
        row.back() = version;
        sysinfoRows->Run(row);
    }

    auto transRows = insert(TransTable());
    const TDbfTable& trans = sources[kTrans];
    for (std::size_t r = 0; r < trans.RowCount(); ++r) {
        TRowCopy row(TransTable(), trans, r);
        for (const char* column :
             {"LOANNO", "TRANSNO", "PMTNOYR", "RATE", "PMT", "PRINCIPAL", "INTEREST", "PRINBAL",
              "USERID", "TRANSDATE", "DUEDATE", "DAYSLATE", "MINPMTDUE", "ADVANCE", "ESCROW",
              "OTHER", "COMMENT"}) {
            row.Copy(column);
        }
        // ACTUAL is read as a number, so text counts as 0 and becomes false.
        row.Set("ACTUAL", LogicalValue(NumberOrZero(trans.Value(r, "ACTUAL")) != 0));
        // These columns have new names and are filled from their version-1 names.
        row.Copy("RECDATE", "RECORDDATE");
        row.Copy("RECTIME", "RECORDTIME");
        row.Copy("CLIENTREF", "CLIREFNO");
        // Calculation flags with no version-1 source all start false.
        for (const char* flag : {"CALCPMT", "CALCDUEDT", "CALCPENDT", "PMTTRANS", "CALCPRIN",
                                 "INTTRANS", "RATECHNG", "ACCRTCHNG", "CALCLATEPN"}) {
            row.Set(flag, LogicalValue(false));
        }
        transRows->Run(row.Values());
    }

    auto links = insert(XrefTable());
    const TDbfTable& xref = sources[kXref];
    for (std::size_t r = 0; r < xref.RowCount(); ++r) {
        TRowCopy row(XrefTable(), xref, r);
        for (const char* column :
             {"LOANNO", "ACCOUNTNO", "PRIMARY", "USERID", "RECORDDATE", "RECORDTIME"}) {
            row.Copy(column);
        }
        links->Run(row.Values());
    }
    // Indexes are rebuilt only after the commit, and source files are renamed last, so a failure
    // while renaming leaves the upgraded data committed.
    transaction.Commit();
    RebuildIndexes();

    backups_.clear();
    // The old Accnts index goes first; fs::remove throws filesystem_error if it cannot be deleted.
    if (const std::optional<fs::path> index = FileInFolder(folder_, kAccntsIndexName)) {
        fs::remove(*index);
    }
    for (const fs::path& file : files) {
        // For example, Accnts.dbf becomes Accnts1.dbf, or Accnts2.dbf when Accnts1.dbf exists; the
        // name keeps the file's own stem and extension.
        for (int n = 1; n <= kMostBackups; ++n) {
            fs::path backup = file;
            backup.replace_filename(file.stem().string() + std::to_string(n) +
                                    file.extension().string());
            if (!fs::exists(backup)) {
                fs::rename(file, backup);
                backups_.push_back(backup);
                break;
            }
        }
    }
}

}  // namespace qv

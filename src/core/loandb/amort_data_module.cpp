/*
 * Keeps the loan database: accounts, loans, account–loan links, schedule rows, balloon amounts and
 * one system-information row, over a connection whose tables are created when the module is built.
 * A transfer loads or saves one loan for a window: BeginTransfer points at the caller's account,
 * header and period records and opens a transaction, FinishTransfer reads or writes by account and
 * loan number and commits, and CancelTransfer drops the transaction and pointers. The other
 * methods stand alone, most of them in their own transaction. The loan number ties loans, links,
 * schedule rows and balloon amounts together, so renaming and deleting a loan touch all of those
 * tables at once.
 */
#include "core/loandb/amort_data_module.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <stdexcept>
#include <utility>

#include "core/base/today.h"
#include "core/loandb/column_values.h"
#include "core/loandb/loandb_errors.h"
#include "core/loandb/loandb_rows.h"
#include "core/loandb/loandb_schema.h"
#include "core/loandb/sql_dialect.h"
#include "core/loandb/sqlite_connection.h"

namespace qv {

namespace {

// Index of DBVER in the Sysinfo column list; a selected row begins with the record number, so its
// value is read one column further on.
constexpr int kSysinfoVersionColumn = 18;
// Versions are stored as decimal numbers and compared within this margin rather than for equality.
constexpr double kVersionTolerance = 0.01;
// Letters taken from each of the last and first names.
constexpr int kPrefixLetters = 3;
// The highest last loan number Sysinfo's column holds.
constexpr std::int64_t kMostLoanNumber = 999'999'999;

// The record number, by which statements on one row find it.
constexpr TSqlCondition kByRecord{"", TSqlOp::Equal};
constexpr TSqlCondition kByLoan{"LOANNO", TSqlOp::Equal};
constexpr TSqlCondition kByAccount{"ACCOUNTNO", TSqlOp::Equal, true};
// Paired with a record number to leave the row being edited out of a uniqueness count.
constexpr TSqlCondition kNotRecord{"", TSqlOp::Differs};

// One index tag to rebuild and the progress position at which its rebuilding starts.
struct TIndexStep {
    const TTableDef& Table;
    std::string_view Tag;
    int Base;
};

// Numbers are stored trimmed, so every value bound for a lookup is trimmed the same way.
TDbValue Text(std::string_view text) {
    return TrimmedText(text);
}

// A value outside the enumeration searches by last name.
std::string_view SearchColumn(TAccountSearch column) {
    switch (column) {
        case TAccountSearch::AccountNo:
            return "ACCOUNTNO";
        case TAccountSearch::LastName:
            return "LASTNAME";
        case TAccountSearch::FirstName:
            return "FIRSTNAME";
    }
    return "LASTNAME";
}

// A value outside the enumeration compares for equality.
TSqlOp SqlOp(TLoanComparison comparison) {
    switch (comparison) {
        case TLoanComparison::Equal:
            return TSqlOp::Equal;
        case TLoanComparison::Greater:
            return TSqlOp::Greater;
        case TLoanComparison::Less:
            return TSqlOp::Less;
    }
    return TSqlOp::Equal;
}

// The first characters of a name, upper-cased, that begin an account number.
std::string PrefixOf(std::string_view text) {
    return UpperCased(CutToWidth(TrimmedText(text), kPrefixLetters));
}

// Today's day number and the local time as HH:MM:SS, the stamp written on new rows unless
// SetStampSource replaces it.
TRecordStamp ClockStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    return {DayNumberOf(Today()), time};
}

// For Count queries: one step, then the single column read as a whole number.
std::int64_t CountOf(TDbStatement& statement, std::span<const TDbValue> values) {
    statement.Bind(values);
    statement.Step();
    return static_cast<std::int64_t>(NumberOf(statement.Column(0)));
}

// Any table not named here, the balloon table among them, reports LoansNotCreated.
AmortDbError NotCreatedError(const TTableDef& table) {
    if (&table == &AccntsTable()) {
        return AmortDbError::AccountsNotCreated;
    }
    if (&table == &TransTable()) {
        return AmortDbError::TransNotCreated;
    }
    if (&table == &XrefTable()) {
        return AmortDbError::XRefNotCreated;
    }
    if (&table == &SysinfoTable()) {
        return AmortDbError::SysInfoNotCreated;
    }
    return AmortDbError::LoansNotCreated;
}

// The folder is made first: the default one does not exist until the database is first used.
std::unique_ptr<TDbConnection> OpenInFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return OpenSqliteDatabase(folder / kLoanDatabaseFileName);
}

}  // namespace

// Opening and creating the tables run on every construction, so the module is never left without
// its tables.
TdmAmort::TdmAmort(const std::filesystem::path& folder)
    : folder_(folder), db_(OpenInFolder(folder)), stampSource_(ClockStamp) {
    CreateTables();
}

// A transfer still open when the module goes away is dropped without its commit.
TdmAmort::~TdmAmort() {
    CancelTransfer();
}

// The path only; nothing is opened or created.
std::filesystem::path TdmAmort::DatabaseFile(const std::filesystem::path& folder) {
    return folder / kLoanDatabaseFileName;
}

void TdmAmort::SetStampSource(TStampSource source) {
    stampSource_ = std::move(source);
}

void TdmAmort::SetProgress(TProgressCallback progress) {
    progress_ = std::move(progress);
}

// All tables and indexes are created in one transaction; an engine error on any of them raises
// that table's not-created error instead.
void TdmAmort::CreateTables() {
    const TSqlDialect& sql = db_->Dialect();
    TDbTransaction transaction(*db_);
    for (const TTableDef* table : LoanDbTables()) {
        try {
            db_->Execute(sql.CreateTable(*table));
            for (const TIndexDef& index : table->Indexes) {
                db_->Execute(sql.CreateIndex(*table, index));
            }
        } catch (const EDbEngine&) {
            RaiseAmortDbError(NotCreatedError(*table));
        }
    }
    transaction.Commit();
}

TRecordStamp TdmAmort::Stamp() const {
    return stampSource_();
}

// Without a callback, progress reports are dropped.
void TdmAmort::Report(int position) const {
    if (progress_) {
        progress_(position);
    }
}

// -1 when Sysinfo lacks DBVER at its place, or is empty while version-1 tables exist; the current
// version for an empty Sysinfo in a new database; -2 when the stored version is null.
double TdmAmort::DatabaseVersion() {
    const std::vector<TDbColumnInfo> columns = db_->TableColumns(std::string(SysinfoTable().Name));
    if (columns.size() <= kSysinfoVersionColumn || columns[kSysinfoVersionColumn].Name != "DBVER") {
        return -1.0;
    }
    auto statement = db_->Prepare(db_->Dialect().Select(SysinfoTable(), TSqlQuery::Rows().First()));
    statement->Bind({});
    if (!statement->Step()) {
        return HasVersion1Tables() ? -1.0 : kLoanDatabaseVersion;
    }
    const TDbValue version = statement->Column(kSysinfoVersionColumn + 1);
    if (std::holds_alternative<std::monostate>(version)) {
        return -2.0;
    }
    return static_cast<double>(NumberOf(version));
}

// ---- transfer

void TdmAmort::BeginTransfer(TAccountInfo* accountInfo, TLoanHeader* header, TTransferMode mode,
                             std::vector<TPeriodRecord>* periods) {
    // The version is checked before any earlier transfer is cancelled, so a wrong database leaves
    // the module as it was.
    if (!accountInfo || !header || !periods) {
        RaiseAmortDbError(AmortDbError::RecordsNotInitialized);
    }
    if (std::fabs(DatabaseVersion() - kLoanDatabaseVersion) > kVersionTolerance) {
        RaiseAmortDbError(AmortDbError::WrongVersion);
    }
    // Only one transfer is open at a time; beginning another drops the first.
    CancelTransfer();
    transfer_ = std::make_unique<TDbTransaction>(*db_);
    accountInfo_ = accountInfo;
    header_ = header;
    periods_ = periods;
    mode_ = mode;
}

// Inputs go into the header first; a save writes the buffer's own periods, while a load reads into
// loadedPeriods_, which reach the buffer only after the commit.
void TdmAmort::BeginTransfer(TbufFlexAmort& buffer, TTransferMode mode) {
    buffer.InputsToHeader();
    BeginTransfer(&buffer.AccountInfo(), &buffer.LoanHeader(), mode,
                  mode == TTransferMode::Save ? &buffer.EditablePeriods() : &loadedPeriods_);
    buffer_ = &buffer;
}

bool TdmAmort::InTransfer() const {
    return transfer_ != nullptr;
}

void TdmAmort::RequireTransfer() const {
    if (!transfer_) {
        RaiseAmortDbError(AmortDbError::ModuleNotInitialized);
    }
}

// A load of an unknown loan returns false with the transfer still open; a save needs both the
// account and the loan to exist already, as NewLoan makes them.
bool TdmAmort::FinishTransfer(std::string_view accountNumber, std::string_view loanNumber) {
    RequireTransfer();
    if (mode_ == TTransferMode::Load) {
        if (!LoadLoan(accountNumber, loanNumber)) {
            return false;
        }
    } else {
        if (!AccountExists(accountNumber)) {
            RaiseAmortDbError(AmortDbError::AccountNoRequired);
        }
        if (!LoanExists(loanNumber)) {
            RaiseAmortDbError(AmortDbError::LoanNoRequired);
        }
        SaveLoan(loanNumber);
    }
    transfer_->Commit();
    // The buffer's inputs and periods change only once the loaded records are committed.
    if (buffer_ && mode_ == TTransferMode::Load) {
        buffer_->HeaderToInputs();
        buffer_->EditablePeriods() = std::move(loadedPeriods_);
    }
    CancelTransfer();
    return true;
}

void TdmAmort::CancelTransfer() {
    transfer_.reset();
    accountInfo_ = nullptr;
    header_ = nullptr;
    periods_ = nullptr;
    buffer_ = nullptr;
    loadedPeriods_.clear();
}

// The loan's figures (every column that is not text), its final balloon amount and its
// schedule rows, as one transaction.
void TdmAmort::SaveLoan(std::string_view loanNumber) {
    const TSqlDialect& sql = db_->Dialect();
    const TTableDef& loans = LoansTable();
    const TRecordStamp stamp = Stamp();
    TLoanRecord saved;
    saved.Header = *header_;
    saved.RecordDate = stamp.Date;
    saved.RecordTime = stamp.Time;
    // The loan row is built from the header with the new stamp; only its non-text columns and
    // RECORDTIME are written, so the loan number and the collateral texts, which PostLoan
    // maintains, stay as stored.
    const std::vector<TDbValue> row = LoanRow(saved);
    std::vector<std::string_view> columns;
    std::vector<TDbValue> values;
    for (std::size_t i = 0; i < loans.Columns.size(); ++i) {
        const TColumnDef& column = loans.Columns[i];
        if (column.Kind != TColumnKind::Character || column.Name == "RECORDTIME") {
            columns.push_back(column.Name);
            values.push_back(row[i]);
        }
    }
    // The loan number goes last, for the WHERE condition of the update.
    values.push_back(Text(loanNumber));

    TDbTransaction transaction(*db_);
    db_->Prepare(sql.Update(loans, columns, std::span(&kByLoan, 1)))->Run(values);
    StoreBalloonAmount(loanNumber, header_->FinalBalloonAmount);
    // The schedule is replaced whole: every old row of the loan deleted, then each period inserted
    // with the same stamp.
    db_->Prepare(sql.Delete(TransTable(), std::span(&kByLoan, 1)))->Run({Text(loanNumber)});
    auto insert = db_->Prepare(sql.Insert(TransTable()));
    const std::string number = TrimmedText(loanNumber);
    for (const TPeriodRecord& record : *periods_) {
        insert->Run(TransRow(number, record, stamp));
    }
    transaction.Commit();
}

// Everything is read and checked before the window's records change.
bool TdmAmort::LoadLoan(std::string_view accountNumber, std::string_view loanNumber) {
    // Nothing reaches the caller's records until the header passes LoanHeaderTakeable, so a bad
    // stored loan raises UnreadableValue and leaves the window as it was.
    std::optional<TLoanRecord> loan = FindLoan(loanNumber);
    if (!loan) {
        return false;
    }
    // A missing account is not an error: the account fields are then left as they were.
    const std::optional<TAccountRecord> account = FindAccount(accountNumber);
    const std::optional<double> balloon = StoredBalloonAmount(loan->Header.LoanNumber);
    auto rows = db_->Prepare(db_->Dialect().Select(TransTable(), TSqlQuery::Rows({kByLoan})));
    rows->Bind({loan->Header.LoanNumber});
    std::vector<TPeriodRecord> periods;
    while (rows->Step()) {
        periods.push_back(ReadTransRow(*rows));
    }
    // The recalculation after a load carries the running totals on from the origination row's,
    // which the table does not keep: they are that row's own figures, as the schedule starts them.
    if (!periods.empty()) {
        TPeriodRecord& origination = periods.front();
        origination.RunningPayment = origination.Payment;
        origination.RunningExtra = origination.ExtraPayment;
        origination.RunningPrincipal = origination.Principal;
        origination.RunningInterest = origination.Interest;
    }
    TLoanHeader header = loan->Header;
    // Without a balloon row the amount already in the header is kept rather than reset.
    header.FinalBalloonAmount = balloon ? *balloon : header_->FinalBalloonAmount;
    // The record count is the number of rows actually read, not a stored figure.
    header.RecordCount = static_cast<std::int32_t>(periods.size());
    if (!LoanHeaderTakeable(header, periods.size())) {
        RaiseAmortDbError(AmortDbError::UnreadableValue);
    }

    // The account's fields are copied one by one into the caller's account info.
    if (account) {
        TAccountInfo& info = *accountInfo_;
        info.AccountNumber = account->AccountNumber;
        info.FirstName = account->FirstName;
        info.MiddleInitial = account->MiddleInitial;
        info.LastName = account->LastName;
        info.Business = account->Business;
        info.Address1 = account->Address1;
        info.Address2 = account->Address2;
        info.City = account->City;
        info.Zip = account->Zip;
        info.Country = account->Country;
        info.Phone1 = account->Phone1;
        info.Phone2 = account->Phone2;
        info.Phone2Extension = account->Phone2Extension;
        info.State = account->State;
    }
    *header_ = std::move(header);
    *periods_ = std::move(periods);
    return true;
}

// ---- accounts

TAccountRecord TdmAmort::NewAccount() {
    TAccountRecord account;
    newAccountFilled_ = false;
    if (!accountInfo_) {
        return account;
    }
    const TAccountInfo& info = *accountInfo_;
    if (TrimmedText(info.FirstName).empty() && TrimmedText(info.LastName).empty() &&
        TrimmedText(info.Business).empty()) {
        return account;
    }
    const TTableDef& accnts = AccntsTable();
    const auto take = [&accnts](std::string_view column, const std::string& text) {
        return CutToWidth(TrimmedText(text), accnts.Column(column).Width);
    };
    account.FirstName = take("FIRSTNAME", info.FirstName);
    account.LastName = take("LASTNAME", info.LastName);
    account.Business = take("BUSINESS", info.Business);
    account.Address1 = take("ADDRESS1", info.Address1);
    account.Address2 = take("ADDRESS2", info.Address2);
    account.City = take("CITY", info.City);
    account.Zip = take("ZIP", info.Zip);
    account.Country = take("COUNTRY", info.Country);
    account.Phone1 = take("PHONE1", info.Phone1);
    account.Phone2 = take("PHONE2", info.Phone2);
    account.Phone2Extension = take("PHONE2EXT", info.Phone2Extension);
    account.State = take("STATE", info.State);
    newAccountFilled_ = true;
    return account;
}

// A blank number never exists; the row numbered `except` is left out of the count, so an edited
// account does not clash with itself.
bool TdmAmort::AccountExists(std::string_view accountNumber, TRecordNumber except) {
    if (TrimmedText(accountNumber).empty()) {
        return false;
    }
    auto count = db_->Prepare(
        db_->Dialect().Select(AccntsTable(), TSqlQuery::Count({kByAccount, kNotRecord})));
    const TDbValue values[] = {Text(accountNumber), std::int64_t{except}};
    return CountOf(*count, values) > 0;
}

// The prefix and the first count, from the accounts it already numbers plus one, that no
// account has.
std::string TdmAmort::NewAccountNumber(const TAccountRecord& account) {
    // Last name "Smith" and first name "John" give "SMIJOH"; with two accounts already starting
    // so, the first try is "SMIJOH003", and each number in use moves to the next.
    const std::string prefix = PrefixOf(account.LastName) + PrefixOf(account.FirstName);
    if (prefix.empty()) {
        RaiseAmortDbError(AmortDbError::AccountNoRequired);
    }
    auto count = db_->Prepare(db_->Dialect().Select(
        AccntsTable(), TSqlQuery::Count({{"ACCOUNTNO", TSqlOp::StartsWith, true}})));
    const TDbValue values[] = {prefix};
    // The count is printed with at least three digits; the loop ends only at an unused number.
    for (std::int64_t n = CountOf(*count, values) + 1;; ++n) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(n));
        std::string number = prefix + digits;
        if (!AccountExists(number)) {
            return number;
        }
    }
}

// Record number 0 means a new account: a blank number is generated and the row stamped, a given
// one must be unused. An existing account needs a number no other record has; all its columns are
// rewritten, and a changed number is carried into the links.
void TdmAmort::PostAccount(TAccountRecord& account) {
    const TSqlDialect& sql = db_->Dialect();
    const TTableDef& accnts = AccntsTable();
    TDbTransaction transaction(*db_);
    TAccountRecord stored = account;
    stored.AccountNumber = TrimmedText(account.AccountNumber);
    if (stored.RecordNumber == 0) {
        if (stored.AccountNumber.empty()) {
            stored.AccountNumber = NewAccountNumber(stored);
            const TRecordStamp stamp = Stamp();
            stored.RecordDate = stamp.Date;
            stored.RecordTime = stamp.Time;
        } else if (AccountExists(stored.AccountNumber)) {
            RaiseAmortDbError(AmortDbError::AccountNoInUse);
        }
        db_->Prepare(sql.Insert(accnts))->Run(AccountRow(stored));
        // The new row's record number, used to read the stored account back.
        stored.RecordNumber = db_->LastInsertRecord();
    } else {
        const TAccountRecord before = ReadAccount(stored.RecordNumber);
        if (stored.AccountNumber.empty()) {
            RaiseAmortDbError(AmortDbError::AccountNoRequired);
        }
        if (AccountExists(stored.AccountNumber, stored.RecordNumber)) {
            RaiseAmortDbError(AmortDbError::AccountNoInUse);
        }
        std::vector<std::string_view> columns;
        for (const TColumnDef& column : accnts.Columns) {
            columns.push_back(column.Name);
        }
        std::vector<TDbValue> values = AccountRow(stored);
        // The record number goes last, for the WHERE condition.
        values.push_back(std::int64_t{stored.RecordNumber});
        db_->Prepare(sql.Update(accnts, columns, std::span(&kByRecord, 1)))->Run(values);
        if (before.AccountNumber != stored.AccountNumber) {
            const std::string_view linkColumn[] = {"ACCOUNTNO"};
            db_->Prepare(sql.Update(XrefTable(), linkColumn, std::span(&kByAccount, 1)))
                ->Run({stored.AccountNumber, before.AccountNumber});
        }
    }
    // The caller's record becomes what the table now holds, before the commit.
    account = ReadAccount(stored.RecordNumber);
    transaction.Commit();
}

// An account that any link still names is kept and false returned; ReadAccount throws out_of_range
// for an unknown record number.
bool TdmAmort::DeleteAccount(TRecordNumber recordNumber) {
    const TSqlDialect& sql = db_->Dialect();
    TDbTransaction transaction(*db_);
    const TAccountRecord account = ReadAccount(recordNumber);
    auto links = db_->Prepare(sql.Select(XrefTable(), TSqlQuery::Count({kByAccount})));
    const TDbValue values[] = {account.AccountNumber};
    if (!account.AccountNumber.empty() && CountOf(*links, values) > 0) {
        return false;
    }
    db_->Prepare(sql.Delete(AccntsTable(), std::span(&kByRecord, 1)))->Run({recordNumber});
    transaction.Commit();
    return true;
}

// Throws std::out_of_range when no row has the record number.
TAccountRecord TdmAmort::ReadAccount(TRecordNumber recordNumber) {
    auto row = db_->Prepare(db_->Dialect().Select(AccntsTable(), TSqlQuery::Rows({kByRecord})));
    row->Bind({recordNumber});
    if (!row->Step()) {
        throw std::out_of_range("No account has the record number " + std::to_string(recordNumber) +
                                ".");
    }
    return ReadAccountRow(*row);
}

// A blank number finds nothing without a query; otherwise the first matching row.
std::optional<TAccountRecord> TdmAmort::FindAccount(std::string_view accountNumber) {
    if (TrimmedText(accountNumber).empty()) {
        return std::nullopt;
    }
    auto row =
        db_->Prepare(db_->Dialect().Select(AccntsTable(), TSqlQuery::Rows({kByAccount}).First()));
    row->Bind({Text(accountNumber)});
    if (!row->Step()) {
        return std::nullopt;
    }
    return ReadAccountRow(*row);
}

// The first account, in the order of the chosen column, at or after `text`; empty text gives the
// first of all. Nothing when no row qualifies.
std::optional<TRecordNumber> TdmAmort::SeekAccount(TAccountSearch column, std::string_view text) {
    const std::string_view name = SearchColumn(column);
    TSqlQuery query = TSqlQuery::RecordNumbers().OrderedBy(name, true).First();
    std::vector<TDbValue> values;
    if (!text.empty()) {
        query.Where.push_back({name, TSqlOp::GreaterOrEqual, true});
        values.push_back(std::string(text));
    }
    auto row = db_->Prepare(db_->Dialect().Select(AccntsTable(), query));
    row->Bind(values);
    if (!row->Step()) {
        return std::nullopt;
    }
    // The query selects only record numbers, so column 0 holds one.
    return std::get<std::int64_t>(row->Column(0));
}

std::vector<TRecordNumber> TdmAmort::AccountOrder(TAccountSearch column) {
    auto rows = db_->Prepare(db_->Dialect().Select(
        AccntsTable(), TSqlQuery::RecordNumbers().OrderedBy(SearchColumn(column), true)));
    rows->Bind({});
    std::vector<TRecordNumber> order;
    while (rows->Step()) {
        order.push_back(std::get<std::int64_t>(rows->Column(0)));
    }
    return order;
}

std::vector<TAccountRecord> TdmAmort::ListAccounts() {
    auto rows = db_->Prepare(db_->Dialect().Select(AccntsTable(), TSqlQuery::Rows()));
    rows->Bind({});
    std::vector<TAccountRecord> accounts;
    while (rows->Step()) {
        accounts.push_back(ReadAccountRow(*rows));
    }
    return accounts;
}

std::int64_t TdmAmort::AccountCount() {
    auto count = db_->Prepare(db_->Dialect().Select(AccntsTable(), TSqlQuery::Count()));
    return CountOf(*count, {});
}

// ---- loans

bool TdmAmort::LoanExists(std::string_view loanNumber, TRecordNumber except) {
    if (TrimmedText(loanNumber).empty()) {
        return false;
    }
    auto count =
        db_->Prepare(db_->Dialect().Select(LoansTable(), TSqlQuery::Count({kByLoan, kNotRecord})));
    const TDbValue values[] = {Text(loanNumber), std::int64_t{except}};
    return CountOf(*count, values) > 0;
}

// Without a Sysinfo row one is inserted holding the current database version, and numbering starts
// after 0. From the stored last number plus one, numbers already used by a loan are skipped: last
// 41 with loan "42" present gives "43", which is stored as the new last number and returned.
std::string TdmAmort::NextLoanNo() {
    const TSqlDialect& sql = db_->Dialect();
    const TTableDef& sysinfo = SysinfoTable();
    TDbTransaction transaction(*db_);
    auto row = db_->Prepare(sql.Select(sysinfo, TSqlQuery::Rows().First()));
    row->Bind({});
    TRecordNumber recordNumber = 0;
    std::int64_t last = 0;
    if (row->Step()) {
        recordNumber = std::get<std::int64_t>(row->Column(0));
        // The stored last number is read as a whole number between 0 and kMostLoanNumber.
        last = WholeNumberOf(row->Column(1), 0, kMostLoanNumber);
    } else {
        std::vector<TDbValue> values(sysinfo.Columns.size());
        values[0] = std::int64_t{0};
        values[kSysinfoVersionColumn] =
            NumericValue(kLoanDatabaseVersion, sysinfo.Columns[kSysinfoVersionColumn].Decimals);
        db_->Prepare(sql.Insert(sysinfo))->Run(values);
        recordNumber = db_->LastInsertRecord();
    }
    std::int64_t next = last + 1;
    while (LoanExists(std::to_string(next))) {
        ++next;
    }
    const std::string_view column[] = {"LASTLOANNO"};
    db_->Prepare(sql.Update(sysinfo, column, std::span(&kByRecord, 1)))->Run({next, recordNumber});
    transaction.Commit();
    return std::to_string(next);
}

// Only during a save transfer: inserts the transfer's header under the next loan number, its
// balloon amount and the link to the account, which must exist. The schedule rows are written
// later by SaveLoan.
std::string TdmAmort::NewLoan(std::string_view accountNumber) {
    RequireTransfer();
    if (mode_ != TTransferMode::Save) {
        throw std::logic_error("A loan is only added while saving.");
    }
    TDbTransaction transaction(*db_);
    if (!AccountExists(accountNumber)) {
        RaiseAmortDbError(AmortDbError::AccountNoRequired);
    }
    TLoanRecord loan;
    loan.Header = *header_;
    loan.Header.LoanNumber = NextLoanNo();
    db_->Prepare(db_->Dialect().Insert(LoansTable()))->Run(LoanRow(loan));
    StoreBalloonAmount(loan.Header.LoanNumber, loan.Header.FinalBalloonAmount);
    LinkAccountLoan(accountNumber, loan.Header.LoanNumber);
    transaction.Commit();
    return loan.Header.LoanNumber;
}

// Updates only the loan number and the collateral and property texts, found by record number; a
// new number must be unused and is carried into the links, schedule rows and balloon amount. The
// caller's record is then read back.
void TdmAmort::PostLoan(TLoanRecord& loan) {
    const TSqlDialect& sql = db_->Dialect();
    TDbTransaction transaction(*db_);
    const TLoanRecord before = ReadLoan(loan.RecordNumber);
    const std::string number = TrimmedText(loan.Header.LoanNumber);
    if (number.empty()) {
        RaiseAmortDbError(AmortDbError::LoanNoRequired);
    }
    if (LoanExists(number, loan.RecordNumber)) {
        RaiseAmortDbError(AmortDbError::LoanNoInUse);
    }
    const std::string_view columns[] = {"LOANNO",    "COLLATERIA", "PROPADDRES", "BLOCKNO",
                                        "LOTNO",     "PROPCITY",   "PROPSTATE",  "PROPZIP",
                                        "PROPCNTRY", "OTHERCOLLA"};
    const std::vector<TDbValue> row = LoanRow(loan);
    std::vector<TDbValue> values;
    for (const std::string_view column : columns) {
        // Every name listed must be a column of the loans table: the index is dereferenced
        // unchecked.
        values.push_back(row[static_cast<std::size_t>(*LoansTable().ColumnIndex(column))]);
    }
    values.push_back(std::int64_t{loan.RecordNumber});
    db_->Prepare(sql.Update(LoansTable(), columns, std::span(&kByRecord, 1)))->Run(values);
    if (before.Header.LoanNumber != number) {
        const std::string_view loanColumn[] = {"LOANNO"};
        for (const TTableDef* table : {&XrefTable(), &TransTable(), &BalloonTable()}) {
            db_->Prepare(sql.Update(*table, loanColumn, std::span(&kByLoan, 1)))
                ->Run({number, before.Header.LoanNumber});
        }
    }
    loan = ReadLoan(loan.RecordNumber);
    transaction.Commit();
}

// Nothing when the loan has no balloon row; the amount is the row's third column.
std::optional<double> TdmAmort::StoredBalloonAmount(std::string_view loanNumber) {
    auto row =
        db_->Prepare(db_->Dialect().Select(BalloonTable(), TSqlQuery::Rows({kByLoan}).First()));
    row->Bind({Text(loanNumber)});
    if (!row->Step()) {
        return std::nullopt;
    }
    return static_cast<double>(NumberOf(row->Column(2)));
}

// Deleting first keeps at most one balloon row per loan; the amount is stored to the column's
// decimals.
void TdmAmort::StoreBalloonAmount(std::string_view loanNumber, double amount) {
    const TSqlDialect& sql = db_->Dialect();
    const TTableDef& balloon = BalloonTable();
    db_->Prepare(sql.Delete(balloon, std::span(&kByLoan, 1)))->Run({Text(loanNumber)});
    db_->Prepare(sql.Insert(balloon))
        ->Run({Text(loanNumber), NumericValue(amount, balloon.Column("BALLOONAMT").Decimals)});
}

// Throws std::out_of_range for an unknown record number; a loan without a balloon row reads 0.
TLoanRecord TdmAmort::ReadLoan(TRecordNumber recordNumber) {
    auto row = db_->Prepare(db_->Dialect().Select(LoansTable(), TSqlQuery::Rows({kByRecord})));
    row->Bind({recordNumber});
    if (!row->Step()) {
        throw std::out_of_range("No loan has the record number " + std::to_string(recordNumber) +
                                ".");
    }
    TLoanRecord loan = ReadLoanRow(*row);
    loan.Header.FinalBalloonAmount = StoredBalloonAmount(loan.Header.LoanNumber).value_or(0.0);
    return loan;
}

// A blank number finds nothing without a query; the balloon amount is merged as in ReadLoan.
std::optional<TLoanRecord> TdmAmort::FindLoan(std::string_view loanNumber) {
    if (TrimmedText(loanNumber).empty()) {
        return std::nullopt;
    }
    auto row =
        db_->Prepare(db_->Dialect().Select(LoansTable(), TSqlQuery::Rows({kByLoan}).First()));
    row->Bind({Text(loanNumber)});
    if (!row->Step()) {
        return std::nullopt;
    }
    TLoanRecord loan = ReadLoanRow(*row);
    loan.Header.FinalBalloonAmount = StoredBalloonAmount(loan.Header.LoanNumber).value_or(0.0);
    return loan;
}

// Link numbers that no loan row has are skipped.
std::vector<TLoanRecord> TdmAmort::LoansOfAccount(std::string_view accountNumber) {
    auto links = db_->Prepare(db_->Dialect().Select(XrefTable(), TSqlQuery::Rows({kByAccount})));
    links->Bind({Text(accountNumber)});
    std::vector<std::string> numbers;
    while (links->Step()) {
        numbers.push_back(ReadLinkRow(*links).LoanNumber);
    }
    std::vector<TLoanRecord> loans;
    for (const std::string& number : numbers) {
        if (std::optional<TLoanRecord> loan = FindLoan(number)) {
            loans.push_back(std::move(*loan));
        }
    }
    return loans;
}

// All balloon amounts are read once into a map keyed by loan number, instead of one query per
// loan; a loan missing from it gets 0.
std::vector<TLoanRecord> TdmAmort::ListLoans() {
    std::map<std::string, double> balloons;
    auto amounts = db_->Prepare(db_->Dialect().Select(BalloonTable(), TSqlQuery::Rows()));
    amounts->Bind({});
    while (amounts->Step()) {
        balloons.emplace(TextOf(amounts->Column(1), BalloonTable().Columns[0].Width),
                         static_cast<double>(NumberOf(amounts->Column(2))));
    }
    auto rows = db_->Prepare(db_->Dialect().Select(LoansTable(), TSqlQuery::Rows()));
    rows->Bind({});
    std::vector<TLoanRecord> loans;
    while (rows->Step()) {
        TLoanRecord loan = ReadLoanRow(*rows);
        const auto balloon = balloons.find(loan.Header.LoanNumber);
        loan.Header.FinalBalloonAmount = balloon == balloons.end() ? 0.0 : balloon->second;
        loans.push_back(std::move(loan));
    }
    return loans;
}

// The first loan whose number compares to `text` as asked and whose record number is above
// `after`.
std::optional<TRecordNumber> TdmAmort::SearchLoan(TLoanComparison comparison, std::string_view text,
                                                  TRecordNumber after) {
    auto row = db_->Prepare(db_->Dialect().Select(
        LoansTable(),
        TSqlQuery::RecordNumbers({{"LOANNO", SqlOp(comparison)}, {"", TSqlOp::Greater}}).First()));
    row->Bind({Text(text), std::int64_t{after}});
    if (!row->Step()) {
        return std::nullopt;
    }
    return std::get<std::int64_t>(row->Column(0));
}

// Every row with the loan number goes from the loans, links, schedule and balloon tables in one
// transaction; the accounts stay.
void TdmAmort::DeleteLoan(std::string_view loanNumber) {
    const TSqlDialect& sql = db_->Dialect();
    TDbTransaction transaction(*db_);
    for (const TTableDef* table : {&LoansTable(), &XrefTable(), &TransTable(), &BalloonTable()}) {
        db_->Prepare(sql.Delete(*table, std::span(&kByLoan, 1)))->Run({Text(loanNumber)});
    }
    transaction.Commit();
}

std::int64_t TdmAmort::ScheduleRowCount(std::string_view loanNumber) {
    auto count = db_->Prepare(db_->Dialect().Select(TransTable(), TSqlQuery::Count({kByLoan})));
    const TDbValue values[] = {Text(loanNumber)};
    return CountOf(*count, values);
}

// ---- links

void TdmAmort::LinkAccountLoan(std::string_view accountNumber, std::string_view loanNumber) {
    if (TrimmedText(accountNumber).empty()) {
        RaiseAmortDbError(AmortDbError::AccountNoRequired);
    }
    if (TrimmedText(loanNumber).empty()) {
        RaiseAmortDbError(AmortDbError::LoanNoRequired);
    }
    const TSqlDialect& sql = db_->Dialect();
    TDbTransaction transaction(*db_);
    auto count = db_->Prepare(sql.Select(XrefTable(), TSqlQuery::Count({kByAccount, kByLoan})));
    const TDbValue values[] = {Text(accountNumber), Text(loanNumber)};
    if (CountOf(*count, values) == 0) {
        const TRecordStamp stamp = Stamp();
        TLinkRecord link;
        link.AccountNumber = TrimmedText(accountNumber);
        link.LoanNumber = TrimmedText(loanNumber);
        link.RecordDate = stamp.Date;
        link.RecordTime = stamp.Time;
        db_->Prepare(sql.Insert(XrefTable()))->Run(LinkRow(link));
    }
    transaction.Commit();
}

// Links of the loan to any account other than the one given.
int TdmAmort::OtherLinkCount(std::string_view accountNumber, std::string_view loanNumber) {
    auto count = db_->Prepare(db_->Dialect().Select(
        XrefTable(), TSqlQuery::Count({kByLoan, {"ACCOUNTNO", TSqlOp::Differs, true}})));
    const TDbValue values[] = {Text(loanNumber), Text(accountNumber)};
    return static_cast<int>(CountOf(*count, values));
}

// A link is removed only when another account is still linked to the loan; otherwise false and
// nothing changes.
bool TdmAmort::RemoveLink(std::string_view accountNumber, std::string_view loanNumber) {
    TDbTransaction transaction(*db_);
    if (OtherLinkCount(accountNumber, loanNumber) == 0) {
        return false;
    }
    const TSqlCondition where[] = {kByAccount, kByLoan};
    db_->Prepare(db_->Dialect().Delete(XrefTable(), where))
        ->Run({Text(accountNumber), Text(loanNumber)});
    transaction.Commit();
    return true;
}

std::vector<TLinkRecord> TdmAmort::LinksOfLoan(std::string_view loanNumber) {
    auto rows = db_->Prepare(db_->Dialect().Select(XrefTable(), TSqlQuery::Rows({kByLoan})));
    rows->Bind({Text(loanNumber)});
    std::vector<TLinkRecord> links;
    while (rows->Step()) {
        links.push_back(ReadLinkRow(*rows));
    }
    return links;
}

// ---- maintenance

void TdmAmort::PackTables() {
    if (transfer_) {
        throw std::logic_error("The tables are packed outside a transfer.");
    }
    Report(0);
    db_->Execute(db_->Dialect().Pack());
    Report(100);
}

// Refused during a transfer. Each listed tag that its table defines is created and reindexed; tags
// a table lacks are skipped and indexes not listed are not touched.
void TdmAmort::RebuildIndexes() {
    if (transfer_) {
        throw std::logic_error("The indexes are rebuilt outside a transfer.");
    }
    // Each tag's share of the bar starts at its base and adds a sixth of its completion.
    const TIndexStep steps[] = {
        {AccntsTable(), "ACCOUNTNO", 0},  {AccntsTable(), "LASTNAME", 14},
        {AccntsTable(), "FIRSTNAME", 28}, {AccntsTable(), "SSNUMBER", 28},
        {AccntsTable(), "CITY", 28},      {AccntsTable(), "STATE", 28},
        {LoansTable(), "LOANNO", 42},     {BalloonTable(), "LOANNO", 42},
        {XrefTable(), "ACCOUNTNO", 56},   {XrefTable(), "LOANNO", 70},
        {TransTable(), "LOANNO", 84},
    };
    // 100 / 6 in integers is 16: LASTNAME reports 14 before and 30 after its rebuild.
    constexpr int kShare = 100 / 6;
    const TSqlDialect& sql = db_->Dialect();
    for (const TIndexStep& step : steps) {
        for (const TIndexDef& index : step.Table.Indexes) {
            if (index.Tag != step.Tag) {
                continue;
            }
            Report(step.Base);
            db_->Execute(sql.CreateIndex(step.Table, index));
            db_->Execute(sql.Reindex(step.Table, index));
            Report(step.Base + kShare);
        }
    }
}

}  // namespace qv

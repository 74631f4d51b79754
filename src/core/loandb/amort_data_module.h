#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/amortization/account_info.h"
#include "core/amortization/flex_amort_buffer.h"
#include "core/amortization/loan_header.h"
#include "core/loandb/db_connection.h"
#include "core/loandb/loandb_records.h"
#include "core/schedule/period_record.h"

namespace qv {

// The loan database's file in the database folder.
inline constexpr char kLoanDatabaseFileName[] = "quorvant.db";
// The version of the tables this module keeps.
inline constexpr double kLoanDatabaseVersion = 2.0;

// What the accounts-and-loans window tells the user when a rule below says no.
inline constexpr char kOnlyLinkText[] =
    "This is the only link for this loan\rThis link can't be removed.";
inline constexpr char kAccountHasLoansText[] =
    "There's at least one loan linked to this account.\rRemove the links first (on the 'Loan' "
    "page) or\rdelete the loans.\r";
inline constexpr char kNoLoanSelectedText[] = "No Loan selected";

enum class TTransferMode { Load = 0, Save = 1 };

// The account columns the window searches and orders by, case-insensitively.
enum class TAccountSearch { AccountNo, LastName, FirstName };

enum class TLoanComparison { Equal, Greater, Less };

// A maintenance run's position, 0 to 100.
using TProgressCallback = std::function<void(int position)>;
using TStampSource = std::function<TRecordStamp()>;

// The one place that reads and writes the loan database: a window creates one, saves the loan
// on screen to an account's loan or loads a loan back, and frees it when it closes.
//
// Numbers are matched exactly on trimmed values: account numbers without regard to case, loan
// numbers as they are, so loan "1" never touches loan "10". Every operation that writes is one
// transaction; a transfer (BeginTransfer to FinishTransfer) is one more around them all, so
// nothing the window did reaches the file until FinishTransfer, and CancelTransfer or the end
// of the module takes all of it back. Platform failures raise EDbEngine.
class TdmAmort {
  public:
    // Opens the database in `folder`, creating the folder, the file and any missing table or
    // index tag.
    explicit TdmAmort(const std::filesystem::path& folder);
    ~TdmAmort();
    TdmAmort(const TdmAmort&) = delete;
    TdmAmort& operator=(const TdmAmort&) = delete;

    static std::filesystem::path DatabaseFile(const std::filesystem::path& folder);
    // Whether the folder holds a loan database: this module's file or a version-1 database's
    // account table to take over.
    static bool HoldsDatabase(const std::filesystem::path& folder);

    // The date and time stamped on the rows written; the clock unless set.
    void SetStampSource(TStampSource source);
    void SetProgress(TProgressCallback progress);

    // The version of the tables: Sysinfo's DBVER, -1 when its 19th column is not DBVER, -2 when
    // the value is empty. A Sysinfo without its row yet is of the version these tables are,
    // unless the folder holds the tables of a version-1 database to take over (-1).
    double DatabaseVersion();
    // Takes over a version-1 database's tables in the folder (Accnts.dbf, Loans.DBF, XREF.DBF,
    // Trans.dbf and Sysinfo.dbf, in any case). Every source is read and checked before anything
    // changes: error 311 for a missing one, 312 for one that is not a version-1 table. Their
    // rows then replace the database's in one transaction, the index tags are built again and
    // only then is each source renamed to its backup: Accnts.dbf to Accnts1.dbf, or to the first
    // of Accnts2.dbf to Accnts10.dbf not taken (the index file accnts.nsx is deleted).
    void UpgradeDatabase();
    // The backups of the last upgrade, in the order above.
    const std::vector<std::filesystem::path>& UpgradeBackups() const { return backups_; }

    // Starts the window's transfer with the calling window's records, which must outlive it
    // (error 305 when one is missing; 313 for a database of another version).
    void BeginTransfer(TAccountInfo* accountInfo, TLoanHeader* header, TTransferMode mode,
                       std::vector<TPeriodRecord>* periods);
    // The same with the window's buffer, whose loan header is first filled from its inputs
    // (so a load keeps the window's final balloon amount where the loan has none stored). A
    // finished load takes the loan into the buffer (HeaderToInputs, then the period list), ready
    // for the recalculation that follows every load.
    void BeginTransfer(TbufFlexAmort& buffer, TTransferMode mode);
    bool InTransfer() const;
    // The OK button, with the window's current account and loan (pending edits posted by the
    // window before). Loading: false, with nothing changed, when no loan of that number exists;
    // else the account, the loan header (its final balloon amount only when the loan has one
    // stored) and the period list are replaced. Saving: errors 300 and 301 for an account or
    // loan that is not there; the loan's figures, final balloon amount and schedule rows are
    // replaced by the records'. Either way the transfer then commits and ends.
    bool FinishTransfer(std::string_view accountNumber, std::string_view loanNumber);
    // Takes back everything done since BeginTransfer.
    void CancelTransfer();

    // A new account row for the window to edit, filled from the account information when its
    // first name, last name or business is not empty (the middle initial aside). Not stored
    // until PostAccount.
    TAccountRecord NewAccount();
    // Whether the last NewAccount took the account information's values.
    bool NewAccountFilled() const { return newAccountFilled_; }
    // Stores a new account (record number 0) or an edited one, and reads it back into
    // `account`. A new account without a number is numbered from the first three letters of its
    // last and first names, in capitals, and the first unused count from the accounts so
    // numbered plus one ("SMIJAN001"), and stamped; error 300 when both names are empty. A
    // typed number, or a changed one, already used by another account raises 314; a changed
    // number carries the account's links along.
    void PostAccount(TAccountRecord& account);
    // False, with nothing deleted, while a loan is linked to the account (kAccountHasLoansText).
    bool DeleteAccount(TRecordNumber recordNumber);
    TAccountRecord ReadAccount(TRecordNumber recordNumber);
    std::optional<TAccountRecord> FindAccount(std::string_view accountNumber);
    // The first account, in the order of the column, whose upper-cased value is not below the
    // upper-cased text; the first of all for an empty text; none past the last.
    std::optional<TRecordNumber> SeekAccount(TAccountSearch column, std::string_view text);
    // Every account in the order of the column.
    std::vector<TRecordNumber> AccountOrder(TAccountSearch column);
    // Every account in the order they were added.
    std::vector<TAccountRecord> ListAccounts();
    std::int64_t AccountCount();

    // Takes the next loan number from Sysinfo (creating its row, DBVER 2, on first use),
    // passing over numbers a loan already has.
    std::string NextLoanNo();
    // Saving only: a loan row for the loan on screen under the next loan number, linked to the
    // account (error 300 when it is not there). Returns the loan number.
    std::string NewLoan(std::string_view accountNumber);
    // Stores the loan page's edits (the loan number and collateral texts) and reads the loan
    // back. Error 301 for an empty number, 315 for one another loan has; a changed number
    // carries the loan's links, schedule rows and final balloon amount along.
    void PostLoan(TLoanRecord& loan);
    TLoanRecord ReadLoan(TRecordNumber recordNumber);
    std::optional<TLoanRecord> FindLoan(std::string_view loanNumber);
    // The account's loans in the order they were linked.
    std::vector<TLoanRecord> LoansOfAccount(std::string_view accountNumber);
    // Every loan in the order they were added.
    std::vector<TLoanRecord> ListLoans();
    // The first loan after `after`, in the order they were added, whose number compares with
    // the text.
    std::optional<TRecordNumber> SearchLoan(TLoanComparison comparison, std::string_view text,
                                            TRecordNumber after = 0);
    // The loan, all its links, its schedule rows and its final balloon amount.
    void DeleteLoan(std::string_view loanNumber);
    std::int64_t ScheduleRowCount(std::string_view loanNumber);

    // Adds the link unless it is there.
    void LinkAccountLoan(std::string_view accountNumber, std::string_view loanNumber);
    // How many links the loan has to accounts other than this one.
    int OtherLinkCount(std::string_view accountNumber, std::string_view loanNumber);
    // False, with nothing removed, when it is the loan's only link (kOnlyLinkText).
    bool RemoveLink(std::string_view accountNumber, std::string_view loanNumber);
    std::vector<TLinkRecord> LinksOfLoan(std::string_view loanNumber);

    // Maintenance, outside any transfer: packing rewrites the file without its free space,
    // re-indexing builds every index tag again (and any that is missing), reporting progress.
    void PackTables();
    void RebuildIndexes();

  private:
    void CreateTables();
    void RequireTransfer() const;
    TRecordStamp Stamp() const;
    bool AccountExists(std::string_view accountNumber, TRecordNumber except = 0);
    bool LoanExists(std::string_view loanNumber, TRecordNumber except = 0);
    std::string NewAccountNumber(const TAccountRecord& account);
    std::optional<double> StoredBalloonAmount(std::string_view loanNumber);
    void StoreBalloonAmount(std::string_view loanNumber, double amount);
    void SaveLoan(std::string_view loanNumber);
    bool LoadLoan(std::string_view accountNumber, std::string_view loanNumber);
    void Report(int position) const;

    bool HasVersion1Tables() const;

    std::filesystem::path folder_;
    std::unique_ptr<TDbConnection> db_;
    std::unique_ptr<TDbTransaction> transfer_;
    TAccountInfo* accountInfo_ = nullptr;
    TLoanHeader* header_ = nullptr;
    std::vector<TPeriodRecord>* periods_ = nullptr;
    // A load into a buffer reads its period list here: taking the header into the buffer
    // empties the buffer's list.
    TbufFlexAmort* buffer_ = nullptr;
    std::vector<TPeriodRecord> loadedPeriods_;
    TTransferMode mode_ = TTransferMode::Load;
    bool newAccountFilled_ = false;
    TStampSource stampSource_;
    TProgressCallback progress_;
    std::vector<std::filesystem::path> backups_;
};

}  // namespace qv

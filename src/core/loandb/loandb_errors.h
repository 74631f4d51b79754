#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// Failures of the loan database's rules. Carries only the message the user sees.
class EAmortDB : public std::runtime_error {
  public:
    explicit EAmortDB(const std::string& message) : std::runtime_error(message) {}
};

// The database has a version other than the one these tables are.
class EAmortDBVer : public EAmortDB {
  public:
    explicit EAmortDBVer(const std::string& message) : EAmortDB(message) {}
};

// The loan database's error codes, named after their messages; the numbers are those the
// message table is kept by.
enum class AmortDbError : int {
    AccountNoRequired = 300,
    LoanNoRequired = 301,
    InvalidDueDate = 302,
    InvalidPenaltyDate = 303,
    ModuleNotInitialized = 304,
    RecordsNotInitialized = 305,
    AccountsNotCreated = 306,
    LoansNotCreated = 307,
    SysInfoNotCreated = 308,
    TransNotCreated = 309,
    XRefNotCreated = 310,
    MissingSourceTable = 311,
    NotVersion1Table = 312,
    // Raised as EAmortDBVer.
    WrongVersion = 313,
    AccountNoInUse = 314,
    LoanNoInUse = 315,
    // A stored value that no field of the program's records can take.
    UnreadableValue = 316,
};

// The text of a database error; a code outside the family gives "Unknown Error ".
std::string AmortDbErrorMessage(AmortDbError code);
inline std::string AmortDbErrorMessage(int code) {
    return AmortDbErrorMessage(static_cast<AmortDbError>(code));
}

// Throws EAmortDBVer for WrongVersion and EAmortDB for every other code.
[[noreturn]] void RaiseAmortDbError(AmortDbError code);

}  // namespace qv

/*
 * Turns the loan database's error codes into the text the user sees, and throws them as
 * exceptions. AmortDbErrorMessage is a lookup with one case per enumerator. RaiseAmortDbError
 * builds its message through that lookup and picks the exception type, so the text and the type
 * both come from the one code.
 */
#include "core/loandb/loandb_errors.h"

namespace qv {

// Each enumerator has its own return and there is no default label, so a value cast in from an int
// outside 300 to 316 matches no case and falls through to the fallback after the switch.
std::string AmortDbErrorMessage(AmortDbError code) {
    switch (code) {
        case AmortDbError::AccountNoRequired:
            return "Account No MUST be given ";
        case AmortDbError::LoanNoRequired:
            return "Loan No MUST be given ";
        case AmortDbError::InvalidDueDate:
            return "Invalid Due date ";
        case AmortDbError::InvalidPenaltyDate:
            return "Invalid Penalty date ";
        case AmortDbError::ModuleNotInitialized:
            return "Programming error -- data module not initialized.";
        case AmortDbError::RecordsNotInitialized:
            return "Programming error -- data records not initialized.";
        case AmortDbError::AccountsNotCreated:
            return "Accounts.dbf not created.";
        case AmortDbError::LoansNotCreated:
            return "Loans.dbf not created.";
        case AmortDbError::SysInfoNotCreated:
            return "SysInfo.dbf not created.";
        case AmortDbError::TransNotCreated:
            return "Trans.dbf not created.";
        case AmortDbError::XRefNotCreated:
            return "XRef.dbf not created.";
        case AmortDbError::MissingSourceTable:
            return "Missing source table for copy operation.\n\rUpdate operation failed.";
        case AmortDbError::NotVersion1Table:
            return "Source table is not a v1 table. Update operation failed.";
        case AmortDbError::WrongVersion:
            return "Wrong version of the database. Operation failed.";
        case AmortDbError::AccountNoInUse:
            return "This Account No is already used by another account.\rPlease enter a "
                   "different one.";
        case AmortDbError::LoanNoInUse:
            return "This Loan No is already used by another loan.\rPlease enter a different "
                   "one.";
        case AmortDbError::UnreadableValue:
            return "The loan database holds a value that can't be read.\rThe loan or account "
                   "can't be used.";
    }
    return "Unknown Error ";
}

// EAmortDBVer derives from EAmortDB, so a handler for EAmortDB still catches the version error.
// The WrongVersion test must come before the general throw below, because that throw ends the
// function.
void RaiseAmortDbError(AmortDbError code) {
    if (code == AmortDbError::WrongVersion) {
        throw EAmortDBVer(AmortDbErrorMessage(code));
    }
    throw EAmortDB(AmortDbErrorMessage(code));
}

}  // namespace qv

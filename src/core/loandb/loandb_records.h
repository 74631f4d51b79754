#pragma once

#include <cstdint>
#include <string>

#include "core/amortization/loan_header.h"
#include "core/finance/day_number.h"

namespace qv {

// A row's record number: what identifies a row while it lives, 0 for a row not stored yet.
using TRecordNumber = std::int64_t;

// One borrower, a row of the account table. Texts in UTF-8.
struct TAccountRecord {
    TRecordNumber RecordNumber = 0;
    std::string AccountNumber;
    std::string LastName;
    std::string FirstName;
    std::string MiddleInitial;
    std::string Address1;
    std::string Address2;
    std::string City;
    std::string State;
    std::string Zip;
    std::string Country;
    std::string Phone1;
    std::string Phone2;
    std::string Phone2Extension;
    std::string UserId;
    // When the row was added; "hh:mm:ss".
    TDayNumber RecordDate = kNoDate;
    std::string RecordTime;
    std::string Comment;
    std::string Business;
    std::string SSNumber;

    friend bool operator==(const TAccountRecord&, const TAccountRecord&) = default;
};

// One loan, a row of the loan table: the loan header's number, figures, settings and collateral
// texts, and the row's own columns. The header's final balloon amount is the loan's side row
// when it has one; its record count is not stored.
struct TLoanRecord {
    TRecordNumber RecordNumber = 0;
    TLoanHeader Header;
    std::string UserId;
    // When the loan was last saved.
    TDayNumber RecordDate = kNoDate;
    std::string RecordTime;
    std::string Comments;

    friend bool operator==(const TLoanRecord&, const TLoanRecord&) = default;
};

// A link between an account and a loan.
struct TLinkRecord {
    TRecordNumber RecordNumber = 0;
    std::string LoanNumber;
    std::string AccountNumber;
    std::string Primary;
    std::string UserId;
    // When the link was made.
    TDayNumber RecordDate = kNoDate;
    std::string RecordTime;

    friend bool operator==(const TLinkRecord&, const TLinkRecord&) = default;
};

// The moment a row is written: its date and its time as "hh:mm:ss".
struct TRecordStamp {
    TDayNumber Date = kNoDate;
    std::string Time;
};

}  // namespace qv

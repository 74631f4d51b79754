#pragma once

#include <string_view>
#include <vector>

#include "core/loandb/db_connection.h"
#include "core/loandb/loandb_records.h"
#include "core/schedule/period_record.h"

namespace qv {

// Records as rows of their tables: the values in the table's column order, ready to bind to
// its insert, and the record from a result row that starts with the record number and holds
// every column after it. Reading raises the database error UnreadableValue for a value the
// record's field cannot hold.

std::vector<TDbValue> AccountRow(const TAccountRecord& account);
TAccountRecord ReadAccountRow(const TDbStatement& row);

// The header's record count and final balloon amount are not part of the row.
std::vector<TDbValue> LoanRow(const TLoanRecord& loan);
TLoanRecord ReadLoanRow(const TDbStatement& row);

std::vector<TDbValue> LinkRow(const TLinkRecord& link);
TLinkRecord ReadLinkRow(const TDbStatement& row);

// A schedule row of a loan: the year count without its sign, the user identifier's first two
// characters, a date the calendar cannot hold left empty, and the stamp of the save.
std::vector<TDbValue> TransRow(std::string_view loanNumber, const TPeriodRecord& record,
                               const TRecordStamp& stamp);
// The period record of a schedule row; the running totals and accumulated unpaid interest are
// left for the recalculation to rebuild, and an empty payment period or compounding keeps the
// record's starting value.
TPeriodRecord ReadTransRow(const TDbStatement& row);

}  // namespace qv

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"
#include "core/loandb/amort_data_module.h"
#include "core/loandb/sqlite_connection.h"
#include "support/loan_entry.h"
#include "support/scratch_folder.h"

// Scratch database folders, a calculated loan to save and a look at the file apart from the
// module under test, for the loan database tests.
namespace qv::test {

inline TDayNumber D(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

// The stamp every test module writes.
inline TRecordStamp FixedStamp() {
    return {D(2026, 3, 15), "10:20:30"};
}

inline TAccountInfo Borrower(std::string first, std::string last) {
    TAccountInfo info;
    info.FirstName = std::move(first);
    info.LastName = std::move(last);
    return info;
}

// A second connection to the module's file, as another program would open it.
inline std::int64_t RowCount(const std::filesystem::path& folder, const std::string& table) {
    auto db = OpenSqliteDatabase(TdmAmort::DatabaseFile(folder));
    const TDbValue count = db->Prepare("SELECT count(*) FROM \"" + table + "\"")->Scalar({});
    return std::get<std::int64_t>(count);
}

}  // namespace qv::test

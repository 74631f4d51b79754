#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "core/amortization/flex_amort_buffer.h"
#include "core/finance/day_number.h"
#include "core/loandb/amort_data_module.h"
#include "core/loandb/sqlite_connection.h"

// Scratch database folders, a calculated loan to save and a look at the file apart from the
// module under test, for the loan database tests.
namespace qv::test {

inline TDayNumber D(int year, int month, int day) {
    return DMYToDate(day, month, year);
}

// A fresh folder, removed with everything in it afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv-loandb-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The stamp every test module writes.
inline TRecordStamp FixedStamp() {
    return {D(2026, 3, 15), "10:20:30"};
}

// A monthly loan of `amount` at `rate` percent over `periods` payments from the 1st of a
// month, the payment solved.
inline void CalculateMonthlyLoan(TbufFlexAmort& b, double amount, double rate, int periods,
                                 TDayNumber origin) {
    b.SetInput(TbufFlexAmort::kPV, amount);
    b.SetInput(TbufFlexAmort::kRate, rate);
    b.SetInput(TbufFlexAmort::kNumPmts, periods);
    b.SetInput(TbufFlexAmort::kPmt, 0);
    b.SetInput(TbufFlexAmort::kOrgDate, origin);
    b.SetInput(TbufFlexAmort::kFirstPmtDate, TbufFlexAmort::FirstPaymentDateFor(origin));
    b.Calculate();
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

#include <cstddef>
#include <cstdint>

#include "core/loandb/dbf_table.h"
#include "fuzz/buffer_fuzz.h"

// A version-1 database table as the upgrade takes it over: read whole, then every value of
// every row asked for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = qv::fuzz::WriteScratchFile("LOANS.DBF", data, size);
    qv::fuzz::Guarded([&] {
        const qv::TDbfTable table = qv::TDbfTable::Read(path);
        for (std::size_t row = 0; row < table.RowCount(); ++row) {
            for (const qv::TDbfField& field : table.Fields()) {
                table.Value(row, field.Name);
            }
        }
    });
    return 0;
}

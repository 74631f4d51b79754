#include <cstddef>
#include <cstdint>
#include <sstream>

#include "cli/quorvant_cli.h"
#include "core/amortization/flex_amort_buffer.h"
#include "fuzz/buffer_fuzz.h"

// An ".amo" file as the program opens it, both ways: the Amortization Schedule window takes it
// into its buffer, hands the inputs back as its controls do and recalculates the schedule with
// the file's records; "quorvant-cli amort --amo" recalculates it as loaded and reports it with
// its APR.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = qv::fuzz::WriteScratchFile("loan.amo", data, size);
    qv::TAccountInfo accountInfo;
    qv::TbufFlexAmort amort(accountInfo);
    if (!qv::fuzz::Guarded([&] { amort.LoadFromFile(path); })) {
        return 0;
    }
    qv::fuzz::Guarded([&] {
        qv::fuzz::ReenterInputs(amort);
        amort.ReCalc();
        amort.ResetYearRange();
    });
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    qv::RunQuorvantCli({"amort", "--amo", path.string(), "--json", "--apr"}, in, out, err);
    return 0;
}

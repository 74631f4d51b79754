#include <cstddef>
#include <cstdint>

#include "core/amortization/flex_amort_buffer.h"
#include "fuzz/buffer_fuzz.h"

// An ".amo" file as the Amortization Schedule window opens it: read whole and checked, then
// taken into the buffer, or refused with nothing changed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = qv::fuzz::WriteScratchFile("loan.amo", data, size);
    qv::TAccountInfo accountInfo;
    qv::TbufFlexAmort amort(accountInfo);
    qv::fuzz::Guarded([&] { amort.LoadFromFile(path); });
    return 0;
}

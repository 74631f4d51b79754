/*
 * Opens each fuzz input as the lease versus buy buffer's file loan.lb.
 */
#include <cstddef>
#include <cstdint>

#include "core/advisors/lease_buy_buffer.h"
#include "fuzz/buffer_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::OpenAdvisorFile<qv::TbufLeaseBuy>("loan.lb", data, size);
    return 0;
}

/*
 * Opens each fuzz input as the loan comparison buffer's file loans.lcm.
 */
#include <cstddef>
#include <cstdint>

#include "core/advisors/loan_compare_buffer.h"
#include "fuzz/buffer_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::fuzz::OpenAdvisorFile<qv::TbufLoanCompare>("loans.lcm", data, size);
    return 0;
}

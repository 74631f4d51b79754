#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/advisors/auto_tables.h"
#include "core/advisors/macrs_depreciation.h"
#include "core/finance/day_number.h"
#include "fuzz/buffer_fuzz.h"

namespace {

// What the depreciation calculator and the lease versus buy advisor look up in the tables:
// the limits of an automobile's schedule, petrol and electric, and each inclusion kind.
void LookUp(const qv::TAutoTables& tables) {
    qv::TequMACRSDep macrs(tables);
    for (const bool electric : {false, true}) {
        qv::fuzz::Guarded([&] {
            qv::TMACRSInputs inputs;
            inputs.PlacedInService = qv::DMYToDate(15, 6, 2004);
            inputs.Cost = 48000;
            inputs.RecoveryPeriod = 5;
            inputs.SpecialAllowance = true;
            inputs.AutoLimits = true;
            inputs.ElectricAuto = electric;
            macrs.SetInputs(inputs);
            macrs.Calculate();
        });
    }
    qv::TLeaseYearAmounts amounts{};
    qv::fuzz::Guarded([&] { macrs.AutoInclusion(amounts, 48000); });
    qv::fuzz::Guarded([&] { macrs.ElectricAutoInclusion(amounts, 48000); });
    for (const double recovery : {5.0, 7.0, 10.0}) {
        qv::fuzz::Guarded([&] { macrs.ListedPropertyInclusion(3, 20000, 80, 20, recovery); });
    }
}

}  // namespace

// "auto.bin" as the program takes it; a sound table file encodes back to its own bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto tables = qv::DecodeAutoTables(std::span(data, size));
    if (!tables) {
        return 0;
    }
    if (qv::EncodeAutoTables(*tables) != std::vector<std::uint8_t>(data, data + size)) {
        __builtin_trap();
    }
    LookUp(*tables);
    return 0;
}

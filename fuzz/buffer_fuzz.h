#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/calculators/calculator_buffer.h"
#include "fuzz/scratch_file.h"

namespace qv::fuzz {

// Runs `step` as a window runs a command: a std::exception is the message the user is shown,
// and false; anything else escapes and is a finding.
bool Guarded(const std::function<void()>& step);

// Hands every input of the calculator record back to the buffer as the window does before it
// calculates, after a load has shown them in its controls; a value no field takes raises.
void ReenterInputs(TbufCalculator& buffer);

// An advisor's file as the program opens and then calculates it: the bytes as the file
// `name`, loaded into a new buffer, which then analyses what the load took.
template <class Advisor>
void OpenAdvisorFile(std::string_view name, const std::uint8_t* bytes, std::size_t size) {
    const auto path = WriteScratchFile(name, bytes, size);
    Advisor advisor;
    if (Guarded([&] { advisor.LoadFromFile(path); })) {
        Guarded([&] {
            ReenterInputs(advisor);
            advisor.Calc();
        });
    }
}

}  // namespace qv::fuzz

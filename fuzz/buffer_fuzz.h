#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "fuzz/scratch_file.h"

namespace qv::fuzz {

// Runs `step` as a window runs a command: a std::exception is the message the user is shown,
// and false; anything else escapes and is a finding.
bool Guarded(const std::function<void()>& step);

// An advisor's file as the program opens it: the bytes as the file `name`, loaded into a new
// buffer, which takes the record or refuses the file whole.
template <class Advisor>
void OpenAdvisorFile(std::string_view name, const std::uint8_t* bytes, std::size_t size) {
    const auto path = WriteScratchFile(name, bytes, size);
    Advisor advisor;
    Guarded([&] { advisor.LoadFromFile(path); });
}

}  // namespace qv::fuzz

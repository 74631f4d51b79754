#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace qv::fuzz {

// `bytes` as the whole of the file `name` in this process's own folder under /dev/shm, for
// the readers that take only a path. The folder goes when the process ends normally.
std::filesystem::path WriteScratchFile(std::string_view name, const std::uint8_t* bytes,
                                       std::size_t size);

// The path `name` would have in this process's folder.
std::filesystem::path ScratchPath(std::string_view name);

}  // namespace qv::fuzz

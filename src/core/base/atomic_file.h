#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace qv {

// Replaces the file at `target` by `data` so that at any moment the target is either the old
// file or the new one: the bytes go to a temporary file beside it ("<name>.tmp-XXXXXX"), which
// keeps the old file's permissions (a new file is its owner's alone), is flushed to disk and
// renamed over the target. On failure the old file is untouched, the temporary file removed, and
// std::filesystem::filesystem_error with the message `what` names the target.
void ReplaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                           const char* what);

// Removes the temporary files of saves of `target` that a crash cut short: those untouched for
// a minute belong to no running save.
void RemoveAbandonedTemporaries(const std::filesystem::path& target);

}  // namespace qv

/*
 * Saves files by writing a temporary file beside the target and renaming it over the target, and
 * sweeps up temporaries left by interrupted saves. Every temporary is named with the target's
 * filename, kTemporaryInfix and a six-character suffix that mkstemp fills in.
 * RemoveAbandonedTemporaries recognises these files by that exact prefix and total length.
 */
#include "core/base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

namespace qv {

namespace {

// mkstemp's pattern after the target's name.
constexpr char kTemporaryInfix[] = ".tmp-";
// mkstemp needs exactly six trailing X's, and the sweep counts on the same suffix length.
constexpr std::size_t kTemporarySuffixLength = 6;

// A single write may take fewer bytes than asked, so this loops until everything is written. A
// call interrupted by a signal (EINTR) is retried, and any other failure returns false with errno
// left set.
bool WriteAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> data,
                           const char* what) {
    std::string temporary =
        target.string() + kTemporaryInfix + std::string(kTemporarySuffixLength, 'X');
    // mkstemp fills in the X's inside `temporary` itself, so the rename and unlink below use the
    // real name.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        throw std::filesystem::filesystem_error(what, target,
                                                std::error_code(errno, std::generic_category()));
    }
    // Keeps the first errno only. Later steps are skipped once it is set, but close always runs so
    // the descriptor is not leaked.
    int error = 0;
    // A replaced file keeps its permissions; a new one keeps the temporary file's, its owner's
    // alone, as borrowers' details and settings should be.
    struct stat old {};
    // When the target does not exist, stat fails and mkstemp's mode stays. Masking with 07777
    // keeps only the permission bits.
    if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = errno;
    }
    if (error == 0 && (!WriteAll(fd, data) || ::fsync(fd) != 0)) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    // The temporary file sits in the target's folder, hence on the same filesystem, where rename
    // replaces the target in one step.
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw std::filesystem::filesystem_error(what, target,
                                                std::error_code(error, std::generic_category()));
    }
    // The rename reaches the disk with the folder; the file is already saved if this fails.
    const std::filesystem::path folder = target.parent_path();
    // A bare filename has an empty parent, which means the current folder.
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void RemoveAbandonedTemporaries(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const std::string prefix = target.filename().string() + kTemporaryInfix;
    // A temporary file last written more than a minute ago is taken as abandoned.
    const auto abandonedBefore = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // For a target "loans.db" the prefix is "loans.db.tmp-" (13 characters), so only
        // 19-character names that start with it match.
        if (name.size() != prefix.size() + kTemporarySuffixLength ||
            name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::error_code ignored;
        const auto written = fs::last_write_time(it->path(), ignored);
        // A file whose time cannot be read is left alone, and errors from remove are ignored.
        if (!ignored && written < abandonedBefore) {
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace qv

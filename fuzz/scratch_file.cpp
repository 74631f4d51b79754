/*
 * Keeps one scratch folder per process under /dev/shm and writes fuzz inputs into it as files. The
 * folder is made on the first ScratchPath call and removed by its destructor when static objects
 * are destroyed at normal exit.
 */
#include "fuzz/scratch_file.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qv::fuzz {

namespace {

class ScratchFolder {
  public:
    // The process id in the name keeps fuzzers running side by side from sharing files.
    ScratchFolder()
        : path_(std::filesystem::path("/dev/shm") /
                ("quorvant-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

std::filesystem::path ScratchPath(std::string_view name) {
    static const ScratchFolder folder;
    return folder.Path() / name;
}

std::filesystem::path WriteScratchFile(std::string_view name, const std::uint8_t* bytes,
                                       std::size_t size) {
    const std::filesystem::path path = ScratchPath(name);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    file.close();
    // The check comes after close so that a failed flush counts, not just a failed write.
    if (!file) {
        throw std::runtime_error("cannot write the scratch file " + path.string());
    }
    return path;
}

}  // namespace qv::fuzz

/*
 * Makes a uniquely named folder under the system temporary folder, gives out its path and paths of
 * names inside it, and deletes it with all its contents on destruction; copying is disabled so
 * only one object ever removes it.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace qv::test {

// A fresh folder under the temporary folder, removed with everything in it afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-test-XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the pattern in place, so it needs the string's writable
        // buffer.
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing.
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace qv::test

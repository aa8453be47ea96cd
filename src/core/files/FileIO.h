#pragma once

// Whole-file reading and crash-safe writing of data files.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace r526 {

// A file that could not be read or written. reason() is the system's own description of the
// error (e.g. "No such file or directory"); what() adds the path.
class FileError : public std::runtime_error {
  public:
    FileError(const std::string& path, const std::string& reason)
        : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}

    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

// Files the program reads are small; a larger one is refused instead of filling the memory
// (a device such as /dev/zero never ends).
inline constexpr std::size_t MaxReadFileSize = std::size_t{16} << 20;

// Every byte of the file. Throws FileError with the system's reason.
std::vector<std::uint8_t> readWholeFile(const std::string& path, std::size_t maxBytes = MaxReadFileSize);

// Replaces the file with exactly these bytes, never leaving a half-written file behind: the
// bytes go to a new temporary file in the same folder, are flushed to the disk, and the
// temporary file is then renamed over the target. On failure the old file is untouched, the
// temporary file is removed and FileError tells the system's reason.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace r526

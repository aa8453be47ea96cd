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

// A file whose content the program cannot use: not a regular file (a FIFO, a device, a socket),
// or not a data file at all. The program shows "Incorrect File Type.".
class IncorrectFileType : public std::runtime_error {
  public:
    IncorrectFileType() : std::runtime_error("Incorrect File Type.") {}
};

// A file larger than the program ever reads; its content cannot be a file of the program's.
class FileTooLarge : public FileError {
  public:
    using FileError::FileError;
};

// Files the program reads are small; a larger one is refused instead of filling the memory
// (a device such as /dev/zero never ends).
inline constexpr std::size_t MaxReadFileSize = std::size_t{16} << 20;

// Every byte of the file. Throws IncorrectFileType before reading anything that is not a regular
// file or a folder (a FIFO or a device would block or never end), FileTooLarge past maxBytes and
// FileError with the system's reason when the file cannot be read.
std::vector<std::uint8_t> readWholeFile(const std::string& path, std::size_t maxBytes = MaxReadFileSize);

// Replaces the file with exactly these bytes, never leaving a half-written file behind: the
// bytes go to a new temporary file in the same folder, are flushed to the disk, and the
// temporary file is then renamed over the target. On failure the old file is untouched, the
// temporary file is removed and FileError tells the system's reason. A path that is a symbolic
// link is written through: the link stays and the file it leads to is replaced.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The file a path finally names: symbolic links followed one by one (relative ones from the
// folder of the link), so that the last part need not exist yet. A path that is no link comes
// back as it is.
std::string finalLinkTarget(const std::string& path);

} // namespace r526

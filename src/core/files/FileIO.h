#pragma once

// Whole-file reading and crash-safe writing of data files.

#include "core/text/Language.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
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
    // The reason in the interface language: the system's own reason is shown as the system gives
    // it, a reason of the program's own in the language asked for.
    virtual std::string reasonIn([[maybe_unused]] Language language) const { return reason_; }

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

// An output file that could not be written, or that was refused before anything was written.
class OutputFileError : public FileError {
  public:
    using FileError::FileError;
};

// Why an output was refused before anything was written.
enum class OutputRefusal {
    NotARegularFile, // the path names a folder, a device, a FIFO or a socket
    SameAsInput,     // the path names the very file an input is read from
};

// An output refused before anything was written, with its reason in both languages: an existing
// path that is no regular file is never replaced nor written into, and an input is never
// replaced by an output.
class OutputRefused : public OutputFileError {
  public:
    // The path exists and is a special file of this type.
    OutputRefused(const std::string& path, std::filesystem::file_type type);
    // The path names the same file as this input.
    OutputRefused(const std::string& path, const std::string& input);

    OutputRefusal refusal() const { return refusal_; }
    // The reason in the interface language; reason() is the English one.
    std::string reasonIn(Language language) const override;

  private:
    OutputRefused(const std::string& path, OutputRefusal refusal, std::filesystem::file_type type,
                  const std::string& input);
    static std::string describe(OutputRefusal refusal, std::filesystem::file_type type,
                                const std::string& input, Language language);

    OutputRefusal refusal_;
    std::filesystem::file_type type_;
    std::string input_;
};

// Files the program reads are small; a larger one is refused instead of filling the memory
// (a device such as /dev/zero never ends).
inline constexpr std::size_t MaxReadFileSize = std::size_t{16} << 20;

// Every byte of the file. Throws IncorrectFileType before reading anything that is not a regular
// file or a folder (a FIFO or a device would block or never end), FileTooLarge past maxBytes and
// FileError with the system's reason when the file cannot be read.
std::vector<std::uint8_t> readWholeFile(const std::string& path, std::size_t maxBytes = MaxReadFileSize);

// Refuses an output before anything is written (throws OutputRefused): a path that exists and is
// not a regular file (a folder, a device, a FIFO, a socket: followed through symbolic links), and
// a path that names the same file as one of the inputs (the same device and inode, whether by the
// same name, a symbolic link or a hard link). A path that does not exist yet is accepted.
void checkOutputPath(const std::string& path, const std::vector<std::string>& inputs = {});

// Replaces the file with exactly these bytes, never leaving a half-written file behind: the
// bytes go to a new temporary file in the same folder, are flushed to the disk, and the
// temporary file is then renamed over the target. On failure the old file is untouched, the
// temporary file is removed and FileError tells the system's reason. A path that is a symbolic
// link is written through: the link stays and the file it leads to is replaced. The path is first
// checked as checkOutputPath does against the given inputs. Every failure is an OutputFileError.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         const std::vector<std::string>& inputs = {});

// Creates a new file at path holding exactly these bytes, unless something of that name exists
// already: returns false then and leaves it alone, so two writers racing for one name can never
// replace each other's file. The bytes go to a temporary file beside it first and are flushed to
// the disk; that file is then linked to the name, which the system does only when the name is
// free, in one step. On a file system without links the name is created exclusively and written.
// Throws FileError with the system's reason when the file cannot be made.
bool createNewFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The file a path finally names: symbolic links followed one by one (relative ones from the
// folder of the link), so that the last part need not exist yet. A path that is no link comes
// back as it is.
std::string finalLinkTarget(const std::string& path);

} // namespace r526

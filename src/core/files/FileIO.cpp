#include "core/files/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace r526 {

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

// errno after a failed call; a failure that left no reason counts as an input/output error.
int lastError() {
    return errno != 0 ? errno : EIO;
}

// Closes the file on every path out of a function.
using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Closes the file now, reporting the close's own error (0 when none).
int closeNow(FileHandle& file) {
    return std::fclose(file.release()) == 0 ? 0 : lastError();
}

// Pushes the file's data from the system's cache to the disk.
int syncToDisk(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0 ? 0 : lastError();
#else
    return fsync(fileno(file)) == 0 ? 0 : lastError();
#endif
}

// Makes the rename itself durable: on POSIX systems a directory entry is only safe once the
// directory has been flushed too. Best effort; the file's own data is already on the disk.
void syncDirectory(const std::filesystem::path& folder) {
#ifndef _WIN32
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

// A new, exclusively created file beside the target.
std::FILE* createTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    std::random_device seed;
    std::mt19937 random(seed());
    int error = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = target;
        tempPath += ".tmp" + std::to_string(random() % 1000000);
        std::FILE* file = std::fopen(tempPath.string().c_str(), "wbx");
        if (file != nullptr) {
            return file;
        }
        error = lastError();
        if (error != EEXIST) {
            break;
        }
    }
    throw OutputFileError(target.string(), systemReason(error));
}

// Gives the new file the permissions of the file it replaces.
void keepPermissions(const std::filesystem::path& target, const std::filesystem::path& tempPath) {
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    if (!error && std::filesystem::is_regular_file(status)) {
        std::filesystem::permissions(tempPath, status.permissions(), error);
    }
}

// Opens the file for reading, refusing anything that is neither a regular file nor a folder
// (opening a folder fails with the system's own reason when it is read). On POSIX systems the file
// is opened without waiting, so a FIFO without a writer cannot block, and checked on the handle.
std::FILE* openRegularFileForReading(const std::string& path) {
#ifdef _WIN32
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!error && !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status)) {
        throw IncorrectFileType();
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw FileError(path, systemReason(lastError()));
    }
    return file;
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw FileError(path, systemReason(lastError()));
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        const int error = lastError();
        ::close(fd);
        throw FileError(path, systemReason(error));
    }
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw IncorrectFileType();
    }
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = lastError();
        ::close(fd);
        throw FileError(path, systemReason(error));
    }
    return file;
#endif
}

// What kind of special file a status names, in the interface language.
std::string specialFileKind(std::filesystem::file_type type, Language language) {
    using std::filesystem::file_type;
    switch (type) {
    case file_type::directory:
        return language == Language::Chinese ? "文件夹" : "a folder";
    case file_type::block:
    case file_type::character:
        return language == Language::Chinese ? "设备" : "a device";
    case file_type::fifo:
        return language == Language::Chinese ? "命名管道（FIFO）" : "a FIFO";
    case file_type::socket:
        return language == Language::Chinese ? "套接字" : "a socket";
    default:
        return language == Language::Chinese ? "特殊文件" : "a special file";
    }
}

// Writes the bytes to the open file and closes it, every step checked; the first error, or 0.
int writeAndClose(FileHandle& handle, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = handle.get();
    int error = 0;
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        error = lastError();
    }
    if (error == 0 && std::fflush(file) != 0) {
        error = lastError();
    }
    if (error == 0) {
        error = syncToDisk(file);
    }
    const int closeError = closeNow(handle);
    return error != 0 ? error : closeError;
}

// A new temporary file beside the target holding the bytes, on the disk. On failure it is removed
// and FileError names `shownPath`.
std::filesystem::path writeTemporaryBeside(const std::filesystem::path& target,
                                           const std::vector<std::uint8_t>& bytes,
                                           const std::string& shownPath) {
    std::filesystem::path tempPath;
    FileHandle handle(createTemporaryBeside(target, tempPath), &std::fclose);
    const int error = writeAndClose(handle, bytes);
    if (error != 0) {
        std::error_code ignored;
        std::filesystem::remove(tempPath, ignored);
        throw FileError(shownPath, systemReason(error));
    }
    return tempPath;
}

// A failed link that only says the file system has no links (FAT and some network shares).
bool linksUnsupported(const std::error_code& error) {
    return error == std::errc::operation_not_permitted || error == std::errc::operation_not_supported ||
           error == std::errc::function_not_supported || error == std::errc::too_many_links;
}

// Creates the file only when the name is free and writes the bytes into it; false when the name is
// taken. A file left incomplete by a failed write is removed.
bool createExclusively(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(target.string().c_str(), "wbx");
    if (file == nullptr) {
        const int error = lastError();
        if (error == EEXIST) {
            return false;
        }
        throw FileError(target.string(), systemReason(error));
    }
    FileHandle handle(file, &std::fclose);
    const int error = writeAndClose(handle, bytes);
    if (error != 0) {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        throw FileError(target.string(), systemReason(error));
    }
    syncDirectory(target.parent_path());
    return true;
}

} // namespace

OutputRefused::OutputRefused(const std::string& path, std::filesystem::file_type type)
    : OutputRefused(path, OutputRefusal::NotARegularFile, type, {}) {}

OutputRefused::OutputRefused(const std::string& path, const std::string& input)
    : OutputRefused(path, OutputRefusal::SameAsInput, std::filesystem::file_type::regular, input) {}

OutputRefused::OutputRefused(const std::string& path, OutputRefusal refusal, std::filesystem::file_type type,
                             const std::string& input)
    : OutputFileError(path, describe(refusal, type, input, Language::English)), refusal_(refusal),
      type_(type), input_(input) {}

std::string OutputRefused::reasonIn(Language language) const {
    return describe(refusal_, type_, input_, language);
}

std::string OutputRefused::describe(OutputRefusal refusal, std::filesystem::file_type type,
                                    const std::string& input, Language language) {
    if (refusal == OutputRefusal::SameAsInput)
        return language == Language::Chinese
                   ? "与输入文件 " + input + " 是同一个文件；没有写入任何内容，输入文件保持不变"
                   : "the same file as the input " + input + "; nothing was written, the input is kept";
    const std::string kind = specialFileKind(type, language);
    return language == Language::Chinese
               ? "不是普通文件，而是" + kind + "；不会替换它，也不会写入它"
               : "not a regular file but " + kind + "; it is neither replaced nor written into";
}

void checkOutputPath(const std::string& path, const std::vector<std::string>& inputs) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A path that does not exist yet is a new file; one that cannot be looked at (a link loop, no
    // permission) is left to the write, which reports the system's reason.
    if (error || status.type() == std::filesystem::file_type::not_found)
        return;
    if (status.type() != std::filesystem::file_type::regular) {
        throw OutputRefused(path, status.type());
    }
    for (const std::string& input : inputs) {
        std::error_code ignored;
        if (std::filesystem::equivalent(path, input, ignored))
            throw OutputRefused(path, input);
    }
}

std::string finalLinkTarget(const std::string& path) {
    // As many links as the system itself follows before it gives up on a loop.
    constexpr int MaxLinks = 40;
    std::filesystem::path target(path);
    for (int followed = 0; followed < MaxLinks; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)) || error) {
            return target.string();
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            return target.string();
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    throw FileError(path, systemReason(ELOOP));
}

std::vector<std::uint8_t> readWholeFile(const std::string& path, std::size_t maxBytes) {
    std::FILE* file = openRegularFileForReading(path);
    const FileHandle handle(file, &std::fclose);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[8192];
    errno = 0;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (bytes.size() > maxBytes) {
            throw FileTooLarge(path, systemReason(EFBIG));
        }
        if (got < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(file)) {
        throw FileError(path, systemReason(lastError()));
    }
    return bytes;
}

void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         const std::vector<std::string>& inputs) {
    checkOutputPath(path, inputs);
    std::filesystem::path target;
    try {
        target = finalLinkTarget(path);
    } catch (const FileError& error) {
        throw OutputFileError(error.path(), error.reason());
    }
    std::filesystem::path tempPath;
    try {
        tempPath = writeTemporaryBeside(target, bytes, path);
    } catch (const FileError& error) {
        throw OutputFileError(error.path(), error.reason());
    }
    keepPermissions(target, tempPath);
    std::error_code renameError;
    std::filesystem::rename(tempPath, target, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(tempPath, ignored);
        throw OutputFileError(path, renameError.message());
    }
    syncDirectory(target.parent_path());
}

bool createNewFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path target(path);
    const std::filesystem::path tempPath = writeTemporaryBeside(target, bytes, path);
    std::error_code linkError;
    std::filesystem::create_hard_link(tempPath, target, linkError);
    std::error_code ignored;
    std::filesystem::remove(tempPath, ignored);
    if (!linkError) {
        syncDirectory(target.parent_path());
        return true;
    }
    if (linkError == std::errc::file_exists)
        return false;
    if (!linksUnsupported(linkError))
        throw FileError(path, linkError.message());
    return createExclusively(target, bytes);
}

} // namespace r526

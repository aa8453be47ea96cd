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
#include <unistd.h>
#endif

namespace r526 {

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// errno after a failed call; a failure that left no reason counts as an input/output error.
int LastError() {
    return errno != 0 ? errno : EIO;
}

// Closes the file on every path out of a function.
using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Closes the file now, reporting the close's own error (0 when none).
int CloseNow(FileHandle& file) {
    return std::fclose(file.release()) == 0 ? 0 : LastError();
}

// Pushes the file's data from the system's cache to the disk.
int SyncToDisk(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0 ? 0 : LastError();
#else
    return fsync(fileno(file)) == 0 ? 0 : LastError();
#endif
}

// Makes the rename itself durable: on POSIX systems a directory entry is only safe once the
// directory has been flushed too. Best effort; the file's own data is already on the disk.
void SyncDirectory(const std::filesystem::path& folder) {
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
std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    std::random_device seed;
    std::mt19937 random(seed());
    int lastError = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = target;
        tempPath += ".tmp" + std::to_string(random() % 1000000);
        std::FILE* file = std::fopen(tempPath.string().c_str(), "wbx");
        if (file != nullptr) {
            return file;
        }
        lastError = LastError();
        if (lastError != EEXIST) {
            break;
        }
    }
    throw FileError(target.string(), SystemReason(lastError));
}

// Gives the new file the permissions of the file it replaces.
void KeepPermissions(const std::filesystem::path& target, const std::filesystem::path& tempPath) {
    std::error_code error;
    const auto status = std::filesystem::status(target, error);
    if (!error && std::filesystem::is_regular_file(status)) {
        std::filesystem::permissions(tempPath, status.permissions(), error);
    }
}

} // namespace

std::vector<std::uint8_t> readWholeFile(const std::string& path, std::size_t maxBytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw FileError(path, SystemReason(LastError()));
    }
    const FileHandle handle(file, &std::fclose);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[8192];
    errno = 0;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (bytes.size() > maxBytes) {
            throw FileError(path, SystemReason(EFBIG));
        }
        if (got < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(file)) {
        throw FileError(path, SystemReason(LastError()));
    }
    return bytes;
}

void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path target(path);
    std::filesystem::path tempPath;
    FileHandle handle(CreateTemporaryBeside(target, tempPath), &std::fclose);
    std::FILE* file = handle.get();

    int error = 0;
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        error = LastError();
    }
    if (error == 0 && std::fflush(file) != 0) {
        error = LastError();
    }
    if (error == 0) {
        error = SyncToDisk(file);
    }
    const int closeError = CloseNow(handle);
    if (error == 0) {
        error = closeError;
    }
    std::error_code ignored;
    if (error != 0) {
        std::filesystem::remove(tempPath, ignored);
        throw FileError(path, SystemReason(error));
    }

    KeepPermissions(target, tempPath);
    std::error_code renameError;
    std::filesystem::rename(tempPath, target, renameError);
    if (renameError) {
        std::filesystem::remove(tempPath, ignored);
        throw FileError(path, renameError.message());
    }
    SyncDirectory(target.parent_path());
}

} // namespace r526

#include "cli/TraceFile.h"

#include "core/codec/Numbers.h"
#include "core/files/FileIO.h"

#include <cerrno>
#include <cstring>

namespace r526::cli {

namespace {
const std::string CannotBeWritten = "the trace file cannot be written: ";
} // namespace

TraceFile::TraceFile(const std::string& path, const std::string& heading,
                     const std::vector<std::string>& inputs)
    : path_(path) {
    check(path, inputs);
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr)
        throw OutputFileError(path, CannotBeWritten + std::strerror(errno));
    note(heading);
    if (!error_.empty())
        throw OutputFileError(path, CannotBeWritten + error_);
}

void TraceFile::check(const std::string& path, const std::vector<std::string>& inputs) {
    // Only a regular file or a new one: a FIFO without a reader would block before the transfer,
    // a device would be written into.
    try {
        checkOutputPath(path, inputs);
    } catch (const OutputRefused& error) {
        throw OutputFileError(path, CannotBeWritten + error.reason());
    }
}

TraceFile::~TraceFile() {
    if (file_ != nullptr)
        std::fclose(file_);
}

void TraceFile::note(const std::string& line) {
    put(stamp() + "# " + line + '\n');
}

void TraceFile::log(std::string_view text) {
    pending_ += text;
    for (std::size_t end; (end = pending_.find("\r\n")) != std::string::npos; pending_.erase(0, end + 2)) {
        const std::string line = pending_.substr(0, end);
        put(line.empty() ? std::string("\n") : stamp() + line + '\n');
    }
}

std::string TraceFile::finish() {
    if (file_ == nullptr)
        return error_;
    if (std::fclose(file_) != 0 && error_.empty())
        error_ = std::strerror(errno != 0 ? errno : EIO);
    file_ = nullptr;
    return error_;
}

void TraceFile::put(const std::string& text) {
    if (!error_.empty() || file_ == nullptr)
        return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
        error_ = std::strerror(errno != 0 ? errno : EIO);
}

std::string TraceFile::stamp() const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // Written without the locale: the transfer's application has set the C library's locale from
    // the environment, where the decimal point may be a comma.
    std::string number = formatFixed(seconds, 3);
    if (number.size() < 9)
        number.insert(0, 9 - number.size(), ' ');
    return "[" + number + "] ";
}

} // namespace r526::cli

#include "cli/TraceFile.h"

#include "core/files/FileIO.h"

#include <cstdio>

namespace r526::cli {

TraceFile::TraceFile(const std::string& path) : path_(path), file_(path, std::ios::binary | std::ios::trunc) {
    if (!file_)
        throw FileError(path, "cannot be written");
}

void TraceFile::note(const std::string& line) {
    file_ << stamp() << "# " << line << '\n';
}

void TraceFile::log(std::string_view text) {
    pending_ += text;
    for (std::size_t end; (end = pending_.find("\r\n")) != std::string::npos; pending_.erase(0, end + 2)) {
        const std::string line = pending_.substr(0, end);
        if (line.empty())
            file_ << '\n';
        else
            file_ << stamp() << line << '\n';
    }
    file_.flush();
}

void TraceFile::finish() {
    file_.flush();
    if (!file_)
        throw FileError(path_, "could not be written completely");
}

std::string TraceFile::stamp() const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char text[32];
    std::snprintf(text, sizeof text, "[%9.3f] ", seconds);
    return text;
}

} // namespace r526::cli

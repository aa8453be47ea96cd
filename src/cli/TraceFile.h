#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace r526::cli {

// A trace of a radio transfer: the diagnostics log, one line a line, each behind the seconds since
// the start, with notes between the transfers. The file is proved writable before the transfer
// begins; a later write failure is remembered, never thrown, so that a completed transfer is kept
// whatever happens to its trace.
class TraceFile {
  public:
    // Opens the file and writes the heading. Throws OutputFileError (nothing has been sent to the
    // radio yet) when the file cannot be written, is no regular file or is one of the inputs.
    TraceFile(const std::string& path, const std::string& heading,
              const std::vector<std::string>& inputs = {});
    ~TraceFile();

    // Throws as the constructor does when the path is no regular file or is one of the inputs,
    // without creating the file.
    static void check(const std::string& path, const std::vector<std::string>& inputs);
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    void note(const std::string& line);
    void log(std::string_view text);

    // Closes the file; the system's reason when any part of the trace was not written, else empty.
    std::string finish();

    const std::string& path() const { return path_; }

  private:
    // Writes and flushes at once, so that the trace is complete up to a crash or a cut line.
    void put(const std::string& text);
    std::string stamp() const;

    std::string path_;
    std::FILE* file_ = nullptr;
    std::string error_;
    std::string pending_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace r526::cli

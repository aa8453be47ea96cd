#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>

namespace r526::cli {

// A trace of a radio transfer: the diagnostics log, one line a line, each behind the seconds since
// the start, with notes between the transfers.
class TraceFile {
  public:
    // Throws FileError when the file cannot be written.
    explicit TraceFile(const std::string& path);

    void note(const std::string& line);
    void log(std::string_view text);
    // Throws FileError when not everything could be written.
    void finish();

  private:
    std::string stamp() const;

    std::string path_;
    std::ofstream file_;
    std::string pending_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace r526::cli

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace r526::sim {

// A pseudo-terminal in raw mode standing in for the radio's serial line. The radio holds the
// master end; programs open the slave device by its path. The line keeps its own slave descriptor
// open, so the device survives a program closing it. Throws std::system_error on failure.
class PtyLine {
  public:
    PtyLine();
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    const std::string& devicePath() const { return path_; }
    int fd() const { return master_; }
    // Bytes the program wrote; empty when none are waiting.
    std::vector<std::uint8_t> readAvailable();
    // Bytes for the program; when its input is full (nobody reads), they are lost as on a real line.
    void write(const std::uint8_t* bytes, std::size_t count);
    // The line settings the program has set on its end, e.g. "9600 8N2" (speed, data bits, parity,
    // stop bits); empty once the line is gone.
    std::string lineSettings() const;
    // Closes both ends: the device vanishes under the program that has it open.
    void hangUp();

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

} // namespace r526::sim

#pragma once

#include "cli/CliCommand.h"

#include <string>
#include <vector>

namespace r526::cli {

// The progress of several radios on the error stream. On a terminal every radio has one line,
// redrawn in place ("COM1 /dev/ttyUSB0: Write 40%  (55% of the job)"); otherwise a line is
// written when a radio's phase starts and at each quarter of it. Messages go above the lines.
class FleetProgress {
  public:
    FleetProgress(CliIo& io, std::vector<std::string> labels);

    // status: the phase and its percent, as shown on the radio's line.
    void show(std::size_t radio, const std::string& status, int quarterKey);
    // A line of its own about one radio (a retry, an end), kept above the progress lines.
    void message(const std::string& text);
    // Draws the lines again when something changed since the last draw.
    void redraw();
    // Leaves the lines as they are and moves below them.
    void finish();

    bool terminal() const { return terminal_; }

  private:
    void erase();
    void draw();

    CliIo& io_;
    bool terminal_;
    std::vector<std::string> labels_;
    std::vector<std::string> status_;
    std::vector<int> quarter_;
    bool drawn_ = false;
    bool dirty_ = false;
};

} // namespace r526::cli

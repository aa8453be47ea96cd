#pragma once

#include "cli/CliCommand.h"

#include <string>
#include <vector>

namespace r526::cli {

// The progress of the radios of a transfer on the error stream, one line per radio. On a terminal
// each line is redrawn in place ("COM1 /dev/ttyUSB0: Write: 40%  (55% of the job)"); otherwise a
// line is written whenever a radio's status changes (with several radios, only when a phase starts
// and at each quarter of it). With one radio the lines carry no label. Messages go above the lines.
class TransferProgress {
  public:
    TransferProgress(CliIo& io, std::vector<std::string> labels);

    // status: the phase and its percent, as shown on the radio's line. quarterKey changes when the
    // phase or its quarter does.
    void show(std::size_t radio, const std::string& status, int quarterKey);
    // A line of its own on the error stream (a retry, an interrupt), kept above the progress lines.
    void message(const std::string& text);
    // A line of its own on the output stream (a backup saved), kept above the progress lines.
    void outLine(const std::string& text);
    // Draws the lines again when something changed since the last draw.
    void redraw();
    // Leaves the lines as they are and moves below them.
    void finish();

    bool terminal() const { return terminal_; }
    bool several() const { return labels_.size() > 1; }
    // "COM1 /dev/ttyUSB0: " with several radios, nothing with one.
    std::string prefix(std::size_t radio) const;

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

/*
 * Shows the progress of several radios on the error stream, in one of two modes chosen at
 * construction. When the stream is std::cerr on a terminal, the lines are redrawn in place with
 * ANSI escapes; otherwise plain lines are written. show records a status; on a terminal it only
 * marks the lines dirty, and redraw, usually driven by a timer, or message repaints them. finish
 * comes last, so later output lands below the lines.
 */
#include "cli/FleetProgress.h"

#include <iostream>
#include <unistd.h>

namespace r526::cli {

// Terminal mode needs io.err to be std::cerr itself and stderr to be a tty, so string streams from
// tests get plain lines; quarter_ starts at -1 for every radio.
FleetProgress::FleetProgress(CliIo& io, std::vector<std::string> labels)
    : io_(io), terminal_(&io.err == &std::cerr && ::isatty(STDERR_FILENO)), labels_(std::move(labels)),
      status_(labels_.size()), quarter_(labels_.size(), -1) {}

void FleetProgress::show(std::size_t radio, const std::string& status, int quarterKey) {
    // An unchanged status is ignored in both modes.
    if (status_[radio] == status)
        return;
    status_[radio] = status;
    if (terminal_) {
        dirty_ = true;
        return;
    }
    // In plain mode a line appears only when the key changes: percents 0 to 24 share key 0, so a
    // phase prints about once per quarter. A new status with the same key is kept in status_ but
    // not printed.
    if (quarterKey == quarter_[radio])
        return;
    quarter_[radio] = quarterKey;
    io_.err << labels_[radio] << ": " << status << '\n';
}

void FleetProgress::message(const std::string& text) {
    erase();
    io_.err << text << '\n';
    if (terminal_)
        draw();
}

void FleetProgress::redraw() {
    if (!terminal_ || !dirty_)
        return;
    erase();
    draw();
}

void FleetProgress::finish() {
    if (terminal_ && dirty_) {
        erase();
        draw();
    }
    // Clearing drawn_ stops a later erase from moving the cursor back over lines left in place.
    drawn_ = false;
}

// Moves the cursor back over the lines, clearing them.
void FleetProgress::erase() {
    if (!terminal_ || !drawn_)
        return;
    // "ESC[nF" moves the cursor to the start of the nth line up; each line is cleared with
    // "ESC[2K" and a newline, then the cursor goes back up so the next output starts where the
    // first line was.
    io_.err << "\x1b[" << labels_.size() << 'F';
    for (std::size_t i = 0; i < labels_.size(); ++i)
        io_.err << "\x1b[2K\n";
    io_.err << "\x1b[" << labels_.size() << 'F';
    drawn_ = false;
}

void FleetProgress::draw() {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        io_.err << "\x1b[2K" << labels_[i] << ": " << status_[i] << '\n';
    io_.err << std::flush;
    drawn_ = true;
    dirty_ = false;
}

} // namespace r526::cli

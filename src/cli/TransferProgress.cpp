/*
 * Keeps one status line per radio on the error stream, redrawn in place on a terminal and written
 * as plain lines otherwise. show records each change; on a terminal it only marks the lines dirty,
 * and redraw, driven by a timer, erases and draws them again. message and outLine erase the lines,
 * print above them and draw them back.
 */
#include "cli/TransferProgress.h"

#include <iostream>
#include <unistd.h>

namespace r526::cli {

TransferProgress::TransferProgress(CliIo& io, std::vector<std::string> labels)
    : io_(io), terminal_(&io.err == &std::cerr && ::isatty(STDERR_FILENO)), labels_(std::move(labels)),
      status_(labels_.size()), quarter_(labels_.size(), -1) {}

std::string TransferProgress::prefix(std::size_t radio) const {
    return several() ? labels_[radio] + ": " : std::string();
}

void TransferProgress::show(std::size_t radio, const std::string& status, int quarterKey) {
    if (status_[radio] == status)
        return;
    status_[radio] = status;
    if (terminal_) {
        dirty_ = true;
        return;
    }
    // Off a terminal with several radios, a new status is printed only when its key differs, which
    // limits output to phase starts and quarter steps.
    if (several() && quarterKey == quarter_[radio])
        return;
    quarter_[radio] = quarterKey;
    io_.err << prefix(radio) << status << '\n';
}

void TransferProgress::message(const std::string& text) {
    erase();
    io_.err << text << '\n';
    if (terminal_)
        draw();
}

void TransferProgress::outLine(const std::string& text) {
    erase();
    io_.out << text << '\n' << std::flush;
    if (terminal_)
        draw();
}

void TransferProgress::redraw() {
    if (!terminal_ || !dirty_)
        return;
    erase();
    draw();
}

void TransferProgress::finish() {
    if (terminal_ && dirty_) {
        erase();
        draw();
    }
    // Clearing drawn_ stops any later erase from moving the cursor back over the finished lines.
    drawn_ = false;
}

// Moves the cursor back over the lines, clearing them.
void TransferProgress::erase() {
    if (!terminal_ || !drawn_)
        return;
    // ESC[nF moves up n lines to their start and ESC[2K clears a line. After clearing all n lines
    // the cursor goes back up, so the next output overwrites them.
    io_.err << "\x1b[" << labels_.size() << 'F';
    for (std::size_t i = 0; i < labels_.size(); ++i)
        io_.err << "\x1b[2K\n";
    io_.err << "\x1b[" << labels_.size() << 'F';
    drawn_ = false;
}

void TransferProgress::draw() {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        io_.err << "\x1b[2K" << prefix(i) << status_[i] << '\n';
    io_.err << std::flush;
    drawn_ = true;
    dirty_ = false;
}

} // namespace r526::cli

/*
 * Opens a pseudo-terminal pair, keeps both descriptors and sets the slave end to raw 9600 baud.
 * The master end is made non-blocking, so readAvailable can drain it without waiting, and write
 * gives up instead of stalling when the slave's input is full. lineSettings reads the slave's
 * termios back to show what the program on it has set. hangUp closes both ends and marks them -1.
 */
#include "sim/PtyLine.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace r526::sim {

namespace {
[[noreturn]] void Fail(const char* what) {
    // errno is read when the exception is built, straight after the failing call, before another
    // call can change it.
    throw std::system_error(errno, std::generic_category(), what);
}
} // namespace

PtyLine::PtyLine() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        Fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        Fail("grantpt/unlockpt");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0)
        Fail("ptsname");
    path_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        Fail("open slave");
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0)
        Fail("tcgetattr");
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B9600);
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0)
        Fail("tcsetattr");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyLine::~PtyLine() {
    hangUp();
}

std::vector<std::uint8_t> PtyLine::readAvailable() {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[512];
    for (;;) {
        // Reads repeat while data comes. Any result other than data or EINTR, such as 0 or EAGAIN
        // on the empty non-blocking master, ends the loop and returns what was gathered.
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            bytes.insert(bytes.end(), buffer, buffer + n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return bytes;
    }
}

void PtyLine::write(const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(master_, bytes, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN)
                return; // nobody reads the line and its buffer is full: the bytes are lost
            Fail("write");
        }
        // A partial write moves on to the rest: of 600 bytes with 512 taken, 88 go in the next
        // round.
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
}

std::string PtyLine::lineSettings() const {
    termios tio{};
    if (slave_ < 0 || ::tcgetattr(slave_, &tio) != 0)
        return {};
    struct Speed {
        speed_t code;
        int baud;
    };
    static constexpr Speed Speeds[] = {{B1200, 1200},   {B2400, 2400},     {B4800, 4800},
                                       {B9600, 9600},   {B19200, 19200},   {B38400, 38400},
                                       {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    const speed_t code = ::cfgetospeed(&tio);
    std::string text = "?";
    // A speed code missing from the table leaves the text as "?".
    for (const Speed& s : Speeds)
        if (s.code == code)
            text = std::to_string(s.baud);
    const tcflag_t size = tio.c_cflag & CSIZE;
    text += ' ';
    // CS8, and any size that is not CS5 to CS7, shows as '8'.
    text += size == CS5 ? '5' : size == CS6 ? '6' : size == CS7 ? '7' : '8';
    // Without PARENB the parity is N; with it, PARODD picks O over E. For example, B9600 with CS7
    // and PARENB gives "9600 7E1".
    text += (tio.c_cflag & PARENB) == 0 ? 'N' : (tio.c_cflag & PARODD) != 0 ? 'O' : 'E';
    text += (tio.c_cflag & CSTOPB) != 0 ? '2' : '1';
    return text;
}

void PtyLine::hangUp() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // Marking both ends -1 means a second hangUp, such as the destructor's after an explicit one,
    // closes nothing.
    slave_ = master_ = -1;
}

} // namespace r526::sim

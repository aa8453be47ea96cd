#include "sim/LineSink.h"

namespace r526::sim {

LineSink::LineSink(std::ostream& target, std::mutex& lock, int number)
    : std::ostream(nullptr), buffer_(target, lock, number) {
    rdbuf(&buffer_);
}

LineSink::Buffer::Buffer(std::ostream& target, std::mutex& lock, int number)
    : target_(target), lock_(lock), number_(number) {}

// Called on every flush (std::endl): the complete lines go out, a partial one waits for its end.
int LineSink::Buffer::sync() {
    std::string text = str();
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos)
        return 0;
    std::istringstream lines(text.substr(0, end + 1));
    str(text.substr(end + 1));
    const std::lock_guard<std::mutex> guard(lock_);
    for (std::string line; std::getline(lines, line);) {
        if (!first_)
            target_ << number_ << ' ';
        first_ = false;
        target_ << line << '\n';
    }
    target_.flush();
    return 0;
}

} // namespace r526::sim

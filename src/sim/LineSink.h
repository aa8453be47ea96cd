#pragma once

#include <mutex>
#include <ostream>
#include <sstream>
#include <string>

namespace r526::sim {

// An output stream for one of several radios sharing a process's output: whole lines only, written
// under a shared lock so lines of different radios never mix. Every line after the radio's first
// (a new device path after a hang-up) carries the radio's number in front.
class LineSink : public std::ostream {
  public:
    LineSink(std::ostream& target, std::mutex& lock, int number);

  private:
    class Buffer : public std::stringbuf {
      public:
        Buffer(std::ostream& target, std::mutex& lock, int number);
        int sync() override;

      private:
        std::ostream& target_;
        std::mutex& lock_;
        int number_;
        bool first_ = true;
    };
    Buffer buffer_;
};

} // namespace r526::sim

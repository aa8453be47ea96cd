#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace r526::cli {

// Turns Ctrl+C (SIGINT) and SIGTERM into a call on the event loop while it lives: the transfers are
// then ended cleanly by their own code, each port closed properly, instead of the process dying with
// a radio half written. A signal only sets a flag; a short timer looks at it. The previous handlers
// are back when this goes.
class InterruptWatch : public QObject {
  public:
    explicit InterruptWatch(std::function<void()> interrupted);
    ~InterruptWatch() override;
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool interrupted() const { return seen_; }

  private:
    static constexpr int LookEveryMs = 50;

    std::function<void()> interrupted_;
    QTimer look_;
    bool seen_ = false;
    void (*previousInterrupt_)(int) = nullptr;
    void (*previousTerminate_)(int) = nullptr;
};

} // namespace r526::cli

#pragma once
// A clock on the loop: "timer" every `delay` ms while running and, when the ticks are limited,
// "timerComplete" after the last one. A stopped timer keeps its count.

#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"

namespace platform {

class Timer : public EventDispatcher {
public:
    /// A `repeatCount` of 0 ticks for ever.
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    [[nodiscard]] double delay() const noexcept { return _delay; }
    [[nodiscard]] int repeatCount() const noexcept { return _repeatCount; }
    [[nodiscard]] int currentCount() const noexcept { return _count; }
    [[nodiscard]] bool running() const noexcept { return _running; }

    /// The first tick comes a whole delay after the start.
    void start();
    void stop();
    /// Stops and sets the count back to 0.
    void reset();

private:
    void tick();

    double _delay;
    int _repeatCount;
    int _count = 0;
    bool _running = false;
    Loop::TimerId _pending = 0;
};

} // namespace platform

#pragma once
// A polled status: `checkStatus` runs on the turn after `start` and then every poll interval
// while running, and decides `available`. Subclasses say what is checked.

#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"

namespace platform {

class ServiceMonitor : public EventDispatcher {
public:
    ServiceMonitor();
    ~ServiceMonitor() override;

    void start();
    void stop();
    [[nodiscard]] bool running() const noexcept { return _running; }

    /// Milliseconds between checks; 0 checks only when started. A change takes effect at once.
    [[nodiscard]] double pollInterval() const noexcept { return _pollInterval; }
    void setPollInterval(double ms);

    /// False until a check says otherwise.
    [[nodiscard]] bool available() const noexcept { return _available; }

protected:
    virtual void checkStatus() {}
    void setAvailable(bool on) noexcept { _available = on; }

private:
    void schedule(double delay);
    void poll();

    bool _running = false;
    bool _available = false;
    double _pollInterval = 0;
    Loop::TimerId _first = 0;
    Loop::TimerId _timer = 0;
};

} // namespace platform

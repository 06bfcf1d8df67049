#pragma once
// Time is handed in: the real clock for play, a virtual one that tests and tools move.

#include <chrono>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since the clock started.
    [[nodiscard]] virtual double now() const = 0;
    /// Whether time passes by itself. Only a run with a window has a real clock, so a virtual one
    /// also means that nobody sees the run (no browser is opened for it, for one).
    [[nodiscard]] virtual bool isReal() const = 0;
};

class RealClock final : public Clock {
public:
    [[nodiscard]] double now() const override
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    }
    [[nodiscard]] bool isReal() const override { return true; }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

class VirtualClock final : public Clock {
public:
    [[nodiscard]] double now() const override { return _now; }
    [[nodiscard]] bool isReal() const override { return false; }
    void set(double ms) { _now = ms; }

private:
    double _now = 0;
};

} // namespace platform

/*
 * Declares the event that `Timer` dispatches for a tick and for the end of a limited run.
 */
#pragma once
// The ticks of a `Timer`.

#include "platform/core/Event.h"

#include <string_view>

namespace platform {

class TimerEvent : public Event {
public:
    // A view, so callers wrap it in std::string for the constructor.
    static constexpr std::string_view TIMER = "timer";
    static constexpr std::string_view TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type, bool bubbles = false, bool cancelable = false);

    [[nodiscard]] std::unique_ptr<Event> clone() const override;
    [[nodiscard]] std::string toString() const override;
};

} // namespace platform

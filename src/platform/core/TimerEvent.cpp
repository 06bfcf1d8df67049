/*
 * Builds timer events on the `Event` base and copies them with their concrete type kept.
 */
#include "platform/core/TimerEvent.h"

namespace platform {

TimerEvent::TimerEvent(std::string type, bool bubbles, bool cancelable) : Event(std::move(type), bubbles, cancelable) {}

// A field added to this class must be copied here too.
std::unique_ptr<Event> TimerEvent::clone() const
{
    return std::make_unique<TimerEvent>(type(), bubbles(), cancelable());
}

std::string TimerEvent::toString() const { return formatToString("TimerEvent", ""); }

} // namespace platform

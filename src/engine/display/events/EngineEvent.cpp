/*
 * Stores, copies and prints an event with a loosely typed initiator and a hand-cursor flag.
 */
#include "engine/display/events/EngineEvent.h"

#include "engine/display/events/EventText.h"

namespace com::quorvane::display::events {

EngineEvent::EngineEvent(std::string_view type, platform::Value initiatingObject, bool useHandCursor, bool bubbles,
                         bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _initiatingObject(std::move(initiatingObject)),
      _useHandCursor(useHandCursor)
{}

std::unique_ptr<platform::Event> EngineEvent::clone() const
{
    // The initiator and the flag have defaults in the constructor, so leaving one out here would
    // still compile and silently reset it in the copy.
    return std::make_unique<EngineEvent>(type(), _initiatingObject, _useHandCursor, bubbles(), cancelable());
}

std::string EngineEvent::toString() const
{
    return formatToString("EngineEvent", "initiatingObject=" + fieldText(_initiatingObject) +
                                             " useHandCursor=" + fieldText(_useHandCursor));
}

} // namespace com::quorvane::display::events

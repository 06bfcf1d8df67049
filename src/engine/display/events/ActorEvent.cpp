/*
 * Stores, copies and prints an event that refers to a follow-up event and an actor class.
 */
#include "engine/display/events/ActorEvent.h"

#include "engine/display/events/EventText.h"

namespace com::quorvane::display::events {

ActorEvent::ActorEvent(std::string_view type, std::shared_ptr<const platform::Event> postAnimEvent,
                       const platform::Class* actorClass, bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _postAnimEvent(std::move(postAnimEvent)), _actorClass(actorClass)
{}

std::unique_ptr<platform::Event> ActorEvent::clone() const
{
    // The copy shares the follow-up event through the shared_ptr and does not clone it; the
    // pointee is const for both holders.
    return std::make_unique<ActorEvent>(type(), _postAnimEvent, _actorClass, bubbles(), cancelable());
}

std::string ActorEvent::toString() const
{
    // With neither field given, the fields read postAnimEvent=null actorClass=null.
    return formatToString("ActorEvent", "postAnimEvent=" + (_postAnimEvent ? _postAnimEvent->toString() : "null") +
                                            " actorClass=" + fieldText(_actorClass));
}

} // namespace com::quorvane::display::events

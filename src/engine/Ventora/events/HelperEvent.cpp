/*
 * Creates, clones and prints a helper event; the clone goes through the constructor, so it takes
 * over the type, the id and both flags.
 */
#include "engine/Ventora/events/HelperEvent.h"

#include "engine/display/events/EventText.h"

namespace com::quorvane::Ventora::events {

HelperEvent::HelperEvent(std::string_view type, platform::Value id, bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _id(std::move(id))
{}

std::unique_ptr<platform::Event> HelperEvent::clone() const
{
    return std::make_unique<HelperEvent>(type(), _id, bubbles(), cancelable());
}

std::string HelperEvent::toString() const
{
    return formatToString("HelperEvent", "id=" + display::events::fieldText(_id));
}

} // namespace com::quorvane::Ventora::events

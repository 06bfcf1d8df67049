/*
 * Stores, copies and prints an event that holds a reference to a screen connector.
 */
#include "engine/display/events/NavEvent.h"

#include "engine/display/ScreenConnector.h"
#include "engine/display/events/EventText.h"

namespace com::quorvane::display::events {

NavEvent::NavEvent(std::string_view type, ScreenConnector* connector, bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _connector(connector)
{}

// The downcast is unchecked; it holds because the constructor, which sets the field, accepts
// nothing but a ScreenConnector. A null stays null. The cast needs the full type, hence the
// ScreenConnector include.
ScreenConnector* NavEvent::connector() const noexcept { return static_cast<ScreenConnector*>(_connector.get()); }

std::unique_ptr<platform::Event> NavEvent::clone() const
{
    return std::make_unique<NavEvent>(type(), connector(), bubbles(), cancelable());
}

std::string NavEvent::toString() const
{
    return formatToString("NavEvent", "connector=" + fieldText(_connector.get()));
}

} // namespace com::quorvane::display::events

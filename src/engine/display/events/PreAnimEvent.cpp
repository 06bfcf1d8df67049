/*
 * Stores, copies and prints the animation value that derived events inherit.
 */
#include "engine/display/events/PreAnimEvent.h"

#include "engine/display/events/EventText.h"

namespace com::quorvane::display::events {

PreAnimEvent::PreAnimEvent(std::string_view type, platform::Value preAnim, bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _preAnim(std::move(preAnim))
{}

std::unique_ptr<platform::Event> PreAnimEvent::clone() const
{
    // A derived event with fields of its own must override this, as ScreenEvent does, or its copy
    // would be a bare PreAnimEvent.
    return std::make_unique<PreAnimEvent>(type(), _preAnim, bubbles(), cancelable());
}

std::string PreAnimEvent::toString() const { return formatToString("PreAnimEvent", "preAnim=" + fieldText(_preAnim)); }

} // namespace com::quorvane::display::events

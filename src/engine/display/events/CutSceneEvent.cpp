/*
 * Stores, copies and prints an event with one loosely typed frame value.
 */
#include "engine/display/events/CutSceneEvent.h"

#include "engine/display/events/EventText.h"

namespace com::quorvane::display::events {

CutSceneEvent::CutSceneEvent(std::string_view type, platform::Value frame, bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _frame(std::move(frame))
{}

std::unique_ptr<platform::Event> CutSceneEvent::clone() const
{
    return std::make_unique<CutSceneEvent>(type(), _frame, bubbles(), cancelable());
}

// A frame given as text is printed in double quotes, as in frame="intro"; other kinds keep their
// usual text form.
std::string CutSceneEvent::toString() const { return formatToString("CutSceneEvent", "frame=" + fieldText(_frame)); }

} // namespace com::quorvane::display::events

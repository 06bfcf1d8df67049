/*
 * Builds, copies and prints an event that carries two sub-save values, both moved in from by-value
 * parameters.
 */
#include "engine/utils/events/SaveSystemEvent.h"

namespace com::quorvane::utils::events {

SaveSystemEvent::SaveSystemEvent(std::string_view type, platform::Value lastLoaded, platform::Value nextToLoad,
                                 bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _lastLoaded(std::move(lastLoaded)),
      _nextToLoad(std::move(nextToLoad))
{}

std::unique_ptr<platform::Event> SaveSystemEvent::clone() const
{
    // Passes on the type and both flags as well as the values, so the copy can be sent in the
    // original's place.
    return std::make_unique<SaveSystemEvent>(type(), _lastLoaded, _nextToLoad, bubbles(), cancelable());
}

std::string SaveSystemEvent::toString() const
{
    return formatToString("SaveSystemEvent",
                          "lastLoaded=" + _lastLoaded.toText() + " nextToLoad=" + _nextToLoad.toText());
}

} // namespace com::quorvane::utils::events

/*
 * Carries a purchase answer as an event whose data survives cloning and shows up in its text.
 */
#include "services/events/IAPEvent.h"

namespace com::quorvane::utils::events {

IAPEvent::IAPEvent(std::string_view type, platform::Value data, bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _data(std::move(data))
{}

std::unique_ptr<platform::Event> IAPEvent::clone() const
{
    // Both flags are passed on too, since the constructor would otherwise default them to false.
    return std::make_unique<IAPEvent>(type(), _data, bubbles(), cancelable());
}

std::string IAPEvent::toString() const { return formatToString("IAPEvent", "data=" + _data.toText()); }

} // namespace com::quorvane::utils::events

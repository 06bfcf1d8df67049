/*
 * Builds, clones and prints an event that adds no data to its base: the type string alone
 * distinguishes the requests, and the printed field list is empty.
 */
#include "engine/Ventora/events/InventoryEvent.h"

namespace com::quorvane::Ventora::events {

InventoryEvent::InventoryEvent(std::string_view type, bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable)
{}

std::unique_ptr<platform::Event> InventoryEvent::clone() const
{
    return std::make_unique<InventoryEvent>(type(), bubbles(), cancelable());
}

std::string InventoryEvent::toString() const { return formatToString("InventoryEvent", ""); }

} // namespace com::quorvane::Ventora::events

/*
 * Turns a click into a USE event that names the item itself; selecting it and using it on
 * something else is left to the listener.
 */
#include "engine/Ventora/InvUseItem.h"

#include "engine/Ventora/events/ItemEvent.h"

namespace com::quorvane::Ventora {

PLATFORM_DEFINE_CLASS(InvUseItem, "com.quorvane.Ventora::InvUseItem", InventoryItem::staticClass())

InvUseItem::InvUseItem(const platform::Class* graphicsClass, unsigned amount, Text prefix, Text suffix)
    : InventoryItem(graphicsClass, amount, std::move(prefix), std::move(suffix))
{}

void InvUseItem::click(platform::MouseEvent&)
{
    dispatchEvent(events::ItemEvent(events::ItemEvent::USE, nullptr, this));
}

} // namespace com::quorvane::Ventora

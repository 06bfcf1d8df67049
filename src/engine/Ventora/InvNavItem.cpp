/*
 * Turns a click directly into a SWITCH_SCREEN event for the item's target class, without a detour
 * through the loop.
 */
#include "engine/Ventora/InvNavItem.h"

#include "engine/display/events/ScreenEvent.h"

namespace com::quorvane::Ventora {

using platform::Value;

PLATFORM_DEFINE_CLASS(InvNavItem, "com.quorvane.Ventora::InvNavItem", InventoryItem::staticClass())

InvNavItem::InvNavItem(const platform::Class* graphicsClass, const platform::Class* navClass)
    : InventoryItem(graphicsClass), _navClass(navClass)
{}

void InvNavItem::click(platform::MouseEvent&)
{
    dispatchEvent(display::events::ScreenEvent(display::events::ScreenEvent::SWITCH_SCREEN, _navClass));
}

platform::Record InvNavItem::getSavedState() const
{
    platform::Record r = InventoryItem::getSavedState();
    // The class is saved by name, since a pointer means nothing in a later run; no target is saved
    // as null.
    r["navClass"] = _navClass ? Value(_navClass->name()) : Value(nullptr);
    return r;
}

} // namespace com::quorvane::Ventora

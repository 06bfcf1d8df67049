/*
 * Turns a click into a LOOK event that carries the popup's class and display options. The event is
 * sent from the loop with a delay of 0, after the mouse event has been handled, and the same four
 * fields are added to the saved state.
 */
#include "engine/Ventora/InvLookItem.h"

#include "engine/Ventora/LookFields.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "platform/core/Loop.h"

namespace com::quorvane::Ventora {

using platform::Value;

PLATFORM_DEFINE_CLASS(InvLookItem, "com.quorvane.Ventora::InvLookItem", InventoryItem::staticClass())

InvLookItem::InvLookItem(const platform::Class* graphicsClass, const platform::Class* lookClass, bool center,
                         bool usePopupClass, const platform::Class* overrideGraphicsClass)
    : InventoryItem(graphicsClass), _lookClass(lookClass), _center(center), _usePopupClass(usePopupClass),
      _overrideGraphicsClass(overrideGraphicsClass)
{}

void InvLookItem::click(platform::MouseEvent&)
{
    platform::Loop::current().schedule(0, this, [this] {
        // Without an override class the event carries an explicit null value, so the later
        // arguments keep their places.
        dispatchEvent(events::ItemEvent(events::ItemEvent::LOOK, _lookClass, nullptr, nullptr,
                                        _overrideGraphicsClass ? Value(*_overrideGraphicsClass) : Value(nullptr), {},
                                        _center, _usePopupClass));
    });
}

platform::Record InvLookItem::getSavedState() const
{
    platform::Record r = InventoryItem::getSavedState();
    saveLookFields(r, _lookClass, _center, _usePopupClass, _overrideGraphicsClass);
    return r;
}

} // namespace com::quorvane::Ventora

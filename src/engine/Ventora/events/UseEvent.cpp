/*
 * Builds, clones and prints the use event. The screen list is copied into each clone, while the
 * item instance and the class objects are shared with the source.
 */
#include "engine/Ventora/events/UseEvent.h"

#include "engine/Ventora/UseItem.h"
#include "engine/display/events/EventText.h"

namespace com::quorvane::Ventora::events {

using display::events::fieldText;

UseEvent::UseEvent(std::string_view type, const platform::Class* screenItemClass,
                   const platform::Class* inventoryItemClass, Screens screens, UseItem* screenItemInstance,
                   bool bubbles, bool cancelable)
    : Event(std::string(type), bubbles, cancelable), _screenItemClass(screenItemClass),
      _inventoryItemClass(inventoryItemClass), _screens(std::move(screens)), _screenItemInstance(screenItemInstance)
{}

// Only a UseItem pointer can enter this field through the constructor, so the cast back is valid,
// and null passes through.
UseItem* UseEvent::screenItemInstance() const noexcept { return static_cast<UseItem*>(_screenItemInstance.get()); }

std::unique_ptr<platform::Event> UseEvent::clone() const
{
    // The two class pointers have the same type, so swapping them would still compile; keep the
    // screen item's class first.
    return std::make_unique<UseEvent>(type(), _screenItemClass, _inventoryItemClass, _screens, screenItemInstance(),
                                      bubbles(), cancelable());
}

std::string UseEvent::toString() const
{
    std::string screens;
    // Puts a comma before each entry except the first: classes A and B give A,B, and an empty list
    // prints as screens=[].
    for (const platform::Class* c : _screens)
        screens += (screens.empty() ? "" : ",") + fieldText(c);
    return formatToString("UseEvent", "screenItemClass=" + fieldText(_screenItemClass) +
                                          " inventoryItemClass=" + fieldText(_inventoryItemClass) + " screens=[" +
                                          screens + "] screenItemInstance=" + fieldText(_screenItemInstance.get()));
}

} // namespace com::quorvane::Ventora::events

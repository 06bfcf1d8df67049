/*
 * Turns a click into a CLICK event that carries the item's function reference; nothing here calls
 * the function itself. The same reference is added to the base item's saved state under "func".
 */
#include "engine/Ventora/InvClickItem.h"

#include "engine/Ventora/events/ItemEvent.h"
#include "platform/core/Loop.h"

namespace com::quorvane::Ventora {

using platform::Value;

PLATFORM_DEFINE_CLASS(InvClickItem, "com.quorvane.Ventora::InvClickItem", InventoryItem::staticClass())

InvClickItem::InvClickItem(const platform::Class* graphicsClass, platform::Ref<utils::FunctionReference> func,
                           unsigned amount, Text prefix, Text suffix)
    : InventoryItem(graphicsClass, amount, std::move(prefix), std::move(suffix)), _func(std::move(func))
{}

void InvClickItem::click(platform::MouseEvent&)
{
    // A delay of 0 sends the event from the loop, after the mouse event has been handled. _func is
    // read at that time, so a setFunc call made in between counts.
    platform::Loop::current().schedule(0, this, [this] {
        dispatchEvent(events::ItemEvent(events::ItemEvent::CLICK, nullptr, nullptr, nullptr,
                                        Value(platform::RefPtr<platform::Object>(_func))));
    });
}

platform::Record InvClickItem::getSavedState() const
{
    platform::Record r = InventoryItem::getSavedState();
    r["func"] = Value(platform::RefPtr<platform::Object>(_func));
    return r;
}

} // namespace com::quorvane::Ventora

/*
 * Turns a click into a LOOK event that carries the look class and its display settings, all given
 * at construction. The hover class lives in state kept by the current platform, and the
 * constructor reads it once, so setHover() has to run before the items that should use it are
 * built.
 */
#include "engine/Ventora/LookItem.h"

#include "engine/Ventora/LookFields.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "platform/runtime/Platform.h"

namespace com::quorvane::Ventora {

using events::ItemEvent;
using platform::Value;

namespace {

struct LookItemState {
    const platform::Class* hover = nullptr;
};

LookItemState& state() { return platform::Platform::current().state<LookItemState>(); }

} // namespace

PLATFORM_DEFINE_CLASS(LookItem, "com.quorvane.Ventora::LookItem", Item::staticClass())

LookItem::LookItem(const platform::Class* graphicsClass, const platform::Class* lookClass, bool center,
                   const platform::Class* overrideGraphicsClass, bool usePopupClass)
    : Item(graphicsClass), _lookClass(lookClass), _overrideGraphicsClass(overrideGraphicsClass), _center(center),
      _usePopupClass(usePopupClass)
{
    bindHover(state().hover, false);
}

// An item built from a value has no look class, and center and usePopupClass keep their default of
// true.
LookItem::LookItem(const Value& graphicsClass)
    : LookItem(graphicsClass.isClass() ? &graphicsClass.asClass() : nullptr, nullptr)
{}

void LookItem::setHover(const platform::Class* hover) { state().hover = hover; }

void LookItem::click(platform::MouseEvent&)
{
    // Without an override the event gets an empty Value, while the saved record holds an explicit
    // null for it.
    dispatchEvent(ItemEvent(ItemEvent::LOOK, _lookClass, nullptr, nullptr,
                            _overrideGraphicsClass ? Value(*_overrideGraphicsClass) : Value(), {}, _center,
                            _usePopupClass));
}

platform::Record LookItem::getSavedState() const
{
    platform::Record r = Item::getSavedState();
    saveLookFields(r, _lookClass, _center, _usePopupClass, _overrideGraphicsClass);
    return r;
}

} // namespace com::quorvane::Ventora

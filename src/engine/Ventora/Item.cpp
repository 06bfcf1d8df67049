/*
 * Switches an item between clickable and inert through listeners that the item keeps on itself.
 * ENABLE and DISABLE add and remove the click listener together with button mode, a click is
 * passed on to the virtual click(), and DESTROY removes the listeners and the hover binding.
 * Subclasses override click() to dispatch an event of their own and call bindHover() to get a
 * hover cursor.
 */
#include "engine/Ventora/Item.h"

#include "engine/Ventora/events/ItemEvent.h"
#include "engine/display/Hover.h"
#include "engine/display/events/ActorEvent.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/utils/Utils.h"

namespace com::quorvane::Ventora {

using display::events::ActorEvent;
using display::events::EngineEvent;
using events::ItemEvent;
using platform::Value;

PLATFORM_DEFINE_CLASS(Item, "com.quorvane.Ventora::Item", display::Actor::staticClass())

Item::Item(const platform::Class* graphicsClass) : Actor(graphicsClass, 1)
{
    // The actor has already shown its idle frame and announced itself enabled: an item stays
    // unclickable until its screen enables it.
    addEventListener(ActorEvent::ENABLE, this, &Item::onEnabled);
    addEventListener(ActorEvent::DISABLE, this, &Item::onDisabled);
    addEventListener(EngineEvent::DESTROY, this, &Item::onDestroyed);
}

// A value that holds no class becomes a null graphics class instead of being rejected.
Item::Item(const Value& graphicsClass) : Item(graphicsClass.isClass() ? &graphicsClass.asClass() : nullptr) {}

void Item::onEnabled(platform::Event&)
{
    addEventListener(platform::MouseEvent::CLICK, this, &Item::onClick);
    setButtonMode(true);
}

void Item::onDisabled(platform::Event&)
{
    removeEventListener(platform::MouseEvent::CLICK, this, &Item::onClick);
    setButtonMode(false);
}

void Item::onDestroyed(platform::Event&)
{
    removeEventListener(ActorEvent::ENABLE, this, &Item::onEnabled);
    removeEventListener(ActorEvent::DISABLE, this, &Item::onDisabled);
    removeEventListener(EngineEvent::DESTROY, this, &Item::onDestroyed);
    // An item can be destroyed while still enabled, so the click listener is removed here as well
    // as in onDisabled().
    removeEventListener(platform::MouseEvent::CLICK, this, &Item::onClick);
    if (_hovered) {
        display::Hover::unbind(*this);
        _hovered = false;
    }
}

void Item::onClick(platform::MouseEvent& e) { click(e); }

void Item::click(platform::MouseEvent&) {}

void Item::bindHover(const platform::Class* hover, bool alsoWhileSuspended)
{
    // A null class leaves _hovered false, so onDestroyed() has no binding to undo.
    if (!hover)
        return;
    display::Hover::bind(*this, hover, alsoWhileSuspended ? hover : nullptr);
    _hovered = true;
}

void Item::updateLocation(std::optional<platform::Point> loc)
{
    platform::Point p = loc.value_or(DEFAULT_LOC);
    setX(p.x);
    setY(p.y);
}

// The actor argument is ignored: the event carries this item itself.
void Item::removeSelf(display::Actor*) { dispatchEvent(ItemEvent(ItemEvent::REMOVE, nullptr, nullptr, this)); }

platform::Record Item::getSavedState() const
{
    platform::Record r = Actor::getSavedState();
    platform::Record loc;
    loc["x"] = x();
    loc["y"] = y();
    // The position is nested as its own record, so x and y are found under "loc" and not at the
    // top level.
    r["loc"] = Value(std::move(loc));
    r["buttonMode"] = buttonMode();
    r["itemType"] = objectClass().name();
    return r;
}

} // namespace com::quorvane::Ventora

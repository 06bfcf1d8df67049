/*
 * Runs a room: its items, the mirrors of its popups, the relay of what items send, and the saving
 * of it all. createItem() registers an item under its class, wires it and displays it; its events
 * then pass through bubbleEvent(), which takes used-up items out and either dispatches the event,
 * holds it until an animation ends or drops it. removeListeners() and addListeners() silence and
 * revive the registered items, and destroy() empties the registry. Loading rebuilds items through
 * the same create methods, then mirrors, which need the items or actors they sit over.
 */
#include "engine/Ventora/InteractiveScreen.h"

#include "engine/Ventora/InventoryItem.h"
#include "engine/Ventora/Item.h"
#include "engine/Ventora/LookItem.h"
#include "engine/Ventora/PickupItem.h"
#include "engine/Ventora/PopupMirror.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/QuestEngine.h"
#include "engine/Ventora/UseItem.h"
#include "engine/Ventora/events/InventoryEvent.h"
#include "engine/Ventora/events/UseEvent.h"
#include "engine/Ventora/items/SingleClickItem.h"
#include "engine/display/View.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/Utils.h"
#include "platform/core/Loop.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace com::quorvane::Ventora {

using display::events::ActorEvent;
using display::events::ScreenEvent;
using events::InventoryEvent;
using events::ItemEvent;
using events::UseEvent;
using platform::Value;
using utils::Utils;

namespace {

// An absent key, a null and empty text all mean no class. Other values are a class already or the
// name of one.
const platform::Class* classField(const platform::Record& r, std::string_view key)
{
    const Value* v = r.find(key);
    if (!v || v->isMissing() || (v->isString() && v->asString().empty()))
        return nullptr;
    return v->isClass() ? &v->asClass() : &Utils::stringToClass(v->asString());
}

// The fallback applies to an absent or null value, so a stored false is kept even where the
// fallback is true.
bool boolField(const platform::Record& r, std::string_view key, bool fallback)
{
    const Value* v = r.find(key);
    return v && !v->isMissing() ? v->truthy() : fallback;
}

std::string classText(const platform::Class* c) { return c ? c->textForm() : std::string("null"); }

} // namespace

const platform::Class& InteractiveScreen::staticClass()
{
    static platform::Class c("com.quorvane.Ventora::InteractiveScreen", &GameScreen::staticClass(),
                             platform::factoryFor<InteractiveScreen>());
    // Adds the methods that can be called by name. As the initialiser of a local static, the block
    // runs once, on the first call, after the class object it fills exists.
    static const bool methods = [] {
        auto self = [](platform::Object& o) -> InteractiveScreen& { return dynamic_cast<InteractiveScreen&>(o); };
        auto classArg = [](std::span<const Value> args, std::size_t i) -> const platform::Class* {
            return i < args.size() && args[i].isClass() ? &args[i].asClass() : nullptr;
        };
        auto arg = [](std::span<const Value> args, std::size_t i) { return i < args.size() ? args[i] : Value(); };
        auto itemValue = [](Item* item) {
            return item ? Value(platform::RefPtr<platform::Object>(item)) : Value(nullptr);
        };
        c.addMethod("createPopup", [=](platform::Object& o, std::span<const Value> args) {
            // An argument left out counts as true, matching a call with just the popup's class: it
            // uses the popup class and centres the popup.
            Value usePopup = arg(args, 1), center = arg(args, 3);
            self(o).createPopup(classArg(args, 0), usePopup.isMissing() || usePopup.truthy(), classArg(args, 2),
                                center.isMissing() || center.truthy());
            return Value();
        });
        c.addMethod("getItem", [=](platform::Object& o, std::span<const Value> args) {
            return itemValue(self(o).getItem(classArg(args, 0)));
        });
        c.addMethod("itemExists", [=](platform::Object& o, std::span<const Value> args) {
            return Value(self(o).itemExists(classArg(args, 0)));
        });
        c.addMethod("itemCreated", [=](platform::Object& o, std::span<const Value> args) {
            return Value(self(o).itemCreated(classArg(args, 0)));
        });
        c.addMethod("removeMirror", [=](platform::Object& o, std::span<const Value> args) {
            Value manual = arg(args, 1);
            self(o).removeMirror(classArg(args, 0), manual.isMissing() || manual.truthy());
            return Value();
        });
        c.addMethod("updateMirror", [=](platform::Object& o, std::span<const Value> args) {
            self(o).updateMirror(classArg(args, 0), arg(args, 1));
            return Value();
        });
        c.addMethod("createUseItem", [=](platform::Object& o, std::span<const Value> args) {
            Value anim = arg(args, 1), name = arg(args, 2);
            // An omitted animation becomes false, which createUseItem() takes as no idle
            // animation.
            UseItem& item = self(o).createUseItem(classArg(args, 0), anim.isUndefined() ? Value(false) : anim,
                                                  name.isString() ? name.asString() : std::string(), classArg(args, 3));
            return itemValue(&item);
        });
        return true;
    }();
    (void)methods;
    return c;
}

InteractiveScreen::InteractiveScreen(const platform::Class* graphicsClass, unsigned defaultState)
    : GameScreen(graphicsClass)
{
    if (isMC())
        stopAtFrame(static_cast<int>(defaultState));
    // createUseItem() refuses to work until this event has set _creationFinished, so use items
    // cannot be declared in a constructor.
    addEventListener(ScreenEvent::CREATE, this, &InteractiveScreen::onCreated);
}

InteractiveScreen::InteractiveScreen(const Value& graphicsClass)
    : InteractiveScreen(graphicsClass.isClass() ? &graphicsClass.asClass() : nullptr)
{}

// The cast is needed because a Value holds a non-const reference, while const methods also want
// the room in their error texts.
Value InteractiveScreen::self() const
{
    return Value(platform::RefPtr<platform::Object>(const_cast<InteractiveScreen*>(this)));
}

void InteractiveScreen::onCreated(platform::Event&)
{
    removeEventListener(ScreenEvent::CREATE, this, &InteractiveScreen::onCreated);
    _creationFinished = true;
}

// Declaring items.

LookItem& InteractiveScreen::createLookItem(const platform::Class* itemGraphics, const platform::Class* lookClass,
                                            bool usePopupClass, const platform::Class* overrideGraphicsClass,
                                            std::optional<platform::Point> loc, bool center)
{
    // The local reference ends with this method. The registry filled by createItem() is what keeps
    // the item alive for the caller, until the item is removed.
    auto item = platform::make<LookItem>(itemGraphics, lookClass, center, overrideGraphicsClass, usePopupClass);
    createItem(*item, loc);
    return *item;
}

UseItem& InteractiveScreen::createUseItem(const platform::Class* itemClass, Value anim, std::string forceName,
                                          const platform::Class* overrideGraphicsClass,
                                          std::optional<platform::Point> loc)
{
    if (!_creationFinished)
        throw std::logic_error("Items must be declared only in the screen's creation step: create " +
                               classText(itemClass) +
                               " in the handler of \"screen_create\" or later, not in the "
                               "constructor of " +
                               self().toText());
    if (!itemClass)
        throw std::logic_error("createUseItem needs an item or graphics class");
    // The key is the class the item is registered under: the graphic if one is given, otherwise
    // the item class. A plain graphic Lamp builds a UseItem keyed Lamp; an item class OilLamp
    // alone is keyed OilLamp; OilLamp with the graphic Lamp is built as OilLamp but keyed Lamp.
    const platform::Class* key = itemClass;
    if (!Utils::isExtending(itemClass, &Item::staticClass())) {
        overrideGraphicsClass = itemClass;
        itemClass = &UseItem::staticClass();
    }
    if (overrideGraphicsClass)
        key = overrideGraphicsClass;

    Value graphics = overrideGraphicsClass ? Value(*overrideGraphicsClass) : Value();
    platform::Ref<platform::Object> made = itemClass->construct(overrideGraphicsClass ? &graphics : nullptr);
    auto* item = dynamic_cast<UseItem*>(&made.get());
    if (!item)
        throw std::logic_error(classText(itemClass) + " is not a use item class");
    item->setItemClass(key);

    // True means frame 1 and a number names its frame, so 5 starts at frame 5; false and 0 skip
    // the block. The item becomes an actor under the same key, which is why other methods ask
    // getActor() before treating it as a plain item.
    if (anim.truthy()) {
        unsigned frame = anim.isBool() ? 1u : static_cast<unsigned>(anim.asNumber());
        item->setIdle(frame);
        addActor(*item);
        display::AnimObject show;
        show.actorClass = key;
        show.anim = frame;
        animateActor(show);
    }
    createItem(*item, loc, std::move(forceName));
    return *item;
}

PickupItem& InteractiveScreen::createPickupItem(const platform::Class* itemClass, platform::RefPtr<Item> invItem,
                                                Value preAnim, const platform::Class* pickupSoundOverride,
                                                std::string forceName, const platform::Class* overrideGraphicsClass,
                                                std::optional<platform::Point> loc)
{
    platform::RefPtr<PickupItem> item;
    // Without an override, itemClass is handed to a plain PickupItem. With one, itemClass must
    // itself be a pickup item class; it is constructed with the graphic alone, so the payload
    // follows separately. The item is keyed by itemClass in both cases, unlike in createUseItem().
    if (!overrideGraphicsClass) {
        item = platform::make<PickupItem>(itemClass, std::move(invItem), std::move(preAnim), pickupSoundOverride);
    } else {
        Value graphics(*overrideGraphicsClass);
        platform::Ref<platform::Object> made = itemClass->construct(&graphics);
        item = platform::RefPtr<PickupItem>(dynamic_cast<PickupItem*>(&made.get()));
        if (!item)
            throw std::logic_error(classText(itemClass) + " is not a pickup item class");
        item->setPayload(std::move(invItem), std::move(preAnim), pickupSoundOverride);
    }
    item->setItemClass(itemClass);
    createItem(*item, loc, std::move(forceName));
    return *item;
}

Item& InteractiveScreen::createItem(Item& item, std::optional<platform::Point> loc, std::string forceName)
{
    // Checked before anything changes: an item without a relay event would be displayed and
    // registered, yet the room could not pass on what it sends.
    if (matchEventType(item).empty())
        throw std::logic_error(item.toString() + " is not a look, use or pickup item and cannot be relayed");
    platform::Ref<Item> pin(item);
    if (!_items) {
        _items.emplace();
        _itemsCreated.emplace();
    }
    if (!forceName.empty())
        item.setName(forceName);
    item.enable();
    item.updateLocation(loc);
    (*_items)[item.itemClass()] = platform::RefPtr<Item>(&item);
    (*_itemsCreated)[item.itemClass()] = true;
    wireItem(item);
    addChild(item);
    // Sent last, when the item is registered, wired and on display, so a listener can already find
    // it through getItem().
    item.dispatchEvent(ItemEvent(ItemEvent::CREATE));
    return item;
}

// Whatever is added here must be removed in unwireItem(), because removeListeners() and
// addListeners() run the pair again over the same items.
void InteractiveScreen::wireItem(Item& item)
{
    item.addEventListener(ItemEvent::REMOVE, this, &InteractiveScreen::onItemRemove);
    item.addEventListener(matchEventType(item), this, &InteractiveScreen::onRelayed);
    if (dynamic_cast<UseItem*>(&item))
        item.addEventListener(UseEvent::CREATE, this, &InteractiveScreen::onRelayed);
}

void InteractiveScreen::unwireItem(Item& item)
{
    item.removeEventListener(ItemEvent::REMOVE, this, &InteractiveScreen::onItemRemove);
    item.removeEventListener(matchEventType(item), this, &InteractiveScreen::onRelayed);
    item.removeEventListener(UseEvent::CREATE, this, &InteractiveScreen::onRelayed);
}

void InteractiveScreen::onRelayed(platform::Event& e) { bubbleEvent(e); }

// The registry.

Item* InteractiveScreen::getItem(const platform::Class* itemClass) const
{
    if (!_items)
        return nullptr;
    auto it = _items->find(itemClass);
    return it == _items->end() ? nullptr : it->second.get();
}

// An unknown class gives null, but an item of another kind under that class throws, so a caller
// can tell "not here" from a wrong class.
UseItem* InteractiveScreen::getUseItem(const platform::Class* itemClass) const
{
    Item* item = getItem(itemClass);
    if (!item)
        return nullptr;
    auto* use = dynamic_cast<UseItem*>(item);
    if (!use)
        throw std::logic_error("The item " + classText(itemClass) + " of " + self().toText() +
                               " is not a use item but " + item->toString());
    return use;
}

// Stays true after the item has been picked up or removed, because removeItem() leaves
// _itemsCreated alone. This separates an item that is gone from one that was never made. destroy()
// clears the mark just for items still registered.
bool InteractiveScreen::itemCreated(const platform::Class* itemClass) const
{
    return _itemsCreated && _itemsCreated->contains(itemClass);
}

void InteractiveScreen::removeItem(Item& item)
{
    // The registry or the display list may hold the last reference, and the steps below clear both
    // while still using the item.
    platform::Ref<Item> pin(item);
    // Detaching is what fails for a foreign item; nothing has changed by then.
    (void)getChildIndex(item);
    unwireItem(item);
    item.destroy();
    // Asked again because destroy() may already have detached the item.
    if (item.parent() == this)
        removeChild(item);
    const platform::Class* key = item.itemClass();
    // The entry is erased only if it still points at this item, so another item since registered
    // under the same class stays. The actor check below follows the same rule.
    if (_items)
        if (auto it = _items->find(key); it != _items->end() && it->second.get() == &item)
            _items->erase(it);
    if (getActor(key) == &item)
        removeActor(key);
}

void InteractiveScreen::onItemRemove(ItemEvent& e)
{
    // The event may carry no item; its sender is used then.
    Item* item = e.item() ? e.item() : dynamic_cast<Item*>(e.currentTarget());
    if (!item)
        return;
    platform::Ref<Item> pin(*item);
    // The depth must be read before the item goes, so its replacement can take the same place
    // among the children.
    std::size_t index = getChildIndex(*item);
    removeItem(*item);
    if (!e.postClass().truthy())
        return;
    display::Actor& actor = createActor(item->itemClass(), e.postClass());
    actor.setX(item->x());
    actor.setY(item->y());
    // Indexes end at the count less one. With five children and the item at 4, removal leaves
    // four, the new actor makes five again, and min(4, 4) puts it at 4. Should fewer remain, the
    // actor lands on top.
    setChildIndex(actor, std::min(index, numChildren() - 1));
}

void InteractiveScreen::toggleVisibility(bool on, std::initializer_list<const platform::Class*> classes)
{
    // Classes without an item in the room are passed over, so a caller may list items already
    // picked up.
    for (const platform::Class* c : classes)
        if (Item* item = getItem(c))
            on ? item->show() : item->hide();
}

// Gives the single event type that wireItem() listens for. The first kind that matches wins, and
// an empty result is what makes createItem() refuse an item.
std::string_view InteractiveScreen::matchEventType(const Item& item)
{
    if (dynamic_cast<const PickupItem*>(&item))
        return ItemEvent::PICKUP;
    if (dynamic_cast<const LookItem*>(&item))
        return ItemEvent::LOOK;
    if (dynamic_cast<const UseItem*>(&item))
        return ItemEvent::USE;
    return {};
}

// Requests to the engine.

void InteractiveScreen::createPopup(const platform::Class* lookClass, bool usePopupClass,
                                    const platform::Class* overrideGraphicsClass, bool center)
{
    // The room opens nothing itself but sends a look request outward. The event carries no item,
    // so bubbleEvent() has nothing to take out of the room.
    ItemEvent e(ItemEvent::LOOK, lookClass, nullptr, nullptr,
                overrideGraphicsClass ? Value(*overrideGraphicsClass) : Value(), {}, center, usePopupClass);
    bubbleEvent(e);
}

void InteractiveScreen::closePopup()
{
    ScreenEvent e(ScreenEvent::CLOSE_POPUP);
    bubbleEvent(e);
}

Value InteractiveScreen::invokePopup(const platform::Class* popup, std::string_view func, platform::Array args)
{
    createPopup(popup);
    // The popup is read straight after the request, so this works only when the listeners open it
    // during the call; otherwise the method throws.
    display::Screen* open = PopupScreen::popup();
    if (!open)
        throw std::logic_error("No popup is open to call '" + std::string(func) + "' on after opening " +
                               classText(popup));
    return platform::invokeMethod(*open, func, args);
}

void InteractiveScreen::injectItem(platform::RefPtr<Item> inventoryItem, std::string forceName, bool sound)
{
    Value preAnim;
    // With sound on, the animation data stays empty and the event is dispatched at once. With it
    // off, bubbleEvent() gets a record holding just sound = false, finds no actor, place or
    // function in it, and passes a copy on immediately.
    if (!sound) {
        platform::Record quiet;
        quiet["sound"] = false;
        preAnim = Value(std::move(quiet));
    }
    ItemEvent e(ItemEvent::PICKUP, nullptr, inventoryItem.get(), nullptr, {}, std::move(forceName), true, true,
                std::move(preAnim));
    bubbleEvent(e);
}

void InteractiveScreen::hideInventory() { dispatchEvent(InventoryEvent(InventoryEvent::HIDE_INVENTORY)); }
void InteractiveScreen::showInventory() { dispatchEvent(InventoryEvent(InventoryEvent::SHOW_INVENTORY)); }
void InteractiveScreen::removeInventory() { dispatchEvent(InventoryEvent(InventoryEvent::REMOVE_INVENTORY)); }
void InteractiveScreen::disableInventory() { dispatchEvent(InventoryEvent(InventoryEvent::DISABLE_INVENTORY)); }
void InteractiveScreen::enableInventory() { dispatchEvent(InventoryEvent(InventoryEvent::ENABLE_INVENTORY)); }

void InteractiveScreen::mapReveal(const Value& screen, std::function<void()> finishFunc, std::string_view navClassName)
{
    // A list of screens is allowed; the package of its first entry tells where the navigation
    // class is looked up.
    Value first = screen.isArray() && !screen.asArray().empty() ? screen.asArray().front() : screen;
    const platform::Class& navClass = Utils::stringToClass(Utils::getPackage(first) + std::string(navClassName));
    platform::Record data;
    data["invoking"] = true;
    switchToOther(&navClass, false, {}, Value(std::move(data)));

    // Relies on the switch having taken effect already: the current screen must be the navigation
    // screen by now, or the method throws.
    display::Screen* shown = display::View::currentScreen();
    const platform::Class* navBase = platform::ClassRegistry::global().find("com.quorvane.display::NavScreen");
    if (!shown || !navBase || !shown->objectClass().derivesFrom(*navBase))
        throw std::logic_error((shown ? shown->toString() : std::string("null")) + " shown by mapReveal with " +
                               navClass.textForm() + " is not a navigation screen");
    platform::Ref<display::Screen> nav(*shown);

    // The callback runs after two steps, first the end of the navigation and then the next load of
    // this room, so the player is back when it is called. The numbers 1, 2 and 3 identify the
    // listeners for removal; 2 and 3 must differ because both wait for the same event on this
    // room.
    if (finishFunc) {
        nav->addEventListener(
            "nav_finish", this,
            [this, nav = platform::Weak<display::Screen>(nav.get()), finishFunc](platform::Event&) {
                if (display::Screen* n = nav.get())
                    n->removeEventListener("nav_finish", this, 1);
                addEventListener(
                    ScreenEvent::SCREEN_LOAD, this,
                    [this, finishFunc](platform::Event&) {
                        removeEventListener(ScreenEvent::SCREEN_LOAD, this, 2);
                        finishFunc();
                    },
                    2);
            },
            1);
    }
    // Enter animations are off for the return to this room and come back on at its next load,
    // after which the listener removes itself.
    addEventListener(
        ScreenEvent::SCREEN_LOAD, this,
        [this](platform::Event&) {
            removeEventListener(ScreenEvent::SCREEN_LOAD, this, 3);
            enableEnterAnims();
        },
        3);
    disableEnterAnims();

    const platform::Class* own = &objectClass();
    // The call is put off to a later turn of the loop, and the weak reference turns it into
    // nothing if the navigation screen has gone by then.
    platform::Loop::current().schedule(1, this, [nav = platform::Weak<display::Screen>(nav.get()), screen, own] {
        if (display::Screen* n = nav.get()) {
            platform::Value args[] = {screen, Value(*own)};
            platform::invokeMethod(*n, "revealPart", args);
        }
    });
}

// The relay.

void InteractiveScreen::bubbleEvent(platform::Event& e)
{
    // An event leaves here in one of three ways: dispatched at once, held until an actor's
    // animation ends, or dropped. The flag taken records that its item has already left the room;
    // such an event must not be dropped, or the item would be lost.
    auto* itemEvent = dynamic_cast<ItemEvent*>(&e);
    bool taken = false;
    if (itemEvent && itemEvent->item()) {
        Item& item = *itemEvent->item();
        // Looks at the direct base alone: a class derived from SingleClickItem through another
        // class is not counted as single use.
        bool singleUse =
            itemEvent->type() == ItemEvent::USE && item.objectClass().base() == &items::SingleClickItem::staticClass();
        // The item goes before the event is sent, so listeners see the room without it. Items that
        // are not direct children of this room, such as one given to injectItem(), are left alone.
        if ((singleUse || itemEvent->type() == ItemEvent::PICKUP) && item.parent() == this) {
            removeItem(item);
            taken = true;
        }
    }
    auto* preAnimEvent = dynamic_cast<display::events::PreAnimEvent*>(&e);
    Value preAnim = preAnimEvent ? preAnimEvent->preAnim() : Value();
    // No animation data means nothing to wait for.
    if (!preAnim.isRecord()) {
        dispatchEvent(e);
        return;
    }
    platform::Record& anim = preAnim.asRecord();
    // A truthy sound on a pickup is replaced by the engine's current pickup sound, or by null if
    // there is none. False and absent sounds pass unchanged.
    if (const Value* sound = anim.find("sound"); sound && sound->truthy() && e.type() == ItemEvent::PICKUP) {
        const platform::Class* pickup = QuestEngine::pickupSound();
        anim["sound"] = pickup ? Value(*pickup) : Value(nullptr);
    }
    // The event belongs to the sender and may be gone when the animation ends, so a shared copy is
    // what travels on.
    std::shared_ptr<const platform::Event> carried(e.clone());
    const Value* actorClass = anim.find("actorClass");
    if (actorClass && !actorClass->isMissing()) {
        animateActor(preAnim, carried);
        const platform::Class* key =
            actorClass->isClass() ? &actorClass->asClass() : &Utils::stringToClass(actorClass->asString());
        display::Actor* actor = getActor(key);
        // An actor that is being watched will report its end, and the copy waits for that. Without
        // one, the copy is sent now if its item was taken and otherwise dropped.
        if (actor && actor->watching()) {
            actor->addEventListener(ActorEvent::ANIM_FINISHED, this, &InteractiveScreen::onPreAnimFinished);
        } else if (taken) {
            // Nothing will end: an item already gone from the room must still arrive.
            ActorEvent finished(ActorEvent::ANIM_FINISHED, carried);
            postAnim(&finished);
        }
        return;
    }
    const Value* loc = anim.find("loc");
    if (loc && !loc->isMissing()) {
        // Nobody walks here: the event is dropped, unless its item has already left the room.
        if (taken) {
            ActorEvent finished(ActorEvent::ANIM_FINISHED, carried);
            postAnim(&finished);
        }
        return;
    }
    // A function is run through animateActor() but not waited for; the event follows straight
    // after it.
    if (anim.find("func"))
        animateActor(preAnim, carried);
    ActorEvent finished(ActorEvent::ANIM_FINISHED, carried);
    postAnim(&finished);
}

void InteractiveScreen::onPreAnimFinished(ActorEvent& e) { postAnim(&e); }

void InteractiveScreen::postAnim(ActorEvent* e)
{
    if (!e)
        return;
    // Called both as a listener and directly. A directly made event has no actor as its sender, so
    // there is nothing to unhook; a listener call unhooks itself, so the event is passed on once
    // per wait.
    if (auto* actor = dynamic_cast<display::Actor*>(e->currentTarget()))
        actor->removeEventListener(ActorEvent::ANIM_FINISHED, this, &InteractiveScreen::onPreAnimFinished);
    // The carried event is shared and const, so a fresh copy is dispatched.
    if (e->postAnimEvent())
        dispatchEvent(*e->postAnimEvent()->clone());
}

UseItem::RegisteredAction InteractiveScreen::registerActionReference(const platform::Class* itemClass,
                                                                     UseItem::UseFunction useFunction,
                                                                     std::string customKey, UseItem::Screens screens)
{
    // A temporary item does the registering. It is a child of the room meanwhile, but it skips
    // createItem() and so never appears in the registry or sends a create event.
    auto temporary = platform::make<UseItem>(itemClass);
    temporary->setItemClass(itemClass);
    addChild(*temporary);
    // Copied before the arguments are moved into the call below; built afterwards, the returned
    // action would hold moved-from values.
    UseItem::RegisteredAction action{useFunction, customKey, screens};
    try {
        temporary->registerActionReference(std::move(useFunction), std::move(customKey), std::move(screens));
    } catch (...) {
        // A failed registration must not leave the temporary item in the room, so it is cleaned up
        // before the error goes on.
        removeChild(*temporary);
        temporary->destroy();
        throw;
    }
    removeChild(*temporary);
    temporary->destroy();
    return action;
}

// Dialogs are in InteractiveScreenDialogs.cpp.

// Life in a view.

void InteractiveScreen::removeListeners()
{
    if (_items) {
        // Works on a copy, as disabling an item may run code that changes _items during the loop.
        ItemMap items = *_items;
        for (auto& [key, item] : items) {
            unwireItem(*item);
            // Animated items are actors too, and their state is left to the base class.
            if (!getActor(key))
                item->disable();
        }
    }
    // The dialog is silenced but _dialog stays set, which lets addListeners() wake the same object
    // again.
    if (_dialog) {
        hearDialog(false);
        _dialog->destroy();
    }
    // Actors, animated items among them, drop the lock their running animation holds here.
    GameScreen::removeListeners();
}

void InteractiveScreen::addListeners()
{
    if (_items) {
        ItemMap items = *_items;
        for (auto& [key, item] : items) {
            wireItem(*item);
            if (!getActor(key))
                item->enable();
        }
    }
    if (_dialog) {
        hearDialog(true);
        _dialog->addListeners();
    }
    GameScreen::addListeners();
}

void InteractiveScreen::destroy(bool dontDispatch)
{
    // Listeners told of the end may drop the last reference to the room, and its members are still
    // used below.
    platform::Ref<InteractiveScreen> pin(*this);
    GameScreen::destroy(dontDispatch);
    if (_items) {
        // The registry is emptied before the items are, so code that runs during their removal
        // finds no items through getItem() and cannot disturb the loop.
        ItemMap items = std::move(*_items);
        _items.reset();
        for (auto& [key, item] : items) {
            unwireItem(*item);
            if (item->parent() == this) {
                item->destroy();
                removeChild(*item);
            }
            if (_itemsCreated)
                _itemsCreated->erase(key);
        }
    }
    if (_mirrors) {
        // The classes are gathered first, so the loop that removes mirrors does not depend on the
        // map while it changes.
        std::vector<const platform::Class*> classes;
        for (const auto& [popupClass, mirror] : *_mirrors)
            classes.push_back(popupClass);
        for (const platform::Class* popupClass : classes)
            removeMirror(popupClass, false);
    }
    removeDialog();
    _dialogsCreated.reset();
}

// Popup mirrors.

PopupMirror& InteractiveScreen::mirrorOverItem(display::Actor& item, const platform::Class* popupClass)
{
    if (!popupClass)
        throw std::logic_error("A mirror needs the class of its popup");
    // A popup has one mirror at a time, so an existing one is removed completely before the new
    // one takes its key.
    if (_mirrors)
        if (auto it = _mirrors->find(popupClass); it != _mirrors->end() && it->second)
            removeMirror(popupClass, true);
    auto mirror = platform::make<PopupMirror>(popupClass, item);
    if (!_mirrors)
        _mirrors.emplace();
    _mirrors->insert_or_assign(popupClass, mirror);
    addChild(*mirror);
    return *mirror;
}

// Finds an entry whose mirror is null as well. It throws just for popups without an entry, so
// callers must check the pointer themselves.
InteractiveScreen::MirrorMap::iterator InteractiveScreen::findMirror(const platform::Class* popupClass)
{
    if (_mirrors)
        if (auto it = _mirrors->find(popupClass); it != _mirrors->end())
            return it;
    const platform::Class* screen = screenClass() ? screenClass() : &objectClass();
    throw std::logic_error("No mirror for the popup " + classText(popupClass) + " in " + screen->textForm() +
                           "; export the room's graphics again with the mirror of that popup");
}

void InteractiveScreen::updateMirror(const platform::Class* popupClass, const Value& mirrorData)
{
    auto it = findMirror(popupClass);
    // A mirror that was taken away but kept as an entry ignores updates quietly.
    if (!it->second)
        return;
    it->second->updateMirror(mirrorData.isRecord() ? mirrorData.asRecord() : platform::Record());
}

void InteractiveScreen::removeMirror(const platform::Class* popupClass, bool manualCall)
{
    auto it = findMirror(popupClass);
    if (platform::RefPtr<PopupMirror> mirror = it->second) {
        mirror->destroy();
        if (mirror->parent() == this)
            removeChild(*mirror);
    }
    // A manual removal forgets the popup, and later calls for it throw. Otherwise the entry stays
    // with a null mirror, so updates are ignored and the saved state still lists the popup.
    if (manualCall)
        _mirrors->erase(it);
    else
        it->second = nullptr;
}

void InteractiveScreen::loadSavedMirrors(const platform::Record& data)
{
    const Value* mirrors = data.find("_mirrors");
    if (!mirrors || !mirrors->isRecord())
        return;
    for (const auto& [name, value] : mirrors->asRecord().fields) {
        const platform::Class& popupClass = Utils::stringToClass(name);
        // A value that is no record stands for a mirror already taken away, so the entry comes
        // back with null and no mirror is built.
        if (!value.isRecord()) {
            if (!_mirrors)
                _mirrors.emplace();
            _mirrors->insert_or_assign(&popupClass, nullptr);
            continue;
        }
        const platform::Record& record = value.asRecord();
        const Value* itemName = record.find("item");
        const platform::Class* itemClass =
            itemName && itemName->isString() ? &Utils::stringToClass(itemName->asString()) : nullptr;
        // Items are tried before actors. Both must have been restored by now, which is why
        // loadSavedState() calls this after its item loop.
        display::Actor* item = getItem(itemClass);
        if (!item)
            item = getActor(itemClass);
        if (!item)
            throw std::logic_error("The mirror of " + popupClass.textForm() + " in " + self().toText() + " sits over " +
                                   classText(itemClass) + ", which the room does not have");
        mirrorOverItem(*item, &popupClass).loadSavedState(record);
    }
}

platform::Record InteractiveScreen::getSavedState() const
{
    platform::Record r = GameScreen::getSavedState();
    if (_items) {
        platform::Record items;
        // Points into r, so r must get no new key until the loop is done; "_items" is added after
        // it.
        Value* actors = r.find("_actors");
        for (const auto& [key, item] : *_items) {
            items[classText(key)] = Value(item->getSavedState());
            // An animated item is an actor too; it comes back as an item only.
            if (actors && actors->isRecord())
                actors->asRecord().erase(classText(key));
        }
        r["_items"] = Value(std::move(items));
    }
    if (_mirrors) {
        platform::Record mirrors;
        // A null mirror is written as null, which loadSavedMirrors() turns back into an entry
        // without a mirror.
        for (const auto& [popupClass, mirror] : *_mirrors)
            mirrors[popupClass->name()] = mirror ? Value(mirror->getSavedState()) : Value(nullptr);
        r["_mirrors"] = Value(std::move(mirrors));
    }
    if (_dialog)
        r["_dialog"] = Value(_dialog->getSavedState());
    return r;
}

void InteractiveScreen::loadSavedState(const platform::Record& data)
{
    GameScreen::loadSavedState(data);
    const Value* items = data.find("_items");
    // A room without saved items may still have mirrors over actors and a dialog, so those are
    // loaded before leaving.
    if (!items || !items->isRecord()) {
        loadSavedMirrors(data);
        loadSavedDialog(data);
        return;
    }
    for (const auto& [name, value] : items->asRecord().fields) {
        platform::Record record = value.isRecord() ? value.asRecord() : platform::Record();
        const platform::Class& key = Utils::stringToClass(name);
        // Without a stored type, the class the item was saved under is taken as its type.
        const platform::Class* own = classField(record, "itemType");
        if (!own)
            own = &key;
        // The engine kind it derives from, however deep; an item class keyed by itself supplies
        // its own graphic, any other key is the graphic it was given.
        const platform::Class* kind = own;
        while (kind && kind != &LookItem::staticClass() && kind != &PickupItem::staticClass() &&
               kind != &UseItem::staticClass())
            kind = kind->base();
        // A class that derives from none of the three kinds cannot be rebuilt here and is skipped.
        if (!kind)
            continue;
        // For a use item saved under the graphic Lamp with type UseItem, build is Lamp and
        // override is null. With type OilLamp, build is OilLamp and override is Lamp. Saved under
        // OilLamp itself, build is OilLamp without override. createUseItem() arrives at the saved
        // key each time.
        const platform::Class* override = own != kind && own != &key ? &key : nullptr;
        const platform::Class* build = own != kind ? own : &key;
        std::optional<platform::Point> loc;
        if (const Value* l = record.find("loc"); l && l->isRecord()) {
            const platform::Record& p = l->asRecord();
            const Value* x = p.find("x");
            const Value* y = p.find("y");
            loc = platform::Point{x ? x->asNumber() : 0, y ? y->asNumber() : 0};
        }
        Item* item = nullptr;
        if (kind == &LookItem::staticClass()) {
            item = &createLookItem(&key, classField(record, "lookClass"), boolField(record, "usePopupClass", true),
                                   classField(record, "overrideGraphicsClass"), loc, boolField(record, "center", true));
        } else if (kind == &PickupItem::staticClass()) {
            platform::RefPtr<Item> invItem;
            const Value* inv = record.find("invItem");
            // The inventory item is rebuilt only when both its class and its record were saved;
            // otherwise the pickup is created without one.
            if (const platform::Class* invClass = classField(record, "invItemClass");
                invClass && inv && inv->isRecord())
                invItem = InventoryItem::recostructFromSave(invClass, inv->asRecord());
            const Value* preAnim = record.find("preAnim");
            item = &createPickupItem(build, std::move(invItem), preAnim ? *preAnim : Value(),
                                     classField(record, "pickupSoundOverride"), {}, override, loc);
        } else {
            // No stored animation counts as false, so the item is not made an actor.
            const Value* initial = record.find("initialAnim");
            item = &createUseItem(build, initial ? *initial : Value(false), {}, override, loc);
        }
        // The create methods have already registered and displayed the item; its own saved details
        // are applied on top of that.
        item->loadSavedState(record);
    }
    loadSavedMirrors(data);
    loadSavedDialog(data);
    zIndexReorder(
        {display::ReorderList(*_items), _mirrors ? display::ReorderList(*_mirrors) : display::ReorderList(nullptr)});
}

} // namespace com::quorvane::Ventora

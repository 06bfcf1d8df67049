/*
 * Sends a PICKUP event on a click, with the carried inventory item, the animation value and an
 * optional sound class. That payload comes from the constructor or, for an item built from a
 * value, from setPayload(). The hover class is kept in the current platform's state and read once
 * at construction.
 */
#include "engine/Ventora/PickupItem.h"

#include "engine/Ventora/events/ItemEvent.h"
#include "engine/utils/Utils.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>

namespace com::quorvane::Ventora {

using events::ItemEvent;
using platform::Value;
using utils::Utils;

namespace {

struct PickupItemState {
    const platform::Class* hover = nullptr;
};

PickupItemState& state() { return platform::Platform::current().state<PickupItemState>(); }

} // namespace

PLATFORM_DEFINE_CLASS(PickupItem, "com.quorvane.Ventora::PickupItem", Item::staticClass())

PickupItem::PickupItem(const platform::Class* graphicsClass, platform::RefPtr<Item> inventoryItem, Value preAnim,
                       const platform::Class* pickupSoundOverride)
    : Item(graphicsClass), _inventoryItem(std::move(inventoryItem)), _preAnim(std::move(preAnim)),
      _pickupSoundOverride(pickupSoundOverride)
{
    // Passing true makes bindHover() hand over the same class for the suspended case too, where a
    // look item hands over null.
    bindHover(state().hover, true);
}

// The item starts with an empty payload, so until setPayload() is called a click sends a null
// inventory item.
PickupItem::PickupItem(const Value& graphicsClass)
    : PickupItem(graphicsClass.isClass() ? &graphicsClass.asClass() : nullptr)
{}

// Replaces all three parts together; a null or empty argument clears the earlier value.
void PickupItem::setPayload(platform::RefPtr<Item> inventoryItem, Value preAnim,
                            const platform::Class* pickupSoundOverride)
{
    _inventoryItem = std::move(inventoryItem);
    _preAnim = std::move(preAnim);
    _pickupSoundOverride = pickupSoundOverride;
}

void PickupItem::setHover(const platform::Class* hover) { state().hover = hover; }

void PickupItem::click(platform::MouseEvent&)
{
    // The event gets a plain pointer to the carried item, and this object keeps its own reference
    // to it.
    dispatchEvent(ItemEvent(ItemEvent::PICKUP, itemClass(), _inventoryItem.get(), this,
                            _pickupSoundOverride ? Value(*_pickupSoundOverride) : Value(), name(), true, true,
                            _preAnim));
}

platform::Record PickupItem::getSavedState() const
{
    platform::Record r = Item::getSavedState();
    // Both keys are left out when nothing is carried, whereas "pickupSoundOverride" is written
    // even then, as null if there is none.
    if (_inventoryItem) {
        r["invItem"] = Value(_inventoryItem->getSavedState());
        const platform::Class* graphics = _inventoryItem->graphicsDesignClass();
        r["invItemClass"] = graphics ? Value(graphics->textForm()) : Value(nullptr);
    }
    r["preAnim"] = Utils::cloneKeepClass(_preAnim);
    r["pickupSoundOverride"] = _pickupSoundOverride ? Value(_pickupSoundOverride->textForm()) : Value(nullptr);
    return r;
}

void PickupItem::loadSavedState(const platform::Record& data)
{
    Item::loadSavedState(data);
    // A record without a usable value keeps the current animation. Of the payload only this part
    // is read back here, not the inventory item or the sound.
    if (const Value* preAnim = data.find("preAnim"); preAnim && !preAnim->isMissing()) {
        // The classes are filled in on a copy, because the record passed in is const and belongs
        // to the caller.
        Value copy = Utils::clone(*preAnim);
        Utils::populateObjectsClasses(copy);
        _preAnim = copy;
    }
}

} // namespace com::quorvane::Ventora

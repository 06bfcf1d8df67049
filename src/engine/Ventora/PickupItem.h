#pragma once
// A thing to take into the inventory: the screen removes it and the engine adds its inventory item.
// The item it carries is an inventory item, held as an item; a room's saved state rebuilds it.

#include "engine/Ventora/Item.h"

namespace com::quorvane::Ventora {

class PickupItem : public Item {
    PLATFORM_CLASS()
public:
    /// `inventoryItem` is an inventory item; `preAnim` an animation, walk, sound or function record.
    explicit PickupItem(const platform::Class* graphicsClass, platform::RefPtr<Item> inventoryItem = nullptr,
                        platform::Value preAnim = {}, const platform::Class* pickupSoundOverride = nullptr);
    explicit PickupItem(const platform::Value& graphicsClass);

    /// What an item built by class carries.
    void setPayload(platform::RefPtr<Item> inventoryItem, platform::Value preAnim,
                    const platform::Class* pickupSoundOverride);
    void setItemClass(const platform::Class* c) noexcept { setActorClass(c); }
    [[nodiscard]] Item* inventoryItem() const noexcept { return _inventoryItem.get(); }
    [[nodiscard]] const platform::Value& preAnim() const noexcept { return _preAnim; }
    [[nodiscard]] const platform::Class* pickupSoundOverride() const noexcept { return _pickupSoundOverride; }

    static void setHover(const platform::Class* hover);

    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

protected:
    void click(platform::MouseEvent& e) override;

private:
    platform::RefPtr<Item> _inventoryItem;
    platform::Value _preAnim;
    const platform::Class* _pickupSoundOverride;
};

} // namespace com::quorvane::Ventora

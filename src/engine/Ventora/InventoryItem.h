#pragma once
// An entry of the inventory bar: an item with an optional amount field (the graphic's part
// "txt"), the factories of the four kinds, the rebuilding from a saved record, and the tweens
// that move it between slots and out of the bar.

#include "engine/Ventora/Item.h"
#include "engine/utils/FunctionReference.h"

#include <optional>
#include <string>

namespace com::quorvane::display {
class TextExtend;
}

namespace com::quorvane::Ventora {

class DraggableItem;
class InvClickItem;
class InvLookItem;
class InvNavItem;
class InvUseItem;

class InventoryItem : public Item {
    PLATFORM_CLASS()
public:
    using Text = std::optional<std::string>;

    explicit InventoryItem(const platform::Class* graphicsClass, unsigned amount = 1, Text prefix = {},
                           Text suffix = {});
    ~InventoryItem() override;

    static platform::Ref<InvNavItem> navItem(const platform::Class* graphicsClass, const platform::Class* navClass);
    static platform::Ref<InvLookItem> lookItem(const platform::Class* graphicsClass, const platform::Class* lookClass,
                                               bool usePopupClass = true, bool center = true,
                                               const platform::Class* overrideGraphicsClass = nullptr);
    /// Registers `func` under the key of "clickItem" and the graphics class.
    static platform::Ref<InvClickItem> clickItem(const platform::Class* graphicsClass,
                                                 utils::FunctionReference::Function func, unsigned amount = 1,
                                                 Text prefix = {}, Text suffix = {});
    static platform::Ref<InvUseItem> useItem(const platform::Class* graphicsClass, unsigned amount = 1,
                                             Text prefix = {}, Text suffix = {});
    /// Null for a record of no inventory kind.
    static platform::RefPtr<InventoryItem> recostructFromSave(const platform::Class* itemClass,
                                                              const platform::Record& itemData);

    /// Bound to every inventory item made afterwards and to the bar's arrows; null for none.
    static void setHover(const platform::Class* hover);
    [[nodiscard]] static const platform::Class* hover();

    [[nodiscard]] bool isAmounted() const noexcept { return _itemTxt != nullptr; }
    [[nodiscard]] unsigned getAmount() const;
    void alterAmount(int amount = 1);
    void removeAmount(unsigned amount = 1);

    /// Tweens into the slot at `loc` along the bar's axis.
    void animateTo(platform::Point loc);
    void animationFinished();
    [[nodiscard]] const std::optional<platform::Point>& loc() const noexcept { return _loc; }

    void removeSelf(display::Actor* actor = nullptr) override;
    void setDrag(DraggableItem* customeGraphics);
    [[nodiscard]] DraggableItem* drag() const noexcept { return _drag.get(); }
    [[nodiscard]] const Text& prefix() const noexcept { return _prefix; }
    [[nodiscard]] const Text& suffix() const noexcept { return _suffix; }

    [[nodiscard]] platform::Record getSavedState() const override;

private:
    void requireField() const;

    std::optional<platform::Point> _loc;
    platform::RefPtr<DraggableItem> _drag;
    platform::RefPtr<display::TextExtend> _itemTxt;
    Text _prefix;
    Text _suffix;
};

} // namespace com::quorvane::Ventora

#pragma once
// The adventure engine's engine object: the popup layer above the main view, the table that
// joins room items to the screens and inventory items they act on, and the scaling of the
// whole view to the device width.
//
// The inventory bar is optional: `addInventory` makes it, its four listeners (look, click,
// combination, switch) are wired to it, and the inventory commands, popups, pickups, uses,
// combinations and resizes act on it when there is one. Dialogs take the view's offset from
// `resize`. A popup that mirrors itself updates its room's mirror when `removePopup` closes it.

#include "engine/Ventora/Inventory.h"
#include "engine/display/Engine.h"
#include "engine/display/Screen.h"
#include "engine/utils/Callback.h"
#include "platform/display/Bitmap.h"

#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace com::quorvane::display::events {
class EngineEvent;
class ScreenEvent;
} // namespace com::quorvane::display::events

namespace com::quorvane::Ventora {

class Dialog;
class Item;
class PopupScreen;

namespace events {
class InventoryEvent;
class ItemEvent;
class UseEvent;
} // namespace events

class QuestEngine : public display::Engine {
    PLATFORM_CLASS()
public:
    /// What combining two inventory items does: the item that replaces them and a function
    /// called with the current room, either of them none.
    struct Combination {
        platform::RefPtr<Item> item;
        utils::Callback func;
    };
    /// The screens handed to a use item's action, or a combination.
    using ActionEntry = std::variant<std::vector<platform::Ref<display::Screen>>, Combination>;
    /// Entries by inventory item class; none is the item's plain action.
    using ActionRow = std::map<const platform::Class*, ActionEntry>;
    using ActionTable = std::map<const platform::Class*, ActionRow>;

    QuestEngine();
    ~QuestEngine() override;

    using display::Engine::resize;

    static void setPickupSound(const platform::Class* sound);
    [[nodiscard]] static const platform::Class* pickupSound();
    /// The dialog a use item shows when nothing fits what was used on it. Also called on an instance.
    static void setNotWork(std::optional<platform::Array> dialog);

    void setPopupGraphics(const platform::Class* popupClass, const platform::Class* hover = nullptr,
                          const platform::Class* buttonHover = nullptr);
    void setPopupHideInventory(bool value) { _hideInventoryOnPopup = value; }
    void setPopupCloseBtnManualLocationFunc(std::function<platform::Point(platform::DisplayObject&)> func);

    /// The popup layer's screen of that class, made when missing; null without a popup layer.
    display::Screen* getPopupScreen(const platform::Class* screen);
    /// With the event, the room hears which popup closed and plays its enter animation for it.
    void removePopup(display::events::ScreenEvent* e = nullptr);
    void destroyPopups();
    [[nodiscard]] PopupScreen* popupLayer() const noexcept { return _popup.get(); }

    /// `func` may be a function (stored under a key of the pair), a stored reference or none.
    void createInvActions(const platform::Class* invA, const platform::Class* invB, Item* invR,
                          utils::Callback func = {});
    [[nodiscard]] const std::optional<ActionTable>& useItemsActions() const noexcept { return _useItemsActions; }

    /// A developer aid: every language entry, by key or by text, as one dialog on the current room.
    void testDialogs(platform::RefPtr<platform::Bitmap> testPic = nullptr, bool raw = false);

    /// Makes the inventory bar and puts it on top of the engine view.
    void addInventory(const platform::Class* inventoryGraphicsClass, platform::Point blockSize,
                      std::optional<platform::Point> blockStartLoc = std::nullopt,
                      std::vector<platform::Ref<InventoryItem>> items = {}, int direction = 1,
                      std::optional<Inventory::Loc> inventoryLoc = std::nullopt,
                      std::optional<Inventory::Glow> glowFilter = std::nullopt,
                      std::optional<Inventory::ScrollSettings> scrollSettings = std::nullopt,
                      const platform::Class* effect = nullptr);
    [[nodiscard]] Inventory* inventory() const noexcept { return _inventory.get(); }

    /// The whole game in progress: the main view's screens, the inventory, the item actions and
    /// the popup layer with whether a popup was open.
    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

    void disableInventory(events::InventoryEvent* e = nullptr);
    void enableInventory(events::InventoryEvent* e = nullptr);
    void showInventory(events::InventoryEvent* e = nullptr);
    void hideInventory(events::InventoryEvent* e = nullptr);

protected:
    void resize(std::optional<platform::Point> forcedSize) override;
    /// The inventory's listeners: one item used on another, and a click item's function.
    void combineItems(events::ItemEvent& e);
    void clickInventoryItem(events::ItemEvent& e);

private:
    void onInit(display::events::EngineEvent& e);
    void onDestroy(display::events::EngineEvent& e);
    void wireView(display::View& view);
    void unwireView(display::View& view);
    void wirePopupLayer(bool on);
    /// The listeners that the main view and the popup layer share.
    void listenTo(platform::EventDispatcher& d, bool on);

    void openPopup(events::ItemEvent& e);
    void onPickup(events::ItemEvent& e);
    void onUse(events::ItemEvent& e);
    void onUseCreate(events::UseEvent& e);
    void onClosePopup(display::events::ScreenEvent& e);
    void onSwitchScreen(display::events::ScreenEvent& e);
    void onRemoveInventory(events::InventoryEvent& e);
    void onDisableInventory(events::InventoryEvent& e);
    void onEnableInventory(events::InventoryEvent& e);
    void onShowInventory(events::InventoryEvent& e);
    void onHideInventory(events::InventoryEvent& e);
    void onGpuResize(platform::Event& e);
    void wireInventory(bool on);
    void dropInventory();
    [[nodiscard]] platform::Value actionsRecord() const;
    void loadActions(const platform::Record& actions);
    void loadPopup(const platform::Record& popup, Dialog* dialog);

    platform::RefPtr<PopupScreen> _popup;
    platform::Weak<display::View> _wiredView;
    const platform::Class* _popupGraphics = nullptr;
    bool _hideInventoryOnPopup = true;
    std::optional<ActionTable> _useItemsActions;
    platform::RefPtr<Inventory> _inventory;
};

} // namespace com::quorvane::Ventora

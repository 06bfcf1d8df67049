#pragma once
// The base of every room and popup screen: a registry of clickable items keyed by class, the
// relay that passes what the screen sends up to the engine after an optional pre-animation,
// requests for popups and the inventory bar, and the reading of its items from a saved state.
//
// A room hosts one dialog at a time and locks its input around it: the whole view for a part
// without options, the inventory and, by an invisible back lock, the room for a part with them.
// It also keeps the mirrors of its popups, by popup class, over the items they belong to.

#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/PopupMirror.h"
#include "engine/Ventora/UseItem.h"
#include "engine/Ventora/events/DialogEvent.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/display/GameScreen.h"
#include "engine/display/events/ActorEvent.h"
#include "engine/utils/Callback.h"
#include "platform/core/Ref.h"
#include "platform/geom/Point.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace com::quorvane::Ventora {

class LookItem;
class PickupItem;

class InteractiveScreen : public display::GameScreen {
    PLATFORM_CLASS()
public:
    using ItemMap = std::map<const platform::Class*, platform::RefPtr<Item>>;
    using CreatedMap = std::map<const platform::Class*, bool>;

    explicit InteractiveScreen(const platform::Class* graphicsClass = nullptr, unsigned defaultState = 1);
    /// For construction by class.
    explicit InteractiveScreen(const platform::Value& graphicsClass);

    /// Opens `lookClass` (a popup screen class or a plain graphic) in the popup layer; the popup
    /// exists when this returns.
    virtual void createPopup(const platform::Class* lookClass = nullptr, bool usePopupClass = true,
                             const platform::Class* overrideGraphicsClass = nullptr, bool center = true);
    /// Hands an inventory item to the engine's bar as if it had been picked up here.
    void injectItem(platform::RefPtr<Item> inventoryItem, std::string forceName = {}, bool sound = true);

    /// `anim` false, 0 or missing gives a plain item; a frame (true is 1) gives an animated item.
    UseItem& createUseItem(const platform::Class* itemClass, platform::Value anim = false, std::string forceName = {},
                           const platform::Class* overrideGraphicsClass = nullptr,
                           std::optional<platform::Point> loc = std::nullopt);
    PickupItem& createPickupItem(const platform::Class* itemClass, platform::RefPtr<Item> invItem = nullptr,
                                 platform::Value preAnim = {}, const platform::Class* pickupSoundOverride = nullptr,
                                 std::string forceName = {}, const platform::Class* overrideGraphicsClass = nullptr,
                                 std::optional<platform::Point> loc = std::nullopt);

    [[nodiscard]] Item* getItem(const platform::Class* itemClass) const;
    [[nodiscard]] bool itemExists(const platform::Class* itemClass) const { return getItem(itemClass); }
    /// Stays true after the item leaves, until a teardown.
    [[nodiscard]] bool itemCreated(const platform::Class* itemClass) const;
    void removeItem(Item& item);

    [[nodiscard]] const std::optional<ItemMap>& items() const noexcept { return _items; }
    [[nodiscard]] bool creationFinished() const noexcept { return _creationFinished; }

    /// What `registerDialogReference` returns, in the argument order of `createDialog`.
    struct RegisteredDialog {
        Dialog::Parts parts;
        utils::Callback finishFunc;
        Dialog::Placement dialogLocOffset;
        std::optional<Dialog::Flow> flow;
        const platform::Class* graphicsClass = nullptr;
        platform::Value dialogCode;
    };
    /// Opens a dialog; a finish function given by name is a public method of this room.
    Dialog& createDialog(Dialog::Parts data, utils::Callback finishFunc = {}, Dialog::Placement dialogLocOffset = {},
                         std::optional<Dialog::Flow> flow = std::nullopt,
                         const platform::Class* overrideGraphicsClass = nullptr, platform::Value dialogCode = {});
    /// The same of parts in their stored form: one part list or a list of them.
    Dialog& createDialog(const platform::Array& data, utils::Callback finishFunc = {});
    /// Opens a one-part dialog of the text `data` spoken by `dialogActor`, or by the main
    /// character, who then talks until the dialog's finish function runs.
    Dialog& createSingleDialog(std::string_view data, platform::DisplayObject* dialogActor = nullptr,
                               utils::Callback finishFunc = {}, Dialog::Placement dialogLocOffset = {},
                               std::optional<Dialog::Flow> flow = std::nullopt,
                               const platform::Class* overrideGraphicsClass = nullptr, platform::Value dialogCode = {});
    /// Turns the parts' functions and pictures into stored references, in place.
    RegisteredDialog registerDialogReference(Dialog::Parts& data, utils::Callback finishFunc = {},
                                             platform::Value dialogCode = {},
                                             const platform::Class* overrideGraphicsClass = nullptr,
                                             Dialog::Placement dialogLocOffset = {},
                                             std::optional<Dialog::Flow> flow = std::nullopt);
    /// The same for a single text spoken by the main character.
    RegisteredDialog registerDialogReference(std::string_view text, utils::Callback finishFunc = {},
                                             platform::Value dialogCode = {},
                                             const platform::Class* overrideGraphicsClass = nullptr,
                                             Dialog::Placement dialogLocOffset = {},
                                             std::optional<Dialog::Flow> flow = std::nullopt);
    [[nodiscard]] bool dialogAppeared(const platform::Value& dialogCode) const;
    void removeDialog();
    /// The open dialog, or null.
    [[nodiscard]] Dialog* dialog() const noexcept { return _dialog.get(); }

    /// Shows a popup's last state on its mirror; throws for a class that has no mirror here.
    void updateMirror(const platform::Class* popupClass, const platform::Value& mirrorData);
    /// A manual removal forgets the class; otherwise later updates and removals do nothing.
    void removeMirror(const platform::Class* popupClass, bool manualCall = true);
    /// Null entries are mirrors removed without forgetting their class.
    using MirrorMap = std::map<const platform::Class*, platform::RefPtr<PopupMirror>>;
    [[nodiscard]] const std::optional<MirrorMap>& mirrors() const noexcept { return _mirrors; }

    void addListeners() override;
    void removeListeners() override;
    void destroy(bool dontDispatch = false) override;
    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

protected:
    virtual LookItem& createLookItem(const platform::Class* itemGraphics, const platform::Class* lookClass = nullptr,
                                     bool usePopupClass = true, const platform::Class* overrideGraphicsClass = nullptr,
                                     std::optional<platform::Point> loc = std::nullopt, bool center = true);
    Item& createItem(Item& item, std::optional<platform::Point> loc = std::nullopt, std::string forceName = {});
    /// The mirror of `popupClass` over `item`, on top of the room; replaces an earlier one.
    PopupMirror& mirrorOverItem(display::Actor& item, const platform::Class* popupClass);
    /// Null stays null; a key that holds another kind is misuse.
    [[nodiscard]] UseItem* getUseItem(const platform::Class* itemClass) const;
    void toggleVisibility(bool on, std::initializer_list<const platform::Class*> classes);
    /// The relay type of an item's kind, or empty for a kind that is not relayed.
    [[nodiscard]] static std::string_view matchEventType(const Item& item);

    void closePopup();
    /// Opens `popup` and calls its public method `func` with `args`.
    platform::Value invokePopup(const platform::Class* popup, std::string_view func, platform::Array args = {});

    void hideInventory();
    void showInventory();
    void removeInventory();
    void disableInventory();
    void enableInventory();

    /// `screen` is a screen class or a list of them; the navigation class `navClassName` is looked
    /// up in the package of (the first) `screen`.
    void mapReveal(const platform::Value& screen, std::function<void()> finishFunc = {},
                   std::string_view navClassName = "Map");

    void bubbleEvent(platform::Event& e) override;
    /// Ends a pre-animation: dispatches the event that `e` carries.
    void postAnim(display::events::ActorEvent* e = nullptr);
    /// Registers the stored references of a use action without changing any item; the list
    /// returned is for `addActionFromRegisteredReference` of the real item.
    UseItem::RegisteredAction registerActionReference(const platform::Class* itemClass,
                                                      UseItem::UseFunction useFunction, std::string customKey = {},
                                                      UseItem::Screens screens = {});

    /// Opens the dialog of a registered reference list.
    Dialog& createDialogFromRegisteredReference(RegisteredDialog dialog);

    std::optional<ItemMap> _items;
    std::optional<CreatedMap> _itemsCreated;

private:
    friend class UseItem;

    void onCreated(platform::Event& e);
    void onItemRemove(events::ItemEvent& e);
    void onPreAnimFinished(display::events::ActorEvent& e);
    void onRelayed(platform::Event& e);
    void wireItem(Item& item);
    void unwireItem(Item& item);
    [[nodiscard]] platform::Value self() const;

    bool _creationFinished = false;

    // Dialogs.
    void dialogProgress(events::DialogEvent& e);
    void removeDialogEvent(events::DialogEvent& e);
    void removeBackLock();
    void hearDialog(bool on);
    [[nodiscard]] platform::RefPtr<platform::Bitmap> mainDialogActor() const;
    void loadSavedDialog(const platform::Record& record);
    void loadSavedMirrors(const platform::Record& record);
    [[nodiscard]] MirrorMap::iterator findMirror(const platform::Class* popupClass);
    std::optional<MirrorMap> _mirrors;
    platform::RefPtr<Dialog> _dialog;
    std::optional<std::map<std::string, bool>> _dialogsCreated;
    platform::RefPtr<platform::Sprite> _dialogBackLock;
};

} // namespace com::quorvane::Ventora

#pragma once
// An item that runs its screen's functions: a table of actions for a plain click, for each
// inventory item used on it and for any other inventory item. Actions are stored references,
// so the table can be saved and read back once the room has registered them again.

#include "engine/Ventora/Item.h"
#include "engine/display/FuncObject.h"
#include "engine/utils/FunctionReference.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace com::quorvane::Ventora {

class InteractiveScreen;

class UseItem : public Item {
    PLATFORM_CLASS()
public:
    using Function = utils::Callback::Function;
    /// The marker of the fallback action for inventory items without one of their own.
    struct AllItems {};
    /// A one-part dialog of a language text, spoken by `dialogActor`.
    struct DialogAction {
        std::string dialog;
        platform::RefPtr<platform::DisplayObject> dialogActor;
        Function animFunc;
        Function stopAnimFunc;
    };
    /// What an action does: a function, a function object, a stored reference, the name of a
    /// public method of the screen (or a language key), or a dialog.
    using Target =
        std::variant<Function, display::FuncObject, platform::Ref<utils::FunctionReference>, std::string, DialogAction>;
    using InvKey = std::variant<const platform::Class*, AllItems>;
    /// The action when an inventory item of that class (or any, for `ALL_ITEMS`) is used.
    struct InvAction {
        InvKey invItem;
        Target func;
    };
    using UseFunction = std::variant<Function, display::FuncObject, platform::Ref<utils::FunctionReference>,
                                     std::string, DialogAction, InvAction, AllItems>;
    /// Keys: null for a plain click, an inventory item class, or `allItemsKey()`. An entry that
    /// is null counts as no action.
    using ActionTable = std::map<const platform::Class*, platform::RefPtr<utils::FunctionReference>>;
    using Screens = std::vector<const platform::Class*>;
    /// The arguments of one `addAction`, kept to be applied later.
    struct RegisteredAction {
        UseFunction useFunction;
        std::string customKey;
        Screens screens;
    };

    static constexpr AllItems ALL_ITEMS{};
    /// An action that does nothing.
    static const Function& DUMMY();
    /// The table key that stands for `ALL_ITEMS`.
    static const platform::Class& allItemsKey();
    /// The text that stands for `ALL_ITEMS` among the keys of a saved table.
    static constexpr std::string_view ALL_ITEMS_KEY = "*ALL_ITEMS*";

    explicit UseItem(const platform::Class* graphicsClass);
    explicit UseItem(const platform::Value& graphicsClass);

    /// Returns the item so that calls chain.
    UseItem& addAction(UseFunction useFunction, std::string customKey = {}, Screens screens = {});
    /// The action of key `useObject` (null: the plain click) becomes none; the key stays.
    UseItem& removeAction(const platform::Class* useObject = nullptr);
    UseItem& removeAction(AllItems) { return removeAction(&allItemsKey()); }
    /// Runs the action for `inventoryItem` (null: a plain click) with `args`.
    void execute(Item* inventoryItem, platform::Array args = {});
    /// Sends the removal; the screen puts a plain actor showing frame `anim` in its place (0: only removes).
    void convertToActor(platform::Value anim = 1);
    void convertToPickup() {}
    /// Registers the stored references that `addAction` would and leaves the table as it was.
    UseItem& registerActionReference(UseFunction useFunction, std::string customKey = {}, Screens screens = {});
    void addActionFromRegisteredReference(const RegisteredAction& action);

    void setItemClass(const platform::Class* c) noexcept { setActorClass(c); }
    /// The parent as an interactive screen, or null while detached.
    [[nodiscard]] InteractiveScreen* screen() const;
    [[nodiscard]] const std::optional<ActionTable>& useFunctions() const noexcept { return _useFunctions; }

    static InvAction invAction(InvKey invItem, Target func);
    static DialogAction dialogAction(std::string dialog, platform::RefPtr<platform::DisplayObject> dialogActor = {},
                                     Function animFunc = {}, Function stopAnimFunc = {});
    static void setNotWork(std::optional<platform::Array> dialog);
    static void setHover(const platform::Class* hover);

    [[nodiscard]] platform::Record getSavedState() const override;
    void loadSavedState(const platform::Record& data) override;

protected:
    void click(platform::MouseEvent& e) override;

private:
    /// The attached screen, or the error that says an item must be attached.
    [[nodiscard]] InteractiveScreen& requireScreen() const;
    /// A method name of the screen registered under `customKey` or the item's key for `invClass`
    /// and the name; null when the screen has none and the name is a language key.
    [[nodiscard]] platform::RefPtr<utils::FunctionReference>
    storeMethod(const std::string& name, const std::string& customKey, const platform::Class* invClass);
    [[nodiscard]] platform::Ref<utils::FunctionReference> storeDialog(const DialogAction& dialog,
                                                                      const platform::Class* invClass, bool withActor);
    /// The parts of a stored reference's key: the screen, the item's key and the action's key.
    [[nodiscard]] std::vector<platform::Value> keyParts(const platform::Class* invClass) const;

    std::optional<ActionTable> _useFunctions;
};

} // namespace com::quorvane::Ventora

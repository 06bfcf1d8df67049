/*
 * Keeps, for a use item, a table from inventory item class to stored function reference, and runs
 * the fitting entry when the item is used. addAction turns a function, method name, dialog or
 * reference into such an entry and then announces it with a UseEvent, so the item must already be
 * on an interactive screen. A click only dispatches USE; execute does the lookup, going from the
 * exact class to the all-items entry and then to the shared "not work" dialog. The table is saved
 * and restored by the text form of its keys.
 */
#include "engine/Ventora/UseItem.h"

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/Ventora/events/UseEvent.h"
#include "engine/display/View.h"
#include "engine/lexora/LangController.h"
#include "engine/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Platform.h"

#include <stdexcept>

namespace com::quorvane::Ventora {

using events::ItemEvent;
using events::UseEvent;
using platform::Value;
using utils::FunctionReference;
using utils::Utils;

namespace {

// Settings shared by the use items of the current platform. The hover class is read when an item
// is constructed, so a change reaches later items only; the dialog is read on each failed use, so
// a change counts at once.
struct UseItemState {
    std::optional<platform::Array> notWork;
    const platform::Class* hover = nullptr;
};

UseItemState& state() { return platform::Platform::current().state<UseItemState>(); }

Value objectValue(platform::Object* o) { return o ? Value(platform::RefPtr<platform::Object>(o)) : Value(nullptr); }

std::string classText(const platform::Class* c) { return c ? c->textForm() : std::string("null"); }

// Gives the names under which getSavedState writes the rows. loadSavedState reverses them, so the
// two must change together.
std::string keyText(const platform::Class* c)
{
    if (c == &UseItem::allItemsKey())
        return std::string(UseItem::ALL_ITEMS_KEY);
    return classText(c);
}

// With no current language nothing counts as a key, and the lookup is not tried.
bool isLanguageKey(const std::string& text)
{
    return lexora::LangController::currentLang() && lexora::LangController::keyExists(text);
}

} // namespace

PLATFORM_DEFINE_CLASS(UseItem, "com.quorvane.Ventora::UseItem", Item::staticClass())

const UseItem::Function& UseItem::DUMMY()
{
    static const Function dummy = [](std::span<const Value>) { return Value(); };
    return dummy;
}

// A marker compared by address, never an item's real class. The static gives it one address for
// the whole run, which the table lookups and comparisons depend on.
const platform::Class& UseItem::allItemsKey()
{
    static const platform::Class c("com.quorvane.Ventora::UseItem.ALL_ITEMS", nullptr);
    return c;
}

UseItem::UseItem(const platform::Class* graphicsClass) : Item(graphicsClass) { bindHover(state().hover, true); }

// A value that is not a class passes on a null class instead of failing.
UseItem::UseItem(const Value& graphicsClass) : UseItem(graphicsClass.isClass() ? &graphicsClass.asClass() : nullptr) {}

// Null while the item has no parent, or when its parent is another kind of object.
InteractiveScreen* UseItem::screen() const { return dynamic_cast<InteractiveScreen*>(parent()); }

InteractiveScreen& UseItem::requireScreen() const
{
    InteractiveScreen* s = screen();
    if (!s)
        throw std::logic_error("The use item " + classText(itemClass()) +
                               " is not attached to an interactive screen; declare it with createUseItem first");
    return *s;
}

// Parts of the default storage key. A plain action ends in the text "null", the fallback in
// ALL_ITEMS_KEY and other actions in their inventory class, which keeps the three kinds apart for
// one item on one screen.
std::vector<Value> UseItem::keyParts(const platform::Class* invClass) const
{
    Value inv = !invClass ? Value("null") : invClass == &allItemsKey() ? Value(ALL_ITEMS_KEY) : Value(*invClass);
    return {objectValue(&requireScreen()), itemClass() ? Value(*itemClass()) : Value(nullptr), inv};
}

// Has three outcomes: a reference when the screen has a method of that name, null when the name is
// a language key and the caller should make a dialog of it, and an exception when it is neither.
// The method is tried first, so it wins over a language key of the same name.
platform::RefPtr<FunctionReference> UseItem::storeMethod(const std::string& name, const std::string& customKey,
                                                         const platform::Class* invClass)
{
    InteractiveScreen& s = requireScreen();
    if (s.objectClass().findMethod(name)) {
        std::vector<Value> parts = keyParts(invClass);
        parts.emplace_back(name);
        std::string key = customKey.empty() ? FunctionReference::createKey(parts) : customKey;
        return FunctionReference::createFunctionReference(Value(key),
                                                          FunctionReference::publicMethod(objectValue(&s), name));
    }
    if (!isLanguageKey(name))
        throw std::logic_error("Can't find function '" + name + "' inside " + objectValue(&s).toText() +
                               ", make sure function exists and PUBLIC, also couldn't find it inside the language "
                               "string codes.");
    return nullptr;
}

platform::Ref<FunctionReference> UseItem::storeDialog(const DialogAction& dialog, const platform::Class* invClass,
                                                      bool withActor)
{
    std::vector<Value> parts = keyParts(invClass);
    parts.emplace_back(dialog.dialog);
    if (withActor)
        parts.push_back(objectValue(dialog.dialogActor.get()));
    // The stored function can outlive the item, so it holds the item weakly and looks up the
    // screen only when it runs.
    platform::Weak<UseItem> self(this);
    Function open = [self, dialog](std::span<const Value>) {
        if (dialog.animFunc)
            dialog.animFunc({});
        UseItem* item = self.get();
        if (!item)
            throw std::logic_error("The use item that opens the dialog '" + dialog.dialog + "' is gone");
        // An unset stopAnimFunc becomes an empty callback, not a callback around an empty
        // function.
        utils::Callback finish = dialog.stopAnimFunc ? utils::Callback(dialog.stopAnimFunc) : utils::Callback();
        item->requireScreen().createSingleDialog(dialog.dialog, dialog.dialogActor.get(), finish);
        return Value();
    };
    return FunctionReference::createFunctionReference(Value(FunctionReference::createKey(parts)), std::move(open));
}

// Each call fills one row: the null key for the plain action, otherwise the inventory class or the
// all-items marker. A second action for the same key replaces the first.
UseItem& UseItem::addAction(UseFunction useFunction, std::string customKey, Screens screens)
{
    // Keeps the item alive until the return, even if a listener of the event dispatched below
    // drops the last other reference to it.
    platform::Ref<UseItem> pin(*this);
    if (std::holds_alternative<AllItems>(useFunction))
        throw std::logic_error(
            "The use of the 'UseItem.ALL_ITEMS' fallback should be made within a 'UseItem.invAction'");
    (void)requireScreen();
    // The table's existence, not its content, is what lets click dispatch USE.
    if (!_useFunctions)
        _useFunctions.emplace();
    ActionTable& table = *_useFunctions;
    const platform::Class* announced = nullptr;

    if (auto* text = std::get_if<std::string>(&useFunction)) {
        platform::RefPtr<FunctionReference> method = storeMethod(*text, {}, nullptr);
        table[nullptr] = method ? method : platform::RefPtr<FunctionReference>(storeDialog({*text}, nullptr, false));
    } else if (auto* dialog = std::get_if<DialogAction>(&useFunction)) {
        table[nullptr] = storeDialog(*dialog, nullptr, true);
    } else if (auto* pair = std::get_if<InvAction>(&useFunction)) {
        const platform::Class* invClass = std::holds_alternative<AllItems>(pair->invItem)
                                              ? &allItemsKey()
                                              : std::get<const platform::Class*>(pair->invItem);
        // A copy, because a FuncObject is unwrapped into one of the other forms and then handled
        // by the branches below. One that holds a method name, for instance, becomes a string and
        // goes through storeMethod.
        Target target = pair->func;
        if (auto* object = std::get_if<display::FuncObject>(&target)) {
            utils::Callback func = object->func;
            if (func.isReference())
                target = platform::Ref<FunctionReference>(*func.reference());
            else if (func.isMethodName())
                target = std::string(func.methodName());
            else
                target = func.resolve();
        }
        if (auto* function = std::get_if<Function>(&target)) {
            std::string key = customKey.empty() ? FunctionReference::createKey(keyParts(invClass)) : customKey;
            table[invClass] = FunctionReference::createFunctionReference(Value(key), *function);
        } else if (auto* reference = std::get_if<platform::Ref<FunctionReference>>(&target)) {
            // Already stored, so it is entered as it is and customKey plays no part.
            table[invClass] = platform::RefPtr<FunctionReference>(reference->get());
        } else {
            // Null here means "still needs a dialog". For a target "openDoor", a screen method of
            // that name fills the row and the dialog is skipped; if it is only a language key,
            // storeMethod returns null and the text is stored as a dialog.
            table[invClass] = nullptr;
            DialogAction spoken;
            if (auto* name = std::get_if<std::string>(&target)) {
                table[invClass] = storeMethod(*name, customKey, invClass);
                spoken.dialog = *name;
            } else {
                spoken = std::get<DialogAction>(target);
            }
            if (!table[invClass])
                table[invClass] = storeDialog(spoken, invClass, true);
        }
        if (invClass != &allItemsKey())
            announced = invClass;
    } else {
        utils::Callback func;
        if (auto* object = std::get_if<display::FuncObject>(&useFunction))
            func = object->func;
        else if (auto* function = std::get_if<Function>(&useFunction))
            func = *function;
        else
            func = std::get<platform::Ref<FunctionReference>>(useFunction);
        std::string key = customKey.empty() ? FunctionReference::createKey(keyParts(nullptr)) : customKey;
        table[nullptr] = func.store(key, objectValue(&requireScreen()));
    }

    // A fallback announces no class but names its sender, so that the engine keeps the plain
    // action's screens instead of replacing them.
    bool fallback = std::holds_alternative<InvAction>(useFunction) && !announced;
    // Sent after the row is filled, so listeners find the action in place. The class and sender
    // are null and null for a plain action, the class and null for an inventory item, and null and
    // this item for the fallback.
    dispatchEvent(UseEvent(UseEvent::CREATE, itemClass(), announced, std::move(screens), fallback ? this : nullptr));
    return *this;
}

// Empties the row but keeps it, so a second removal does not throw, while removing a class that
// never had a row does. Afterwards execute treats the action as missing and may use the all-items
// entry for an inventory item.
UseItem& UseItem::removeAction(const platform::Class* useObject)
{
    if (!_useFunctions)
        throw std::logic_error("No useActions were created for item: " + classText(itemClass()));
    auto it = _useFunctions->find(useObject);
    if (it == _useFunctions->end())
        throw std::logic_error("useAction for item: " + classText(itemClass()) + " + item: " + keyText(useObject) +
                               " not found");
    it->second = nullptr;
    return *this;
}

void UseItem::execute(Item* inventoryItem, platform::Array args)
{
    // The action may take this item off its screen, so the item is held until execute returns.
    platform::Ref<UseItem> pin(*this);
    const platform::Class* key = nullptr;
    if (inventoryItem) {
        key = inventoryItem->itemClass();
        auto has = [this](const platform::Class* k) {
            if (!_useFunctions)
                return false;
            // A row emptied by removeAction counts as missing.
            auto it = _useFunctions->find(k);
            return it != _useFunctions->end() && it->second;
        };
        // An exact match receives the inventory item followed by the given args; the fallback
        // drops the args and receives the item alone. With neither entry the key stays the item's
        // own class, so the warning below names it.
        if (!has(key) && has(&allItemsKey())) {
            key = &allItemsKey();
            args.clear();
        }
        args.insert(args.begin(), objectValue(inventoryItem));
    }
    // A reference of its own, so the action survives if running it replaces or removes its row.
    platform::RefPtr<FunctionReference> action;
    if (_useFunctions)
        if (auto it = _useFunctions->find(key); it != _useFunctions->end())
            action = it->second;
    if (!action) {
        if (const auto& notWork = state().notWork) {
            // An open popup takes the dialog before the screen under it. If the chosen target is
            // not an interactive screen, the use ends in the warning instead.
            display::Screen* target = PopupScreen::popup();
            if (!target)
                target = display::View::currentScreen();
            if (auto* room = dynamic_cast<InteractiveScreen*>(target)) {
                room->createDialog(*notWork);
                return;
            }
        }
        platform::trace("warning: A screenItem/inventoryItem action function is required for screenItemClass: " +
                        classText(itemClass()) + " + inventoryItemClas: " + keyText(key) +
                        "\nDefine it in the item's screen, for a plain click:\n"
                        "    createUseItem(ItemGraphics).addAction(func);\n"
                        "and for an inventory item used on it:\n"
                        "    createUseItem(ItemGraphics).addAction(UseItem::invAction(InvItemClass, func));");
        return;
    }
    Function f = FunctionReference::reconstructFunctionReference(objectValue(action.get()));
    if (f)
        f(args);
}

// Changes nothing by itself: the removal and the use of anim are left to the listeners of REMOVE.
void UseItem::convertToActor(Value anim)
{
    dispatchEvent(ItemEvent(ItemEvent::REMOVE, nullptr, nullptr, this, std::move(anim)));
}

// Runs addAction for its other effects, storing the function and announcing the screens, then puts
// the old table back so the item does not gain the action. An item that had no table ends with
// none, and a click on it still only warns.
UseItem& UseItem::registerActionReference(UseFunction useFunction, std::string customKey, Screens screens)
{
    std::optional<ActionTable> before = _useFunctions;
    addAction(std::move(useFunction), std::move(customKey), std::move(screens));
    _useFunctions = std::move(before);
    return *this;
}

// Goes through the whole of addAction, so the entry stays in the table this time and CREATE is
// dispatched again.
void UseItem::addActionFromRegisteredReference(const RegisteredAction& action)
{
    addAction(action.useFunction, action.customKey, action.screens);
}

UseItem::InvAction UseItem::invAction(InvKey invItem, Target func)
{
    if (const auto* const* c = std::get_if<const platform::Class*>(&invItem)) {
        // A null class is the key of the plain action, so letting it through would overwrite what
        // a click does.
        if (!*c)
            throw std::logic_error("UseItem.invAction needs an inventory item class or UseItem.ALL_ITEMS");
        if (!(*c)->name().starts_with("Inv"))
            platform::trace("Warning: " + (*c)->textForm() +
                            " does not start with 'Inv' and possibly isn't an inventory item class (built by "
                            "UseItem.invAction)");
    }
    return {invItem, std::move(func)};
}

UseItem::DialogAction UseItem::dialogAction(std::string dialog, platform::RefPtr<platform::DisplayObject> dialogActor,
                                            Function animFunc, Function stopAnimFunc)
{
    return {std::move(dialog), std::move(dialogActor), std::move(animFunc), std::move(stopAnimFunc)};
}

// Passing none turns the dialog off, and failed uses are then only traced.
void UseItem::setNotWork(std::optional<platform::Array> dialog) { state().notWork = std::move(dialog); }

void UseItem::setHover(const platform::Class* hover) { state().hover = hover; }

// Does not check for a plain action: an item with inventory actions alone also dispatches USE, and
// execute deals with the missing entry.
void UseItem::click(platform::MouseEvent&)
{
    if (!_useFunctions) {
        platform::trace("Warning: no useFuction for UseItem: " + classText(itemClass()));
        return;
    }
    dispatchEvent(ItemEvent(ItemEvent::USE, itemClass(), nullptr, this));
}

platform::Record UseItem::getSavedState() const
{
    platform::Record r = Item::getSavedState();
    if (_useFunctions) {
        platform::Record table;
        // Emptied rows are written too, with a null value.
        for (const auto& [key, action] : *_useFunctions)
            table[keyText(key)] = objectValue(action.get());
        r["_useFunctions"] = Value(std::move(table));
    }
    return r;
}

void UseItem::loadSavedState(const platform::Record& data)
{
    Item::loadSavedState(data);
    const Value* saved = data.find("_useFunctions");
    // Data without a table leaves the present actions as they are.
    if (!saved || !saved->isRecord())
        return;
    // Built apart and moved in whole at the end, so an exception during the loop leaves the old
    // table untouched.
    ActionTable table;
    for (const auto& [name, action] : saved->asRecord().fields) {
        const platform::Class* key = name == "null"          ? nullptr
                                     : name == ALL_ITEMS_KEY ? &allItemsKey()
                                                             : &Utils::stringToClass(name);
        table[key] = platform::RefPtr<FunctionReference>(action.as<FunctionReference>());
    }
    _useFunctions = std::move(table);
}

} // namespace com::quorvane::Ventora

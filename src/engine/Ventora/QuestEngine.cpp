/*
 * Joins the main view, one reusable popup layer and the inventory bar by listening to their events
 * and passing the results between them. Look events open the layer above the view, and closing it
 * updates the room's mirror and tells the room. Use events and item combinations are resolved
 * through one table, keyed by a first and a second class, which must be filled before an item is
 * used. Resizing gives view and popup the same scale and offset. The snapshot stores bar, table
 * and popup, and restoring replays them through the same methods that built them.
 */
#include "engine/Ventora/QuestEngine.h"

#include "engine/Ventora/Dialog.h"
#include "engine/Ventora/InteractiveScreen.h"
#include "engine/Ventora/Inventory.h"
#include "engine/Ventora/InventoryItem.h"
#include "engine/Ventora/Item.h"
#include "engine/Ventora/PopupExtension.h"
#include "engine/Ventora/PopupScreen.h"
#include "engine/Ventora/UseItem.h"
#include "engine/Ventora/events/InventoryEvent.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/Ventora/events/UseEvent.h"
#include "engine/display/GameScreen.h"
#include "engine/display/GpuLayer.h"
#include "engine/display/Hud.h"
#include "engine/display/View.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/lexora/LangController.h"
#include "engine/utils/FunctionReference.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/Utils.h"
#include "platform/core/Loop.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Platform.h"

#include <array>
#include <stdexcept>
#include <string>

namespace com::quorvane::Ventora {

using display::View;
using display::events::EngineEvent;
using display::events::ScreenEvent;
using events::InventoryEvent;
using events::ItemEvent;
using events::UseEvent;

PLATFORM_DEFINE_CLASS(QuestEngine, "com.quorvane.Ventora::QuestEngine", display::Engine::staticClass())

namespace {

// Held per platform and not per engine, so it stays set when an engine is destroyed and started
// again.
struct QuestEngineState {
    const platform::Class* pickupSound = nullptr;
};

QuestEngineState& state() { return platform::Platform::current().state<QuestEngineState>(); }

std::string text(platform::Point p)
{
    return "(x=" + platform::numberToText(p.x) + ", y=" + platform::numberToText(p.y) + ")";
}

std::string sizeText(const platform::DisplayObject& o)
{
    return "width=" + platform::numberToText(o.width()) + ", height=" + platform::numberToText(o.height()) +
           ", y=" + platform::numberToText(o.y());
}

// Writes a null class as a missing value; asClass does the reverse and also gives null for a value
// that is no class.
platform::Value classValue(const platform::Class* c) { return c ? platform::Value(*c) : platform::Value(); }

const platform::Class* asClass(const platform::Value& v) { return v.isClass() ? &v.asClass() : nullptr; }

} // namespace

// Wiring waits for the INIT event, as the view may not be set yet. onInit and onDestroy swap their
// listeners, so the engine can be started again after it was destroyed.
QuestEngine::QuestEngine() { addEventListener(EngineEvent::INIT, this, &QuestEngine::onInit); }

QuestEngine::~QuestEngine() = default;

void QuestEngine::setPickupSound(const platform::Class* sound) { state().pickupSound = sound; }

const platform::Class* QuestEngine::pickupSound() { return state().pickupSound; }

void QuestEngine::setNotWork(std::optional<platform::Array> dialog) { UseItem::setNotWork(std::move(dialog)); }

void QuestEngine::setPopupGraphics(const platform::Class* popupClass, const platform::Class* hover,
                                   const platform::Class* buttonHover)
{
    _popupGraphics = popupClass;
    PopupScreen::setHover(hover, buttonHover);
}

void QuestEngine::setPopupCloseBtnManualLocationFunc(std::function<platform::Point(platform::DisplayObject&)> func)
{
    PopupScreen::setCloseBtnManualLocationFunc(std::move(func));
}

void QuestEngine::onInit(EngineEvent&)
{
    removeEventListener(EngineEvent::INIT, this, &QuestEngine::onInit);
    if (_view)
        wireView(*_view);
    addEventListener(EngineEvent::DESTROY, this, &QuestEngine::onDestroy);
}

// The events that the main view and the popup layer have in common. One list serves adding and
// removing, so a type entered here is also taken off again.
void QuestEngine::listenTo(platform::EventDispatcher& d, bool on)
{
    // The handler is a template parameter because the member functions take different event types.
    auto both = [&](std::string_view type, auto handler) {
        if (on)
            d.addEventListener(type, this, handler);
        else
            d.removeEventListener(type, this, handler);
    };
    both(ItemEvent::LOOK, &QuestEngine::openPopup);
    both(ItemEvent::PICKUP, &QuestEngine::onPickup);
    both(ItemEvent::USE, &QuestEngine::onUse);
    both(UseEvent::CREATE, &QuestEngine::onUseCreate);
    both(InventoryEvent::DISABLE_INVENTORY, &QuestEngine::onDisableInventory);
    both(InventoryEvent::HIDE_INVENTORY, &QuestEngine::onHideInventory);
    both(InventoryEvent::SHOW_INVENTORY, &QuestEngine::onShowInventory);
}

void QuestEngine::wireView(View& view)
{
    // Remembered apart from _view, so that onDestroy unwires the view that was really wired, even
    // if _view has been replaced since. It is weak, so it does not prolong that view's life.
    _wiredView = platform::Weak<View>(&view);
    listenTo(view, true);
    // Registered with the base class pointer, as the handler belongs to Engine; unwireView must
    // pass the same pair to find the listener.
    view.addEventListener(EngineEvent::END_GAME, static_cast<Engine*>(this), &Engine::onEndGame);
    view.addEventListener(InventoryEvent::REMOVE_INVENTORY, this, &QuestEngine::onRemoveInventory);
}

void QuestEngine::unwireView(View& view)
{
    listenTo(view, false);
    view.removeEventListener(EngineEvent::END_GAME, static_cast<Engine*>(this), &Engine::onEndGame);
    view.removeEventListener(InventoryEvent::REMOVE_INVENTORY, this, &QuestEngine::onRemoveInventory);
    // wireView does not add this one. onDisableInventory adds it while the bar is disabled, so it
    // may be present when the view goes away.
    view.removeEventListener(InventoryEvent::ENABLE_INVENTORY, this, &QuestEngine::onEnableInventory);
}

// Needs an existing layer. openPopup switches the listeners on and removePopup switches them off,
// while the layer itself is kept for the next popup.
void QuestEngine::wirePopupLayer(bool on)
{
    PopupScreen& layer = *_popup;
    listenTo(layer, on);
    auto* engine = static_cast<Engine*>(this);
    if (on) {
        layer.addEventListener(EngineEvent::DISABLE_ENGINE_VIEW, engine, &QuestEngine::disableEngineView);
        layer.addEventListener(EngineEvent::ENABLE_ENGINE_VIEW, engine, &QuestEngine::enableEngineView);
        layer.addEventListener(ScreenEvent::CLOSE_POPUP, this, &QuestEngine::onClosePopup);
        layer.addEventListener(ScreenEvent::SWITCH_SCREEN, this, &QuestEngine::onSwitchScreen);
    } else {
        layer.removeEventListener(EngineEvent::DISABLE_ENGINE_VIEW, engine, &QuestEngine::disableEngineView);
        layer.removeEventListener(EngineEvent::ENABLE_ENGINE_VIEW, engine, &QuestEngine::enableEngineView);
        layer.removeEventListener(ScreenEvent::CLOSE_POPUP, this, &QuestEngine::onClosePopup);
        layer.removeEventListener(ScreenEvent::SWITCH_SCREEN, this, &QuestEngine::onSwitchScreen);
        // Added by onDisableInventory while a popup has the bar disabled; a popup closed in that
        // state would leave it behind on the reused layer.
        layer.removeEventListener(InventoryEvent::ENABLE_INVENTORY, this, &QuestEngine::onEnableInventory);
    }
}

void QuestEngine::onDestroy(EngineEvent&)
{
    removeEventListener(EngineEvent::DESTROY, this, &QuestEngine::onDestroy);
    if (platform::RefPtr<View> old = _wiredView.strong())
        unwireView(*old);
    _wiredView = {};
    // The local reference keeps the view alive through its own destroy and until it has been taken
    // out of the engine view.
    if (platform::RefPtr<View> view = std::move(_view)) {
        view->destroy();
        if (view->parent() == &engineView())
            engineView().removeChild(*view);
    }
    destroyPopups();
    dropInventory();
    _useItemsActions.reset();
    addEventListener(EngineEvent::INIT, this, &QuestEngine::onInit);
}

// Makes the layer on first use, puts it over the main view, wires it and has it create the popup.
// The event supplies the popup class, whether the common frame is wanted and, in postClass, a
// class of override graphics.
void QuestEngine::openPopup(ItemEvent& e)
{
    if (!_view)
        throw std::logic_error("A popup needs the engine's view, Engine.init(view) may need to be called first");
    if (!_popup)
        _popup = platform::make<PopupScreen>();
    if (_hideInventoryOnPopup)
        hideInventory();
    const platform::Class* frame = nullptr;
    // A frame is used only when the event asks for it. Asking without having set one is an error,
    // not a popup without a frame.
    if (e.usePopupClass()) {
        if (!_popupGraphics)
            throw std::logic_error("A popup graphics class was not set, please set a popup graphics class using the "
                                   "Engine.setPopupGraphics method");
        frame = _popupGraphics;
    }
    PopupScreen& layer = *_popup;
    // Directly above the main view, also when it is shown already.
    std::size_t viewAt = engineView().getChildIndex(*_view);
    // Moving the layer takes it out first, which shifts what lies above it. With the view at 2 and
    // the layer at 5, it goes to 3. With the layer at 0, the view drops from 2 to 1, so index 2 is
    // the place directly above it.
    if (layer.parent() == &engineView())
        engineView().setChildIndex(layer, engineView().getChildIndex(layer) > viewAt ? viewAt + 1 : viewAt);
    else
        engineView().addChildAt(layer, viewAt + 1);
    // Done before create, so that events sent by the popup while it loads already reach the
    // engine.
    wirePopupLayer(true);
    layer.create(frame, e.itemClass(), _view->screenWidth(), _view->screenHeight(), e.center(), asClass(e.postClass()));
    // Gives the layer the scale and offset of the main view, which it may have missed if it was
    // only just made.
    resize(std::nullopt);
}

// Null until a first popup has made the layer, and again after destroyPopups.
display::Screen* QuestEngine::getPopupScreen(const platform::Class* screen)
{
    return _popup ? &_popup->getScreen(screen) : nullptr;
}

// Closes the popup but keeps the layer. With an event, the room on show is told about the closing;
// without one, as in destroyPopups and loadPopup, it is not.
void QuestEngine::removePopup(ScreenEvent* e)
{
    if (!_popup)
        return;
    platform::Ref<PopupScreen> layer(*_popup);
    // Taken before beforeClose, which unloads the screen; afterwards the layer could no longer say
    // which popup it had shown. The reference also keeps the popup alive until its mirror data has
    // been read.
    platform::RefPtr<PopupExtension> mirrored(dynamic_cast<PopupExtension*>(layer->shownScreen()));
    layer->beforeClose();
    wirePopupLayer(false);
    // A layer without a parent is already closed, so a repeated call updates no mirror and sends
    // no event.
    if (platform::DisplayObjectContainer* parent = layer->parent()) {
        parent->removeChild(layer.get());
        // The mirror's room is fetched by class, so it need not be the room now on show.
        if (mirrored && mirrored->mirrorScreen() && _view)
            if (auto* room = dynamic_cast<InteractiveScreen*>(&getScreen(mirrored->mirrorScreen()))) {
                const platform::Class* own =
                    mirrored->screenClass() ? mirrored->screenClass() : &mirrored->objectClass();
                room->updateMirror(own, mirrored->getMirrorData());
            }
        // Read at this point because a screen switch may have changed the room while the popup was
        // still open.
        if (display::Screen* room = _view ? _view->shownScreen() : nullptr; e && room) {
            // Keeps the room alive while its own handlers run, since one of them may load another
            // screen.
            platform::Ref<display::Screen> held(*room);
            room->dispatchEvent(*e);
            if (auto* game = dynamic_cast<display::GameScreen*>(room))
                game->enterAnim(*e);
        }
    }
    showInventory();
}

void QuestEngine::destroyPopups()
{
    if (!_popup)
        return;
    removePopup();
    platform::Ref<PopupScreen> layer(*_popup);
    // Cleared before the layer is destroyed, so that code running during the destruction finds no
    // popup; the local reference carries the layer to the end.
    _popup = nullptr;
    layer->destroy(false);
}

void QuestEngine::onClosePopup(ScreenEvent& e) { removePopup(&e); }

void QuestEngine::onSwitchScreen(ScreenEvent& e) { loadScreen(e.screen()); }

// Turns the event's screen classes into screens and files them under the room item and then the
// inventory item. A null inventory class stands for use with nothing selected, and a second event
// for the same pair replaces the first.
void QuestEngine::onUseCreate(UseEvent& e)
{
    // The `ALL_ITEMS` fallback gets no screens: the plain action's list stays.
    if (!e.inventoryItemClass() && e.screenItemInstance())
        return;
    std::vector<platform::Ref<display::Screen>> screens;
    for (const platform::Class* screen : e.screens())
        screens.emplace_back(getScreen(screen));
    if (!_useItemsActions)
        _useItemsActions.emplace();
    (*_useItemsActions)[e.screenItemClass()].insert_or_assign(e.inventoryItemClass(), std::move(screens));
}

// Picks the screens for the used item and the selected inventory item, then lets the item run.
// With a key selected and a door used, the row is the door's class and the entry the key's class.
void QuestEngine::onUse(ItemEvent& e)
{
    platform::RefPtr<Item> selected;
    // Cleared before the action runs, so the action finds the bar without a selection; the local
    // reference keeps the chosen item alive.
    if (_inventory && _inventory->selected()) {
        selected = _inventory->selected();
        _inventory->clearSelected();
    }
    if (!_useItemsActions)
        throw std::logic_error("_useItemsActions is not defined, need to create item actions using createItemActions");
    auto row = _useItemsActions->find(e.itemClass());
    if (row == _useItemsActions->end())
        throw std::logic_error("An item action is required for screenItemClass: " + classValue(e.itemClass()).toText());
    auto* item = dynamic_cast<UseItem*>(e.item());
    if (!item)
        throw std::logic_error("A use event came without its use item");
    platform::Array args;
    // A missing row is an error, a missing entry is not: the item is still executed, with an empty
    // argument list, and deals with the selection itself. An entry that holds a combination gives
    // no screens either.
    auto entry = row->second.find(selected ? selected->itemClass() : nullptr);
    if (entry != row->second.end())
        if (const auto* screens = std::get_if<std::vector<platform::Ref<display::Screen>>>(&entry->second))
            for (const platform::Ref<display::Screen>& screen : *screens)
                args.emplace_back(platform::RefPtr<platform::Object>(screen));
    // The action may take its own item out of the room, so it is held until execute returns.
    platform::Ref<UseItem> held(*item);
    item->execute(selected.get(), std::move(args));
}

// Files a combination in the table that also holds the use actions; the variant's type tells them
// apart. The pair is stored in one order, as combineItems tries both. invR may be null for a
// combination that yields no item.
void QuestEngine::createInvActions(const platform::Class* invA, const platform::Class* invB, Item* invR,
                                   utils::Callback func)
{
    if (!_useItemsActions)
        _useItemsActions.emplace();
    // A plain function cannot be written to a snapshot, so it is stored under a key made from both
    // classes and the result class, and the table keeps the reference. A callback that is no plain
    // function is kept as given.
    if (func.isFunction()) {
        const platform::Class* result = invR ? invR->itemClass() : nullptr;
        std::string key =
            utils::FunctionReference::createKey({platform::Value("InvAction"), classValue(invA), classValue(invB),
                                                 result ? platform::Value(*result) : platform::Value("noResultItem")});
        func = utils::Callback(platform::Ref<utils::FunctionReference>(*func.store(key)));
    }
    (*_useItemsActions)[invA].insert_or_assign(invB, Combination{platform::RefPtr<Item>(invR), std::move(func)});
}

// Looks the two items up as a pair, exchanges them for the result if there is one, then calls the
// combination's function with the room on show.
void QuestEngine::combineItems(ItemEvent& e)
{
    if (!_useItemsActions)
        throw std::logic_error("_useItemsActions is not defined, need to create item actions using createItemActions");
    auto find = [this](const platform::Class* a, const platform::Class* b) -> const Combination* {
        auto row = _useItemsActions->find(a);
        if (row == _useItemsActions->end())
            return nullptr;
        auto entry = row->second.find(b);
        return entry == row->second.end() ? nullptr : std::get_if<Combination>(&entry->second);
    };
    const platform::Class* selected = e.itemClass();
    const platform::Class* other = asClass(e.postClass());
    const Combination* found = find(selected, other);
    // With A and B filed as a combination, dropping B on A misses on the first try and is found on
    // this one.
    if (!found)
        found = find(other, selected);
    if (!found)
        return;
    if (_inventory) {
        platform::Weak<Inventory> bar(_inventory.get());
        // The selection is cleared by a scheduled task and not inside this event. The bar may be
        // dropped before then, so the task holds it weakly and does nothing when it is gone.
        platform::Loop::current().schedule(0, this, [bar] {
            if (platform::RefPtr<Inventory> live = bar.strong())
                live->clearSelected();
        });
        // Without a result item the two used items are left in place, and removing them is up to
        // the function.
        if (auto* result = dynamic_cast<InventoryItem*>(found->item.get())) {
            // Held across the removals below, so that the result is still there to insert.
            platform::Ref<InventoryItem> keep(*result);
            for (Item* used : {e.postItem(), e.item()})
                if (used)
                    used->removeSelf();
            _inventory->insert(keep);
            if (pickupSound())
                utils::QVSoundController::playSound(*pickupSound());
        }
    }
    // Copied out of the table, because the function may replace the entry that found points to
    // while it runs.
    utils::Callback func = found->func;
    if (func) {
        display::Screen* room = _view ? _view->shownScreen() : nullptr;
        func.call(std::array{room ? platform::Value(platform::RefPtr<platform::Object>(room)) : platform::Value()});
    }
}

// Here postClass carries a reference to a function instead of a class. An item without one does
// nothing when clicked.
void QuestEngine::clickInventoryItem(ItemEvent& e)
{
    utils::FunctionReference::Function func = utils::FunctionReference::reconstructFunctionReference(e.postClass());
    if (!func)
        return;
    display::Screen* room = _view ? _view->shownScreen() : nullptr;
    func(std::array{room ? platform::Value(platform::RefPtr<platform::Object>(room)) : platform::Value()});
}

void QuestEngine::onPickup(ItemEvent& e)
{
    const platform::Value& preAnim = e.preAnim();
    // The sound is left out when preAnim names an actorClass, or when its sound is exactly false.
    // A record with sound set to true, or with neither member, still plays it.
    bool quiet = false;
    if (preAnim.isRecord()) {
        const platform::Record& r = preAnim.asRecord();
        const platform::Value* actor = r.find("actorClass");
        const platform::Value* sound = r.find("sound");
        quiet = (actor && !actor->isMissing()) || (sound && sound->isBool() && !sound->asBool());
    }
    if (pickupSound() && !quiet)
        utils::QVSoundController::playSound(*pickupSound());
    // An item that is no InventoryItem, or a pickup with no bar present, inserts nothing, though
    // the sound has been played by then.
    if (auto* item = dynamic_cast<InventoryItem*>(e.postItem()); item && _inventory)
        _inventory->insert(platform::Ref<InventoryItem>(*item), e.name());
}

void QuestEngine::onRemoveInventory(InventoryEvent&) { dropInventory(); }

void QuestEngine::addInventory(const platform::Class* inventoryGraphicsClass, platform::Point blockSize,
                               std::optional<platform::Point> blockStartLoc,
                               std::vector<platform::Ref<InventoryItem>> items, int direction,
                               std::optional<Inventory::Loc> inventoryLoc, std::optional<Inventory::Glow> glowFilter,
                               std::optional<Inventory::ScrollSettings> scrollSettings, const platform::Class* effect)
{
    // There is one bar at a time, so an earlier one is unwired and destroyed before the new one is
    // made.
    dropInventory();
    _inventory = platform::make<Inventory>(inventoryGraphicsClass, inventoryLoc.value_or(platform::Point{0, 0}),
                                           blockSize, blockStartLoc, direction, std::move(items), std::move(glowFilter),
                                           std::move(scrollSettings), effect);
    wireInventory(true);
    engineView().addChild(*_inventory);
}

// Reads _inventory, so it has to run after the bar is set and before dropInventory clears it. The
// two branches must list the same events.
void QuestEngine::wireInventory(bool on)
{
    Inventory& bar = *_inventory;
    if (on) {
        bar.addEventListener(ItemEvent::LOOK, this, &QuestEngine::openPopup);
        bar.addEventListener(ItemEvent::CLICK, this, &QuestEngine::clickInventoryItem);
        bar.addEventListener(ItemEvent::USE_INV, this, &QuestEngine::combineItems);
        bar.addEventListener(ScreenEvent::SWITCH_SCREEN, this, &QuestEngine::onSwitchScreen);
    } else {
        bar.removeEventListener(ItemEvent::LOOK, this, &QuestEngine::openPopup);
        bar.removeEventListener(ItemEvent::CLICK, this, &QuestEngine::clickInventoryItem);
        bar.removeEventListener(ItemEvent::USE_INV, this, &QuestEngine::combineItems);
        bar.removeEventListener(ScreenEvent::SWITCH_SCREEN, this, &QuestEngine::onSwitchScreen);
    }
}

void QuestEngine::dropInventory()
{
    if (!_inventory)
        return;
    // Holds the bar after the member is cleared, so that destroy and the removal from the engine
    // view still have a live object.
    platform::Ref<Inventory> bar(*_inventory);
    wireInventory(false);
    _inventory = nullptr;
    bar->destroy();
    if (bar->parent() == &engineView())
        engineView().removeChild(*bar);
}

// Swaps the sender's listener from disable to enable, and onEnableInventory swaps it back. A
// second disable event from the same sender is therefore not heard until that sender has enabled
// the bar again.
void QuestEngine::onDisableInventory(InventoryEvent& e)
{
    platform::EventDispatcher* sender = e.currentTarget();
    if (sender)
        sender->removeEventListener(InventoryEvent::DISABLE_INVENTORY, this, &QuestEngine::onDisableInventory);
    // Called without an event, which acts on the bar directly; passing the event on would lead
    // back into this handler.
    disableInventory();
    if (sender)
        sender->addEventListener(InventoryEvent::ENABLE_INVENTORY, this, &QuestEngine::onEnableInventory);
}

void QuestEngine::onEnableInventory(InventoryEvent& e)
{
    platform::EventDispatcher* sender = e.currentTarget();
    if (sender)
        sender->removeEventListener(InventoryEvent::ENABLE_INVENTORY, this, &QuestEngine::onEnableInventory);
    enableInventory();
    if (sender)
        sender->addEventListener(InventoryEvent::DISABLE_INVENTORY, this, &QuestEngine::onDisableInventory);
}

void QuestEngine::onShowInventory(InventoryEvent&) { showInventory(); }

void QuestEngine::onHideInventory(InventoryEvent&) { hideInventory(); }

// Without an event these act on the inventory bar alone.
void QuestEngine::disableInventory(InventoryEvent* e)
{
    if (e)
        onDisableInventory(*e);
    else if (_inventory)
        _inventory->disable();
}

void QuestEngine::enableInventory(InventoryEvent* e)
{
    if (e)
        onEnableInventory(*e);
    else if (_inventory)
        _inventory->enable();
}

void QuestEngine::showInventory(InventoryEvent*)
{
    if (!_inventory)
        return;
    // The bar is made visible first, then its items are put right, as some of them may have to
    // stay hidden.
    _inventory->setVisible(true);
    _inventory->fixItemsVisibility();
}

void QuestEngine::hideInventory(InventoryEvent*)
{
    if (_inventory)
        _inventory->setVisible(false);
}

// Fits the view to the stage's width, takes the height from the design ratio and centres it
// vertically. A design of 800 by 600 on a stage of 1200 by 800 becomes 1200 by 900, so the offset
// is 50 and y is -50, cutting 50 from top and bottom. On a stage 1000 high the offset is -50 and
// the view starts at y 50.
void QuestEngine::resize(std::optional<platform::Point> forcedSize)
{
    Engine::resize(forcedSize);
    if (!_view || !_view->shownScreen())
        return;
    View& view = *_view;
    platform::trace("Resizing " + (forcedSize ? text(*forcedSize) : std::string("null")));
    platform::Stage* stage = view.stage();
    // A view that is not on the stage yet is measured against the platform's stage.
    if (!stage)
        stage = &platform::Platform::current().stage();
    platform::Point screen = getScreenSize(*stage);
    platform::trace("STAGE (stageSize) " + text(screen));
    const std::optional<platform::Point>& designSize = _view->shownScreen()->originalSize();
    // A forced size stands in for the design size, so one of the two is enough. The check comes
    // before the ratio, which needs a real size.
    if (!forcedSize && !designSize)
        throw std::logic_error("The view cannot be scaled: its screen has no design size yet");
    platform::Point reference = forcedSize.value_or(designSize.value_or(platform::Point{}));
    double ratio = reference.x / reference.y;
    platform::trace("ORIGINAL (size) " + text(reference));
    platform::trace("ORIGINAL_R (originalRatio) " + platform::numberToText(ratio));

    view.setWidth(screen.x);
    view.setHeight(view.width() / ratio);
    double offset = (view.height() - screen.y) / 2;
    view.setY(-offset);
    platform::trace("FINAL (_view) " + sizeText(view));
    platform::trace("OFFSET (offset) " + platform::numberToText(offset));
    // Uses the main view's ratio and offset, not the popup's own, so that both layers line up.
    if (_popup) {
        _popup->setWidth(screen.x);
        _popup->setHeight(_popup->width() / ratio);
        _popup->setY(-offset);
        platform::trace("POPUP (_popup) " + sizeText(*_popup));
    }

    // Design units for one stage unit: in the example 800 / 1200 and 600 / 900, both about 0.67.
    // The dialogs and other users of the offset need it to convert stage lengths into view
    // lengths.
    platform::Point viewRatio{reference.x / view.width(), reference.y / view.height()};
    View::setResizeViewOffset(offset);
    View::setResizeViewRatio(viewRatio);
    platform::trace("resized_offset " + platform::numberToText(offset));
    platform::trace("resized_ratio " + text(viewRatio));
    if (_inventory)
        _inventory->resize();
    Dialog::setStageOffset(platform::Point{0, offset}, viewRatio.y);
    display::Hud::resize(screen.y, offset);
    // While the GPU layer is busy with a resize, the new one waits for its RESIZE event;
    // onGpuResize then runs it once and stops listening.
    if (display::GpuLayer::isResizing())
        display::GpuLayer::addEventListener(platform::Event::RESIZE, this, &QuestEngine::onGpuResize);
    else
        display::GpuLayer::resize();
    platform::trace("-----");
}

// Puts the loaded language entries into one dialog in the current room. With raw set, a part
// receives the text itself and is marked as raw; otherwise it receives the key.
void QuestEngine::testDialogs(platform::RefPtr<platform::Bitmap> testPic, bool raw)
{
    if (!_view || !_view->stage())
        throw std::logic_error("Can only test dialogs when there's view in the engine");
    auto* room = dynamic_cast<InteractiveScreen*>(_view->shownScreen());
    if (!room)
        throw std::logic_error("Can only test dialogs when there's an InteractiveScreen loaded in the view");
    Dialog::Parts parts;
    platform::Value pic = testPic ? platform::Value(platform::RefPtr<platform::Object>(testPic)) : platform::Value();
    std::optional<bool> rawTxt = raw ? std::optional<bool>(true) : std::nullopt;
    if (const auto* all = lexora::LangController::all())
        for (const auto& [key, text] : *all)
            parts.push_back(Dialog::createPart(raw ? text : key, pic, {}, std::nullopt, {}, {}, {}, rawTxt));
    room->createDialog(std::move(parts));
}

// The snapshot.

platform::Record QuestEngine::getSavedState() const
{
    // Bar, table and popup are written only when they exist, and loadSavedState accepts a record
    // in which they are missing.
    platform::Record r = Engine::getSavedState();
    if (_inventory)
        r["_inventory"] = platform::Value(_inventory->getSavedState());
    if (_useItemsActions)
        r["_useItemsActions"] = actionsRecord();
    if (_popup)
        r["_popup"] = platform::Value(_popup->getSavedState());
    return r;
}

// Writes rows by item class and, inside them, entries by inventory class. An array of screen names
// marks a use action, and a record marks a combination; loadActions tells them apart by that
// shape. A null class is written as the text "null".
platform::Value QuestEngine::actionsRecord() const
{
    auto nameOf = [](const platform::Class* c) { return c ? c->textForm() : std::string("null"); };
    platform::Record rows;
    for (const auto& [itemClass, row] : *_useItemsActions) {
        platform::Record entries;
        for (const auto& [invClass, entry] : row) {
            if (const auto* screens = std::get_if<std::vector<platform::Ref<display::Screen>>>(&entry)) {
                platform::Array names;
                for (const platform::Ref<display::Screen>& screen : *screens)
                    names.emplace_back((screen->screenClass() ? *screen->screenClass() : screen->objectClass()).name());
                entries[nameOf(invClass)] = platform::Value(std::move(names));
                continue;
            }
            const Combination& combination = std::get<Combination>(entry);
            platform::Record record;
            // Without a result item both members are left out, and loadActions then passes a null
            // result.
            if (auto* result = dynamic_cast<InventoryItem*>(combination.item.get())) {
                record["item"] = platform::Value(result->getSavedState());
                record["itemClass"] = nameOf(result->itemClass());
            }
            record["func"] = combination.func ? combination.func.toValue() : platform::Value(nullptr);
            entries[nameOf(invClass)] = platform::Value(std::move(record));
        }
        rows[nameOf(itemClass)] = platform::Value(std::move(entries));
    }
    return platform::Value(std::move(rows));
}

// The base state comes first, then the bar, the table and the popup. A saved bar is applied to an
// existing one, as none is created here.
void QuestEngine::loadSavedState(const platform::Record& data)
{
    // The dialog open when the restore began, which reopening the popup must not lose.
    platform::RefPtr<Dialog> dialog(Dialog::instance());
    Engine::loadSavedState(data);
    if (const platform::Value* inventory = data.find("_inventory"); inventory && inventory->isRecord() && _inventory)
        _inventory->loadSavedState(inventory->asRecord());
    // Reset even when the record has no table, so that actions from before the restore do not
    // remain.
    _useItemsActions.reset();
    if (const platform::Value* actions = data.find("_useItemsActions"); actions && actions->isRecord())
        loadActions(actions->asRecord());
    if (const platform::Value* popup = data.find("_popup"); popup && popup->isRecord())
        loadPopup(popup->asRecord(), dialog.get());
}

// Feeds the saved entries through onUseCreate and createInvActions, so the table is built by the
// same rules as during play.
void QuestEngine::loadActions(const platform::Record& actions)
{
    // Turns the text "null" back into a null class, the key for use with nothing selected.
    auto classOf = [](const std::string& name) -> const platform::Class* {
        return name == "null" ? nullptr : &utils::Utils::stringToClass(name);
    };
    for (const auto& [rowName, row] : actions.fields) {
        platform::trace(rowName);
        const platform::Class* itemClass = classOf(rowName);
        if (!row.isRecord())
            continue;
        for (const auto& [invName, entry] : row.asRecord().fields) {
            const platform::Class* invClass = classOf(invName);
            if (entry.isArray()) {
                std::vector<const platform::Class*> screens;
                for (const platform::Value& screen : entry.asArray())
                    screens.push_back(&utils::Utils::stringToClass(screen.asString()));
                UseEvent e(UseEvent::CREATE, itemClass, invClass, std::move(screens));
                onUseCreate(e);
            } else if (entry.isRecord()) {
                const platform::Record& record = entry.asRecord();
                platform::RefPtr<InventoryItem> result;
                const platform::Value* item = record.find("item");
                const platform::Value* resultClass = record.find("itemClass");
                if (item && item->isRecord() && resultClass && resultClass->isString())
                    result = InventoryItem::recostructFromSave(&utils::Utils::stringToClass(resultClass->asString()),
                                                               item->asRecord());
                const platform::Value* func = record.find("func");
                // A missing or null func gives an empty callback, which combineItems then skips.
                createInvActions(itemClass, invClass, result.get(),
                                 func && !func->isNull() ? utils::Callback::fromValue(*func) : utils::Callback());
            }
        }
    }
}

// Opens the saved popup so that the layer and its screen exist, loads their state, and closes it.
// It is opened a second time only if it was open when saved.
void QuestEngine::loadPopup(const platform::Record& popup, Dialog* dialog)
{
    const platform::Value* current = popup.find("_currentScreen");
    // The name is null when the layer had never shown a popup, so there is nothing to rebuild.
    if (!current || !current->isString())
        return;
    const platform::Class& popupClass = utils::Utils::stringToClass(current->asString());
    const platform::Value* override = popup.find("_currentPopupOverrideGraphicsClass");
    const platform::Class* overrideClass =
        override && override->isString() ? &utils::Utils::stringToClass(override->asString()) : nullptr;
    const platform::Value* framed = popup.find("usePopupClass");
    bool usePopupClass = framed && framed->truthy();
    auto open = [&] {
        ItemEvent e(ItemEvent::LOOK, &popupClass, nullptr, nullptr,
                    overrideClass ? platform::Value(*overrideClass) : platform::Value(), {}, true, usePopupClass);
        openPopup(e);
    };
    open();
    platform::trace("Load popup screens saved data");
    _popup->loadSavedState(popup);
    // Closing also hands the popup's mirror data to its room. No event is passed, so the room does
    // not react as if the player had closed it.
    removePopup();
    const platform::Value* isOpen = popup.find("isOpen");
    if (isOpen && isOpen->truthy()) {
        open();
    } else if (dialog) {
        // Opening and closing the popup may have replaced the current dialog and unlocked the
        // view, so both are set again. This is skipped when the popup is open, as it then has the
        // front.
        Dialog::setInstance(dialog);
        EngineEvent lock(EngineEvent::DISABLE_ENGINE_VIEW,
                         _view ? platform::Value(platform::RefPtr<platform::Object>(_view)) : platform::Value(), true);
        disableEngineView(lock);
    }
}

void QuestEngine::onGpuResize(platform::Event&)
{
    // Removed before resizing, so that the RESIZE event of this new run does not start another.
    display::GpuLayer::removeEventListener(platform::Event::RESIZE, this, &QuestEngine::onGpuResize);
    display::GpuLayer::resize();
}

} // namespace com::quorvane::Ventora

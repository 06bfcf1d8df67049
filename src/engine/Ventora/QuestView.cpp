/*
 * Alternates between waiting for a screen to load and relaying the loaded screen's events by
 * bubbling them on from the view. A screen that can hold items, or a cut scene, ends the waiting;
 * its unload drops the relay and starts the waiting again. Cut scenes get only the inventory
 * commands relayed, and one with no screen before it also hides the inventory until the next
 * screen load.
 */
#include "engine/Ventora/QuestView.h"

#include "engine/Ventora/InteractiveScreen.h"
#include "engine/display/Screen.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"

namespace com::quorvane::Ventora {

using display::Screen;
using display::events::EngineEvent;
using display::events::ScreenEvent;
using events::InventoryEvent;

namespace {

/// Navigation screens come with their own folder; until it is registered no screen is one.
bool isNavScreen(const Screen& screen)
{
    const platform::Class* nav = platform::ClassRegistry::global().find("com.quorvane.display::NavScreen");
    return nav && screen.objectClass().derivesFrom(*nav);
}

bool hasItems(const Screen& screen) { return dynamic_cast<const InteractiveScreen*>(&screen) || isNavScreen(screen); }

} // namespace

PLATFORM_DEFINE_CLASS(QuestView, "com.quorvane.Ventora::QuestView", View::staticClass())

QuestView::QuestView()
{
    addEventListener(EngineEvent::DESTROY, this, &QuestView::onDestroy);
    waitForScreen();
}

void QuestView::waitForScreen()
{
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &QuestView::onScreenLoaded);
    addEventListener(ScreenEvent::CUTSCENE_LOAD, this, &QuestView::onCutSceneLoaded);
}

void QuestView::stopWaiting()
{
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &QuestView::onScreenLoaded);
    removeEventListener(ScreenEvent::CUTSCENE_LOAD, this, &QuestView::onCutSceneLoaded);
}

void QuestView::relay(Screen& screen, bool items)
{
    if (items)
        for (std::string_view type : ITEM_TYPES)
            screen.addEventListener(type, this, &QuestView::relayEvent);
    for (std::string_view type : INVENTORY_TYPES)
        screen.addEventListener(type, this, &QuestView::relayEvent);
    // Held weakly, so the view does not keep the screen alive; the unload and destroy handlers
    // check for null before using it.
    _wired = &screen;
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &QuestView::onScreenUnloaded);
}

void QuestView::stopRelaying(Screen& screen)
{
    for (std::string_view type : ITEM_TYPES)
        screen.removeEventListener(type, this, &QuestView::relayEvent);
    for (std::string_view type : INVENTORY_TYPES)
        screen.removeEventListener(type, this, &QuestView::relayEvent);
}

void QuestView::onScreenLoaded(ScreenEvent& e)
{
    Screen* screen = e.screenInstance();
    // Any other screen leaves the view waiting, so the next load is tested in its turn.
    if (!screen || !hasItems(*screen))
        return;
    stopWaiting();
    relay(*screen, true);
}

void QuestView::onCutSceneLoaded(ScreenEvent& e)
{
    stopWaiting();
    // A film that opens the game plays without the bar; the first room brings it back.
    if (!e.lastScreen()) {
        sendInventory(InventoryEvent::HIDE_INVENTORY);
        // A listener apart from onScreenLoaded, so stopWaiting does not remove it: it stays
        // through further cut scenes until a SCREEN_LOAD comes.
        addEventListener(ScreenEvent::SCREEN_LOAD, this, &QuestView::onShowInventoryAgain);
    }
    if (Screen* scene = e.screenInstance())
        relay(*scene, false);
}

void QuestView::onShowInventoryAgain(ScreenEvent&)
{
    // One use only; otherwise each later load would show an inventory that a room had hidden.
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &QuestView::onShowInventoryAgain);
    sendInventory(InventoryEvent::SHOW_INVENTORY);
}

void QuestView::onScreenUnloaded(ScreenEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &QuestView::onScreenUnloaded);
    if (Screen* screen = _wired.get())
        stopRelaying(*screen);
    _wired = {};
    waitForScreen();
}

void QuestView::onDestroy(EngineEvent& e)
{
    // The screen named by the event need not be the wired one, so both are unhooked.
    if (auto* last = e.initiatingObject().as<Screen>())
        stopRelaying(*last);
    if (Screen* screen = _wired.get())
        stopRelaying(*screen);
    _wired = {};
    // Still registered if the view is destroyed during an opening cut scene.
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &QuestView::onShowInventoryAgain);
    stopWaiting();
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &QuestView::onScreenUnloaded);
    removeEventListener(EngineEvent::DESTROY, this, &QuestView::onDestroy);
}

void QuestView::relayEvent(platform::Event& e) { bubbleEvent(e); }

void QuestView::sendInventory(std::string_view type)
{
    InventoryEvent e(type);
    bubbleEvent(e);
}

} // namespace com::quorvane::Ventora

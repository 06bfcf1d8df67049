#pragma once
// The adventure engine's view: it passes the item events, action registrations and inventory
// commands of the room (or navigation screen, or cut scene) it shows on to the engine, which
// listens on the view. The popup layer derives from it, so popups reach the engine the same way.

#include "engine/Ventora/events/InventoryEvent.h"
#include "engine/Ventora/events/ItemEvent.h"
#include "engine/Ventora/events/UseEvent.h"
#include "engine/display/View.h"
#include "platform/core/Ref.h"

#include <array>
#include <string_view>

namespace com::quorvane::display {
class Screen;
namespace events {
class EngineEvent;
class ScreenEvent;
} // namespace events
} // namespace com::quorvane::display

namespace com::quorvane::Ventora {

class QuestView : public display::View {
    PLATFORM_CLASS()
public:
    /// What a room sends that the engine acts on; the other item events stay in the room.
    static constexpr std::array<std::string_view, 4> ITEM_TYPES = {events::ItemEvent::PICKUP, events::ItemEvent::LOOK,
                                                                   events::ItemEvent::USE, events::UseEvent::CREATE};
    static constexpr std::array<std::string_view, 5> INVENTORY_TYPES = {
        events::InventoryEvent::REMOVE_INVENTORY, events::InventoryEvent::ENABLE_INVENTORY,
        events::InventoryEvent::DISABLE_INVENTORY, events::InventoryEvent::SHOW_INVENTORY,
        events::InventoryEvent::HIDE_INVENTORY};

    QuestView();

private:
    void onScreenLoaded(display::events::ScreenEvent& e);
    void onCutSceneLoaded(display::events::ScreenEvent& e);
    void onScreenUnloaded(display::events::ScreenEvent& e);
    void onShowInventoryAgain(display::events::ScreenEvent& e);
    void onDestroy(display::events::EngineEvent& e);

    void waitForScreen();
    void stopWaiting();
    void relay(display::Screen& screen, bool items);
    void stopRelaying(display::Screen& screen);
    /// The view's relay, as a listener of this class.
    void relayEvent(platform::Event& e);
    void sendInventory(std::string_view type);

    /// The screen whose events are relayed now: the current one, while it is shown.
    platform::Weak<display::Screen> _wired;
};

} // namespace com::quorvane::Ventora

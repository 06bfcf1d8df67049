/*
 * Adds a hint button, sounds and a report to the room to the engine's order puzzle, all driven by
 * events. CREATE adds the button and starts listening for DONE, SCREEN_LOAD and SCREEN_UNLOAD play
 * the sounds, and DESTROY takes everything off again. Once DONE arrives, the popup closes and the
 * room is told.
 */
#include "game/sidepuzzles/Order.h"

#include "game/hint/SimpleHintSystem.h"

#include "engine/Ventora/events/HelperEvent.h"
#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVSoundController.h"

namespace Runequay {

using com::quorvane::display::events::EngineEvent;
using com::quorvane::display::events::ScreenEvent;
using com::quorvane::utils::QVSoundController;
using com::quorvane::Ventora::events::HelperEvent;

Order::Order(const platform::Class* graphicsClass, Solutions solutions, unsigned buttonsNum, unsigned defaultBtnState,
             std::optional<platform::Point> loc, std::optional<com::quorvane::utils::SoundKey> soundEffect,
             std::string btnPrefix)
    : OrderPuzzleNew(graphicsClass, std::move(solutions), buttonsNum, defaultBtnState, loc, std::move(soundEffect),
                     std::move(btnPrefix))
{
    addEventListener(ScreenEvent::CREATE, this, &Order::onCreate);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &Order::onLoaded);
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Order::onUnloaded);
    addEventListener(EngineEvent::DESTROY, this, &Order::onDestroy);
}

void Order::onCreate(ScreenEvent&)
{
    removeEventListener(ScreenEvent::CREATE, this, &Order::onCreate);
    SimpleHintSystem::createHintButton(*this);
    // Listened for only from here on, so a DONE sent before the popup is created is not acted on.
    addEventListener(HelperEvent::DONE, this, &Order::onDone);
}

void Order::onLoaded(ScreenEvent&) { QVSoundController::playSound("hudhit"); }

void Order::onUnloaded(ScreenEvent&) { QVSoundController::playSound("bubblepop"); }

void Order::onDone(HelperEvent&)
{
    // Taken off first, so that a repeated DONE cannot close the popup or call the room twice.
    removeEventListener(HelperEvent::DONE, this, &Order::onDone);
    closePopup();
    // Called after closePopup, so the room reacts once the puzzle has been told to close.
    invokeCurrentScreen("solvedC");
}

void Order::onDestroy(EngineEvent&)
{
    // Still attached when the popup is closed unsolved, since only onDone removes it earlier.
    removeEventListener(HelperEvent::DONE, this, &Order::onDone);
    removeEventListener(ScreenEvent::CREATE, this, &Order::onCreate);
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &Order::onLoaded);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Order::onUnloaded);
    removeEventListener(EngineEvent::DESTROY, this, &Order::onDestroy);
    SimpleHintSystem::removeHintButton(*this);
}

PLATFORM_DEFINE_CLASS(Order, "Runequay::Order", com::quorvane::Ventora::helpers::OrderPuzzleNew::staticClass())

} // namespace Runequay

/*
 * Runs a padlock puzzle in a popup. The constructor hooks the screen and destroy events; creation,
 * handled once, adds the hint button and starts listening for results. A DONE closes the popup and
 * tells the current screen, while a LOSE only turns the text red for a moment and leaves the lock
 * in play. Destruction takes off the listeners, the timer and the hint button.
 */
#include "game/sidepuzzles/Safe.h"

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

namespace {

// An empty mapping becomes the default click here, before the base class is built; any other
// mapping passes through as it came.
Safe::Code::Sounds stepSound(Safe::Code::Sounds sounds)
{
    if (std::holds_alternative<std::monostate>(sounds))
        return com::quorvane::utils::SoundKey("safe_click");
    return sounds;
}

} // namespace

Safe::Safe(const platform::Class* graphicsClass, Code::Sounds soundsMapping,
           std::optional<Code::Settings> coderSettingsOverride, unsigned defaultState, std::string btnPrefix)
    : Padlock(graphicsClass, stepSound(std::move(soundsMapping)), std::move(coderSettingsOverride), defaultState,
              std::move(btnPrefix))
{
    addEventListener(ScreenEvent::CREATE, this, &Safe::onCreate);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &Safe::onLoaded);
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Safe::onUnloaded);
    addEventListener(EngineEvent::DESTROY, this, &Safe::onDestroy);
}

void Safe::onCreate(ScreenEvent&)
{
    removeEventListener(ScreenEvent::CREATE, this, &Safe::onCreate);
    SimpleHintSystem::createHintButton(*this);
    listenForResult(true);
}

void Safe::listenForResult(bool on)
{
    // Both listeners come off first, so calling this twice with true still leaves one of each.
    removeEventListener(HelperEvent::DONE, this, &Safe::onDone);
    removeEventListener(HelperEvent::LOSE, this, &Safe::onLose);
    if (!on)
        return;
    addEventListener(HelperEvent::DONE, this, &Safe::onDone);
    addEventListener(HelperEvent::LOSE, this, &Safe::onLose);
}

void Safe::onLoaded(ScreenEvent&) { QVSoundController::playSound("hudhit"); }

void Safe::onUnloaded(ScreenEvent&) { QVSoundController::playSound("bubblepop"); }

void Safe::onLose(HelperEvent&)
{
    QVSoundController::playSound("wrong_word");
    setTextColor(COLOR_WRONG);
    // A second wrong code restarts the wait: after losses at 0 and 200 ms the text stays red until
    // 500 ms, not 300.
    platform::Loop::current().cancel(_redTimer);
    _redTimer = platform::Loop::current().schedule(COLOR_DELAY, this, [this] {
        _redTimer = 0;
        setTextColor(COLOR_REG);
    });
}

void Safe::onDone(HelperEvent&)
{
    // Taken off before the popup closes, so a solved safe reports `solvedB` once.
    listenForResult(false);
    closePopup();
    invokeCurrentScreen("solvedB");
    QVSoundController::playSound("safe_solve");
}

void Safe::onDestroy(EngineEvent&)
{
    listenForResult(false);
    removeEventListener(ScreenEvent::CREATE, this, &Safe::onCreate);
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &Safe::onLoaded);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Safe::onUnloaded);
    removeEventListener(EngineEvent::DESTROY, this, &Safe::onDestroy);
    // A pending reset must not recolour a safe that is being destroyed.
    platform::Loop::current().cancel(_redTimer);
    _redTimer = 0;
    SimpleHintSystem::removeHintButton(*this);
}

PLATFORM_DEFINE_CLASS(Safe, "Runequay::Safe", com::quorvane::Ventora::helpers::Padlock::staticClass())

} // namespace Runequay

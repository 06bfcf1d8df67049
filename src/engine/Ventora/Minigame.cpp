/*
 * Hides the inventory when the minigame is loaded and shows it again when it is unloaded. The load
 * and unload listeners replace each other, so only one of them waits at a time and each hiding is
 * answered by at most one showing.
 */
#include "engine/Ventora/Minigame.h"

#include "engine/display/events/EngineEvent.h"
#include "engine/display/events/ScreenEvent.h"
#include "engine/utils/QVSoundController.h"

namespace com::quorvane::Ventora {

using display::events::EngineEvent;
using display::events::ScreenEvent;

PLATFORM_DEFINE_CLASS(Minigame, "com.quorvane.Ventora::Minigame", PopupExtension::staticClass())

Minigame::Minigame(const platform::Class* graphicsClass) : PopupExtension(graphicsClass, 1)
{
    addEventListener(EngineEvent::DESTROY, this, &Minigame::onGone);
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &Minigame::onShown);
}

void Minigame::onShown(ScreenEvent&)
{
    // Removed first, so a second SCREEN_LOAD with no unload between them does not hide the
    // inventory twice.
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &Minigame::onShown);
    hideInventory();
    addEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Minigame::onHidden);
}

void Minigame::onHidden(ScreenEvent&)
{
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Minigame::onHidden);
    showInventory();
    addEventListener(ScreenEvent::SCREEN_LOAD, this, &Minigame::onShown);
}

void Minigame::onGone(EngineEvent&)
{
    // Which screen listener is registered depends on whether the game is loaded at this moment, so
    // both are removed.
    removeEventListener(EngineEvent::DESTROY, this, &Minigame::onGone);
    removeEventListener(ScreenEvent::SCREEN_LOAD, this, &Minigame::onShown);
    removeEventListener(ScreenEvent::SCREEN_UNLOAD, this, &Minigame::onHidden);
}

void Minigame::playIfAny(const std::optional<utils::SoundKey>& sound)
{
    if (sound)
        utils::QVSoundController::playSound(*sound);
}

platform::Record Minigame::getSavedState() const
{
    platform::Record data = PopupExtension::getSavedState();
    // The endless mode is not written, so a restored game needs preventFinish() called again.
    data["_solved"] = _solved;
    return data;
}

void Minigame::loadSavedState(const platform::Record& data)
{
    PopupExtension::loadSavedState(data);
    // A record without this key leaves the flag as it was.
    if (const platform::Value* solved = data.find("_solved"))
        _solved = solved->asBool();
}

} // namespace com::quorvane::Ventora

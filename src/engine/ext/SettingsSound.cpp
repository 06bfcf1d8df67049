/*
 * Adds two toggle clips to the panel and uses their current frame as the state. The constructor
 * sets the frames from QVSoundController. A click switches the controller, flips the clicked clip
 * and then copies both frames into SoundToggles. The destroy event that the base class dispatches
 * on this panel removes the click listeners.
 */
#include "engine/ext/SettingsSound.h"

#include "engine/display/events/EngineEvent.h"
#include "engine/utils/QVSoundController.h"
#include "engine/utils/SoundToggles.h"
#include "platform/display/MouseEvent.h"

#include <stdexcept>

namespace com::quorvane::ext {

using display::events::EngineEvent;
using utils::QVSoundController;
using utils::SoundToggles;

PLATFORM_DEFINE_CLASS(SettingsSound, "com.quorvane.ext::SettingsSound", Settings::staticClass())

namespace {

constexpr int ON = 1;
constexpr int OFF = 2;

} // namespace

// toggle() can already search the graphic here, because the base class is fully built before the
// members are.
SettingsSound::SettingsSound(const platform::Class* graphicsClass, std::optional<utils::SoundKey> clickSound)
    : Settings(graphicsClass), _music(toggle("music", "musicb")), _sfx(toggle("sfx", "sfxb")),
      _clickSound(std::move(clickSound))
{
    _music->gotoAndStop(QVSoundController::isMusicMute() ? OFF : ON);
    _sfx->gotoAndStop(QVSoundController::isSoundMute() ? OFF : ON);
    _music->addEventListener(platform::MouseEvent::CLICK, this, &SettingsSound::onToggle);
    _sfx->addEventListener(platform::MouseEvent::CLICK, this, &SettingsSound::onToggle);
    addEventListener(EngineEvent::DESTROY, this, &SettingsSound::onDestroy);
}

platform::MovieClip& SettingsSound::toggle(std::string_view name, std::string_view fallback)
{
    // A graphic with "musicb" but no "music" yields "musicb", which is why onToggle accepts both
    // names.
    std::string_view chosen = innerExist(name) ? name : fallback;
    platform::DisplayObject* part = getInner(chosen, false, true);
    // The cast gives null for a null part as well as for one of another kind, so both end in the
    // exception.
    auto* clip = dynamic_cast<platform::MovieClip*>(part);
    if (!clip)
        throw std::logic_error("'" + std::string(chosen) + "' of " + objectClass().textForm() + " is not a clip");
    return *clip;
}

bool SettingsSound::musicMute() { return SoundToggles::musicMute(); }
bool SettingsSound::sfxMute() { return SoundToggles::sfxMute(); }

void SettingsSound::onToggle(platform::MouseEvent& e)
{
    auto* clicked = dynamic_cast<platform::MovieClip*>(e.currentTarget());
    if (!clicked)
        return;
    // Played before the switch, so the click that mutes the effects is still requested while they
    // are on.
    if (_clickSound)
        QVSoundController::playSound(*_clickSound);
    const std::string& name = clicked->name();
    if (name == "music" || name == "musicb")
        QVSoundController::switchMusic();
    else if (name == "sfx" || name == "sfxb")
        QVSoundController::switchSound();
    // Swaps the two frames: 3 - 1 = 2 and 3 - 2 = 1. This relies on the constructor having put the
    // clip on frame 1 or 2.
    clicked->gotoAndStop(3 - clicked->currentFrame());
    // Has to follow the flip, as it reads the new frames. The constructor does not write
    // SoundToggles, so a panel opened and closed without a toggle click leaves it unchanged.
    SoundToggles::setMusicMute(_music->currentFrame() == OFF);
    SoundToggles::setSfxMute(_sfx->currentFrame() == OFF);
}

void SettingsSound::onDestroy(EngineEvent&)
{
    _music->removeEventListener(platform::MouseEvent::CLICK, this, &SettingsSound::onToggle);
    _sfx->removeEventListener(platform::MouseEvent::CLICK, this, &SettingsSound::onToggle);
}

void SettingsSound::disableButtons()
{
    // The base handles the close button, so an override without this call would leave it
    // clickable.
    Settings::disableButtons();
    _music->setMouseEnabled(false);
    _sfx->setMouseEnabled(false);
}

void SettingsSound::enableButtons()
{
    Settings::enableButtons();
    _music->setMouseEnabled(true);
    _sfx->setMouseEnabled(true);
}

} // namespace com::quorvane::ext

/*
 * Holds two mute flags in one state object of the current platform; the setters only store a flag,
 * so code that plays sound has to read it for a change to count.
 */
#include "engine/utils/SoundToggles.h"

#include "platform/runtime/Platform.h"

namespace com::quorvane::utils {

namespace {

struct TogglesState {
    bool musicMute = false;
    bool sfxMute = false;
};

TogglesState& toggles() { return platform::Platform::current().state<TogglesState>(); }

} // namespace

bool SoundToggles::musicMute() { return toggles().musicMute; }
void SoundToggles::setMusicMute(bool muted) { toggles().musicMute = muted; }
bool SoundToggles::sfxMute() { return toggles().sfxMute; }
void SoundToggles::setSfxMute(bool muted) { toggles().sfxMute = muted; }

} // namespace com::quorvane::utils

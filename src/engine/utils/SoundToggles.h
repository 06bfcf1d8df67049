#pragma once
// The player's own music and effects switches from the settings panel. They outrank the
// automatic muting in the background; not saved, off at every start.

namespace com::quorvane::utils {

class SoundToggles {
public:
    SoundToggles() = delete;

    [[nodiscard]] static bool musicMute();
    static void setMusicMute(bool muted);
    [[nodiscard]] static bool sfxMute();
    static void setSfxMute(bool muted);
};

} // namespace com::quorvane::utils

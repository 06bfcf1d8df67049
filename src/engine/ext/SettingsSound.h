#pragma once
// A settings panel with the music and sound-effect toggles: frame 1 on, frame 2 off.

#include "engine/ext/Settings.h"
#include "engine/utils/SoundKey.h"

#include <optional>

namespace com::quorvane::ext {

class SettingsSound : public Settings {
    PLATFORM_CLASS()
public:
    explicit SettingsSound(const platform::Class* graphicsClass,
                           std::optional<utils::SoundKey> clickSound = std::nullopt);

    /// The player's choices in a panel; not saved.
    [[nodiscard]] static bool musicMute();
    [[nodiscard]] static bool sfxMute();

protected:
    void disableButtons() override;
    void enableButtons() override;

private:
    platform::MovieClip& toggle(std::string_view name, std::string_view fallback);
    void onToggle(platform::MouseEvent& e);
    void onDestroy(display::events::EngineEvent& e);

    platform::Ref<platform::MovieClip> _music;
    platform::Ref<platform::MovieClip> _sfx;
    std::optional<utils::SoundKey> _clickSound;
};

} // namespace com::quorvane::ext

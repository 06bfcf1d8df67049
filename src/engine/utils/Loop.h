#pragma once
// One ambient loop: a sound that starts again from its beginning whenever it ends.

#include "engine/utils/SoundKey.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/core/EventDispatcher.h"

#include <optional>

namespace com::quorvane::utils {

class Loop : public platform::EventDispatcher {
public:
    explicit Loop(platform::Ref<platform::Sound> sound);
    ~Loop() override;

    /// A new playback from `startTime` ms; an earlier one of this loop is stopped first.
    void play(double startTime = 0, int loops = 0, std::optional<platform::SoundTransform> sndTransform = {});
    void stop();
    /// Whole milliseconds into the sound.
    [[nodiscard]] int position() const;
    [[nodiscard]] bool isPlaying() const noexcept { return _playing; }
    [[nodiscard]] const platform::Sound& sound() const noexcept { return *_sound; }

    /// The sound of the current ambient loop; none while the music is the current theme.
    [[nodiscard]] static std::optional<SoundKey> currentLoop();
    static void setCurrentLoop(std::optional<SoundKey> key);

private:
    void onSoundComplete(platform::Event& e);
    void dropChannel();

    platform::Ref<platform::Sound> _sound;
    platform::RefPtr<platform::SoundChannel> _channel;
    bool _playing = false;
};

} // namespace com::quorvane::utils

#pragma once
// The engine's sound service: effects played once, the one music track repeated for ever,
// ambient loops, and the mutes that remember where music and loops stopped.

#include "engine/utils/Loop.h"
#include "engine/utils/SoundKey.h"
#include "platform/audio/SoundChannel.h"

#include <variant>

namespace com::quorvane::utils {

class QVSoundController {
public:
    /// How `playSound` plays: true the music track, false once, 2 the current ambient loop,
    /// any other number a loop that does not become current.
    using Mode = std::variant<bool, int>;
    static constexpr Mode MUSIC_LOOP{true};
    static constexpr Mode LOOP{2};
    static constexpr Mode SOUND_ONCE{false};

    QVSoundController() = delete;

    /// Throws "'<sound>' is not a sound class" when nothing plays it. A name whose file was
    /// queued but has not arrived, or failed, is skipped with a warning instead.
    static void playSound(const SoundKey& sound, Mode loopIt = SOUND_ONCE);

    static void switchMusic();
    static void switchSound();
    static void switchBoth();
    /// Background and adverts: leave the player's own music switch alone.
    static void musicOff();
    static void musicOn();
    /// Passed on unchanged, also above 1.
    static void setMusicVolume(double volume);
    static void stopMusic();
    static void stopLoop(const SoundKey& loopClass, bool reset = false);
    /// Silences everything the application plays; the controller's state stays as it is.
    static void stopAllSounds();
    [[nodiscard]] static bool isLoopPlaying();
    /// The loop of a sound, or null before the sound's first play as a loop.
    [[nodiscard]] static platform::RefPtr<Loop> getLoop(const SoundKey& sound);
    static void destroyMusic();

    [[nodiscard]] static bool isMusicMute();
    [[nodiscard]] static bool isSoundMute();
    /// The music's playback, or null before any music has played.
    [[nodiscard]] static platform::RefPtr<platform::SoundChannel> musicChannel();
    /// Where the music was last stopped, in whole milliseconds.
    [[nodiscard]] static int musicCue();
};

} // namespace com::quorvane::utils

#pragma once
// One playing of a sound. Dispatches "soundComplete" on a turn of the loop once it has played
// to its end, all repeats included; a stopped channel never completes. Times come from the
// loop's clock, so a virtual clock drives them in tests.

#include "platform/audio/SoundTransform.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Loop.h"

namespace platform {

class AudioEngine;
class Sound;

class SoundChannel : public EventDispatcher {
public:
    /// Only the engine makes channels.
    class Key {
        friend class AudioEngine;
        Key() = default;
    };
    struct Timing {
        double startMs;
        /// Length of one pass, from `startMs` to the end of the sound.
        double passMs;
        /// How many passes in all (1 + loops).
        double passes;
        /// The engine's audio time at the start.
        double startedAt;
    };

    SoundChannel(Key, AudioEngine& engine, Sound& sound, int voice, Timing timing, SoundTransform transform);
    ~SoundChannel() override;

    /// Milliseconds into the sound; it goes back to the start position at each repeat, and stays
    /// where it was once the channel is stopped or complete.
    [[nodiscard]] double position() const;
    /// Silences the channel at once, without "soundComplete".
    void stop();
    [[nodiscard]] bool playing() const noexcept { return _engine != nullptr; }

    [[nodiscard]] const SoundTransform& soundTransform() const noexcept { return _transform; }
    /// Takes effect at once; volume below 0 counts as 0 and pan is kept within -1..1.
    void setSoundTransform(const SoundTransform& transform);

    [[nodiscard]] const Sound& sound() const noexcept { return *_sound; }

private:
    friend class AudioEngine;
    [[nodiscard]] double positionAt(double audioTime) const;
    [[nodiscard]] double endsAt() const { return _timing.startedAt + _timing.passes * _timing.passMs; }
    /// Arms the completion timer for the time that is left; the engine calls it on start and resume.
    void scheduleEnd();
    void cancelEnd();
    void complete();
    /// Leaves the engine for good, keeping the position it had.
    void detach(double finalPosition);

    AudioEngine* _engine;
    Ref<Sound> _sound;
    int _voice;
    Timing _timing;
    SoundTransform _transform;
    double _finalPosition = 0;
    Loop::TimerId _endTimer = 0;
};

} // namespace platform

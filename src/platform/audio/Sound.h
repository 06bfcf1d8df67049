#pragma once
// A decoded sound, ready to play any number of times at once. Made on the game thread from
// PCM that a worker decoded; the running audio engine keeps its samples for the mixer.

#include "platform/audio/PcmData.h"
#include "platform/audio/SoundTransform.h"
#include "platform/core/Object.h"

#include <array>

namespace platform {

class AudioEngine;
class SoundChannel;

class Sound : public Object {
public:
    /// Throws for PCM that is neither mono nor stereo.
    explicit Sound(PcmData pcm);
    ~Sound() override;

    /// Milliseconds.
    [[nodiscard]] double length() const noexcept { return _pcm.lengthMs(); }
    [[nodiscard]] const PcmData& pcm() const noexcept { return _pcm; }

    /// Plays from `startMs`, then `loops` more times, each repeat from `startMs` again.
    /// Null when no engine runs or every channel is taken.
    RefPtr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform transform = {});

private:
    friend class AudioEngine;
    PcmData _pcm;
    /// The engine that holds this sound's buffers, one per speaker (the same one twice for mono).
    AudioEngine* _engine = nullptr;
    std::array<unsigned, 2> _buffers{};
};

} // namespace platform

#pragma once
// A sound, ready to play any number of times at once. Made on the game thread from what a worker
// decoded. A short one lives in the running audio engine's buffers alone once it is there; a long
// one stays encoded and each playing decodes it as it goes.

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/PcmData.h"
#include "platform/audio/SoundTransform.h"
#include "platform/core/Object.h"

#include <array>
#include <cstddef>
#include <memory>

namespace platform {

class AudioEngine;
class SoundChannel;

class Sound : public Object {
public:
    /// Samples made in memory, kept as they are. Throws for PCM that is neither mono nor stereo.
    explicit Sound(PcmData pcm);
    /// A sound file as `loadSound` gave it.
    explicit Sound(SoundData data);
    ~Sound() override;

    /// Milliseconds.
    [[nodiscard]] double length() const noexcept { return double(_frames) * 1000.0 / PcmData::SAMPLE_RATE; }
    [[nodiscard]] int channels() const noexcept { return _channels; }
    [[nodiscard]] bool streamed() const noexcept { return _streamed; }
    /// Bytes of decoded samples this object holds itself, beside what the engine holds.
    [[nodiscard]] std::size_t heldBytes() const noexcept { return _pcm.samples.capacity() * sizeof(int16_t); }

    /// Plays from `startMs`, then `loops` more times, each repeat from `startMs` again.
    /// Null when no engine runs or every channel is taken.
    RefPtr<SoundChannel> play(double startMs = 0, int loops = 0, SoundTransform transform = {});

private:
    friend class AudioEngine;
    /// The samples: held, or decoded again from the file. Empty when neither can give them.
    [[nodiscard]] PcmData samples() const;
    /// Called once the engine holds the samples: a file's own copy goes.
    void uploaded();

    PcmData _pcm;
    std::shared_ptr<const Bytes> _file;
    int _channels = 1;
    std::size_t _frames = 0;
    bool _streamed = false;
    /// The engine that holds this sound's buffers, one per speaker (the same one twice for mono).
    AudioEngine* _engine = nullptr;
    std::array<unsigned, 2> _buffers{};
};

} // namespace platform

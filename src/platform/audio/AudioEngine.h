#pragma once
// The sound output: an OpenAL device and context, a fixed pool of channels and the master
// volume. With no sound card, with SDL_AUDIODRIVER=dummy or when asked, it mixes into memory
// instead (the loopback device), where tests read the mix back; the game then runs silent.
// The device is paused whenever nothing plays, so a quiet game spends nothing on sound.
// A streamed sound's voice is fed queued buffers as it plays, from the game thread's loop.

#include "platform/audio/AudioStreamer.h"
#include "platform/core/Loop.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform {

class Sound;
class SoundChannel;
struct SoundTransform;

class AudioEngine {
public:
    static constexpr int MAX_CHANNELS = 32;
    /// How long the device runs on after the last channel ends, so that its tail is heard.
    static constexpr double IDLE_PAUSE_MS = 500;
    /// A streamed sound keeps this much queued ahead of what the device has played, topped up
    /// every `STREAM_TICK_MS`, so that the game thread may stall for more than a second unheard.
    static constexpr std::size_t STREAM_AHEAD_FRAMES = 12 * AudioStreamer::CHUNK_FRAMES;
    static constexpr double STREAM_TICK_MS = 1000;

    enum class Output { Default, Loopback };

    /// `loop` times the channels and must outlive the engine. The newest engine is the one that
    /// sounds play on (OpenAL has one current context per process).
    explicit AudioEngine(Loop& loop, Output output = Output::Default);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// The engine that `Sound::play` uses, or null.
    [[nodiscard]] static AudioEngine* current() noexcept;

    [[nodiscard]] bool isLoopback() const noexcept;
    /// Mixes the next `frames` frames: interleaved left and right, 16-bit, 44.1 kHz. Loopback only.
    [[nodiscard]] std::vector<int16_t> renderLoopback(int frames);

    /// Scales every channel; above 1 amplifies.
    void setMasterVolume(double volume);
    [[nodiscard]] double masterVolume() const noexcept { return _masterVolume; }
    /// Stops every channel; none of them completes.
    void stopAll();

    /// Deactivation: every channel holds where it is, and its completion waits.
    void pause();
    void resume();
    [[nodiscard]] bool paused() const noexcept { return _paused; }

    /// Whether the device is mixing; false while paused and once nothing has played for a while.
    [[nodiscard]] bool outputRunning() const noexcept { return _outputRunning; }
    [[nodiscard]] std::size_t playingCount() const noexcept { return _live.size(); }

private:
    friend class Sound;
    friend class SoundChannel;
    struct Device;
    /// One channel's pair of sources, one for each speaker.
    struct Voice {
        std::array<unsigned, 2> sources{};
        /// Buffers made for this play alone (repeats that start past the beginning).
        std::vector<unsigned> ownBuffers;
        const Sound* sound = nullptr;
        bool looping = false;
        /// A streamed sound's decoding, and its buffers queued in play order.
        std::shared_ptr<AudioStreamer::Stream> stream;
        struct Queued {
            std::array<unsigned, 2> buffers;
            std::size_t frames;
        };
        std::deque<Queued> queued;
        /// Played buffers, refilled in turn.
        std::vector<std::array<unsigned, 2>> spare;
        bool streamEnded = false;
    };

    RefPtr<SoundChannel> play(Sound& sound, double startMs, int loops, const SoundTransform& transform);
    /// Loads the sound's samples into buffers of this engine; false when the device refuses.
    bool upload(Sound& sound);
    void forget(Sound& sound);
    /// Ends the channel at `finalPosition`; `silence` cuts its voice short, else its tail plays out.
    void release(SoundChannel& channel, bool silence, double finalPosition);
    void applyTransform(const SoundChannel& channel);
    [[nodiscard]] double audioNow() const;
    [[nodiscard]] Loop& loop() const noexcept { return _loop; }

    int takeVoice();
    void clearVoice(Voice& voice);
    bool startVoice(Voice& voice, Sound& sound, std::size_t startFrame, int loops);
    bool startStream(Voice& voice, Sound& sound, std::size_t startFrame, int loops);
    /// Queues decoded chunks until `aheadFrames` wait unplayed, taking back what has played.
    /// Without `wait`, stops short at a chunk that the decoding thread is still making.
    void feed(Voice& voice, std::size_t aheadFrames, bool wait = false);
    /// Every playing stream fed; one that ran dry is started again.
    void tickStreams();
    void scheduleStreamTick();
    void bind() const;
    void wake();
    void idle();
    void setDeviceRunning(bool on);

    Loop& _loop;
    std::unique_ptr<Device> _device;
    std::vector<Voice> _voices;
    std::deque<int> _freeVoices;
    std::vector<RefPtr<SoundChannel>> _live;
    std::vector<Sound*> _sounds;
    double _masterVolume = 1;
    bool _paused = false;
    bool _outputRunning = true;
    double _pausedAt = 0;
    double _pausedTotal = 0;
    Loop::TimerId _idleTimer = 0;
    Loop::TimerId _streamTimer = 0;
    std::unique_ptr<AudioStreamer> _streamer;
};

} // namespace platform

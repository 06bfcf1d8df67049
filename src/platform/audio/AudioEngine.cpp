/*
 * Plays sounds through OpenAL, with a voice made of two mono sources, one per speaker, so that
 * volume and pan become two gains. `play` uploads the sound if this engine does not hold it yet,
 * loads a voice and starts both sources together; `release` puts the voice back on the free list.
 * Long sounds are fed in chunks from the `AudioStreamer` on a timer tick. Channel times follow the
 * loop's clock less the time spent paused. Engines may coexist, so the context is bound before
 * OpenAL work, and the output rests while paused or after a spell with nothing live.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/core/Trace.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

static_assert(std::is_same_v<ALuint, unsigned>);

namespace {

// OpenAL has one current context per process; the newest engine holds it.
std::vector<AudioEngine*> s_engines;

// Repeats up to this many are queued, so the device itself ends them on the exact sample;
// beyond it the source loops and the completion timer stops it.
constexpr int QUEUED_PASSES_MAX = 100;

constexpr double RATE = PcmData::SAMPLE_RATE;

double framesToMs(std::size_t frames) { return double(frames) * 1000.0 / RATE; }

// With SDL's dummy driver chosen, no real device is opened and the engine uses the loopback
// device, as it does when opening fails.
bool noAudioWanted()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::string_view(driver) == "dummy";
}

template <class F> F alcFunction(ALCdevice* device, const char* name)
{
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

// Fills one mono buffer per speaker (mono sounds share one) with `frames` interleaved frames.
void fillSideBuffers(const int16_t* samples, int channels, std::size_t frames, const std::array<ALuint, 2>& out)
{
    // One side holds one sample per frame, so the byte count is the same for mono and stereo.
    auto bytes = ALsizei(frames * sizeof(int16_t));
    if (channels == 1) {
        alBufferData(out[0], AL_FORMAT_MONO16, samples, bytes, ALsizei(RATE));
        return;
    }
    std::vector<int16_t> side(frames);
    for (int s = 0; s < 2; ++s) {
        for (std::size_t f = 0; f < frames; ++f)
            side[f] = samples[f * 2 + s];
        alBufferData(out[s], AL_FORMAT_MONO16, side.data(), bytes, ALsizei(RATE));
    }
}

std::array<ALuint, 2> genSideBuffers(int channels)
{
    std::array<ALuint, 2> out{};
    alGenBuffers(channels == 1 ? 1 : 2, out.data());
    // Both entries name the one mono buffer. Code that deletes or lists buffers compares the two,
    // so that the shared one is counted once.
    if (channels == 1)
        out[1] = out[0];
    return out;
}

void deleteSideBuffers(std::array<ALuint, 2>& buffers)
{
    if (buffers[0])
        alDeleteBuffers(buffers[0] == buffers[1] ? 1 : 2, buffers.data());
    // Zeroed ids make a second call on the same pair do nothing.
    buffers = {};
}

// One mono buffer per speaker from `fromFrame` on; mono sounds share one buffer.
bool makeSideBuffers(const PcmData& pcm, std::size_t fromFrame, std::array<ALuint, 2>& out)
{
    // Clears an older error, so that the check below answers for these calls alone. A failed pair
    // is deleted and leaves `out` zeroed.
    alGetError();
    out = genSideBuffers(pcm.channels);
    fillSideBuffers(pcm.samples.data() + fromFrame * std::size_t(pcm.channels), pcm.channels, pcm.frames() - fromFrame,
                    out);
    if (alGetError() == AL_NO_ERROR)
        return true;
    deleteSideBuffers(out);
    return false;
}

} // namespace

struct AudioEngine::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;

    // On failure it leaves `device` null, so `openLoopback` can take over the same object.
    bool openDefault()
    {
        device = alcOpenDevice(nullptr);
        if (!device)
            return false;
        // Channels are panned to the speakers exactly; a head model would colour them. No effect sends:
        // the game uses none, and each would hold mixing state for every voice.
        const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, 0};
        context = alcCreateContext(device, attributes);
        if (!context) {
            alcCloseDevice(device);
            device = nullptr;
            return false;
        }
        // Without the extension both pointers stay null, and `setDeviceRunning` then leaves the
        // device running.
        if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
            pause = alcFunction<LPALCDEVICEPAUSESOFT>(device, "alcDevicePauseSOFT");
            resume = alcFunction<LPALCDEVICERESUMESOFT>(device, "alcDeviceResumeSOFT");
        }
        return true;
    }

    // A loopback device has no output and no clock of its own: sound advances only as
    // `renderLoopback` asks for frames.
    void openLoopback()
    {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            throw std::runtime_error("OpenAL offers no loopback device");
        auto open = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
        render = alcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
        device = open ? open(nullptr) : nullptr;
        if (!device || !render)
            throw std::runtime_error("The OpenAL loopback device does not open");
        // No limiter: what tests read back is the plain sum of the channels.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_SHORT_SOFT,
                                     ALC_FREQUENCY,
                                     ALCint(RATE),
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     ALC_OUTPUT_LIMITER_SOFT,
                                     ALC_FALSE,
                                     ALC_MAX_AUXILIARY_SENDS,
                                     0,
                                     0};
        context = alcCreateContext(device, attributes);
        if (!context) {
            alcCloseDevice(device);
            throw std::runtime_error("The OpenAL loopback device refuses 16-bit stereo at 44.1 kHz");
        }
        loopback = true;
    }
};

AudioEngine::AudioEngine(Loop& loop, Output output) : _loop(loop), _device(std::make_unique<Device>())
{
    bool opened = output == Output::Default && !noAudioWanted() && _device->openDefault();
    if (!opened) {
        if (output == Output::Default)
            trace("Sound: no audio device, playing silently");
        _device->openLoopback();
    }
    alcMakeContextCurrent(_device->context);
    s_engines.push_back(this);
    // The output rests until `play` wakes it.
    setDeviceRunning(false);
}

AudioEngine::~AudioEngine()
{
    // The teardown goes from users to resources: timers, channels, voices, sound buffers,
    // streamer, context, device. Sources let go of their buffers before these are deleted, since
    // OpenAL refuses to delete a buffer still in use, and `clearVoice` needs the streamer alive to
    // stop streams.
    bind();
    if (_idleTimer)
        _loop.cancel(_idleTimer);
    if (_streamTimer)
        _loop.cancel(_streamTimer);
    for (auto& channel : _live)
        channel->detach(channel->position());
    _live.clear();
    for (Voice& voice : _voices) {
        clearVoice(voice);
        alDeleteSources(2, voice.sources.data());
    }
    for (Sound* sound : _sounds) {
        deleteSideBuffers(sound->_buffers);
        sound->_engine = nullptr;
    }
    _streamer.reset();
    // A context must not be current when it is destroyed. The newest engine left, if there is one,
    // gets its own context back below.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_device->context);
    alcCloseDevice(_device->device);
    std::erase(s_engines, this);
    if (!s_engines.empty())
        alcMakeContextCurrent(s_engines.back()->_device->context);
}

AudioEngine* AudioEngine::current() noexcept { return s_engines.empty() ? nullptr : s_engines.back(); }

void AudioEngine::bind() const
{
    if (alcGetCurrentContext() != _device->context)
        alcMakeContextCurrent(_device->context);
}

bool AudioEngine::isLoopback() const noexcept { return _device->loopback; }

std::vector<int16_t> AudioEngine::renderLoopback(int frames)
{
    if (!_device->loopback)
        throw std::logic_error("renderLoopback needs the loopback device");
    bind();
    std::vector<int16_t> out(std::size_t(std::max(0, frames)) * 2);
    // Streams are topped up first, so that the mix never runs ahead of their decoding.
    for (auto& channel : _live)
        if (channel->_voice >= 0 && _voices[channel->_voice].stream)
            feed(_voices[channel->_voice], std::size_t(std::max(0, frames)) + STREAM_AHEAD_FRAMES, true);
    if (frames > 0)
        _device->render(_device->device, out.data(), frames);
    return out;
}

void AudioEngine::setMasterVolume(double volume)
{
    _masterVolume = std::max(0.0, volume);
    bind();
    alListenerf(AL_GAIN, ALfloat(_masterVolume));
}

void AudioEngine::stopAll()
{
    // Works on a copy, because `release` erases from `_live` and would upset a loop running over
    // it.
    auto live = _live;
    for (auto& channel : live)
        channel->stop();
}

void AudioEngine::pause()
{
    if (_paused)
        return;
    bind();
    _paused = true;
    _pausedAt = _loop.now();
    // The id is zeroed along with the cancel, since a nonzero id means a timer is pending.
    if (_idleTimer)
        _loop.cancel(std::exchange(_idleTimer, 0));
    if (_streamTimer)
        _loop.cancel(std::exchange(_streamTimer, 0));
    // Device first, then every source in one call, so that all of them stop on the same sample.
    setDeviceRunning(false);
    std::vector<ALuint> sources;
    for (auto& channel : _live) {
        if (channel->_voice >= 0)
            sources.insert(sources.end(), _voices[channel->_voice].sources.begin(),
                           _voices[channel->_voice].sources.end());
        // The loop's clock runs on during a pause, so a completion timer left in place would end
        // the channel too early. `resume` schedules it again.
        channel->cancelEnd();
    }
    if (!sources.empty())
        alSourcePausev(ALsizei(sources.size()), sources.data());
}

void AudioEngine::resume()
{
    if (!_paused)
        return;
    bind();
    _pausedTotal += _loop.now() - _pausedAt;
    _paused = false;
    if (_live.empty()) {
        idle(); // the pause may have come before the idle timer
        return;
    }
    std::vector<ALuint> sources;
    for (auto& channel : _live) {
        // Streams are topped up before their sources start, so playback does not resume on an
        // almost empty queue.
        if (channel->_voice >= 0 && _voices[channel->_voice].stream)
            feed(_voices[channel->_voice], STREAM_AHEAD_FRAMES);
        if (channel->_voice >= 0) {
            // A voice that already played out must not start over.
            const auto& pair = _voices[channel->_voice].sources;
            ALint state = AL_STOPPED;
            alGetSourcei(pair[0], AL_SOURCE_STATE, &state);
            // Paused sources were playing before; initial ones belong to channels that `play` made
            // during the pause and left unstarted. Playing a stopped source would begin it again
            // from its start.
            if (state == AL_PAUSED || state == AL_INITIAL)
                sources.insert(sources.end(), pair.begin(), pair.end());
        }
        channel->scheduleEnd();
    }
    // All at once, so that the speakers and the channels stay in step.
    if (!sources.empty())
        alSourcePlayv(ALsizei(sources.size()), sources.data());
    setDeviceRunning(true);
    scheduleStreamTick();
}

// Stands still during a pause and goes on from there: paused at 5000 and resumed at 8000, it reads
// 5000 throughout, and 6000 when the loop says 9000.
double AudioEngine::audioNow() const { return (_paused ? _pausedAt : _loop.now()) - _pausedTotal; }

// Returns null when the channels are used up or OpenAL refuses the sound. For a 3000 ms sound with
// `startMs` 1000 and `loops` 2, the start is frame 44100 and the timing holds a 1000 ms offset,
// 2000 ms per pass and 3 passes.
RefPtr<SoundChannel> AudioEngine::play(Sound& sound, double startMs, int loops, const SoundTransform& transform)
{
    if (_live.size() >= std::size_t(MAX_CHANNELS))
        return nullptr;
    bind();
    std::size_t frames = sound._frames;
    std::size_t startFrame = startMs > 0 ? std::min<std::size_t>(frames, std::llround(startMs * RATE / 1000)) : 0;
    loops = std::max(0, loops);
    SoundChannel::Timing timing{framesToMs(startFrame), framesToMs(frames - startFrame), double(loops) + 1, audioNow()};
    int voice = -1;
    // A start at or past the end still gives a channel, but one without a voice; code that touches
    // voices therefore tests for a negative index first.
    if (startFrame < frames) {
        if (!upload(sound) || (voice = takeVoice()) < 0)
            return nullptr;
        if (!startVoice(_voices[voice], sound, startFrame, loops)) {
            // This voice has no tail to play out, so it goes to the front and is the next one
            // used.
            _freeVoices.push_front(voice);
            return nullptr;
        }
    }
    Ref<SoundChannel> channel = make<SoundChannel>(SoundChannel::Key{}, *this, sound, voice, timing, transform);
    // Gains are set before the sources start, so that the first samples already have the right
    // volume and pan.
    applyTransform(*channel);
    _live.emplace_back(channel);
    wake();
    // During a pause the sources stay in their initial state, and `resume` starts them with the
    // rest.
    if (!_paused) {
        if (voice >= 0)
            alSourcePlayv(2, _voices[voice].sources.data());
        channel->scheduleEnd();
        scheduleStreamTick();
    }
    return channel;
}

bool AudioEngine::upload(Sound& sound)
{
    if (sound._engine == this)
        return true;
    // A sound belongs to one engine at a time. The former one must delete its buffers, whose ids
    // mean nothing in another context.
    if (sound._engine)
        sound._engine->forget(sound);
    bind();
    if (!sound._streamed) {
        PcmData decoded;
        // The sound may have given up its samples after an earlier upload; then `samples()`
        // supplies them, and `decoded` keeps them alive for as long as the reference is used.
        const PcmData& pcm = sound._pcm.samples.empty() ? (decoded = sound.samples()) : sound._pcm;
        // Start positions and timings are worked out from `_frames`, so samples of another length
        // are refused.
        if (pcm.frames() != sound._frames || !makeSideBuffers(pcm, 0, sound._buffers)) {
            trace("Sound: the device refused a sound of " + std::to_string(std::lround(sound.length())) + " ms");
            return false;
        }
        sound.uploaded();
    }
    // Streamed sounds are only registered here: their buffers belong to the voice that plays them.
    sound._engine = this;
    _sounds.push_back(&sound);
    return true;
}

void AudioEngine::forget(Sound& sound)
{
    bind();
    // Voices that finished with this sound may still hold its buffers, which cannot go while queued.
    for (Voice& voice : _voices) {
        if (voice.sound == &sound)
            clearVoice(voice);
    }
    deleteSideBuffers(sound._buffers);
    sound._engine = nullptr;
    std::erase(_sounds, &sound);
}

void AudioEngine::release(SoundChannel& channel, bool silence, double finalPosition)
{
    // Erasing from `_live` may drop the last other reference, while the caller's reference is
    // still used below.
    RefPtr<SoundChannel> keep(&channel);
    bind();
    if (channel._voice >= 0) {
        Voice& voice = _voices[channel._voice];
        // A looping source does not end by itself, so it is stopped even when the caller lets the
        // tail play out.
        if (silence || voice.looping)
            alSourceStopv(2, voice.sources.data());
        // What is queued plays out; nothing more is decoded.
        if (voice.stream)
            _streamer->stop(*voice.stream);
        voice.streamEnded = true;
        // Goes to the back while `takeVoice` takes from the front, so the voice released longest
        // ago is reused first and tails get the most time to finish.
        _freeVoices.push_back(channel._voice);
    }
    channel.detach(finalPosition);
    std::erase_if(_live, [&](const RefPtr<SoundChannel>& c) { return c.get() == &channel; });
    // The device is rested only after a delay, which a new sound cancels through `wake`. A release
    // during a pause sets no timer, as `resume` handles that case.
    if (_live.empty() && !_paused) {
        if (_idleTimer)
            _loop.cancel(_idleTimer);
        _idleTimer = _loop.schedule(IDLE_PAUSE_MS, nullptr, [this] {
            _idleTimer = 0;
            idle();
        });
    }
}

void AudioEngine::applyTransform(const SoundChannel& channel)
{
    if (channel._voice < 0)
        return;
    bind();
    const SoundTransform& t = channel._transform;
    // Pan lowers the far side and leaves the near one at full volume: volume 0.8 with pan 0.5
    // gives 0.4 left and 0.8 right, and pan -1 silences the right.
    const double gains[2] = {t.volume * (t.pan > 0 ? 1 - t.pan : 1), t.volume * (t.pan < 0 ? 1 + t.pan : 1)};
    const Voice& voice = _voices[channel._voice];
    for (int side = 0; side < 2; ++side) {
        // OpenAL clamps a source's gain to AL_MAX_GAIN, 1 unless raised.
        alSourcef(voice.sources[side], AL_MAX_GAIN, ALfloat(std::max(1.0, gains[side])));
        alSourcef(voice.sources[side], AL_GAIN, ALfloat(gains[side]));
    }
}

// Prefers a free voice and makes new sources only when there is none, up to MAX_CHANNELS. Gives -1
// at that limit or when OpenAL has no more sources. A reused voice still holds its last sound
// until `startVoice` clears it.
int AudioEngine::takeVoice()
{
    if (!_freeVoices.empty()) {
        int voice = _freeVoices.front();
        _freeVoices.pop_front();
        return voice;
    }
    if (_voices.size() >= std::size_t(MAX_CHANNELS))
        return -1;
    Voice voice;
    alGetError();
    alGenSources(2, voice.sources.data());
    if (alGetError() != AL_NO_ERROR)
        return -1;
    // Each source sits on one speaker, at unit distance, with no fading by distance.
    for (int side = 0; side < 2; ++side) {
        ALuint source = voice.sources[side];
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        alSource3f(source, AL_POSITION, side == 0 ? -1.f : 1.f, 0, 0);
    }
    _voices.push_back(std::move(voice));
    return int(_voices.size()) - 1;
}

// Returns a voice to its blank state. The sources are stopped and stripped of their buffers first,
// because a buffer that is attached or queued cannot be deleted. The sound's own shared buffers
// are left alone; only those made for this voice go.
void AudioEngine::clearVoice(Voice& voice)
{
    for (ALuint source : voice.sources) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!voice.ownBuffers.empty())
        alDeleteBuffers(ALsizei(voice.ownBuffers.size()), voice.ownBuffers.data());
    voice.ownBuffers.clear();
    if (voice.stream)
        _streamer->stop(*voice.stream);
    voice.stream.reset();
    for (auto& q : voice.queued)
        deleteSideBuffers(q.buffers);
    voice.queued.clear();
    for (auto& buffers : voice.spare)
        deleteSideBuffers(buffers);
    voice.spare.clear();
    voice.streamEnded = false;
    voice.sound = nullptr;
    voice.looping = false;
}

bool AudioEngine::startVoice(Voice& voice, Sound& sound, std::size_t startFrame, int loops)
{
    clearVoice(voice);
    voice.sound = &sound;
    if (sound._streamed)
        return startStream(voice, sound, startFrame, loops);
    std::array<ALuint, 2> pass = sound._buffers;
    if (loops > 0 && startFrame > 0) {
        // Every repeat goes back to the start position: repeat a copy that begins there.
        PcmData pcm = sound.samples();
        if (pcm.frames() != sound._frames || !makeSideBuffers(pcm, startFrame, pass))
            return false;
        // Recorded on the voice, so that `clearVoice` deletes the copy. A mono copy is listed
        // once.
        voice.ownBuffers.assign(pass.begin(), pass[0] == pass[1] ? pass.begin() + 1 : pass.end());
        startFrame = 0;
    }
    std::size_t passes = std::size_t(loops) + 1;
    // 99 loops make 100 passes, which are queued; 100 loops make 101, so the source loops instead.
    voice.looping = passes > std::size_t(QUEUED_PASSES_MAX);
    for (int side = 0; side < 2; ++side) {
        ALuint source = voice.sources[side];
        alSourcei(source, AL_LOOPING, voice.looping ? AL_TRUE : AL_FALSE);
        if (passes == 1 || voice.looping) {
            alSourcei(source, AL_BUFFER, ALint(pass[side]));
        } else {
            // The same buffer is queued once per pass, so repeats need no further copies of the
            // samples.
            std::vector<ALuint> queue(passes, pass[side]);
            alSourceQueueBuffers(source, ALsizei(passes), queue.data());
        }
        // The offset moves the first pass only, which is enough for a single pass. Repeats from a
        // later start use the copy above, and their offset is 0 by now.
        alSourcei(source, AL_SAMPLE_OFFSET, ALint(startFrame));
    }
    return true;
}

bool AudioEngine::startStream(Voice& voice, Sound& sound, std::size_t startFrame, int loops)
{
    if (!_streamer)
        _streamer = std::make_unique<AudioStreamer>();
    // Enough to start on at once; the decoding thread prepares the rest before the first tick.
    constexpr std::size_t FIRST_CHUNKS = 2;
    voice.stream = _streamer->start(sound._file, startFrame, sound._frames, std::size_t(loops) + 1, FIRST_CHUNKS);
    if (!voice.stream)
        return false;
    // Repeats are covered by the pass count given to the streamer. A looping source would replay
    // the queued chunks, and OpenAL would not report them as processed, so none could be taken
    // back.
    for (ALuint source : voice.sources)
        alSourcei(source, AL_LOOPING, AL_FALSE);
    feed(voice, FIRST_CHUNKS * AudioStreamer::CHUNK_FRAMES);
    // With no chunk queued the sources would have nothing to play, so the start counts as failed.
    if (voice.queued.empty()) {
        clearVoice(voice);
        return false;
    }
    return true;
}

// Takes back the chunks both sources have played, works out how many frames still wait, then
// queues more until `aheadFrames` are waiting or no chunk comes.
void AudioEngine::feed(Voice& voice, std::size_t aheadFrames, bool wait)
{
    bind();
    const auto& sources = voice.sources;
    ALint played[2] = {0, 0};
    for (int side = 0; side < 2; ++side)
        alGetSourcei(sources[side], AL_BUFFERS_PROCESSED, &played[side]);
    // The sides may report different counts, and a mono buffer sits in both queues, so only what
    // both have finished is taken: with 3 and 2 played, two pairs come back.
    for (ALint n = std::min(played[0], played[1]); n > 0 && !voice.queued.empty(); --n) {
        std::array<ALuint, 2> buffers = voice.queued.front().buffers;
        for (int side = 0; side < 2; ++side)
            alSourceUnqueueBuffers(sources[side], 1, &buffers[side]);
        voice.queued.pop_front();
        voice.spare.push_back(buffers);
    }
    ALint offset = 0;
    alGetSourcei(sources[0], AL_SAMPLE_OFFSET, &offset);
    std::size_t waiting = 0;
    for (const auto& q : voice.queued)
        waiting += q.frames;
    // The offset counts from the head of the queue: three chunks of 10000 frames with 4000 already
    // played leave 26000 waiting. The inner minimum keeps the unsigned result from wrapping below
    // zero.
    waiting -= std::min(waiting, std::size_t(std::max(0, offset)));
    const int channels = voice.sound ? voice.sound->_channels : 1;
    while (waiting < aheadFrames && !voice.streamEnded) {
        std::optional<std::vector<int16_t>> next = _streamer->next(*voice.stream, wait);
        // No chunk ends this round but not the stream, and a later call asks again; an empty chunk
        // ends the stream for good.
        if (!next)
            break;
        std::vector<int16_t>& chunk = *next;
        std::size_t frames = chunk.size() / std::size_t(channels);
        if (frames == 0) {
            voice.streamEnded = true;
            break;
        }
        alGetError();
        std::array<ALuint, 2> buffers{};
        if (voice.spare.empty()) {
            buffers = genSideBuffers(channels);
        } else {
            // Played buffers are refilled rather than made anew, so a stream soon settles on a
            // small set of them.
            buffers = voice.spare.back();
            voice.spare.pop_back();
        }
        fillSideBuffers(chunk.data(), channels, frames, buffers);
        for (int side = 0; side < 2; ++side)
            alSourceQueueBuffers(sources[side], 1, &buffers[side]);
        // Listed before the error check, so that `clearVoice` will delete the pair even if
        // queueing it failed.
        voice.queued.push_back({buffers, frames});
        if (alGetError() != AL_NO_ERROR) {
            trace("Sound: the device refused a streamed part");
            voice.streamEnded = true;
            break;
        }
        waiting += frames;
    }
}

void AudioEngine::tickStreams()
{
    bind();
    std::vector<ALuint> dry;
    for (auto& channel : _live) {
        if (channel->_voice < 0 || !_voices[channel->_voice].stream)
            continue;
        Voice& voice = _voices[channel->_voice];
        // A stall longer than what was queued stops the sources: once fed, they start again.
        ALint state = AL_PLAYING;
        // The state is read before the feed takes back played chunks, and sources found stopped
        // are started only if something is queued now. A stream that has ended, with its queue
        // empty, stays stopped.
        alGetSourcei(voice.sources[0], AL_SOURCE_STATE, &state);
        feed(voice, STREAM_AHEAD_FRAMES);
        if (state == AL_STOPPED && !voice.queued.empty())
            dry.insert(dry.end(), voice.sources.begin(), voice.sources.end());
    }
    if (!dry.empty())
        alSourcePlayv(ALsizei(dry.size()), dry.data());
}

// Keeps at most one tick pending. The chain ends by itself when no live stream has more to decode,
// and `play` or `resume` starts it again.
void AudioEngine::scheduleStreamTick()
{
    if (_streamTimer || _paused)
        return;
    bool streaming = std::any_of(_live.begin(), _live.end(), [this](const RefPtr<SoundChannel>& c) {
        return c->_voice >= 0 && _voices[c->_voice].stream && !_voices[c->_voice].streamEnded;
    });
    if (!streaming)
        return;
    _streamTimer = _loop.schedule(STREAM_TICK_MS, nullptr, [this] {
        // The id is cleared first, or the call below would take this tick as still pending and
        // stop the chain.
        _streamTimer = 0;
        tickStreams();
        scheduleStreamTick();
    });
}

void AudioEngine::wake()
{
    if (_idleTimer)
        _loop.cancel(std::exchange(_idleTimer, 0));
    if (!_paused)
        setDeviceRunning(true);
}

void AudioEngine::idle()
{
    // The conditions are tested again here because `resume` calls this as well as the timer.
    if (!_live.empty() || _paused)
        return;
    bind();
    // A tail left half-played would sound when the device starts again.
    for (Voice& voice : _voices)
        alSourceStopv(2, voice.sources.data());
    setDeviceRunning(false);
}

void AudioEngine::setDeviceRunning(bool on)
{
    if (_outputRunning == on)
        return;
    // The wanted state is recorded even when the device cannot be paused, so repeated requests
    // return early there too.
    _outputRunning = on;
    if (_device->loopback || !_device->pause)
        return;
    if (on)
        _device->resume(_device->device);
    else
        _device->pause(_device->device);
}

} // namespace platform

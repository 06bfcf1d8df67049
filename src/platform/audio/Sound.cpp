/*
 * Checks what a sound is made from, offers it to the current engine at once and gives the samples
 * back on request. A sound with a file may drop its decoded samples after `uploaded` and decode
 * them again in `samples`; one made in memory has no other source and keeps them.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundChannel.h"

#include <stdexcept>
#include <string>

namespace platform {

namespace {

PcmData checked(PcmData pcm)
{
    // Tested before the remainder below, which would divide by zero for 0 channels.
    if (pcm.channels != 1 && pcm.channels != 2)
        throw std::invalid_argument("A sound has 1 or 2 channels, not " + std::to_string(pcm.channels));
    if (pcm.samples.size() % std::size_t(pcm.channels) != 0)
        throw std::invalid_argument("Stereo samples come in pairs");
    return pcm;
}

} // namespace

Sound::Sound(PcmData pcm) : _pcm(checked(std::move(pcm))), _channels(_pcm.channels), _frames(_pcm.frames())
{
    // Uploading now keeps the cost away from the first play; a refusal is retried there.
    if (AudioEngine* engine = AudioEngine::current(); engine && _frames > 0)
        engine->upload(*this);
}

Sound::Sound(SoundData data)
    : _pcm(checked(std::move(data.pcm))), _file(std::move(data.file)), _channels(data.channels), _frames(data.frames),
      _streamed(data.streamed)
{
    // Checked apart from the PCM, since a streamed sound's channel count comes from `data` and not
    // from its samples.
    if (_channels != 1 && _channels != 2)
        throw std::invalid_argument("A sound has 1 or 2 channels, not " + std::to_string(_channels));
    if (_streamed && !_file)
        throw std::invalid_argument("A streamed sound needs its file");
    if (!_streamed && _pcm.channels != _channels)
        throw std::invalid_argument("The samples and the sound differ in channels");
    if (AudioEngine* engine = AudioEngine::current(); engine && _frames > 0)
        engine->upload(*this);
}

Sound::~Sound()
{
    if (_engine)
        _engine->forget(*this);
}

PcmData Sound::samples() const
{
    if (!_pcm.samples.empty() || !_file || _streamed)
        return _pcm;
    DecodedAudio decoded = decodeAudio(*_file);
    auto* pcm = std::get_if<PcmData>(&decoded);
    // A failed decode or another channel count gives empty PCM.
    if (!pcm || pcm->channels != _channels)
        return {};
    // The same file decodes the same way; a shorter result is padded, so that the timing holds.
    pcm->samples.resize(_frames * std::size_t(_channels));
    // `pcm` points into `decoded`, so without the move the samples would be copied.
    return std::move(*pcm);
}

void Sound::uploaded()
{
    // Swapping with an empty vector frees the memory; `clear` would keep the capacity, which
    // `heldBytes` counts.
    if (_file)
        std::vector<int16_t>().swap(_pcm.samples);
}

RefPtr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform)
{
    AudioEngine* engine = AudioEngine::current();
    return engine ? engine->play(*this, startMs, loops, transform) : nullptr;
}

} // namespace platform

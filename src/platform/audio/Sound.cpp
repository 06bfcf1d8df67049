#include "platform/audio/Sound.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundChannel.h"

#include <stdexcept>
#include <string>

namespace platform {

Sound::Sound(PcmData pcm) : _pcm(std::move(pcm))
{
    if (_pcm.channels != 1 && _pcm.channels != 2)
        throw std::invalid_argument("A sound has 1 or 2 channels, not " + std::to_string(_pcm.channels));
    if (_pcm.samples.size() % std::size_t(_pcm.channels) != 0)
        throw std::invalid_argument("Stereo samples come in pairs");
    // Uploading now keeps the cost away from the first play; a refusal is retried there.
    if (AudioEngine* engine = AudioEngine::current(); engine && _pcm.frames() > 0)
        engine->upload(*this);
}

Sound::~Sound()
{
    if (_engine)
        _engine->forget(*this);
}

RefPtr<SoundChannel> Sound::play(double startMs, int loops, SoundTransform transform)
{
    AudioEngine* engine = AudioEngine::current();
    return engine ? engine->play(*this, startMs, loops, transform) : nullptr;
}

} // namespace platform

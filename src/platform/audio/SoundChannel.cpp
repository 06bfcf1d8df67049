/*
 * Derives a channel's position from the engine's audio time instead of counting as it plays, and
 * ends it by a timer set for the time left. A null `_engine` marks a channel that is over, which
 * then answers with its stored final position.
 */
#include "platform/audio/SoundChannel.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"

#include <algorithm>
#include <cmath>

namespace platform {

SoundChannel::SoundChannel(Key, AudioEngine& engine, Sound& sound, int voice, Timing timing, SoundTransform transform)
    : _engine(&engine), _sound(sound), _voice(voice), _timing(timing), _transform(transform.clamped())
{}

SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const { return _engine ? positionAt(_engine->audioNow()) : _finalPosition; }

double SoundChannel::positionAt(double audioTime) const
{
    if (_timing.passMs <= 0)
        return _timing.startMs;
    double elapsed = std::max(0.0, audioTime - _timing.startedAt);
    // Without this the remainder would jump back to the start at the very end. With start 1000,
    // pass 4000 and 3 passes, 9000 elapsed gives 2000, and 12000 gives 5000.
    if (elapsed >= _timing.passes * _timing.passMs)
        return _timing.startMs + _timing.passMs;
    return _timing.startMs + std::fmod(elapsed, _timing.passMs);
}

void SoundChannel::stop()
{
    if (_engine)
        _engine->release(*this, true, position());
}

void SoundChannel::setSoundTransform(const SoundTransform& transform)
{
    _transform = transform.clamped();
    if (_engine)
        _engine->applyTransform(*this);
}

void SoundChannel::scheduleEnd()
{
    // Rearming on resume must not leave the earlier timer running too.
    cancelEnd();
    double left = endsAt() - _engine->audioNow();
    _endTimer = _engine->loop().schedule(left, this, [this] {
        // The timer has fired, so its id must not be cancelled later.
        _endTimer = 0;
        complete();
    });
}

void SoundChannel::cancelEnd()
{
    if (_endTimer && _engine)
        _engine->loop().cancel(_endTimer);
    _endTimer = 0;
}

void SoundChannel::complete()
{
    if (!_engine)
        return;
    _engine->release(*this, false, _timing.startMs + _timing.passMs);
    dispatchEvent(Event(std::string(Event::SOUND_COMPLETE)));
}

void SoundChannel::detach(double finalPosition)
{
    // Comes before `_engine` is cleared, since cancelling needs the engine's loop.
    cancelEnd();
    _finalPosition = finalPosition;
    _engine = nullptr;
    _voice = -1;
}

} // namespace platform

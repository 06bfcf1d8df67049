/*
 * Plays a sound on one channel and starts it again on completion, until stop() or destruction
 * detaches the listener. The key of the current ambient loop is kept apart, in platform state
 * shared by all Loop objects.
 */
#include "engine/utils/Loop.h"

#include "platform/runtime/Platform.h"

#include <cmath>

namespace com::quorvane::utils {

namespace {

struct CurrentLoopState {
    std::optional<SoundKey> current;
};

} // namespace

Loop::Loop(platform::Ref<platform::Sound> sound) : _sound(std::move(sound)) {}

Loop::~Loop() { dropChannel(); }

void Loop::dropChannel()
{
    if (!_channel)
        return;
    // The listener comes off before the channel stops, so that stopping cannot start the sound
    // again.
    _channel->removeEventListener(platform::Event::SOUND_COMPLETE, this, &Loop::onSoundComplete);
    _channel->stop();
}

void Loop::play(double startTime, int loops, std::optional<platform::SoundTransform> sndTransform)
{
    // Two playbacks of one loop would leave one that nothing can stop.
    dropChannel();
    _channel = _sound->play(startTime, loops, sndTransform.value_or(platform::SoundTransform{}));
    if (_channel)
        _channel->addEventListener(platform::Event::SOUND_COMPLETE, this, &Loop::onSoundComplete);
    _playing = true;
}

void Loop::stop()
{
    dropChannel();
    _playing = false;
}

int Loop::position() const { return _channel ? int(std::floor(_channel->position())) : 0; }

// The defaults apply on a repeat: it starts at 0 and does not reuse the start time, loop count or
// transform of the earlier play().
void Loop::onSoundComplete(platform::Event&) { play(); }

std::optional<SoundKey> Loop::currentLoop() { return platform::Platform::current().state<CurrentLoopState>().current; }

void Loop::setCurrentLoop(std::optional<SoundKey> key)
{
    platform::Platform::current().state<CurrentLoopState>().current = std::move(key);
}

} // namespace com::quorvane::utils

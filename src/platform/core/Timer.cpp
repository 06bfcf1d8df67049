#include "platform/core/Timer.h"

#include "platform/core/TimerEvent.h"

namespace platform {

Timer::Timer(double delayMs, int repeatCount) : _delay(delayMs), _repeatCount(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start()
{
    if (_running)
        return;
    _running = true;
    _pending = Loop::current().schedule(_delay, this, [this] { tick(); });
}

void Timer::stop()
{
    _running = false;
    if (_pending == 0)
        return;
    if (Loop* loop = Loop::currentOrNull())
        loop->cancel(_pending);
    _pending = 0;
}

void Timer::reset()
{
    stop();
    _count = 0;
}

void Timer::tick()
{
    _pending = 0;
    ++_count;
    bool last = _repeatCount > 0 && _count >= _repeatCount;
    // The next tick is due before listeners run, so that one of them may stop or restart it.
    if (last)
        _running = false;
    else
        _pending = Loop::current().schedule(_delay, this, [this] { tick(); });
    dispatchEvent(TimerEvent(std::string(TimerEvent::TIMER)));
    if (last)
        dispatchEvent(TimerEvent(std::string(TimerEvent::TIMER_COMPLETE)));
}

} // namespace platform

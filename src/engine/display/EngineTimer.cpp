/*
 * Counts whole seconds up from 0, or down from a start value, and redraws the text after each
 * tick, alter or reset. The platform timer drives onTick, while the sign of _add decides the
 * direction and whether reaching 0 completes the count. Completion stops the timer and dispatches
 * TIMER_COMPLETE. After destroy the timer is gone and cannot be started again.
 */
#include "engine/display/EngineTimer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace com::quorvane::display {

PLATFORM_DEFINE_CLASS(EngineTimer, "com.quorvane.display::EngineTimer", utils::GraphicsDesignExtension::staticClass())

namespace {

std::string twoDigits(unsigned n) { return (n < 10 ? "0" : "") + std::to_string(n); }

} // namespace

EngineTimer::EngineTimer(const platform::Class* graphicsClass, unsigned format, bool startTimer, unsigned secondsStart,
                         std::string delimiter)
    : GraphicsDesignExtension(graphicsClass), _format(format), _delimiter(std::move(delimiter))
{
    if (graphicsClass) {
        _txt = dynamic_cast<platform::TextField*>(getInner("txt"));
        if (!_txt)
            throw std::logic_error(graphicsClass->textForm() + ": the part 'txt' is not a text field");
    } else {
        _txt = platform::make<platform::TextField>();
    }
    _timer = platform::make<platform::Timer>(SECOND);
    _timer->addEventListener(platform::TimerEvent::TIMER, this, &EngineTimer::onTick);
    _secondsStart = secondsStart;
    // reset takes its count from _secondsStart and redraws, so that value and the text field must
    // be set by now.
    reset();
    if (startTimer)
        start();
}

EngineTimer::~EngineTimer() = default;

// With 3725 seconds, HOURS gives 01:02:05 and MINUTES gives 02:05, the hours dropped.
std::string EngineTimer::timeFormat(unsigned time, unsigned format)
{
    std::string text;
    if (format == HOURS)
        text += twoDigits(time / (SECONDS_IN_MINUTE * MINUTES_IN_HOUR)) + ":";
    if (format == MINUTES || format == HOURS)
        text += twoDigits(time / SECONDS_IN_MINUTE % MINUTES_IN_HOUR) + ":";
    // A full minute shows as 60 here instead of 00.
    if (format == SECONDS && time == SECONDS_IN_MINUTE)
        text += std::to_string(time);
    else
        text += twoDigits(time % SECONDS_IN_MINUTE);
    return text;
}

void EngineTimer::start()
{
    if (_timer)
        _timer->start();
}

void EngineTimer::stop()
{
    if (_timer)
        _timer->stop();
}

void EngineTimer::reset()
{
    _seconds = _secondsStart;
    redraw();
    _add = _secondsStart == 0 ? 1 : -1;
}

void EngineTimer::alter(int amount)
{
    uint32_t before = _seconds;
    // Worked out in 64 bits, so 5 seconds altered by -10 is -5 and is clamped to 0.
    int64_t next = int64_t(_seconds) + amount;
    _seconds = uint32_t(std::clamp<int64_t>(next, 0, std::numeric_limits<uint32_t>::max()));
    redraw();
    // A countdown that already stood at 0 does not complete again.
    if (_add < 0 && _seconds == 0 && before != 0)
        complete();
}

void EngineTimer::destroy()
{
    if (!_timer)
        return;
    _timer->stop();
    _timer->removeEventListener(platform::TimerEvent::TIMER, this, &EngineTimer::onTick);
    // Null makes start, stop and a second destroy do nothing.
    _timer = nullptr;
}

std::string EngineTimer::toString() const { return _txt->text(); }

platform::Record EngineTimer::getSavedState() const
{
    platform::Record state = GraphicsDesignExtension::getSavedState();
    state["_seconds"] = platform::Value(unsigned(_seconds));
    return state;
}

void EngineTimer::loadSavedState(const platform::Record& data)
{
    GraphicsDesignExtension::loadSavedState(data);
    if (const platform::Value* seconds = data.find("_seconds"); seconds && seconds->isNumber()) {
        double count = seconds->asNumber();
        // Limited before the cast, because converting a double outside the target's range is
        // undefined; a negative number or NaN gives 0.
        _seconds = count >= 0 ? uint32_t(std::min(count, double(std::numeric_limits<uint32_t>::max()))) : 0;
    }
}

void EngineTimer::onTick(platform::TimerEvent& e)
{
    // Listeners to TIMER see the count as it was before this tick.
    dispatchEvent(e);
    // A countdown already at 0 (a restored count) completes rather than wrapping round.
    if (_add > 0 || _seconds > 0)
        _seconds = uint32_t(int64_t(_seconds) + _add);
    redraw();
    if (_add < 0 && _seconds == 0)
        complete();
}

void EngineTimer::complete()
{
    stop();
    dispatchEvent(platform::TimerEvent(std::string(platform::TimerEvent::TIMER_COMPLETE)));
}

void EngineTimer::redraw()
{
    // timeFormat knows only the colon; the delimiter replaces it here and may have any length, so
    // 02:05 with " - " shows as 02 - 05.
    std::string text = timeFormat(_seconds, _format);
    std::string shown;
    for (char c : text) {
        if (c == ':')
            shown += _delimiter;
        else
            shown += c;
    }
    _txt->setText(std::move(shown));
}

} // namespace com::quorvane::display

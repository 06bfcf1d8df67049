/*
 * Runs timers on a virtual clock and compares the ticks, each logged with its time, with the
 * expected list. TickLog listens for the events and can also stop the timer from inside a tick.
 * The loop is created before the timer in each test that starts one.
 */
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

struct TickLog : Object {
    explicit TickLog(Loop& l) : loop(l) {}
    // The time is cut to whole milliseconds, giving lines such as "timer@100".
    void onEvent(Event& e) { log.push_back(e.type() + "@" + std::to_string(int(loop.now()))); }
    void onTickStop(Event& e)
    {
        onEvent(e);
        // The cast holds only while this handler listens on a Timer itself.
        static_cast<Timer*>(e.currentTarget())->stop();
    }
    Loop& loop;
    std::vector<std::string> log;
};

} // namespace

TEST(Timer, TicksEveryDelayAndCompletesAfterTheLastRepeat)
{
    VirtualClock clock;
    Loop loop(clock);
    auto timer = make<Timer>(100, 3);
    auto log = make<TickLog>(loop);
    timer->addEventListener(TimerEvent::TIMER, &log.get(), &TickLog::onEvent);
    timer->addEventListener(TimerEvent::TIMER_COMPLETE, &log.get(), &TickLog::onEvent);
    timer->start();
    // One long step still gives ticks at 100, 200 and 300, as the clock stands at each timer's own
    // moment when it runs. Completion follows the last tick at the same time.
    loop.advance(1000);
    EXPECT_EQ(log->log, (std::vector<std::string>{"timer@100", "timer@200", "timer@300", "timerComplete@300"}));
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(timer->currentCount(), 3);
}

TEST(Timer, StopKeepsTheCountAndAStartWaitsAWholeDelay)
{
    VirtualClock clock;
    Loop loop(clock);
    auto timer = make<Timer>(100);
    auto log = make<TickLog>(loop);
    timer->addEventListener(TimerEvent::TIMER, &log.get(), &TickLog::onEvent);
    timer->start();
    // Ticks come at 100 and 200; the 50 ms already waited for the third are lost on stop().
    loop.advance(250);
    timer->stop();
    loop.advance(500);
    EXPECT_EQ(timer->currentCount(), 2);
    timer->start();
    // A second start() on a running timer changes nothing. The clock stood at 750, so one tick
    // comes at 850, not two.
    timer->start();
    loop.advance(150);
    EXPECT_EQ(log->log, (std::vector<std::string>{"timer@100", "timer@200", "timer@850"}));
    timer->reset();
    EXPECT_EQ(timer->currentCount(), 0);
    EXPECT_FALSE(timer->running());
}

TEST(Timer, AListenerThatStopsTheTimerEndsTheTicks)
{
    VirtualClock clock;
    Loop loop(clock);
    auto timer = make<Timer>(100);
    auto log = make<TickLog>(loop);
    timer->addEventListener(TimerEvent::TIMER, &log.get(), &TickLog::onTickStop);
    timer->start();
    // Stopping inside the tick must also prevent the next one from being set up once the handler
    // returns.
    loop.advance(500);
    EXPECT_EQ(log->log, (std::vector<std::string>{"timer@100"}));
    EXPECT_FALSE(timer->running());
}

TEST(Timer, AnEventCopyKeepsItsClass)
{
    TimerEvent e(std::string(TimerEvent::TIMER_COMPLETE));
    auto copy = e.clone();
    EXPECT_NE(dynamic_cast<TimerEvent*>(copy.get()), nullptr);
    EXPECT_EQ(copy->type(), "timerComplete");
    EXPECT_EQ(copy->toString(), "[TimerEvent type=\"timerComplete\" bubbles=false cancelable=false eventPhase=0]");
}

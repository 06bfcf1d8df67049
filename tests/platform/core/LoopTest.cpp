/*
 * Drives the loop with a virtual clock, so that timers, frames, worker deliveries and errors
 * happen at exact, repeatable moments. Work is queued first and runs when a test calls settle(),
 * advance() or runDue(). Callbacks record what ran and when. An owner passed along with a callback
 * ties the callback to that object's life.
 */
#include "platform/core/Loop.h"

#include <gtest/gtest.h>

#include <thread>

#include <string>
#include <vector>

using namespace platform;

TEST(Loop, ZeroDelayRunsOnTheNextTurnInOrder)
{
    VirtualClock clock;
    Loop loop(clock);
    std::vector<std::string> log;
    loop.schedule(0, nullptr, [&] {
        log.push_back("a");
        // Queued while "a" runs, so it goes behind "b", which is already waiting.
        loop.schedule(0, nullptr, [&] { log.push_back("c"); });
    });
    loop.schedule(0, nullptr, [&] { log.push_back("b"); });
    // Even a delay of 0 does not call back from within schedule().
    EXPECT_TRUE(log.empty());
    loop.settle();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Loop, TimersRunAtTheirMomentAndDieWithTheirOwner)
{
    VirtualClock clock;
    Loop loop(clock);
    std::vector<double> at;
    auto owner = make<Object>();
    loop.schedule(100, nullptr, [&] { at.push_back(loop.now()); });
    loop.schedule(50, nullptr, [&] { at.push_back(loop.now()); });
    // Negative marks tell the callbacks with an owner or a cancelled id from real times. This
    // owner lives on, so -1 is expected; -2 and -3 must never appear.
    loop.schedule(10, owner.operator->(), [&] { at.push_back(-1); });
    {
        auto dying = make<Object>();
        loop.schedule(20, dying.operator->(), [&] { at.push_back(-2); });
    }
    auto id = loop.schedule(30, nullptr, [&] { at.push_back(-3); });
    loop.cancel(id);
    // One millisecond short of the first timer. The timer at 50 was scheduled later but is due
    // sooner, so it runs first.
    loop.advance(99);
    EXPECT_EQ(at, (std::vector<double>{-1, 50}));
    loop.advance(1);
    EXPECT_EQ(at.back(), 100);
}

TEST(Loop, FramesTickOnlyWhileWanted)
{
    VirtualClock clock;
    Loop loop(clock);
    int frames = 0;
    bool wanted = true;
    loop.setFrameHandler([&] { ++frames; }, [&] { return wanted; });
    loop.advance(990); // ticks at 0, 16.7, ... 983.3
    EXPECT_EQ(frames, 60);
    wanted = false;
    loop.advance(1000);
    EXPECT_EQ(frames, 60);
    // A negative answer means that nothing is waiting, so an idle loop has no moment to wake for.
    EXPECT_LT(loop.nextDue(), 0);
    // Brings a single frame although the handler still wants none; the rest of the 100 ms adds no
    // more.
    loop.requestFrame();
    loop.advance(100);
    EXPECT_EQ(frames, 61);
}

TEST(Loop, ASlowFrameDropsTheTicksItMissedAndLetsTimersRun)
{
    VirtualClock clock;
    Loop loop(clock);
    int frames = 0;
    // Each frame takes a second, as a heavy scene may on a slow machine.
    loop.setFrameHandler(
        [&] {
            ++frames;
            clock.set(clock.now() + 1000);
        },
        [] { return true; });
    bool ran = false;
    loop.schedule(200, nullptr, [&] { ran = true; });
    // The first frame moves the clock to 1000, past the timer at 200 and some sixty ticks. If
    // those were made up one by one, each would cost another second and the timer would keep
    // waiting.
    loop.runDue();
    loop.runDue();
    EXPECT_TRUE(ran);
    EXPECT_LE(frames, 2) << "the timer waited behind the missed ticks";
}

TEST(Loop, WorkerDeliveryRunsOnALaterTurnAndIsDroppedWithItsOwner)
{
    VirtualClock clock;
    Loop loop(clock);
    int ran = 0;
    auto owner = make<Object>();
    auto slot = loop.expectFromWorker(owner.operator->());
    // Joining before the check means the delivery has been handed over, so a count of 0 shows that
    // the worker thread did not run it.
    std::thread([&] { loop.deliverFromWorker(slot, [&] { ++ran; }); }).join();
    EXPECT_EQ(ran, 0);
    loop.settle();
    EXPECT_EQ(ran, 1);
    RefPtr<Object> gone = make<Object>();
    auto slot2 = loop.expectFromWorker(gone.get());
    // The owner dies between the promise and the delivery. The slot does not keep it alive, and
    // the callback is dropped.
    gone = nullptr;
    std::thread([&] { loop.deliverFromWorker(slot2, [&] { ++ran; }); }).join();
    loop.settle();
    EXPECT_EQ(ran, 1);
}

TEST(Loop, AnUncaughtErrorIsTracedAndTheLoopGoesOn)
{
    VirtualClock clock;
    Loop loop(clock);
    int after = 0;
    // The exception ends its own callback alone: its text is recorded, and the next one still runs
    // in the same settle().
    loop.schedule(0, nullptr, [] { throw std::runtime_error("boom"); });
    loop.schedule(0, nullptr, [&] { ++after; });
    loop.settle();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(loop.uncaughtErrors().size(), 1u);
    EXPECT_EQ(loop.uncaughtErrors()[0], "boom");
}

TEST(Loop, TheTurnObserverTimesEachTurnThatRuns)
{
    VirtualClock clock;
    Loop loop(clock);
    struct Seen {
        double start, ms;
        bool frame;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    loop.setTurnObserver([&](double start, double ms, bool frame) { seen.push_back({start, ms, frame}); });
    // `ms` is captured by value because the returned callback runs after this parameter is gone.
    auto takes = [&](double ms) { return [&clock, ms] { clock.set(clock.now() + ms); }; };
    bool wanted = true;
    loop.setFrameHandler(
        [&] {
            clock.set(clock.now() + 3);
            wanted = false;
        },
        [&] { return wanted; });
    loop.schedule(10, nullptr, takes(5));
    RefPtr<Object> gone = make<Object>();
    loop.schedule(20, gone.get(), takes(100));
    gone = nullptr;
    // Runs at once, at 0, and keeps the exception from reaching the caller. The clock then stands
    // at 2, where the frame starts; that takes 3, and the timer due at 10 takes 5.
    loop.runExternal([&] {
        clock.set(clock.now() + 2);
        throw std::runtime_error("a failing tap is still a turn");
    });
    loop.advance(50);
    EXPECT_EQ(seen, (std::vector<Seen>{{0, 2, false}, {2, 3, true}, {10, 5, false}})) << "the dropped timer is no turn";
}

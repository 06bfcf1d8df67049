/*
 * Checks a clock that counts seconds up or down, shows them as text and sends timer events. A
 * start value above zero makes it count down and zero makes it count up, while the flag before it
 * says whether it runs from the moment it is made. ClockLog writes down each event with the loop's
 * time and the text shown, so one list proves the order, the moment and the display together. Time
 * moves only through platform.advance, in milliseconds.
 */
#include "engine/display/EngineTimer.h"

#include "engine/support/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using com::quorvane::display::EngineTimer;

namespace {

/// Each event the clock sends, with the moment and the text shown then.
struct ClockLog : platform::Object {
    void onEvent(platform::Event& e)
    {
        // The text is read during the event, so it shows what a listener would see at that moment.
        auto& timer = *static_cast<EngineTimer*>(e.currentTarget());
        lines.push_back(e.type() + "@" + std::to_string(int(platform::Loop::current().now())) + " " + timer.toString());
    }
    void listen(EngineTimer& timer)
    {
        timer.addEventListener(platform::TimerEvent::TIMER, this, &ClockLog::onEvent);
        timer.addEventListener(platform::TimerEvent::TIMER_COMPLETE, this, &ClockLog::onEvent);
    }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

/// A clock face: a sprite whose part "txt" shows the time.
const platform::Class& faceClass()
{
    return platform::ClassRegistry::global().add("test::ClockFace_GD", &platform::Sprite::staticClass(),
                                                 [](const platform::Class& self, const platform::Value*) {
                                                     auto face = platform::make<platform::Sprite>();
                                                     auto field = platform::make<platform::TextField>();
                                                     // The timer finds its text field by this name.
                                                     field->setName("txt");
                                                     face->addChild(*field);
                                                     platform::RefPtr<platform::Object> made(face);
                                                     // The object is built as a plain sprite, so the new
                                                     // class has to be set on it by hand.
                                                     made->setObjectClass(self);
                                                     return made;
                                                 });
}

} // namespace

TEST(EngineTimerTest, TimeFormatShowsTheFieldsOfItsFormat)
{
    struct Case {
        unsigned time, format;
        const char* shown;
    };
    // Seconds alone show an exact 60 as "60", yet 61 wraps to "01". The time 3725 is 1 hour, 2
    // minutes and 5 seconds; the MINUTES format drops the hour. Hours may grow past two digits, as
    // 360000 / 3600 = 100 shows.
    const Case cases[] = {
        {5, EngineTimer::SECONDS, "05"},        {60, EngineTimer::SECONDS, "60"},
        {61, EngineTimer::SECONDS, "01"},       {0, EngineTimer::SECONDS, "00"},
        {125, EngineTimer::MINUTES, "02:05"},   {3725, EngineTimer::MINUTES, "02:05"},
        {3725, EngineTimer::HOURS, "01:02:05"}, {60, EngineTimer::MINUTES, "01:00"},
        {0, EngineTimer::HOURS, "00:00:00"},    {360000, EngineTimer::HOURS, "100:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineTimer::timeFormat(c.time, c.format), c.shown) << c.time << " in format " << c.format;
}

TEST(EngineTimerTest, TheDelimiterStandsBetweenTheFields)
{
    enginetest::HeadlessPlatform run;
    auto timer = platform::make<EngineTimer>(nullptr, EngineTimer::HOURS, false, 3725, ".");
    EXPECT_EQ(timer->toString(), "01.02.05");
    // Even without a graphic the timer has a text field of its own.
    EXPECT_EQ(timer->txt().text(), "01.02.05");
    EXPECT_EQ(timer->time(), 3725u);
}

TEST(EngineTimerTest, ACountdownCompletesWithTheTickThatShowsZeroAndStops)
{
    enginetest::HeadlessPlatform run;
    auto timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, true, 3);
    auto log = platform::make<ClockLog>();
    log->listen(*timer);
    EXPECT_EQ(timer->toString(), "03");
    // Two seconds more than the countdown needs, so a clock that ran on past zero would add lines.
    run.platform.advance(5000);
    // The tick is passed on before the count moves.
    EXPECT_EQ(log->lines, (Lines{"timer@1000 03", "timer@2000 02", "timer@3000 01", "timerComplete@3000 00"}));
    EXPECT_EQ(timer->time(), 0u);
}

TEST(EngineTimerTest, AClockCountingUpTicksFromItsStartAndNeverCompletes)
{
    enginetest::HeadlessPlatform run;
    auto timer = platform::make<EngineTimer>(nullptr, EngineTimer::MINUTES, false);
    auto log = platform::make<ClockLog>();
    log->listen(*timer);
    // The flag is false, so nothing happens before start(). The ticks then count from that call at
    // 3000, not from the making of the timer.
    run.platform.advance(3000);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(timer->toString(), "00:00");
    timer->start();
    run.platform.advance(2500);
    EXPECT_EQ(log->lines, (Lines{"timer@4000 00:00", "timer@5000 00:01"}));
    EXPECT_EQ(timer->toString(), "00:02");
}

TEST(EngineTimerTest, StopKeepsTheCountAndResetReturnsToTheStart)
{
    enginetest::HeadlessPlatform run;
    auto timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, true, 10);
    run.platform.advance(2000);
    timer->stop();
    run.platform.advance(3000);
    // Two ticks took 10 to 8, and the three seconds after stop changed nothing.
    EXPECT_EQ(timer->time(), 8u);
    timer->reset();
    EXPECT_EQ(timer->toString(), "10");
    run.platform.advance(2000);
    EXPECT_EQ(timer->time(), 10u) << "reset does not start a stopped clock";
    timer->start();
    run.platform.advance(1000);
    // The count goes from 9 back to 10 and the next tick makes it 9 again. A reset that stopped
    // the clock would leave it at 10.
    timer->reset();
    run.platform.advance(1000);
    EXPECT_EQ(timer->time(), 9u) << "reset does not stop a running clock";
}

TEST(EngineTimerTest, AlterMovesTheCountAndTheText)
{
    enginetest::HeadlessPlatform run;
    auto timer = platform::make<EngineTimer>(nullptr, EngineTimer::MINUTES, false, 30);
    // 30 + 45 = 75 seconds, shown as "01:15" at once, without waiting for a tick.
    timer->alter(45);
    EXPECT_EQ(timer->toString(), "01:15");
    timer->alter(-15);
    EXPECT_EQ(timer->time(), 60u);
    EXPECT_EQ(timer->toString(), "01:00");
}

TEST(EngineTimerTest, ACountdownAlteredToZeroCompletesInsteadOfWrapping)
{
    struct Case {
        const char* what;
        int amount;
    };
    // The count is unsigned, so 5 - 9 would wrap to a huge number. Both cases stop at zero and
    // complete during the call itself, at time 0 and with no tick before.
    for (const Case c : {Case{"to zero", -5}, Case{"below zero", -9}}) {
        enginetest::HeadlessPlatform run;
        auto timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, true, 5);
        auto log = platform::make<ClockLog>();
        log->listen(*timer);
        timer->alter(c.amount);
        EXPECT_EQ(log->lines, (Lines{"timerComplete@0 00"})) << c.what;
        run.platform.advance(3000);
        EXPECT_EQ(timer->time(), 0u) << c.what;
        EXPECT_EQ(log->lines.size(), 1u) << c.what << ": the clock stopped";
    }
}

TEST(EngineTimerTest, ACountdownRestoredAtZeroCompletesAtItsNextTick)
{
    enginetest::HeadlessPlatform run;
    auto timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, true, 5);
    auto log = platform::make<ClockLog>();
    log->listen(*timer);
    platform::Record saved;
    saved["_seconds"] = 0;
    // Only the count is replaced, so the text still reads "05" when the next tick is sent. That
    // tick then has to complete at zero and not count below it.
    timer->loadSavedState(saved);
    run.platform.advance(3000);
    EXPECT_EQ(log->lines, (Lines{"timer@1000 05", "timerComplete@1000 00"}));
    EXPECT_EQ(timer->time(), 0u);
}

TEST(EngineTimerTest, TheSavedStateCarriesTheCount)
{
    enginetest::HeadlessPlatform run;
    auto parent = platform::make<platform::Sprite>();
    // Another child goes in first to give the timer index 1, which differs from the index of a
    // first child.
    parent->addChild(*platform::make<platform::Sprite>());
    auto timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, false, 40);
    parent->addChild(*timer);
    timer->alter(2);
    platform::Record state = timer->getSavedState();
    ASSERT_NE(state.find("_seconds"), nullptr);
    EXPECT_EQ(state.find("_seconds")->asNumber(), 42);
    EXPECT_EQ(state.find("zIndex")->asNumber(), 1);

    auto restored = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, false, 40);
    restored->loadSavedState(state);
    EXPECT_EQ(restored->time(), 42u);
    // The restored timer has no parent, so this index can only come from the saved state.
    EXPECT_EQ(restored->zIndex(), 1);
    EXPECT_EQ(restored->toString(), "40") << "the text follows at the next change";
    restored->alter(1);
    EXPECT_EQ(restored->toString(), "43");
}

TEST(EngineTimerTest, DestroyEndsTheClockForGood)
{
    enginetest::HeadlessPlatform run;
    // The zero start makes this running clock count up, so it reaches 1 before destroy.
    auto timer = platform::make<EngineTimer>(nullptr, EngineTimer::SECONDS, true, 0);
    run.platform.advance(1000);
    timer->destroy();
    // After destroy a start has no effect, and a second destroy does not throw.
    timer->start();
    run.platform.advance(3000);
    EXPECT_EQ(timer->time(), 1u);
    EXPECT_NO_THROW(timer->destroy());
}

TEST(EngineTimerTest, TheGraphicsPartTxtShowsTheTime)
{
    enginetest::HeadlessPlatform run;
    const auto& face = faceClass();
    auto timer = platform::make<EngineTimer>(&face, EngineTimer::MINUTES, false, 90);
    auto* field = dynamic_cast<platform::TextField*>(timer->getInner("txt"));
    ASSERT_NE(field, nullptr);
    // The field inside the graphic is the timer's own text field, not a copy of it.
    EXPECT_EQ(&timer->txt(), field);
    EXPECT_EQ(field->text(), "01:30");
    timer->stop();
    EXPECT_EQ(timer->time(), 90u) << "stop is the clock's, not the graphic's timeline";

    // A graphic without a part called "txt" leaves nowhere to show the time, so making the timer
    // throws.
    const auto& blank = platform::ClassRegistry::global().add("test::BlankFace_GD", &platform::Sprite::staticClass(),
                                                              [](const platform::Class& self, const platform::Value*) {
                                                                  platform::RefPtr<platform::Object> made(
                                                                      platform::make<platform::Sprite>());
                                                                  made->setObjectClass(self);
                                                                  return made;
                                                              });
    EXPECT_THROW(platform::make<EngineTimer>(&blank), std::logic_error);
}

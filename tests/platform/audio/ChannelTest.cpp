// When channels complete and where they are, on the loop's virtual clock.

#include "AudioFixture.h"
#include "platform/audio/SoundChannel.h"
#include "platform/core/Event.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace {

// Notes who completed and at what clock time. The loop pointer must be set before the first event,
// because the handler reads the time through it; the fixture does that in SetUp.
struct Completions : Object {
    std::vector<EventDispatcher*> targets;
    std::vector<double> at;
    Loop* loop = nullptr;
    void onComplete(Event& e)
    {
        targets.push_back(e.target());
        at.push_back(loop->now());
    }
    void listen(SoundChannel& channel)
    {
        channel.addEventListener(Event::SOUND_COMPLETE, this, &Completions::onComplete);
    }
};

} // namespace

class ChannelTest : public LoopbackTest {
protected:
    Ref<Completions> completions = make<Completions>();
    Ref<Sound> sound = make<Sound>(sine(100));

    void SetUp() override { completions->loop = &loop; }

    // Listening after play() misses nothing, since a completion is never sent from inside play().
    // The channel may be null, which is passed on to the caller.
    RefPtr<SoundChannel> play(double startMs = 0, int loops = 0)
    {
        auto channel = sound->play(startMs, loops);
        if (channel)
            completions->listen(*channel);
        return channel;
    }
};

TEST_F(ChannelTest, CompletesOnceOnTheTurnItsLastPassEnds)
{
    struct Case {
        double startMs;
        int loops;
        double endsAt;
    };
    // Each repeat starts from startMs again, not from zero, so the end is (100 - startMs) * (loops
    // + 1). From 40 ms with one loop that is 60 * 2 = 120.
    for (Case c : {Case{0, 0, 100}, Case{0, 2, 300}, Case{40, 1, 120}, Case{40, 0, 60}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.startMs << " ms, " << c.loops << " loops");
        completions->targets.clear();
        completions->at.clear();
        double t0 = loop.now();
        auto channel = play(c.startMs, c.loops);
        loop.advance(c.endsAt - 1);
        EXPECT_TRUE(completions->targets.empty());
        EXPECT_TRUE(channel->playing());
        // The step goes far past the end, yet the time noted is the exact end: the handler runs
        // while the clock stands at the due time, not where the step stops.
        loop.advance(1000);
        ASSERT_EQ(completions->targets.size(), 1u);
        EXPECT_EQ(completions->targets[0], channel.get());
        EXPECT_DOUBLE_EQ(completions->at[0], t0 + c.endsAt);
        EXPECT_FALSE(channel->playing());
        EXPECT_DOUBLE_EQ(channel->position(), 100);
    }
}

TEST_F(ChannelTest, PositionFollowsTheClockAndEachRepeatStartsOver)
{
    auto channel = play(40, 2);
    EXPECT_DOUBLE_EQ(channel->position(), 40);
    struct Step {
        double advance;
        double position;
    };
    // Passes run from 40 to 100 and last 60 ms. After 25 ms the position is 65; after 60 a new
    // pass begins at 40; after 110 it is 90; after 125 the third pass has reached 45.
    for (Step s : {Step{25, 65}, Step{35, 40}, Step{50, 90}, Step{15, 45}}) {
        loop.advance(s.advance);
        EXPECT_NEAR(channel->position(), s.position, 1e-9) << "at " << loop.now();
    }
    channel->stop();
    loop.advance(500);
    EXPECT_NEAR(channel->position(), 45, 1e-9);
    EXPECT_TRUE(completions->targets.empty());
    EXPECT_FALSE(channel->playing());
}

TEST_F(ChannelTest, ATrackWithManyRepeatsNeverCompletes)
{
    auto channel = play(0, 1'000'000);
    // An hour is 36,000 whole passes of 100 ms, so the position is back at the start of one.
    loop.advance(3'600'000);
    EXPECT_TRUE(channel->playing());
    EXPECT_TRUE(completions->targets.empty());
    EXPECT_NEAR(channel->position(), 0, 1e-6);
    loop.advance(30);
    EXPECT_NEAR(channel->position(), 30, 1e-6);
}

TEST_F(ChannelTest, NothingToPlayCompletesOnTheNextTurn)
{
    auto empty = make<Sound>(PcmData{});
    // Three ways to have nothing to play: no samples, a start beyond the end, and a start exactly
    // at the end, where repeats add nothing. The channels still count as playing until the next
    // turn.
    for (RefPtr<SoundChannel> channel : {empty->play(), sound->play(250), sound->play(100, 3)}) {
        ASSERT_TRUE(channel);
        completions->listen(*channel);
        EXPECT_TRUE(channel->playing());
    }
    EXPECT_TRUE(completions->targets.empty()); // never from inside play
    loop.settle();
    EXPECT_EQ(completions->targets.size(), 3u);
}

TEST_F(ChannelTest, PauseHoldsPositionSoundAndCompletion)
{
    // A ramp makes position audible: each frame has its own value, -10000 at frame 0 and -5000 at
    // frame 1000, so a resumed voice that is out of place would show.
    PcmData pcm = tone(100, 1, [](int f, int) { return int16_t(f * 5 - 10000); });
    auto channel = make<Sound>(pcm)->play();
    completions->listen(*channel);
    // The clock and the mix move separately: advance() drives positions and completions, render()
    // consumes sound. Both are moved by 30 ms to keep them in step.
    loop.advance(30);
    render(30);
    engine.pause();
    EXPECT_TRUE(engine.paused());
    loop.advance(1000);
    EXPECT_DOUBLE_EQ(channel->position(), 30);
    EXPECT_LE(peak(render(20)), 2);
    EXPECT_TRUE(completions->targets.empty());

    // Played while paused: it waits too.
    auto waiting = sound->play();
    loop.advance(500);
    EXPECT_DOUBLE_EQ(waiting->position(), 0);

    engine.resume();
    auto out = render(20);
    auto left = side(out, 0);
    auto waitingPcm = sine(100);
    // The ramp goes on from its frame at 30 ms while the waiting sound begins at its frame 0, so
    // the mix is the sum of the two.
    EXPECT_LE(worstError(left, [&](int i) { return pcm.samples[framesOf(30) + i] + waitingPcm.samples[i]; }), 3);
    // 30 of the 100 ms were played before the pause, so 70 remain: nothing after 69, completion
    // one later.
    loop.advance(69);
    EXPECT_TRUE(completions->targets.empty());
    loop.advance(1);
    ASSERT_EQ(completions->targets.size(), 1u);
    EXPECT_DOUBLE_EQ(completions->at[0], 30 + 1500 + 70);
}

TEST_F(ChannelTest, ACompletionHandlerMayPlayAgainAndAnUnheldChannelStillCompletes)
{
    struct Repeater : Object {
        RefPtr<Sound> sound;
        int rounds = 0;
        void again(Event&)
        {
            if (++rounds < 3)
                sound->play()->addEventListener(Event::SOUND_COMPLETE, this, &Repeater::again);
        }
    };
    std::size_t before = Object::liveCount();
    {
        auto repeater = make<Repeater>();
        repeater->sound = make<Sound>(sine(100));
        repeater->sound->play()->addEventListener(Event::SOUND_COMPLETE, repeater.operator->(), &Repeater::again);
        loop.advance(250);
        // The plays end at 100, 200 and 300 ms. At 250 two rounds are done and the third sound is
        // running; the handler at 300 counts to three and plays no more.
        EXPECT_EQ(repeater->rounds, 2);
        EXPECT_EQ(engine.playingCount(), 1u);
        loop.advance(100);
        EXPECT_EQ(repeater->rounds, 3);
        EXPECT_EQ(engine.playingCount(), 0u);
    }
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(ChannelTest, AVoiceThatPlayedOutDuringThePauseDoesNotStartOver)
{
    // The device runs ahead of the clock: the sound is over before its completion is due.
    auto channel = play();
    render(150);
    engine.pause();
    engine.resume();
    // Rendering did not move the clock, so completion is still due at 100 ms although the voice
    // has no samples left.
    EXPECT_TRUE(channel->playing());
    EXPECT_LE(peak(render(100)), 2);
}

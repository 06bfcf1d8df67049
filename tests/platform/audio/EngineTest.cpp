// The device, the pool of channels and who outlives whom.

#include "AudioFixture.h"
#include "platform/audio/SoundChannel.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace audiotest;

TEST_F(LoopbackTest, TheDeviceRunsOnlyWhileSomethingPlays)
{
    auto sound = make<Sound>(sine(100));
    EXPECT_FALSE(engine.outputRunning());
    sound->play();
    EXPECT_TRUE(engine.outputRunning());
    // The idle time counts from the end of the sound at 100 ms, so one millisecond before it is up
    // the device must still run.
    loop.advance(100 + AudioEngine::IDLE_PAUSE_MS - 1);
    EXPECT_TRUE(engine.outputRunning()); // the tail is still heard
    loop.advance(1);
    EXPECT_FALSE(engine.outputRunning());

    // A new sound within the grace time keeps it running.
    sound->play();
    loop.advance(150);
    sound->play();
    // The earlier sound ended at 100 ms into this stretch and the new one began at 150. The first
    // idle deadline is now past by 50 ms, so a device still running shows that the new sound put
    // it off.
    loop.advance(AudioEngine::IDLE_PAUSE_MS);
    EXPECT_TRUE(engine.outputRunning());

    sound->play();
    engine.pause();
    EXPECT_FALSE(engine.outputRunning());
    // More time passes here than the sound lasts. Because it was paused it is still unfinished,
    // which is why resume() starts the device again.
    loop.advance(AudioEngine::IDLE_PAUSE_MS + 100);
    engine.resume();
    EXPECT_TRUE(engine.outputRunning());
    engine.stopAll();
    loop.advance(AudioEngine::IDLE_PAUSE_MS);
    EXPECT_FALSE(engine.outputRunning());
    engine.pause();
    engine.resume();
    EXPECT_FALSE(engine.outputRunning()); // nothing to play
}

TEST_F(LoopbackTest, AFullPoolGivesNoChannelUntilOneEnds)
{
    auto sound = make<Sound>(sine(100));
    std::vector<RefPtr<SoundChannel>> channels;
    for (int i = 0; i < AudioEngine::MAX_CHANNELS; ++i) {
        channels.push_back(sound->play());
        ASSERT_TRUE(channels.back()) << i;
    }
    EXPECT_FALSE(sound->play());
    // Stopping gives the place back at once. The channel played next is not held by the test, yet
    // it takes that place, so the play after it gets none.
    channels[5]->stop();
    EXPECT_TRUE(sound->play());
    EXPECT_FALSE(sound->play());
    loop.advance(100);
    EXPECT_EQ(engine.playingCount(), 0u);
    EXPECT_TRUE(sound->play());
}

TEST_F(LoopbackTest, ASoundDroppedWhileItsVoiceFadesOutIsFreed)
{
    std::size_t before = Object::liveCount();
    {
        auto sound = make<Sound>(sine(100));
        sound->play();
        sound->play(0, 3);
        // Renders into the middle of both sounds, so that stopAll() meets voices that are
        // sounding.
        render(50);
        engine.stopAll();
    }
    // No more is rendered between stopAll() and this count, so the sounds must be freed without
    // waiting for the mix to move on.
    EXPECT_EQ(Object::liveCount(), before);
    auto other = make<Sound>(sine(100, 882));
    other->play();
    EXPECT_GT(peak(render(20)), 1000);
}

TEST(AudioEngine, SoundsAndChannelsOutliveTheEngineSafely)
{
    VirtualClock clock;
    Loop loop(clock);
    PcmData pcm = sine(200);
    RefPtr<Sound> sound = make<Sound>(pcm);
    // Declared outside the block below, so that the sound and the channel are still there when the
    // engine is gone.
    RefPtr<SoundChannel> channel;
    {
        AudioEngine engine(loop, AudioEngine::Output::Loopback);
        EXPECT_EQ(AudioEngine::current(), &engine);
        channel = sound->play();
        loop.advance(40);
    }
    EXPECT_EQ(AudioEngine::current(), nullptr);
    EXPECT_FALSE(channel->playing());
    // The channel keeps the position it had when the engine went; the clock no longer moves it.
    EXPECT_DOUBLE_EQ(channel->position(), 40);
    channel->stop();
    channel->setSoundTransform({0.5, 0});
    EXPECT_FALSE(sound->play());
    // Runs past the moment when the 200 ms sound would have ended, so anything the old engine had
    // left on the loop would come due here.
    loop.advance(1000);

    // A later engine plays the same sound again.
    AudioEngine again(loop, AudioEngine::Output::Loopback);
    ASSERT_TRUE(sound->play());
    auto out = again.renderLoopback(framesOf(50));
    EXPECT_LE(worstError(side(out, 0), [&](int i) { return pcm.samples[i]; }), 2);
}

TEST(AudioEngine, WithoutAudioTheDefaultOutputMixesIntoMemory)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    VirtualClock clock;
    Loop loop(clock);
    // Built after the variable is set, because SDL looks it up when its audio starts.
    AudioEngine engine(loop);
    EXPECT_TRUE(engine.isLoopback());
    // Ten frames of stereo are twenty samples.
    EXPECT_EQ(engine.renderLoopback(10).size(), 20u);
}

TEST_F(LoopbackTest, AVoiceUnfinishedWhenTheDeviceSleepsStaysSilentAfter)
{
    // The clock says the sounds are over, but the device has not mixed all of them yet.
    auto earlier = make<Sound>(sine(100, 441));
    PcmData next = sine(100, 882);
    for (bool pausedMeanwhile : {false, true}) {
        SCOPED_TRACE(pausedMeanwhile ? "paused before the idle time" : "idle");
        earlier->play();
        earlier->play();
        // The clock passes the end of both sounds with nothing rendered, so their voices still
        // have all their samples to give.
        loop.advance(100);
        if (pausedMeanwhile) {
            engine.pause();
            engine.resume();
        }
        loop.advance(AudioEngine::IDLE_PAUSE_MS);
        ASSERT_FALSE(engine.outputRunning());
        make<Sound>(next)->play();
        // The mix must equal the new sound alone; whatever was left of the two earlier voices
        // would be added to it.
        EXPECT_LE(worstError(side(render(50), 0), [&](int i) { return next.samples[i]; }), 2);
        // Clears the new sound away so that the second round starts with nothing playing.
        engine.stopAll();
    }
}

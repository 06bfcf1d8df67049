// Sounds from files: a short one lives in the device's buffers alone, a long one is decoded as it
// plays. Either way the mix is the file, sample for sample.

#include "AudioFixture.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/SoundChannel.h"

#include <gtest/gtest.h>

#include <memory>

using namespace audiotest;

namespace {

constexpr int TOLERANCE = 2;
// A voice that starts past the beginning fades in over its first mix, against a click.
constexpr double FADE_MS = 10;

/// Every frame distinct on each side, so a chunk out of place or a repeat from the wrong frame shows.
PcmData ramp(double ms)
{
    return tone(ms, 2, [](int f, int c) { return int16_t((c ? -1 : 1) * ((f * 7) % 30000 - 15000)); });
}

/// The sound as `loadSound` would give it, streamed or not, whatever its length.
Ref<Sound> fromFile(const PcmData& pcm, bool streamed)
{
    SoundData data;
    data.file = std::make_shared<const Bytes>(wavBytes(pcm.samples, pcm.channels, RATE));
    data.channels = pcm.channels;
    data.frames = pcm.frames();
    data.streamed = streamed;
    if (!streamed)
        data.pcm = pcm;
    return make<Sound>(std::move(data));
}

/// `ms` of the mix, rendered a tenth of a second at a time as a device would ask for it.
std::vector<int16_t> renderInSteps(AudioEngine& engine, double ms)
{
    std::vector<int16_t> out;
    for (double done = 0; done < ms; done += 100) {
        auto part = engine.renderLoopback(framesOf(std::min(100.0, ms - done)));
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace

TEST(LoadSound, ALongFileStaysEncodedAndAShortOneComesDecoded)
{
    struct Case {
        double ms;
        int channels;
        bool streamed;
    };
    for (Case c : {Case{STREAMED_FROM_MS + 50, 2, true}, Case{STREAMED_FROM_MS - 50, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms");
        PcmData pcm = sine(c.ms, 441, 8000, c.channels);
        LoadedSound loaded = loadSound(wavBytes(pcm.samples, c.channels, RATE));
        ASSERT_TRUE(std::holds_alternative<SoundData>(loaded));
        const SoundData& data = std::get<SoundData>(loaded);
        EXPECT_EQ(data.streamed, c.streamed);
        EXPECT_EQ(data.frames, pcm.frames());
        EXPECT_EQ(data.channels, c.channels);
        EXPECT_EQ(data.pcm.samples.size(), c.streamed ? 0 : pcm.samples.size());
        ASSERT_TRUE(data.file);
    }
    EXPECT_TRUE(std::holds_alternative<AudioDecodeError>(loadSound(Bytes{'R', 'I', 'F', 'F', 0, 0})));
}

TEST_F(LoopbackTest, AFileSoundPlaysItsSamplesHeldOnceOrStreamed)
{
    struct Case {
        bool streamed;
        double startMs;
        int loops;
    };
    const PcmData pcm = ramp(700);
    for (Case c : {Case{false, 0, 0}, Case{false, 240, 2}, Case{true, 0, 1}, Case{true, 240, 2}, Case{true, 690, 3}}) {
        SCOPED_TRACE(testing::Message() << (c.streamed ? "streamed" : "held") << " from " << c.startMs << " ms, "
                                        << c.loops << " loops");
        Ref<Sound> sound = fromFile(pcm, c.streamed);
        // The device's buffers are the only decoded copy.
        EXPECT_EQ(sound->heldBytes(), 0u);
        auto channel = sound->play(c.startMs, c.loops);
        ASSERT_TRUE(channel);
        int first = framesOf(c.startMs), pass = int(pcm.frames()) - first, passes = c.loops + 1;
        int faded = framesOf(FADE_MS);
        render(FADE_MS);
        auto out = renderInSteps(engine, passes * (700 - c.startMs) + 30);
        for (int speaker = 0; speaker < 2; ++speaker)
            EXPECT_LE(worstError(side(out, speaker),
                                 [&](int i) {
                                     int at = i + faded;
                                     return at < passes * pass ? pcm.samples[(first + at % pass) * 2 + speaker] : 0;
                                 }),
                      TOLERANCE)
                << "speaker " << speaker;
        loop.advance(10000);
        EXPECT_FALSE(channel->playing());
    }
}

TEST_F(LoopbackTest, AStreamHoldsThroughAPauseAndGoesOnWhereItWas)
{
    const PcmData pcm = ramp(900);
    auto channel = fromFile(pcm, true)->play();
    auto before = render(300);
    engine.pause();
    EXPECT_LE(peak(render(200)), TOLERANCE);
    loop.advance(2000);
    engine.resume();
    auto after = renderInSteps(engine, 700);
    EXPECT_LE(worstError(side(before, 0), [&](int i) { return pcm.samples[i * 2]; }), TOLERANCE);
    EXPECT_LE(worstError(side(after, 1),
                         [&](int i) {
                             int at = framesOf(300) + i;
                             return at < int(pcm.frames()) ? pcm.samples[at * 2 + 1] : 0;
                         }),
              TOLERANCE);
}

TEST(AudioEngine, AFileSoundHeldOnceStillPlaysOnALaterEngine)
{
    VirtualClock clock;
    Loop loop(clock);
    const PcmData pcm = ramp(200);
    RefPtr<Sound> sound;
    {
        AudioEngine first(loop, AudioEngine::Output::Loopback);
        sound = fromFile(pcm, false);
        EXPECT_EQ(sound->heldBytes(), 0u);
    }
    // Its samples went with the first engine's buffers: the file gives them again.
    AudioEngine again(loop, AudioEngine::Output::Loopback);
    ASSERT_TRUE(sound->play());
    auto out = again.renderLoopback(framesOf(150));
    EXPECT_LE(worstError(side(out, 0), [&](int i) { return pcm.samples[i * 2]; }), TOLERANCE);
}

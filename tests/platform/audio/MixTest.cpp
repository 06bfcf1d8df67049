// What the loopback device hears: the mixed samples, sample for sample.

#include "AudioFixture.h"
#include "platform/audio/SoundChannel.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace {

// The mixer rounds once per channel and dithers, so silence is not quite 0 either.
constexpr int TOLERANCE = 2;
// A voice that starts past the beginning fades in over its first mix, against a click.
constexpr double FADE_MS = 10;

/// Left: a 441 Hz sine; right (when stereo): a different, louder 882 Hz one.
PcmData twoTone(double ms, int channels)
{
    // The two sides differ in pitch and loudness, so swapped or averaged speakers give errors far
    // above TOLERANCE.
    return tone(ms, channels, [](int f, int c) { return c == 0 ? sineAt(f, 441, 6000) : sineAt(f, 882, 9000); });
}

// The expected value at one speaker. Frames outside the sound give 0, so a test can render past
// the end and compare the tail with silence. A mono sound gives its one sample to both speakers.
int16_t sampleOf(const PcmData& pcm, int frame, int speaker)
{
    if (frame < 0 || std::size_t(frame) >= pcm.frames())
        return 0;
    // Samples are interleaved by frame: in stereo, frame 10 of speaker 1 is at index 21; in mono,
    // frame 10 is at index 10.
    return pcm.samples[std::size_t(frame) * pcm.channels + (pcm.channels == 2 ? speaker : 0)];
}

} // namespace

TEST_F(LoopbackTest, ASoundPlaysOnEachSpeakerFromItsStartPosition)
{
    for (int channels : {1, 2})
        for (double startMs : {0.0, 30.0}) {
            SCOPED_TRACE(testing::Message() << channels << " channels from " << startMs << " ms");
            PcmData pcm = twoTone(100, channels);
            auto sound = make<Sound>(pcm);
            ASSERT_TRUE(sound->play(startMs));
            int first = framesOf(startMs);
            // The faded stretch is rendered and thrown away, as its gain is not 1. From 30 ms the
            // comparison then begins at 40 ms of the source, so `first` must move along with it.
            if (startMs > 0) {
                render(FADE_MS);
                first += framesOf(FADE_MS);
            }
            // 120 ms outlasts the 100 ms sound, so the silence after its end is compared too.
            auto out = render(120);
            for (int speaker : {0, 1})
                EXPECT_LE(worstError(side(out, speaker), [&](int i) { return sampleOf(pcm, first + i, speaker); }),
                          TOLERANCE)
                    << "speaker " << speaker;
        }
}

TEST_F(LoopbackTest, ChannelsAddUp)
{
    // The lengths give three stretches in the 80 ms rendered: both sounds up to 40 ms, `a` alone
    // up to 60 ms, then silence.
    PcmData a = twoTone(60, 1), b = twoTone(40, 2);
    // Neither the sound nor its channel is kept here, so playing must not depend on the caller
    // holding them.
    make<Sound>(a)->play();
    make<Sound>(b)->play();
    auto out = render(80);
    // Each of the two channels may be off by its own rounding, hence twice the tolerance.
    for (int speaker : {0, 1})
        EXPECT_LE(
            worstError(side(out, speaker), [&](int i) { return sampleOf(a, i, speaker) + sampleOf(b, i, speaker); }),
            2 * TOLERANCE);
}

TEST_F(LoopbackTest, VolumePanAndMasterScaleEachSpeaker)
{
    // The expected gain is volume times master, and pan lowers just the side it moves away from.
    // Volume 2 with pan -0.25 leaves the left at 2 and brings the right to 2 * 0.75 = 1.5. The
    // greatest gain, 2.5, takes the 9000 peak to 22500, still within 16 bits, so clipping cannot
    // blur the result.
    struct Case {
        SoundTransform transform;
        double master;
        double left, right;
    };
    const Case cases[] = {
        {{0.5, 0}, 1, 0.5, 0.5}, {{1.4, 0}, 1, 1.4, 1.4}, {{0, 0}, 1, 0, 0},
        {{1, -1}, 1, 1, 0},      {{1, 1}, 1, 0, 1},       {{1, 0.5}, 1, 0.5, 1},
        {{2, -0.25}, 1, 2, 1.5}, {{2, 0}, 0.5, 1, 1},     {{1, 0}, 2.5, 2.5, 2.5},
    };
    PcmData pcm = twoTone(50, 2);
    auto sound = make<Sound>(pcm);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.transform.volume << " pan " << c.transform.pan << " master "
                                        << c.master);
        engine.setMasterVolume(c.master);
        render(10); // the master gain glides to its new value
        // Starting at 0 avoids the fade, so the whole 50 ms can be compared. Rendering that much
        // also uses the sound up before the next case changes the master gain.
        ASSERT_TRUE(sound->play(0, 0, c.transform));
        auto out = render(50);
        EXPECT_LE(worstError(side(out, 0), [&](int i) { return c.left * sampleOf(pcm, i, 0); }), TOLERANCE);
        EXPECT_LE(worstError(side(out, 1), [&](int i) { return c.right * sampleOf(pcm, i, 1); }), TOLERANCE);
    }
}

TEST_F(LoopbackTest, ATransformChangesAPlayingChannel)
{
    PcmData pcm = twoTone(200, 1);
    auto channel = make<Sound>(pcm)->play();
    render(50);
    channel->setSoundTransform({3, 2}); // pan beyond the right edge counts as the edge
    EXPECT_EQ(channel->soundTransform(), (SoundTransform{3, 1}));
    render(20); // the gain glides to its new value over one mix
    auto out = render(50);
    EXPECT_LE(peak(side(out, 0)), TOLERANCE);
    // 50 ms and 20 ms were rendered before, so the source has reached 70 ms. The sound is mono, so
    // speaker 0 is its one sample, heard here at volume 3 on the right.
    EXPECT_LE(worstError(side(out, 1), [&](int i) { return 3.0 * sampleOf(pcm, framesOf(70) + i, 0); }), TOLERANCE);
    // A negative volume is stored as 0 rather than turning the wave over.
    channel->setSoundTransform({-1, 0});
    EXPECT_EQ(channel->soundTransform().volume, 0);
}

TEST_F(LoopbackTest, RepeatsGoBackToTheStartPositionAndThenFallSilent)
{
    struct Case {
        double startMs;
        int loops;
    };
    for (Case c : {Case{0, 2}, Case{30, 1}, Case{25, 0}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.startMs << " ms, " << c.loops << " loops");
        // Every frame distinct, so a repeat from the wrong place shows.
        PcmData pcm = tone(100, 1, [](int f, int) { return int16_t(f * 7 - 15000); });
        auto channel = make<Sound>(pcm)->play(c.startMs, c.loops);
        // `loops` counts the repeats after the first pass, so 0 still plays once. A pass runs from
        // the start position to the end: {30, 1} gives two passes of 70 ms.
        int first = framesOf(c.startMs), pass = int(pcm.frames()) - first, passes = c.loops + 1;
        int faded = framesOf(FADE_MS);
        render(FADE_MS);
        // For {30, 1} this is 2 * 70 + 30 = 170 ms. With 10 ms of the 140 already taken by the
        // fade, the last 40 ms must be silent.
        auto out = render(passes * (100 - c.startMs) + 30);
        EXPECT_LE(worstError(side(out, 0),
                             [&](int i) {
                                 // `at` counts frames since play(), the discarded fade included.
                                 // The remainder wraps to `first`, not to frame 0 of the sound.
                                 int at = i + faded;
                                 return at < passes * pass ? sampleOf(pcm, first + at % pass, 0) : 0;
                             }),
                  TOLERANCE);
        // The loop gets time to run before the channel is asked whether it has ended.
        loop.advance(1000);
        EXPECT_FALSE(channel->playing());
    }
}

TEST_F(LoopbackTest, ManyRepeatsKeepPlaying)
{
    PcmData pcm = tone(50, 2, [](int f, int c) { return int16_t(c ? f * 3 : -f * 5); });
    // A million repeats of 50 ms are nearly 14 hours of sound. The 230 ms rendered cover four
    // passes and 30 ms of a fifth, so four joins are checked.
    make<Sound>(pcm)->play(0, 1'000'000);
    auto out = render(230);
    for (int speaker : {0, 1})
        EXPECT_LE(worstError(side(out, speaker), [&](int i) { return sampleOf(pcm, i % int(pcm.frames()), speaker); }),
                  TOLERANCE);
}

TEST_F(LoopbackTest, StoppingSilencesAtOnce)
{
    PcmData stereo = twoTone(200, 2), mono = twoTone(200, 1);
    auto sound = make<Sound>(stereo);
    auto one = sound->play();
    // One sound may play on several channels at once, each with its own position. This one's fade
    // is over within the 30 ms rendered below.
    auto two = sound->play(50);
    auto three = make<Sound>(mono)->play();
    render(30);
    one->stop();
    // The comparison starts with the first frame after stop(), so a fading tail of `one` would
    // show. The other two go on undisturbed, from 50 + 30 = 80 ms and from 30 ms.
    auto out = render(20);
    for (int speaker : {0, 1})
        EXPECT_LE(worstError(side(out, speaker),
                             [&](int i) {
                                 return sampleOf(stereo, framesOf(80) + i, speaker) +
                                        sampleOf(mono, framesOf(30) + i, speaker);
                             }),
                  2 * TOLERANCE);
    engine.stopAll();
    EXPECT_LE(peak(render(50)), TOLERANCE);
    EXPECT_EQ(engine.playingCount(), 0u);
}

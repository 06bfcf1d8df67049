// Sounds through the whole chain: abc2midi, FluidSynth, sox and lame.

#include "BakeRun.h"

#include <algorithm>
#include <cmath>
#include <sndfile.h>

namespace {

struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved
    [[nodiscard]] std::size_t frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
    [[nodiscard]] double seconds() const { return double(frames()) / rate; }
};

// A file that can't be opened gives a rate of 0, which the tests assert against before they call
// `seconds`, as that divides by it.
Decoded decode(const std::filesystem::path& mp3)
{
    SF_INFO info{};
    SNDFILE* f = sf_open(mp3.c_str(), SFM_READ, &info);
    Decoded d;
    if (!f)
        return d;
    d.rate = info.samplerate;
    d.channels = info.channels;
    d.samples.resize(size_t(info.frames) * size_t(info.channels));
    sf_readf_float(f, d.samples.data(), info.frames);
    sf_close(f);
    return d;
}

// The loudest absolute sample between two times in seconds, over all channels. Times are cut to
// whole frames before multiplying by the channels, so the window starts on a frame; its end is
// clamped to the data, and an empty window gives 0.
float peak(const Decoded& d, double from, double to)
{
    const auto channels = size_t(d.channels);
    size_t a = size_t(from * d.rate) * channels, b = std::min(d.samples.size(), size_t(to * d.rate) * channels);
    float p = 0;
    for (size_t i = a; i < b; ++i)
        p = std::max(p, std::abs(d.samples[i]));
    return p;
}

// Half a bar of rest before the first note, to be trimmed away.
constexpr const char* TUNE = "X:1\nT:Chime\n%s\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\nz2 cegc' g2|c4 z4|]\n";

// The directive is passed as an argument, not as part of the format, so "%%loop" keeps both
// percent signs.
std::string tune(const char* directive)
{
    char text[256];
    std::snprintf(text, sizeof text, TUNE, directive);
    return text;
}

TEST(SoundTest, AnEffectStartsAtOnceAndIsNormalised)
{
    BakeRun run;
    run.write("chime.abc", tune("% an effect"));
    bake::runProgram({BAKE_PROGRAM, "sound", (run.dir() / "chime.abc").string(), (run.out() / "chime.mp3").string()});
    Decoded d = decode(run.out() / "chime.mp3");
    ASSERT_GT(d.rate, 0);
    EXPECT_EQ(d.channels, 1);
    // Sound within the first 30 ms shows that the leading rest was cut.
    EXPECT_GT(peak(d, 0, 0.03), 0.05) << "silence before the first note";
    EXPECT_GT(peak(d, 0, d.seconds()), 0.7);
    EXPECT_LT(peak(d, 0, d.seconds()), 1.0);
    EXPECT_LT(d.seconds(), 4.0) << "the synthesiser's silence after the tune";
}

TEST(SoundTest, ALoopLastsExactlyItsBarsFromTheFirstNote)
{
    BakeRun run;
    run.write("music.abc", tune("%%loop"));
    bake::runProgram({BAKE_PROGRAM, "sound", (run.dir() / "music.abc").string(), (run.out() / "music.mp3").string()});
    Decoded d = decode(run.out() / "music.mp3");
    ASSERT_GT(d.rate, 0);
    EXPECT_EQ(d.channels, 2);
    // Two 4/4 bars at 120 quarter notes a minute last 4 s; less the opening rest of two eighths,
    // 0.5 s, that leaves 3.5 s. The count is exact because extra frames would be heard as a gap at
    // each repeat.
    EXPECT_EQ(d.frames(), size_t(3.5 * d.rate));
    EXPECT_GT(peak(d, 0, 0.03), 0.05);
}

// The tool's own error text must reach the user behind the source's name, and no sound file may
// remain.
TEST(SoundTest, AMistakeInTheTuneFailsWithWhatAbc2midiSaid)
{
    BakeRun run;
    run.write("bad.abc", "X:1\nK:C\nabc ]]] xyz(((\n");
    std::string said = run.refusal({"sound", (run.dir() / "bad.abc").string(), (run.out() / "bad.mp3").string()});
    EXPECT_NE(said.find("bad.abc: abc2midi: Error in line"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(run.out() / "bad.mp3"));
}

} // namespace

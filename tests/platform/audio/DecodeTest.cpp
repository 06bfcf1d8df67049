/*
 * Checks that decodeAudio turns WAV and MP3 bytes into PCM at the mix rate, or into an error with
 * a message. Sounds are synthesised, packed as files and decoded again. Where no resampling or
 * lossy coding is involved the samples must match exactly; elsewhere length, peak and pitch are
 * compared, with pitch counted from zero crossings. Inputs that must succeed go through decoded(),
 * while the tests on damage examine the returned variant themselves. The last test repeats good
 * and bad inputs on several threads and compares them with results made beforehand on one.
 */
#include "AudioFixture.h"
#include "platform/audio/AudioDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <thread>

#include <unistd.h>

using namespace audiotest;

namespace {

// For inputs that must decode. An error is recorded as a test failure without stopping the test,
// and the caller goes on with an empty PcmData.
PcmData decoded(const Bytes& bytes)
{
    DecodedAudio result = decodeAudio(bytes);
    if (auto* error = std::get_if<AudioDecodeError>(&result))
        ADD_FAILURE() << error->message;
    return std::holds_alternative<PcmData>(result) ? std::get<PcmData>(result) : PcmData{};
}

/// Upward zero crossings of one channel between two frames: the pitch, counted.
int crossings(const PcmData& pcm, int channel, std::size_t from, std::size_t to)
{
    // A tone crosses upward once per period, so the count is near frequency times duration: 300 Hz
    // over 400 ms gives 120. The frame at `to` is not read, so `to` may equal the number of frames
    // but not exceed it.
    int n = 0;
    for (std::size_t f = from + 1; f < to; ++f)
        n += pcm.samples[(f - 1) * pcm.channels + channel] < 0 && pcm.samples[f * pcm.channels + channel] >= 0;
    return n;
}

/// A sine of `hz` recorded at `rate`, as a WAV file; the right channel an octave up.
Bytes sineWav(int rate, int channels, double ms, double hz)
{
    std::vector<int16_t> samples;
    int frames = int(ms * rate / 1000);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples.push_back(int16_t(std::lround(8000 * std::sin(2 * std::numbers::pi * hz * (c + 1) * f / rate))));
    return wavBytes(samples, channels, rate);
}

// `command -v` belongs to the shell, which std::system starts; status 0 means that the tool was
// found.
bool onPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

// A file that cannot be opened gives empty bytes, not an exception.
Bytes readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(DecodeAudio, WavAtTheMixRateKeepsEverySample)
{
    for (int channels : {1, 2}) {
        // The channels rise and fall at different slopes, so swapped or mixed channels would not
        // compare equal. The remainder keeps the values inside 16 bits.
        PcmData pcm = tone(20, channels, [](int f, int c) { return int16_t(f * (c ? -37 : 53) % 30000); });
        PcmData got = decoded(wavBytes(pcm.samples, channels, RATE));
        EXPECT_EQ(got.channels, channels);
        EXPECT_EQ(got.samples, pcm.samples) << channels << " channels";
    }
}

TEST(DecodeAudio, OtherRatesAreResampledKeepingLengthAndPitch)
{
    struct Case {
        int rate;
        int channels;
    };
    for (Case c : {Case{22050, 1}, Case{48000, 2}, Case{8000, 1}}) {
        SCOPED_TRACE(c.rate);
        PcmData got = decoded(sineWav(c.rate, c.channels, 500, 300));
        ASSERT_EQ(got.channels, c.channels);
        EXPECT_NEAR(got.lengthMs(), 500, 1);
        // 300 Hz for the middle 400 ms, well away from the filter's edges.
        for (int ch = 0; ch < c.channels; ++ch)
            EXPECT_NEAR(crossings(got, ch, framesOf(50), framesOf(450)), 120 * (ch + 1), 1) << "channel " << ch;
        // The ends are left out of the peak. The offsets count samples, not frames, so a stereo
        // sound loses 50 ms at each end where a mono one loses 100.
        EXPECT_NEAR(peak(std::vector<int16_t>(got.samples.begin() + framesOf(100), got.samples.end() - framesOf(100))),
                    8000, 250);
    }
}

TEST(DecodeAudio, DamagedDataGivesAnErrorNotACrash)
{
    Bytes wav = sineWav(RATE, 1, 50, 441);
    Bytes threeChannels = sineWav(RATE, 3, 50, 441);
    Bytes noData = wavBytes({}, 1, RATE);
    Bytes garbage(4000);
    // A fixed seed gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (auto& b : garbage)
        b = uint8_t(random());
    Bytes badFormat = wav;
    // Byte 20 is the low byte of the format tag: the 12-byte RIFF header and the 8-byte head of
    // the format chunk come before it.
    badFormat[20] = 0x7F; // a compression code that does not exist
    struct Case {
        const char* name;
        Bytes bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", {}, ""},
        {"random bytes", garbage, ""},
        {"header cut short", Bytes(wav.begin(), wav.begin() + 30), ""},
        {"no samples", noData, ""},
        {"unknown encoding", badFormat, ""},
        {"three channels", threeChannels, "3 channels"},
    };
    for (const Case& c : cases) {
        DecodedAudio result = decodeAudio(c.bytes);
        auto* error = std::get_if<AudioDecodeError>(&result);
        ASSERT_TRUE(error) << c.name;
        // Searching backwards from position 0 can match only there, so this tests how the message
        // begins. The next check asks for a reason after that prefix.
        EXPECT_EQ(error->message.rfind("Cannot decode sound: ", 0), 0u) << error->message;
        EXPECT_GT(error->message.size(), std::string("Cannot decode sound: ").size()) << c.name;
        EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
    }
}

TEST(DecodeAudio, Mp3MadeByTheEncoderDecodesAndItsDamageIsSafe)
{
    if (!onPath("lame"))
        GTEST_SKIP() << "no MP3 encoder on PATH";
    // The process id keeps parallel runs of the test apart.
    auto dir = std::filesystem::temp_directory_path() / ("rq-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Bytes wav = sineWav(RATE, 2, 1000, 441);
    // The temporary stream is closed at the end of this statement, so the encoder finds the whole
    // file.
    std::ofstream(dir / "in.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    std::string command =
        "lame --quiet -b 128 '" + (dir / "in.wav").string() + "' '" + (dir / "out.mp3").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Bytes mp3 = readFile(dir / "out.mp3");
    std::filesystem::remove_all(dir);

    PcmData got = decoded(mp3);
    ASSERT_EQ(got.channels, 2);
    // MP3 is coded in whole frames and gains some padding, so the length is allowed to differ by
    // far more than for WAV.
    EXPECT_NEAR(got.lengthMs(), 1000, 30);
    // 441 Hz over 800 ms makes 352.8 periods, and the right channel, an octave higher, makes
    // 705.6.
    EXPECT_NEAR(crossings(got, 0, framesOf(100), framesOf(900)), 353, 2);
    EXPECT_NEAR(crossings(got, 1, framesOf(100), framesOf(900)), 706, 2);

    // A cut or scrambled file may decode partly or fail, but it answers.
    Bytes half(mp3.begin(), mp3.begin() + mp3.size() / 2);
    Bytes scrambled = mp3;
    std::mt19937 random(3);
    // The first 400 bytes stay intact, and from there one byte in 97 is replaced.
    for (std::size_t i = 400; i < scrambled.size(); i += 97)
        scrambled[i] = uint8_t(random());
    for (const Bytes& damaged : {half, scrambled}) {
        DecodedAudio result = decodeAudio(damaged);
        // Either outcome is accepted, but damage must not make the sound noticeably longer than
        // the second that was encoded.
        if (auto* pcm = std::get_if<PcmData>(&result))
            EXPECT_LE(pcm->lengthMs(), 1100);
        else
            EXPECT_FALSE(std::get<AudioDecodeError>(result).message.empty());
    }
}

TEST(DecodeAudio, WorkersDecodeAtOnce)
{
    // The middle input is a bare RIFF tag that cannot decode, so errors are produced next to good
    // results on all the threads.
    const Bytes inputs[] = {sineWav(22050, 1, 200, 300), Bytes{'R', 'I', 'F', 'F'}, sineWav(RATE, 2, 200, 441)};
    std::vector<DecodedAudio> expected;
    for (const Bytes& b : inputs)
        expected.push_back(decodeAudio(b));
    // Sized before the threads start: each worker appends to its own element and needs no lock,
    // and the outer vector must not grow while they hold references into it.
    std::vector<std::vector<DecodedAudio>> results(8);
    std::vector<std::thread> workers;
    for (auto& mine : results)
        workers.emplace_back([&] {
            for (int round = 0; round < 4; ++round)
                for (const Bytes& b : inputs)
                    mine.push_back(decodeAudio(b));
        });
    for (auto& w : workers)
        w.join();
    for (const auto& mine : results)
        for (std::size_t i = 0; i < mine.size(); ++i) {
            // A worker goes through the three inputs in order, four times over, so result 7
            // belongs to input 1.
            const DecodedAudio& want = expected[i % std::size(inputs)];
            ASSERT_EQ(mine[i].index(), want.index());
            if (auto* pcm = std::get_if<PcmData>(&mine[i]))
                EXPECT_EQ(pcm->samples, std::get<PcmData>(want).samples);
            else
                EXPECT_EQ(std::get<AudioDecodeError>(mine[i]).message, std::get<AudioDecodeError>(want).message);
        }
}

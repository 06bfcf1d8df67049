#pragma once
// Small sounds made on the spot, and an engine that mixes into memory on a virtual clock.

#include "platform/audio/AudioEngine.h"
#include "platform/audio/PcmData.h"
#include "platform/audio/Sound.h"
#include "platform/core/Loop.h"
#include "platform/core/Value.h"

#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace audiotest {

using namespace platform;
using testsupport::wavBytes;

constexpr int RATE = PcmData::SAMPLE_RATE;

inline int framesOf(double ms) { return int(std::lround(ms * RATE / 1000)); }

/// `ms` of sound whose sample for frame f and channel c is `wave(f, c)`.
inline PcmData tone(double ms, int channels, const std::function<int16_t(int, int)>& wave)
{
    PcmData pcm;
    pcm.channels = channels;
    int frames = framesOf(ms);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            pcm.samples.push_back(wave(f, c));
    return pcm;
}

inline int16_t sineAt(int frame, double hz, double amplitude)
{
    return int16_t(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * frame / RATE)));
}

inline PcmData sine(double ms, double hz = 441, double amplitude = 8000, int channels = 1)
{
    return tone(ms, channels, [=](int f, int) { return sineAt(f, hz, amplitude); });
}

/// One side of interleaved stereo output.
inline std::vector<int16_t> side(const std::vector<int16_t>& stereo, int which)
{
    std::vector<int16_t> out;
    for (std::size_t i = which; i < stereo.size(); i += 2)
        out.push_back(stereo[i]);
    return out;
}

/// The largest difference between `got` and `expected(i)` over every frame.
inline int worstError(const std::vector<int16_t>& got, const std::function<double(int)>& expected)
{
    int worst = 0;
    for (std::size_t i = 0; i < got.size(); ++i)
        worst = std::max(worst, int(std::lround(std::abs(got[i] - expected(int(i))))));
    return worst;
}

inline int peak(const std::vector<int16_t>& v)
{
    int p = 0;
    for (int16_t s : v)
        p = std::max(p, std::abs(int(s)));
    return p;
}

class LoopbackTest : public ::testing::Test {
protected:
    VirtualClock clock;
    Loop loop{clock};
    AudioEngine engine{loop, AudioEngine::Output::Loopback};

    /// The next `ms` of the mix, left and right.
    std::vector<int16_t> render(double ms) { return engine.renderLoopback(framesOf(ms)); }
};

} // namespace audiotest

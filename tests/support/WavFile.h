#pragma once
// A 16-bit PCM WAV file made in memory, for tests that need a sound to load.

#include "platform/core/Value.h"

#include <cstdint>
#include <vector>

namespace testsupport {

/// A 16-bit PCM WAV file.
inline platform::Bytes wavBytes(const std::vector<int16_t>& samples, int channels, int rate)
{
    platform::Bytes b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    uint32_t data = uint32_t(samples.size() * 2);
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    tag("data");
    u32(data);
    for (int16_t s : samples)
        u16(uint16_t(s));
    return b;
}

/// A square wave of `frames` mono frames at 44.1 kHz.
inline platform::Bytes squareWav(uint32_t frames)
{
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = (i / 50) % 2 ? 8000 : -8000;
    return wavBytes(samples, 1, 44100);
}

} // namespace testsupport

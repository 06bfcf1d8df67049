#pragma once
// Decoded sound as the mixer takes it: 16-bit samples at one fixed rate, mono or stereo.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PcmData {
    static constexpr int SAMPLE_RATE = 44100;

    /// 1 or 2; stereo samples are interleaved left, right.
    int channels = 1;
    std::vector<int16_t> samples;

    [[nodiscard]] std::size_t frames() const noexcept { return channels > 0 ? samples.size() / channels : 0; }
    [[nodiscard]] double lengthMs() const noexcept { return double(frames()) * 1000.0 / SAMPLE_RATE; }
};

} // namespace platform

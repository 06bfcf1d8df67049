#pragma once
// Turns the bytes of a WAV, OGG or MP3 file into PCM. Pure and safe on any thread, so the
// asset loader runs it on a worker; damaged data gives an error, never a crash.

#include "platform/audio/PcmData.h"
#include "platform/core/Value.h"

#include <string>
#include <variant>

namespace platform {

struct AudioDecodeError {
    std::string message;
};

using DecodedAudio = std::variant<PcmData, AudioDecodeError>;

/// Decodes and, when the file has another rate, resamples to `PcmData::SAMPLE_RATE`.
[[nodiscard]] DecodedAudio decodeAudio(const Bytes& bytes);

} // namespace platform

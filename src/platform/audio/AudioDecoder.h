#pragma once
// Turns the bytes of a WAV, OGG or MP3 file into PCM, whole or a piece at a time. Pure and safe
// on any thread, so the asset loader runs it on a worker; damaged data gives an error, never a crash.

#include "platform/audio/PcmData.h"
#include "platform/core/Value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AudioDecodeError {
    std::string message;
};

using DecodedAudio = std::variant<PcmData, AudioDecodeError>;

/// Decodes and, when the file has another rate, resamples to `PcmData::SAMPLE_RATE`.
[[nodiscard]] DecodedAudio decodeAudio(const Bytes& bytes);

/// Reads one file's samples from any frame on, at the file's own rate; one thread at a time.
class AudioCursor {
public:
    /// Null with `error` set when the file does not open or is not mono or stereo.
    static std::unique_ptr<AudioCursor> open(std::shared_ptr<const Bytes> file, std::string& error);
    ~AudioCursor();
    AudioCursor(const AudioCursor&) = delete;
    AudioCursor& operator=(const AudioCursor&) = delete;

    [[nodiscard]] int channels() const noexcept { return _channels; }
    [[nodiscard]] int rate() const noexcept { return _rate; }
    /// As the file's header tells it.
    [[nodiscard]] std::size_t frames() const noexcept { return _frames; }

    /// False when the file cannot go there.
    bool seek(std::size_t frame);
    /// Up to `frames` interleaved frames into `out`; fewer only at the end or on damage.
    std::size_t read(int16_t* out, std::size_t frames);
    /// The same, as floats where 1 is full scale.
    std::size_t readFloats(float* out, std::size_t frames);
    /// Empty unless reading met damaged data.
    [[nodiscard]] std::string error() const;

private:
    struct File;
    explicit AudioCursor(std::unique_ptr<File> file);

    std::unique_ptr<File> _file;
    std::vector<float> _floats;
    int _channels = 0;
    int _rate = 0;
    std::size_t _frames = 0;
};

/// A sound file as a sound holds it. A short one comes decoded whole; a long one stays encoded
/// and is decoded as it plays. The bytes stay with a short one too, so that its samples can be
/// had again once the device holds the only decoded copy.
struct SoundData {
    /// Empty when streamed.
    PcmData pcm;
    std::shared_ptr<const Bytes> file;
    int channels = 1;
    std::size_t frames = 0;
    bool streamed = false;
};

/// Sounds at the mix rate from this length on play streamed.
constexpr double STREAMED_FROM_MS = 20000;

using LoadedSound = std::variant<SoundData, AudioDecodeError>;
[[nodiscard]] LoadedSound loadSound(Bytes bytes);

} // namespace platform

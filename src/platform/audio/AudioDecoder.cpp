/*
 * Decodes sound files held in memory, through libsndfile's virtual I/O, into floats or 16-bit
 * samples. An `AudioCursor` owns one open handle and its place in the bytes; `decodeAudio` drains
 * a cursor into whole PCM and resamples it when the rate differs. `loadSound` opens a cursor first
 * to look at the header, then either keeps the bytes for streaming or has them decoded whole. A
 * read that gives nothing can mean the end or damage, so `error()` is asked once reading stops.
 */
#include "platform/audio/AudioDecoder.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// libsndfile reports a failed open through process-wide state, so opens are taken one at a time.
std::mutex s_openMutex;

constexpr std::size_t READ_FRAMES = 4096;

// The state behind the I/O callbacks below. libsndfile keeps a pointer to it while the handle is
// open, so it must not move; it lives inside the heap-allocated `File` for that reason.
struct ByteReader {
    std::shared_ptr<const Bytes> bytes;
    sf_count_t at = 0;

    [[nodiscard]] sf_count_t size() const { return sf_count_t(bytes->size()); }
};

sf_count_t ioLength(void* user) { return static_cast<ByteReader*>(user)->size(); }

sf_count_t ioSeek(sf_count_t offset, int whence, void* user)
{
    auto& r = *static_cast<ByteReader*>(user);
    sf_count_t base = whence == SEEK_CUR ? r.at : whence == SEEK_END ? r.size() : 0;
    // Keeps `at` between 0 and the size, which the pointer arithmetic in `ioRead` relies on. In a
    // 100-byte file, a seek of -150 from the end lands on 0.
    r.at = std::clamp<sf_count_t>(base + offset, 0, r.size());
    return r.at;
}

sf_count_t ioRead(void* out, sf_count_t count, void* user)
{
    auto& r = *static_cast<ByteReader*>(user);
    // With 10 bytes left and 4096 asked for, 10 are copied and the next call returns 0, which
    // libsndfile takes as the end.
    sf_count_t n = std::clamp<sf_count_t>(r.size() - r.at, 0, count);
    std::copy_n(r.bytes->data() + r.at, n, static_cast<uint8_t*>(out));
    r.at += n;
    return n;
}

sf_count_t ioWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t ioTell(void* user) { return static_cast<ByteReader*>(user)->at; }

AudioDecodeError failure(std::string what) { return {"Cannot decode sound: " + std::move(what)}; }

// Floats come normalised by 1/32768, so 16-bit sources survive the round trip exactly.
int16_t toSample(float s) { return int16_t(std::lrint(std::clamp(double(s) * 32768.0, -32768.0, 32767.0))); }

// Converts the whole input in one call. The output has room for the rounded-up length plus one
// spare frame: 1000 frames at 22050 Hz have ratio 2 and get room for 2001. The result is then cut
// to the frames really generated. On failure it is empty and `error` is set.
std::vector<float> resample(const std::vector<float>& in, int channels, int rate, std::string& error)
{
    double ratio = double(PcmData::SAMPLE_RATE) / rate;
    long inFrames = long(in.size() / channels);
    std::vector<float> out((std::size_t(std::ceil(inFrames * ratio)) + 1) * channels);
    SRC_DATA data{};
    data.data_in = in.data();
    data.input_frames = inFrames;
    data.data_out = out.data();
    data.output_frames = long(out.size() / channels);
    data.src_ratio = ratio;
    if (int e = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, channels)) {
        error = src_strerror(e);
        return {};
    }
    out.resize(std::size_t(data.output_frames_gen) * channels);
    return out;
}

std::unique_ptr<AudioCursor> openCursor(const Bytes& bytes, std::string& error)
{
    // The cursor reads from its own handle on the bytes, which it must not outlive.
    return AudioCursor::open(std::shared_ptr<const Bytes>(&bytes, [](const Bytes*) {}), error);
}

} // namespace

struct AudioCursor::File {
    ByteReader reader;
    SF_VIRTUAL_IO io{ioLength, ioSeek, ioRead, ioWrite, ioTell};
    SNDFILE* handle = nullptr;

    // The destructor body runs before the members are destroyed, so the handle closes while
    // `reader` and `io` still exist.
    ~File()
    {
        if (handle)
            sf_close(handle);
    }
};

AudioCursor::AudioCursor(std::unique_ptr<File> file) : _file(std::move(file)) {}

// Defined here because `File` is complete only in this source, and the `unique_ptr` needs that to
// delete it.
AudioCursor::~AudioCursor() = default;

std::unique_ptr<AudioCursor> AudioCursor::open(std::shared_ptr<const Bytes> bytes, std::string& error)
{
    auto file = std::make_unique<File>();
    file->reader.bytes = std::move(bytes);
    SF_INFO info{};
    {
        std::lock_guard lock(s_openMutex);
        file->handle = sf_open_virtual(&file->io, SFM_READ, &info, &file->reader);
        if (!file->handle) {
            // The message is fetched under the lock, before another failed open can replace it.
            error = failure(sf_strerror(nullptr)).message;
            return nullptr;
        }
    }
    if (info.channels < 1 || info.channels > 2) {
        error = failure(std::to_string(info.channels) + " channels; only mono and stereo are played").message;
        return nullptr;
    }
    // These bounds also keep the resampling ratio within what libsamplerate accepts: 1000 Hz gives
    // 44.1 and 384000 Hz about 0.115.
    if (info.samplerate < 1000 || info.samplerate > 384000) {
        error = failure("unusable sample rate " + std::to_string(info.samplerate)).message;
        return nullptr;
    }
    std::unique_ptr<AudioCursor> cursor(new AudioCursor(std::move(file)));
    cursor->_channels = info.channels;
    cursor->_rate = info.samplerate;
    cursor->_frames = std::size_t(std::max<sf_count_t>(0, info.frames));
    return cursor;
}

bool AudioCursor::seek(std::size_t frame) { return sf_seek(_file->handle, sf_count_t(frame), SEEK_SET) >= 0; }

std::size_t AudioCursor::readFloats(float* out, std::size_t frames)
{
    sf_count_t n = sf_readf_float(_file->handle, out, sf_count_t(frames));
    return n > 0 ? std::size_t(n) : 0;
}

// Goes through a float scratch buffer of at most READ_FRAMES frames: 10000 frames are read as
// 4096, 4096 and 1808. A short read does not end the loop, an empty one does.
std::size_t AudioCursor::read(int16_t* out, std::size_t frames)
{
    _floats.resize(std::min(frames, READ_FRAMES) * std::size_t(_channels));
    std::size_t done = 0;
    while (done < frames) {
        std::size_t n = readFloats(_floats.data(), std::min(frames - done, READ_FRAMES));
        if (n == 0)
            break;
        std::transform(_floats.begin(), _floats.begin() + std::ptrdiff_t(n * _channels),
                       out + done * std::size_t(_channels), toSample);
        done += n;
    }
    return done;
}

std::string AudioCursor::error() const
{
    return sf_error(_file->handle) == SF_ERR_NO_ERROR ? std::string() : failure(sf_strerror(_file->handle)).message;
}

DecodedAudio decodeAudio(const Bytes& bytes)
{
    std::string error;
    std::unique_ptr<AudioCursor> cursor = openCursor(bytes, error);
    if (!cursor)
        return AudioDecodeError{error};
    const auto channels = std::size_t(cursor->channels());
    PcmData pcm;
    pcm.channels = cursor->channels();
    if (cursor->rate() == PcmData::SAMPLE_RATE) {
        // Straight into 16 bits: the whole file is never held as floats.
        pcm.samples.reserve(cursor->frames() * channels);
        std::vector<int16_t> chunk(READ_FRAMES * channels);
        for (std::size_t n; (n = cursor->read(chunk.data(), READ_FRAMES)) > 0;)
            pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(n * channels));
    } else {
        std::vector<float> samples;
        std::vector<float> chunk(READ_FRAMES * channels);
        for (std::size_t n; (n = cursor->readFloats(chunk.data(), READ_FRAMES)) > 0;)
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(n * channels));
        // Damaged or empty input skips resampling, so that the checks below can report the real
        // cause.
        if (cursor->error().empty() && !samples.empty()) {
            samples = resample(samples, int(channels), cursor->rate(), error);
            if (!error.empty())
                return failure("resampling failed: " + error);
        }
        pcm.samples.resize(samples.size());
        std::transform(samples.begin(), samples.end(), pcm.samples.begin(), toSample);
    }
    // Samples read before the damage are dropped: the caller gets a whole sound or an error.
    if (std::string damaged = cursor->error(); !damaged.empty())
        return AudioDecodeError{damaged};
    if (pcm.samples.empty())
        return failure("the file holds no samples");
    return pcm;
}

LoadedSound loadSound(Bytes bytes)
{
    auto file = std::make_shared<const Bytes>(std::move(bytes));
    std::string error;
    std::unique_ptr<AudioCursor> cursor = AudioCursor::open(file, error);
    if (!cursor)
        return AudioDecodeError{error};
    SoundData data;
    data.file = file;
    data.channels = cursor->channels();
    // A long file at the mix rate, whose header tells its length, is read only as it plays.
    if (cursor->rate() == PcmData::SAMPLE_RATE &&
        double(cursor->frames()) * 1000.0 / PcmData::SAMPLE_RATE >= STREAMED_FROM_MS) {
        data.frames = cursor->frames();
        data.streamed = true;
        return data;
    }
    // `decodeAudio` opens a cursor of its own on the same bytes, which `file` keeps alive, so this
    // one is closed first.
    cursor.reset();
    DecodedAudio decoded = decodeAudio(*file);
    if (auto* e = std::get_if<AudioDecodeError>(&decoded))
        return *e;
    data.pcm = std::move(std::get<PcmData>(decoded));
    // Counted after resampling, so the length is in frames at the mix rate, not the file's.
    data.frames = data.pcm.frames();
    return data;
}

} // namespace platform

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

struct ByteReader {
    const Bytes& bytes;
    sf_count_t at = 0;
};

sf_count_t length(void* user) { return sf_count_t(static_cast<ByteReader*>(user)->bytes.size()); }

sf_count_t seek(sf_count_t offset, int whence, void* user)
{
    auto& r = *static_cast<ByteReader*>(user);
    sf_count_t base = whence == SEEK_CUR ? r.at : whence == SEEK_END ? sf_count_t(r.bytes.size()) : 0;
    r.at = std::clamp<sf_count_t>(base + offset, 0, sf_count_t(r.bytes.size()));
    return r.at;
}

sf_count_t read(void* out, sf_count_t count, void* user)
{
    auto& r = *static_cast<ByteReader*>(user);
    sf_count_t n = std::clamp<sf_count_t>(sf_count_t(r.bytes.size()) - r.at, 0, count);
    std::copy_n(r.bytes.data() + r.at, n, static_cast<uint8_t*>(out));
    r.at += n;
    return n;
}

sf_count_t write(const void*, sf_count_t, void*) { return 0; }

sf_count_t tell(void* user) { return static_cast<ByteReader*>(user)->at; }

AudioDecodeError failure(std::string what) { return {"Cannot decode sound: " + std::move(what)}; }

struct CloseFile {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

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

} // namespace

DecodedAudio decodeAudio(const Bytes& bytes)
{
    ByteReader reader{bytes};
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, CloseFile> file;
    {
        std::lock_guard lock(s_openMutex);
        file.reset(sf_open_virtual(&io, SFM_READ, &info, &reader));
        if (!file)
            return failure(sf_strerror(nullptr));
    }
    if (info.channels < 1 || info.channels > 2)
        return failure(std::to_string(info.channels) + " channels; only mono and stereo are played");
    if (info.samplerate < 1000 || info.samplerate > 384000)
        return failure("unusable sample rate " + std::to_string(info.samplerate));

    const int channels = info.channels;
    std::vector<float> samples;
    std::vector<float> chunk(4096 * std::size_t(channels));
    for (sf_count_t n; (n = sf_readf_float(file.get(), chunk.data(), 4096)) > 0;)
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + n * channels);
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return failure(sf_strerror(file.get()));
    if (samples.empty())
        return failure("the file holds no samples");

    if (info.samplerate != PcmData::SAMPLE_RATE) {
        std::string error;
        samples = resample(samples, channels, info.samplerate, error);
        if (!error.empty())
            return failure("resampling failed: " + error);
    }

    PcmData pcm;
    pcm.channels = channels;
    pcm.samples.resize(samples.size());
    // Floats come normalised by 1/32768, so 16-bit sources survive the round trip exactly.
    std::transform(samples.begin(), samples.end(), pcm.samples.begin(),
                   [](float s) { return int16_t(std::lrint(std::clamp(double(s) * 32768.0, -32768.0, 32767.0))); });
    return pcm;
}

} // namespace platform

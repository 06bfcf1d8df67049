/*
 * Decodes each stream chunk by chunk, on the worker loop or on the thread that calls `start` or
 * `next`, whichever gets to it first. One mutex guards the stream list and the ready queues;
 * `busy` hands a stream's cursor to a single decoder, so the slow reading runs unlocked and the
 * chunks stay in order. Taking a chunk wakes the worker to refill, and finishing one wakes a
 * caller that waits in `next`.
 */
#include "platform/audio/AudioStreamer.h"

#include "platform/audio/AudioDecoder.h"

#include <algorithm>
#include <string>

namespace platform {

class AudioStreamer::Stream {
public:
    std::unique_ptr<AudioCursor> cursor;
    std::size_t startFrame = 0;
    std::size_t frames = 0;
    std::size_t passesLeft = 0;
    /// The cursor's frame.
    std::size_t at = 0;
    std::deque<std::vector<int16_t>> ready;
    /// The cursor is out with a thread that decodes.
    bool busy = false;
    bool stopped = false;

    [[nodiscard]] bool exhausted() const { return stopped || passesLeft == 0; }
};

// The thread is the last member declared, so the mutex and conditions that `work` uses exist
// before it starts.
AudioStreamer::AudioStreamer() : _thread([this] { work(); }) {}

AudioStreamer::~AudioStreamer()
{
    {
        // Set under the mutex, or the worker could miss the wake-up between testing the flag and
        // going to sleep.
        std::lock_guard lock(_mutex);
        _closing = true;
    }
    _wake.notify_all();
    _thread.join();
}

std::shared_ptr<AudioStreamer::Stream> AudioStreamer::start(std::shared_ptr<const Bytes> file, std::size_t startFrame,
                                                            std::size_t frames, std::size_t passes,
                                                            std::size_t firstChunks)
{
    std::string error;
    auto stream = std::make_shared<Stream>();
    stream->cursor = AudioCursor::open(std::move(file), error);
    if (!stream->cursor || (startFrame > 0 && !stream->cursor->seek(startFrame)))
        return nullptr;
    stream->startFrame = startFrame;
    stream->frames = frames;
    // A start at or past the end gets no passes, which also keeps `frames - at` in `decode` from
    // wrapping below zero.
    stream->passesLeft = startFrame < frames ? passes : 0;
    stream->at = startFrame;
    std::unique_lock lock(_mutex);
    // Before the thread knows of it, so that the start never waits for the thread.
    for (std::size_t n = 0; n < firstChunks && !stream->exhausted(); ++n)
        stream->ready.push_back(decode(*stream, lock));
    _streams.push_back(stream);
    lock.unlock();
    _wake.notify_all();
    return stream;
}

std::optional<std::vector<int16_t>> AudioStreamer::next(Stream& stream, bool wait)
{
    std::unique_lock lock(_mutex);
    if (stream.busy && stream.ready.empty() && !wait)
        return std::nullopt;
    // Returns at once unless the worker has the cursor and nothing is ready; without `wait` that
    // case has already left above.
    _decoded.wait(lock, [&] { return !stream.busy || !stream.ready.empty(); });
    std::vector<int16_t> chunk;
    if (!stream.ready.empty()) {
        chunk = std::move(stream.ready.front());
        stream.ready.pop_front();
    } else if (!stream.exhausted()) {
        chunk = decode(stream, lock);
    }
    lock.unlock();
    _wake.notify_all();
    return chunk;
}

void AudioStreamer::stop(Stream& stream)
{
    // A chunk being decoded meanwhile is dropped when it comes.
    std::lock_guard lock(_mutex);
    stream.stopped = true;
    stream.ready.clear();
    std::erase_if(_streams, [&](const std::shared_ptr<Stream>& s) { return s.get() == &stream; });
}

// Enter with the lock held and the stream not exhausted; the lock is held again on return.
std::vector<int16_t> AudioStreamer::decode(Stream& stream, std::unique_lock<std::mutex>& lock)
{
    stream.busy = true;
    lock.unlock();
    AudioCursor& cursor = *stream.cursor;
    const auto channels = std::size_t(cursor.channels());
    // A chunk never crosses into the next pass: 30000 frames from 0 come as 11025, 11025 and 7950.
    std::size_t want = std::min(CHUNK_FRAMES, stream.frames - stream.at);
    std::vector<int16_t> chunk(want * channels);
    std::size_t got = cursor.read(chunk.data(), want);
    // Damage ends a pass early; the rest of it stays silent, so every pass keeps its length.
    std::fill(chunk.begin() + std::ptrdiff_t(got * channels), chunk.end(), int16_t(0));
    if (got < want)
        cursor.seek(stream.frames);
    stream.at += want;
    bool passDone = stream.at >= stream.frames;
    if (passDone && stream.passesLeft > 1) {
        cursor.seek(stream.startFrame);
        stream.at = stream.startFrame;
    }
    lock.lock();
    if (passDone)
        --stream.passesLeft;
    // The lock stays held until the worker has queued the chunk, so a waiter woken here finds it
    // in `ready`.
    stream.busy = false;
    _decoded.notify_all();
    return chunk;
}

// Streams are served in starting order, the first one filled to `READY_CHUNKS` before a later one
// gets a turn.
std::shared_ptr<AudioStreamer::Stream> AudioStreamer::wanting() const
{
    for (const auto& s : _streams)
        if (!s->busy && !s->exhausted() && s->ready.size() < READY_CHUNKS)
            return s;
    return nullptr;
}

void AudioStreamer::work()
{
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _closing || wanting(); });
        if (_closing)
            return;
        // Held here, since `stop` may drop it from the list meanwhile.
        std::shared_ptr<Stream> stream = wanting();
        std::vector<int16_t> chunk = decode(*stream, lock);
        if (!stream->stopped)
            stream->ready.push_back(std::move(chunk));
    }
}

} // namespace platform

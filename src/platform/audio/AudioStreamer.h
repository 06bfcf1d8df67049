#pragma once
// Decodes streamed sounds ahead of the mixer, in chunks, on a thread of its own. Each playing
// reads its passes from a cursor of its own; the game thread takes the chunks in order and, when
// none is ready yet, decodes the next one itself. It waits for the thread only when asked to.

#include "platform/core/Value.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

class AudioCursor;

class AudioStreamer {
public:
    /// A quarter of a second at the mix rate.
    static constexpr std::size_t CHUNK_FRAMES = 11025;
    /// Chunks decoded ahead of what the game thread has taken, per playing.
    static constexpr std::size_t READY_CHUNKS = 12;

    class Stream;

    AudioStreamer();
    /// Joins the thread; streams still held elsewhere are read no further.
    ~AudioStreamer();
    AudioStreamer(const AudioStreamer&) = delete;
    AudioStreamer& operator=(const AudioStreamer&) = delete;

    /// `passes` times from `startFrame` to `frames`, its first `firstChunks` decoded at once.
    /// Null when the file does not open.
    std::shared_ptr<Stream> start(std::shared_ptr<const Bytes> file, std::size_t startFrame, std::size_t frames,
                                  std::size_t passes, std::size_t firstChunks);
    /// The next chunk, interleaved; empty once every pass is read. Without `wait`, nothing while
    /// the thread is decoding the chunk.
    std::optional<std::vector<int16_t>> next(Stream& stream, bool wait);
    /// Nothing more is decoded for it.
    void stop(Stream& stream);

private:
    void work();
    /// Decodes the next chunk with the cursor checked out, so the lock is not held meanwhile.
    std::vector<int16_t> decode(Stream& stream, std::unique_lock<std::mutex>& lock);
    [[nodiscard]] std::shared_ptr<Stream> wanting() const;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _decoded;
    std::vector<std::shared_ptr<Stream>> _streams;
    bool _closing = false;
    std::thread _thread;
};

} // namespace platform

/*
 * Compresses and expands raw DEFLATE data in memory with zlib. Both directions run the same loop:
 * hand zlib a new slice once it has used the last, grow the output by at most one chunk, call
 * zlib, then trim the output to the bytes it really wrote. The loop ends when zlib reports the end
 * of the stream. A local guard declared right after a successful init frees zlib's state on return
 * and on throw alike.
 */
#include "platform/io/Deflate.h"

#include "platform/io/DecodeError.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// A negative size makes zlib leave out its header and checksum; 15 is the largest window, 32 KiB.
// Both directions must agree on the format.
constexpr int rawWindowBits = -15;
constexpr std::size_t chunk = std::size_t{64} << 10;
// zlib counts in unsigned int; longer input is fed in slices.
constexpr std::size_t maxSlice = std::numeric_limits<uInt>::max();

// Refills only an emptied input, so unread bytes are not dropped. An empty `rest` means the last
// slice was handed over, not that zlib has read it.
void feed(z_stream& s, std::span<const uint8_t>& rest)
{
    if (s.avail_in != 0 || rest.empty())
        return;
    std::size_t n = std::min(rest.size(), maxSlice);
    s.next_in = const_cast<Bytef*>(rest.data());
    s.avail_in = static_cast<uInt>(n);
    rest = rest.subspan(n);
}

std::string zlibMessage(const z_stream& s, int rc) { return s.msg ? s.msg : "zlib error " + std::to_string(rc); }

} // namespace

Bytes deflateRaw(std::span<const uint8_t> data)
{
    z_stream s{};
    if (int rc = deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, rawWindowBits, 8, Z_DEFAULT_STRATEGY); rc != Z_OK)
        throw std::runtime_error("cannot start compressing: " + zlibMessage(s, rc));
    struct End {
        z_stream& s;
        ~End() { deflateEnd(&s); }
    } end{s};
    Bytes out;
    std::span<const uint8_t> rest = data;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        feed(s, rest);
        std::size_t used = out.size();
        out.resize(used + chunk);
        s.next_out = out.data() + used;
        s.avail_out = static_cast<uInt>(chunk);
        // Z_FINISH may be passed only once no further slice follows. Empty input gets it on the
        // first pass and still yields a complete stream.
        rc = deflate(&s, rest.empty() ? Z_FINISH : Z_NO_FLUSH);
        out.resize(used + chunk - s.avail_out);
        if (rc == Z_STREAM_ERROR)
            throw std::runtime_error("compressing failed: " + zlibMessage(s, rc));
    }
    return out;
}

Bytes inflateRaw(std::span<const uint8_t> data, std::size_t maxOutput)
{
    z_stream s{};
    if (int rc = inflateInit2(&s, rawWindowBits); rc != Z_OK)
        throw std::runtime_error("cannot start inflating: " + zlibMessage(s, rc));
    struct End {
        z_stream& s;
        ~End() { inflateEnd(&s); }
    } end{s};

    // One byte of room past the limit tells a stream that ends exactly there from one that goes on.
    std::size_t cap = maxOutput == std::numeric_limits<std::size_t>::max() ? maxOutput : maxOutput + 1;
    Bytes out;
    std::span<const uint8_t> rest = data;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (out.size() > maxOutput)
            throw DecodeError("inflated data exceeds the limit of " + std::to_string(maxOutput) + " bytes");
        feed(s, rest);
        std::size_t used = out.size();
        // With a limit of 100000, `cap` is 100001 and the rooms are 65536, then at most 34465. The
        // check at the loop's head throws before the room can shrink to zero.
        std::size_t room = std::min({chunk, cap - used});
        out.resize(used + room);
        s.next_out = out.data() + used;
        s.avail_out = static_cast<uInt>(room);
        rc = inflate(&s, Z_NO_FLUSH);
        out.resize(used + room - s.avail_out);
        // Z_BUF_ERROR only says that no progress was possible. It means truncation when no input
        // is left; otherwise the loop goes on with more input or room.
        if (rc == Z_BUF_ERROR && s.avail_in == 0 && rest.empty())
            throw DecodeError("compressed data is truncated");
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            throw DecodeError("compressed data is damaged: " + zlibMessage(s, rc));
    }
    if (out.size() > maxOutput)
        throw DecodeError("inflated data exceeds the limit of " + std::to_string(maxOutput) + " bytes");
    if (s.avail_in != 0 || !rest.empty())
        throw DecodeError("data follows the end of the compressed stream");
    return out;
}

} // namespace platform

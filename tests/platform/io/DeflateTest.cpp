/*
 * Exercises raw deflate compression and decompression: round trips, the cap on output size, and
 * damaged streams. Inputs are built in memory, with repetitive data and pseudo-random noise as the
 * two extremes. Every kind of damage must surface as a DecodeError, never as partial output.
 */
#include "platform/io/Deflate.h"
#include "platform/io/DecodeError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

/// Bytes that barely compress, so streams span many blocks.
Bytes noise(std::size_t n)
{
    Bytes b(n);
    // The fixed start makes every run produce the same bytes. Unsigned arithmetic wraps by
    // definition, and bits 16 to 23 are taken because the low bits of such a generator repeat
    // quickly.
    uint32_t x = 12345;
    for (auto& byte : b) {
        x = x * 1103515245 + 12345;
        byte = static_cast<uint8_t>(x >> 16);
    }
    return b;
}

} // namespace

TEST(Deflate, RoundTripsAndReadsARawStream)
{
    for (const Bytes& data : {Bytes{}, text("hello, hello, hello"), noise(300000), Bytes(200000, 'z')}) {
        SCOPED_TRACE(data.size());
        EXPECT_EQ(inflateRaw(deflateRaw(data)), data);
    }
    // A stored block with no stream header: the raw format, not the wrapped one.
    EXPECT_EQ(inflateRaw(Bytes{0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o'}), text("hello"));
}

TEST(Deflate, OutputIsBoundedByTheLimit)
{
    Bytes data = noise(1000);
    Bytes packed = deflateRaw(data);
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999.
    EXPECT_EQ(inflateRaw(packed, 1000), data);
    EXPECT_THROW((void)inflateRaw(packed, 999), DecodeError);

    // One byte over the default limit, from a very small packed input.
    Bytes bomb = deflateRaw(Bytes(defaultInflateLimit + 1, 0));
    EXPECT_LT(bomb.size(), 40000u);
    EXPECT_THROW((void)inflateRaw(bomb), DecodeError);
}

TEST(Deflate, DamagedInputIsADecodeError)
{
    Bytes good = deflateRaw(noise(5000));
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes trailing = good;
    trailing.push_back(0);
    // In 0x07 the final bit is set and the type bits are 3, which deflate reserves. A stored
    // length of 5 needs the complement FA FF, so 00 00 fails.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"truncated", truncated},
        {"trailing bytes", trailing},
        {"reserved block type", {0x07, 0x00}},
        {"stream with a header", {0x78, 0x9C, 0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x07, 0x00, 0x06, 0x2C, 0x02, 0x15}},
        {"stored block with a bad length check", {0x01, 0x05, 0x00, 0x00, 0x00, 'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW((void)inflateRaw(input), DecodeError);
    }
}

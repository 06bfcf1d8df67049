/*
 * Assembles numbers, texts and byte blocks from the data, most significant byte first. Each read
 * gets its bytes from take, which alone checks the bounds and advances the position.
 */
#include "platform/io/ByteReader.h"

#include "platform/io/DecodeError.h"

#include <bit>
#include <string>

namespace platform {

std::span<const uint8_t> ByteReader::take(std::size_t count)
{
    // Comparing with what remains avoids the sum _at + count, which could wrap for a huge count.
    if (count > remaining())
        throw DecodeError("reading " + std::to_string(count) + " bytes at byte " + std::to_string(_at) +
                          " passes the end of the data (" + std::to_string(_data.size()) + " bytes)");
    auto part = _data.subspan(_at, count);
    _at += count;
    return part;
}

uint8_t ByteReader::readU8() { return take(1)[0]; }

uint16_t ByteReader::readU16()
{
    auto b = take(2);
    return static_cast<uint16_t>(b[0] << 8 | b[1]);
}

uint32_t ByteReader::readU32()
{
    auto b = take(4);
    // Widened before shifting, since a byte of 0x80 or more shifted by 24 does not fit a signed
    // int.
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

int32_t ByteReader::readI32() { return static_cast<int32_t>(readU32()); }

double ByteReader::readDouble()
{
    auto b = take(8);
    uint64_t bits = 0;
    for (uint8_t byte : b)
        bits = bits << 8 | byte;
    // Reinterprets the bit pattern without converting: 0x3FF0000000000000 becomes 1.0.
    return std::bit_cast<double>(bits);
}

std::string ByteReader::readUtf() { return readUtfBytes(readU16()); }

std::string ByteReader::readUtfBytes(std::size_t count)
{
    auto b = take(count);
    return std::string(b.begin(), b.end());
}

Bytes ByteReader::readBytes(std::size_t count)
{
    auto b = take(count);
    return Bytes(b.begin(), b.end());
}

} // namespace platform

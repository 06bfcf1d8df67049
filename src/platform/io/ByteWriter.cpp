/*
 * Appends numbers, most significant byte first, and raw blocks to the end of one buffer, the
 * counterpart of ByteReader.
 */
#include "platform/io/ByteWriter.h"

#include "platform/io/EncodeError.h"

#include <bit>
#include <limits>
#include <string>

namespace platform {

void ByteWriter::writeU16(uint16_t v)
{
    _data.push_back(static_cast<uint8_t>(v >> 8));
    _data.push_back(static_cast<uint8_t>(v));
}

void ByteWriter::writeU32(uint32_t v)
{
    // The cast keeps the low eight bits of each shift: 0x01020304 goes out as 1, 2, 3, 4.
    for (int shift = 24; shift >= 0; shift -= 8)
        _data.push_back(static_cast<uint8_t>(v >> shift));
}

void ByteWriter::writeDouble(double v)
{
    auto bits = std::bit_cast<uint64_t>(v);
    for (int shift = 56; shift >= 0; shift -= 8)
        _data.push_back(static_cast<uint8_t>(bits >> shift));
}

void ByteWriter::writeUtf(std::string_view text)
{
    // Checked before the count is written, so a refused text leaves the buffer unchanged.
    if (text.size() > std::numeric_limits<uint16_t>::max())
        throw EncodeError("a text of " + std::to_string(text.size()) + " bytes does not fit a 16-bit byte count");
    writeU16(static_cast<uint16_t>(text.size()));
    writeUtfBytes(text);
}

void ByteWriter::writeUtfBytes(std::string_view text) { _data.insert(_data.end(), text.begin(), text.end()); }

// The span must not point into this writer's own buffer, which the insertion may move.
void ByteWriter::writeBytes(std::span<const uint8_t> bytes) { _data.insert(_data.end(), bytes.begin(), bytes.end()); }

} // namespace platform

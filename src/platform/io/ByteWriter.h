#pragma once
// Big-endian writes into a growing buffer of bytes.

#include "platform/core/Value.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

class ByteWriter {
public:
    void writeU8(uint8_t v) { _data.push_back(v); }
    void writeU16(uint16_t v);
    void writeI32(int32_t v) { writeU32(static_cast<uint32_t>(v)); }
    void writeU32(uint32_t v);
    void writeDouble(double v);
    /// A text as an unsigned 16-bit byte count and its UTF-8; throws EncodeError past 65535 bytes.
    void writeUtf(std::string_view text);
    void writeUtfBytes(std::string_view text);
    void writeBytes(std::span<const uint8_t> bytes);

    [[nodiscard]] const Bytes& data() const noexcept { return _data; }
    [[nodiscard]] Bytes take() noexcept { return std::move(_data); }

private:
    Bytes _data;
};

} // namespace platform

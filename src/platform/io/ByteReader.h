#pragma once
// Big-endian reads over bytes the caller keeps alive. Every read is checked against the end.

#include "platform/core/Value.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) noexcept : _data(data) {}

    [[nodiscard]] std::size_t position() const noexcept { return _at; }
    [[nodiscard]] std::size_t remaining() const noexcept { return _data.size() - _at; }
    [[nodiscard]] bool atEnd() const noexcept { return _at == _data.size(); }

    // All reads throw DecodeError, and move nothing, when fewer bytes remain than they need.
    [[nodiscard]] uint8_t readU8();
    [[nodiscard]] uint16_t readU16();
    [[nodiscard]] int32_t readI32();
    [[nodiscard]] uint32_t readU32();
    [[nodiscard]] double readDouble();
    /// A text as an unsigned 16-bit byte count followed by that many bytes of UTF-8.
    [[nodiscard]] std::string readUtf();
    [[nodiscard]] std::string readUtfBytes(std::size_t count);
    [[nodiscard]] Bytes readBytes(std::size_t count);

private:
    std::span<const uint8_t> take(std::size_t count);

    std::span<const uint8_t> _data;
    std::size_t _at = 0;
};

} // namespace platform

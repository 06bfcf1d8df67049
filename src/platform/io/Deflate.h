#pragma once
// Raw DEFLATE streams (no header, no checksum), as the save file stores them.

#include "platform/core/Value.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

inline constexpr std::size_t defaultInflateLimit = std::size_t{16} << 20;

[[nodiscard]] Bytes deflateRaw(std::span<const uint8_t> data);

/// The data of one complete stream. Damaged or truncated input, bytes after the stream's end
/// and output beyond `maxOutput` throw DecodeError; the output never grows past the limit.
[[nodiscard]] Bytes inflateRaw(std::span<const uint8_t> data, std::size_t maxOutput = defaultInflateLimit);

} // namespace platform

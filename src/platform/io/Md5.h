#pragma once
// MD5 digests, the keys under which bitmaps are stored.

#include <cstdint>
#include <span>
#include <string>

namespace platform {

/// The digest as 32 lowercase hexadecimal digits.
[[nodiscard]] std::string md5Hex(std::span<const uint8_t> data);

} // namespace platform

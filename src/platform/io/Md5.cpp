/*
 * Hashes the whole input in one pass with the system's MD5 functions and spells out the digest in
 * hexadecimal.
 */
#include "platform/io/Md5.h"

#include <md5.h>

namespace platform {

std::string md5Hex(std::span<const uint8_t> data)
{
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, data.data(), data.size());
    uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);
    constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * MD5_DIGEST_LENGTH);
    // High half first: the byte 0x0A becomes `0a`, keeping its leading zero.
    for (uint8_t b : digest) {
        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }
    return hex;
}

} // namespace platform

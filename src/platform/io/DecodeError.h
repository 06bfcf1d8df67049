#pragma once
// Raised for any input that cannot be decoded: a read past the end, a bad reference,
// damaged compressed data. Decoding never reads out of bounds instead.

#include <stdexcept>

namespace platform {

class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform

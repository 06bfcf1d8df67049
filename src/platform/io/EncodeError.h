#pragma once
// Raised for a value that has no encoding: a class, an object without an alias, a text too long for its count.

#include <stdexcept>

namespace platform {

class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform

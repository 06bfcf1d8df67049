#pragma once

#include <stdexcept>

namespace bake {

/// A bake that cannot go on. The message is the one line the artist reads.
class BakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace bake

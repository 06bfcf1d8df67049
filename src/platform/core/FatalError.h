#pragma once
// A failure that the game cannot play on from, such as a file of the application directory that is
// missing or damaged where nothing can stand in for it. The loop does not swallow it: it ends the
// run, and the program prints its one line, which names the file.

#include <stdexcept>

namespace platform {

class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform

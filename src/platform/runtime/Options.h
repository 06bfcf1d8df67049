#pragma once
// The command line of the program.

#include "platform/device/Device.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace platform {

struct Options {
    DeviceKind device = DeviceKind::Android;
    int width = 1280;
    int height = 720;
    /// Where "save.dat" goes; the device's own storage when empty.
    std::string dataDir;
    /// The random source's seed; a fixed one when not given.
    std::optional<uint64_t> seed;
    bool trace = false;
    bool offline = false;
    /// The application directory; by default "assets" beside the program.
    std::string assetsDir;
};

/// What parsing gave: options to run with, or an exit code (after --help, --version or an
/// error, which has been printed as one line on stderr).
using ParsedOptions = std::variant<Options, int>;

ParsedOptions parseOptions(int argc, const char* const* argv, const std::string& version);

/// "1280x720" -> {1280, 720}; nullopt when malformed or outside 200..8192.
std::optional<std::pair<int, int>> parseSize(const std::string& text);

} // namespace platform

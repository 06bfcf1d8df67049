#pragma once
// What a game service is started with: which service, and against which of its environments.

#include <string>

namespace platform {

struct GameServicesDescription {
    std::string id;
    /// "production" or "sandbox"; the services without environments ignore it.
    std::string environment;
};

} // namespace platform

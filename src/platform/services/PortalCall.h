#pragma once
// One report or request that the game handed to a portal service.

#include <string>
#include <vector>

namespace platform {

struct PortalCall {
    /// "analytics", "community", "tracker", "logger", "api" or "page".
    std::string service;
    std::string operation;
    std::vector<std::string> args;

    bool operator==(const PortalCall&) const = default;
};

} // namespace platform

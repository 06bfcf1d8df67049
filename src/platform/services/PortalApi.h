#pragma once
// The API object that a portal's page offers the game: its services connect, and statistics
// are submitted through it.

#include "platform/core/Object.h"

#include <string_view>

namespace platform {

class PortalApi : public Object {
public:
    /// Asks the portal's services to connect to the player's account.
    void connect();
    [[nodiscard]] bool connected() const noexcept { return _connected; }
    /// Submits a named statistic.
    void submitStatistic(std::string_view name, long value);

private:
    bool _connected = false;
};

} // namespace platform

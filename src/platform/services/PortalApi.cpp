/*
 * Passes connections and statistics to the current Portal as "api" records; connected() turns true
 * at the request itself, with no answer awaited.
 */
#include "platform/services/PortalApi.h"

#include "platform/services/Portal.h"

#include <string>

namespace platform {

void PortalApi::connect()
{
    _connected = true;
    Portal::current().record({"api", "connect", {}});
}

void PortalApi::submitStatistic(std::string_view name, long value)
{
    Portal::current().record({"api", "submit", {std::string(name), std::to_string(value)}});
}

} // namespace platform

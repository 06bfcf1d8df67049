#pragma once
// Which portal service the game reports to, with that service's settings. The index of the
// alternative is the API id (0 to 3).

#include "platform/display/DisplayObject.h"
#include "platform/geom/Point.h"

#include <string>
#include <variant>

namespace com::quorvane::utils {

/// 0: a portal analytics service.
struct AnalyticsApi {
    int gameId = 0;
    std::string guid;
    std::string apikey;
    std::string defaulturl;
};

/// 1: a portal community API. `medals`: none, announced where the portal puts them, or at a point.
struct CommunityApi {
    std::string apiid;
    std::string secret;
    platform::RefPtr<platform::DisplayObject> root;
    std::variant<bool, platform::Point> medals = false;
};

/// 2: a web analytics tracker.
struct TrackerApi {
    std::string trackid;
    bool debug = false;
};

/// 3: a portal game-distribution logger.
struct LoggerApi {
    std::string sid;
    std::string gid;
    platform::RefPtr<platform::DisplayObject> root;
};

using PortalApiDescriptor = std::variant<AnalyticsApi, CommunityApi, TrackerApi, LoggerApi>;

} // namespace com::quorvane::utils

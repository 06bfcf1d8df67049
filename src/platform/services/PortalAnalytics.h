#pragma once
// A portal's analytics service: views, plays, metrics, and the links it counts as it opens them.

#include <string_view>

namespace platform {

class PortalAnalytics {
public:
    static void view(long gameId, std::string_view guid, std::string_view apiKey, std::string_view defaultUrl);
    static void play();
    static void levelCounterMetric(std::string_view name, std::string_view level, bool unique);
    static void customMetric(std::string_view name, std::string_view group, bool unique);
    /// Sends what has been gathered now rather than with the next batch.
    static void forceSend();
    /// Counts the link under its name and group, then opens it.
    static void link(std::string_view url, std::string_view name, std::string_view group);
};

} // namespace platform

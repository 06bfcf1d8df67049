/*
 * Turns each analytics call into an "analytics" record on the current Portal, with its arguments
 * written as strings in a fixed order. The strings are copies, so a caller's views need to last
 * only for the call.
 */
#include "platform/services/PortalAnalytics.h"

#include "platform/services/LinkOpener.h"
#include "platform/services/Portal.h"

#include <string>

namespace platform {

namespace {
// Takes its arguments by value so that the strings built by the callers are moved into the record,
// not copied again.
void report(std::string operation, std::vector<std::string> args)
{
    Portal::current().record({"analytics", std::move(operation), std::move(args)});
}
std::string flag(bool on) { return on ? "true" : "false"; }
} // namespace

void PortalAnalytics::view(long gameId, std::string_view guid, std::string_view apiKey, std::string_view defaultUrl)
{
    report("view", {std::to_string(gameId), std::string(guid), std::string(apiKey), std::string(defaultUrl)});
}

void PortalAnalytics::play() { report("play", {}); }

void PortalAnalytics::levelCounterMetric(std::string_view name, std::string_view level, bool unique)
{
    report("levelCounterMetric", {std::string(name), std::string(level), flag(unique)});
}

void PortalAnalytics::customMetric(std::string_view name, std::string_view group, bool unique)
{
    report("customMetric", {std::string(name), std::string(group), flag(unique)});
}

void PortalAnalytics::forceSend() { report("forceSend", {}); }

void PortalAnalytics::link(std::string_view url, std::string_view name, std::string_view group)
{
    // The record comes first, so the link is counted before control passes to the opener.
    report("link", {std::string(url), std::string(name), std::string(group)});
    LinkOpener::current().open(url);
}

} // namespace platform

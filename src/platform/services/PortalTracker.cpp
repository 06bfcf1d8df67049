/*
 * Records a tracker's creation, events and page views on the current Portal. Only the creation
 * record carries the tracking id, so later records do not tell two trackers apart.
 */
#include "platform/services/PortalTracker.h"

#include "platform/services/Portal.h"

namespace platform {

PortalTracker::PortalTracker(Stage&, std::string_view trackingId, bool debug) : _id(trackingId)
{
    Portal::current().record({"tracker", "create", {_id, debug ? "true" : "false"}});
}

void PortalTracker::trackEvent(std::string_view category, std::string_view action)
{
    Portal::current().record({"tracker", "event", {std::string(category), std::string(action)}});
}

void PortalTracker::trackPageview(std::string_view url)
{
    Portal::current().record({"tracker", "pageview", {std::string(url)}});
}

} // namespace platform

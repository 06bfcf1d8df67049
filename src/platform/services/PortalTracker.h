#pragma once
// A web analytics tracker attached to the stage: events by category and action, and page views.

#include "platform/core/Object.h"

#include <string>
#include <string_view>

namespace platform {

class Stage;

class PortalTracker : public Object {
public:
    PortalTracker(Stage& stage, std::string_view trackingId, bool debug);

    void trackEvent(std::string_view category, std::string_view action);
    void trackPageview(std::string_view url);
    [[nodiscard]] const std::string& trackingId() const noexcept { return _id; }

private:
    std::string _id;
};

} // namespace platform

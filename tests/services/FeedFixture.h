#pragma once
// A headless device on which the game has set up its links as it does at start-up, beside a
// loopback server that plays the publisher's feed.

#include "platform/display/Stage.h"
#include "platform/runtime/Fixture.h"
#include "platform/runtime/Platform.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LinkOpener.h"
#include "services/ServiceSettings.h"
#include "services/VersionController.h"
#include "support/LoopbackHttpServer.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace feedtest {

namespace settings = com::quorvane::utils::settings;
using com::quorvane::utils::VersionController;

/// A feed document with the given keys and values.
inline std::string feedXml(std::initializer_list<std::pair<std::string, std::string>> entries)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<feed>\n";
    for (const auto& [key, value] : entries)
        xml += "  <" + key + ">" + value + "</" + key + ">\n";
    return xml + "</feed>\n";
}

class FeedRun {
public:
    explicit FeedRun(platform::DeviceKind kind = platform::DeviceKind::Android) { start(kind); }

    void start(platform::DeviceKind kind)
    {
        p.reset();
        platform::Options o = platform::testing::fixtureOptions();
        o.device = kind;
        p = std::make_unique<platform::Platform>(o, platform::Platform::Screen::Headless);
        p->loop().setRethrow(true);
        platform::HttpClient::current().setTimeLimitCap(300);
        VersionController::init(p->stage(), 1);
        VersionController::forceOverrideLinking(true);
        VersionController::setSponsorLinks(std::string(settings::SPONSOR_LINK));
        VersionController::setDevLink(std::string(settings::DEVELOPER_LINK));
    }
    void advance(double ms = 1) { p->advance(ms); }
    [[nodiscard]] const std::vector<std::string>& opened() const { return platform::LinkOpener::current().opened(); }

    testsupport::LoopbackHttpServer server;
    std::unique_ptr<platform::Platform> p;
};

} // namespace feedtest

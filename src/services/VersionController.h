#pragma once
// Outside links and progress reports. It keeps the version, the sponsor, developer and
// walkthrough links, opens links in the browser or through the active portal service, routes
// progress to that service, and applies the rules of the web portal whose page holds the game.
// On a phone no portal is recognised: links open directly and progress goes nowhere.

#include "services/PortalApiDescriptor.h"
#include "services/PortalDomain.h"
#include "services/PortalSites.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class MovieClip;
class Stage;
} // namespace platform

namespace com::quorvane::utils {

class VersionController {
public:
    static constexpr int NO_API = -1;

    static const PortalDomain DOMAIN_SPIL;
    static const PortalDomain DOMAIN_KAISER;
    static const PortalDomain DOMAIN_PELLGROVE;
    static const PortalDomain DOMAIN_MINDJOLT;
    static const PortalDomain DOMAIN_KONGREGATE;
    static const PortalDomain DOMAIN_AG;
    static const PortalDomain DOMAIN_FGL;
    static const PortalDomain DOMAIN_ARMORGAMES;
    static const PortalDomain DOMAIN_YEPI;
    static const PortalDomain ORANGE_GAMES;
    static const PortalDomain& DOMAIN_ORANGE_GAMES;
    static const std::string_view DOMAIN_PELLGROVE_DEFAULT;

    VersionController() = delete;
    /// Makes `link`, `logMetric` and `sponsorLink` callable by name, as the engine's splash calls them;
    /// `init` does it.
    static void registerClass();

    /// `force` replaces the page's detected domain.
    static void init(platform::Stage& stage, double version, std::optional<PortalApiDescriptor> api = std::nullopt,
                     std::optional<std::string> force = std::nullopt);
    /// Tables tried by the next `init`, after those already listed.
    static void pushAnalyzeStack(const PortalDomain& table);

    /// Throws before `init`.
    static void setSponsorLinks(std::string primary, std::vector<SponsorLinkRef> links = {});
    static void setDevLink(std::string link);
    static void setWalkthroughLink(std::string link);
    static void setLogos(std::vector<LogoRef> logos = {}, unsigned primary = 1);
    static void setPellgroveLogoFrame(unsigned frame);
    /// With the community API, open links directly rather than as the portal's named links.
    static void forceOverrideLinking(bool value);

    /// Opens a link unless the portal forbids it; an empty link is ignored.
    static void link(std::string_view link, std::string_view name, std::string_view group);
    /// An empty override counts as none.
    static void sponsorLink(std::string_view from, std::string_view linkOverride = {}, bool add = false);
    static void devLink(std::string_view from, std::string_view linkOverride = {}, bool add = false);
    static void walkthroughLink(std::string_view from);

    static void logProgress(std::string_view checkpoint);
    static void logMetric(std::string_view metric, std::string_view category);
    static void play();
    static void initLogger(int gameId, std::string_view guid, std::string_view apikey, std::string_view defaulturl);

    /// Throws before `init`.
    static void forceLogo(platform::MovieClip& logomc, bool forceButton = true);
    [[nodiscard]] static bool isOn(const PortalSites& sites);

    static void kongSubmit(std::string_view key, long value);
    static void ngMedal(std::string_view medal);
    static void medalBadge(std::string_view medalbadge);
    static void gameFinished();

    [[nodiscard]] static platform::Stage* stage();
    [[nodiscard]] static double version();
    [[nodiscard]] static bool wild();
    [[nodiscard]] static bool isLocal();
    [[nodiscard]] static bool isNewgrounds();
    [[nodiscard]] static bool isPellgrove();
    [[nodiscard]] static bool isMindjolt();
    [[nodiscard]] static bool isKong();
    [[nodiscard]] static bool isAG();
    [[nodiscard]] static bool isSpil();
    [[nodiscard]] static bool statsAllowed();
    [[nodiscard]] static bool linksAllowed();
    [[nodiscard]] static bool devLinksAllowed();
    [[nodiscard]] static bool autoScore();
    [[nodiscard]] static bool adsCPMStar();
    [[nodiscard]] static bool adsNewgrounds();
    [[nodiscard]] static bool adsMochi();
    /// The active API id: the descriptor's, or the portal's own, or NO_API.
    [[nodiscard]] static int activeApi();
    /// The domain and the full host of the page.
    [[nodiscard]] static const std::string& domain();
    [[nodiscard]] static const std::string& fullHost();

    static PortalApiDescriptor Api_Playtomic(int gameId, std::string guid, std::string apikey, std::string defaulturl);
    static PortalApiDescriptor Api_NG(std::string apiid, std::string secret, platform::DisplayObject* root,
                                      std::variant<bool, platform::Point> medals = false);
    static PortalApiDescriptor Api_Google(std::string trackid, bool debug = false);
    static PortalApiDescriptor Api_FGS(std::string sid, std::string gid, platform::DisplayObject* root);
    static SponsorLinkRef createSponsorLink(PortalSites site, std::string link = {});
    static LogoRef createLogoRef(PortalSites site, unsigned frame);
};

} // namespace com::quorvane::utils
